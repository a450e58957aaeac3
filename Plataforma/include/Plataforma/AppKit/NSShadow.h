#pragma once
// A shadow cast by whatever is drawn after it is set, until the graphics state is restored.
#include <memory>

#include "Plataforma/AppKit/NSColor.h"
#include "Plataforma/CoreGraphics.h"

namespace mac {

class NSShadow {
 public:
  // Black at one third alpha, no offset, no blur, as a new shadow is on the platform.
  NSShadow();
  // A copy would share the shadow; the Mac's copy is a shadow of its own. Not copied here.
  NSShadow(const NSShadow&) = delete;
  NSShadow& operator=(const NSShadow&) = delete;
  const std::shared_ptr<NSColor>& shadowColor() const;
  void setShadowColor(std::shared_ptr<NSColor> cor);
  // In points; a negative height casts the shadow downwards.
  CGSize shadowOffset() const;
  void setShadowOffset(CGSize deslocamento);
  CGFloat shadowBlurRadius() const;
  void setShadowBlurRadius(CGFloat raio);
  // Makes it the shadow of the current graphics context's state; nothing without one.
  void set() const;

  // The shadow's state, defined by the backend.
  struct Dados;

 private:
  std::shared_ptr<Dados> dados_;
};

}  // namespace mac
