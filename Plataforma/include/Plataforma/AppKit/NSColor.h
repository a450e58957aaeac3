#pragma once
// Colours. The system's named colours (labelColor and its kin, the accent colour) are dynamic:
// they take their value from the appearance (light or dark) in force where they are drawn.
#include <array>
#include <memory>
#include <string>

#include "Plataforma/CoreGraphics.h"

namespace mac {

class NSColor {
 public:
  static std::shared_ptr<NSColor> clearColor();
  static std::shared_ptr<NSColor> blackColor();
  static std::shared_ptr<NSColor> whiteColor();
  static std::shared_ptr<NSColor> labelColor();
  static std::shared_ptr<NSColor> secondaryLabelColor();
  static std::shared_ptr<NSColor> tertiaryLabelColor();
  static std::shared_ptr<NSColor> quaternaryLabelColor();
  static std::shared_ptr<NSColor> controlAccentColor();
  static std::shared_ptr<NSColor> colorWithSRGBRed(CGFloat red, CGFloat green, CGFloat blue,
                                                   CGFloat alpha);

  // The same colour (still dynamic when this one is) with its alpha replaced.
  std::shared_ptr<NSColor> colorWithAlphaComponent(CGFloat alpha) const;
  CGFloat alphaComponent() const;
  // The colour as it is in the appearance currently used for drawing.
  CGColorRef CGColor() const;

  // Makes the colour the current graphics context's fill and stroke colour (set), or one of
  // them; nothing without a current context.
  void set() const;
  void setFill() const;
  void setStroke() const;

 private:
  using Componentes = std::array<CGFloat, 4>;  // red, green, blue, alpha
  NSColor(std::string nome, Componentes claro, Componentes escuro)
      : nome_(std::move(nome)), claro_(claro), escuro_(escuro) {}
  static std::shared_ptr<NSColor> doCatalogo(const char* nome, Componentes claro,
                                             Componentes escuro);

  std::string nome_;
  Componentes claro_;   // in the light appearance
  Componentes escuro_;  // in the dark appearance
};

}  // namespace mac
