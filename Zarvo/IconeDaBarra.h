#pragma once
// The scissors in the menu bar, drawn in code each time the system renders them.
#include <memory>
#include <utility>
#include <vector>

#include "Plataforma/AppKit/NSImage.h"
#include "Plataforma/CoreGraphics.h"

using namespace mac;

class IconeDaBarra {
 public:
  IconeDaBarra() = delete;

  // A new 16 × 16-point template image, flipped, described as "Tondix". The same drawing,
  // enlarged, is the cut notice's icon.
  static std::shared_ptr<NSImage> imagem();

 private:
  // Fills one closed polygon through the grid points, in order.
  static void poligono(const CGContextRef& contexto,
                       const std::vector<std::pair<CGFloat, CGFloat>>& pontos);
};
