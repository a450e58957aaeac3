#pragma once
// Fonts: the system fonts, and any other font by its PostScript name among the fonts installed
// on the Mac and those the process registered (see CoreText.h).
#include <memory>
#include <string>

#include "Plataforma/CoreGraphics.h"

namespace mac {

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

// A font's width, from compressed (negative) through standard (0) to expanded (positive).
using NSFontWidth = CGFloat;
inline constexpr NSFontWidth NSFontWidthCompressed = -0.4;
inline constexpr NSFontWidth NSFontWidthCondensed = -0.2;
inline constexpr NSFontWidth NSFontWidthStandard = 0;
inline constexpr NSFontWidth NSFontWidthExpanded = 0.2;

class NSFont {
 public:
  static std::shared_ptr<NSFont> systemFontOfSize(CGFloat tamanho);
  static std::shared_ptr<NSFont> systemFontOfSize(CGFloat tamanho, NSFontWeight peso);
  // The system font at a width.
  static std::shared_ptr<NSFont> systemFontOfSize(CGFloat tamanho, NSFontWeight peso,
                                                  NSFontWidth largura);
  static std::shared_ptr<NSFont> monospacedSystemFontOfSize(CGFloat tamanho, NSFontWeight peso);
  // The font whose PostScript name is `nome` ("BarlowCondensed-ExtraBold"), or null when no
  // installed or registered font has that name.
  static std::shared_ptr<NSFont> fontWithName(const std::string& nome, CGFloat tamanho);

  // Sizes of the system font: regular controls (13) and small ones (11).
  static CGFloat systemFontSize();
  static CGFloat smallSystemFontSize();

  // A font does not change once made; it is held by reference, never copied.
  NSFont(const NSFont&) = delete;
  NSFont& operator=(const NSFont&) = delete;

  const std::string& familyName() const;
  // The PostScript name of a font asked for by name; the family name for the system fonts.
  const std::string& fontName() const;
  CGFloat pointSize() const;
  NSFontWeight weight() const;
  NSFontWidth width() const;

  // The font's state, defined by the backend.
  struct Dados;

 private:
  NSFont();
  // What only a backend reaches (each backend defines it for itself).
  friend struct PlataformaInterna;
  std::shared_ptr<Dados> dados_;
};

}  // namespace mac
