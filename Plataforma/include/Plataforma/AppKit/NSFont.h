#pragma once
// Fonts. The system font of this Mac is Inter and its monospaced system font DejaVu Sans Mono;
// both are found through the font configuration by family name.
#include <memory>
#include <string>

#include "Plataforma/CoreGraphics.h"

// A font weight on the usual 100–900 scale of the font files (regular 400, semibold 600).
using NSFontWeight = CGFloat;
inline constexpr NSFontWeight NSFontWeightUltraLight = 100;
inline constexpr NSFontWeight NSFontWeightThin = 200;
inline constexpr NSFontWeight NSFontWeightLight = 300;
inline constexpr NSFontWeight NSFontWeightRegular = 400;
inline constexpr NSFontWeight NSFontWeightMedium = 500;
inline constexpr NSFontWeight NSFontWeightSemibold = 600;
inline constexpr NSFontWeight NSFontWeightBold = 700;
inline constexpr NSFontWeight NSFontWeightHeavy = 800;
inline constexpr NSFontWeight NSFontWeightBlack = 900;

class NSFont {
 public:
  static std::shared_ptr<NSFont> systemFontOfSize(CGFloat tamanho);
  static std::shared_ptr<NSFont> systemFontOfSize(CGFloat tamanho, NSFontWeight peso);
  static std::shared_ptr<NSFont> monospacedSystemFontOfSize(CGFloat tamanho, NSFontWeight peso);

  const std::string& familyName() const { return familia_; }
  CGFloat pointSize() const { return tamanho_; }
  NSFontWeight weight() const { return peso_; }

 private:
  NSFont(std::string familia, CGFloat tamanho, NSFontWeight peso)
      : familia_(std::move(familia)), tamanho_(tamanho), peso_(peso) {}

  std::string familia_;
  CGFloat tamanho_;
  NSFontWeight peso_;
};
