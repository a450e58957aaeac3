#pragma once
// A shadow cast by whatever is drawn after it is set, until the graphics state is restored.
#include <memory>

#include "Plataforma/AppKit/NSColor.h"
#include "Plataforma/CoreGraphics.h"

class NSShadow {
 public:
  NSShadow() = default;
  // Black at one third alpha, no offset, no blur, as a new shadow is on the platform.
  const std::shared_ptr<NSColor>& shadowColor() const { return cor_; }
  void setShadowColor(std::shared_ptr<NSColor> cor) { cor_ = std::move(cor); }
  // In points; a negative height casts the shadow downwards.
  CGSize shadowOffset() const { return deslocamento_; }
  void setShadowOffset(CGSize deslocamento) { deslocamento_ = deslocamento; }
  CGFloat shadowBlurRadius() const { return desfoque_; }
  void setShadowBlurRadius(CGFloat raio) { desfoque_ = raio; }
  // Makes it the shadow of the current graphics context's state; nothing without one.
  void set() const;

 private:
  std::shared_ptr<NSColor> cor_ = NSColor::blackColor()->colorWithAlphaComponent(1.0 / 3);
  CGSize deslocamento_{0, 0};
  CGFloat desfoque_ = 0;
};
