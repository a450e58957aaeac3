#pragma once
// The state of fonts (`Plataforma/AppKit/NSFont.h`) on the backends that keep it themselves, the
// simulated Mac and the null backend: each class's `Dados`.
#include <string>

#include "Plataforma/AppKit/NSFont.h"

using namespace mac;

struct NSFont::Dados {
  std::string familia;
  // The PostScript name of a font asked for by name; empty for the system fonts.
  std::string nome;
  CGFloat tamanho = 0;
  NSFontWeight peso = NSFontWeightRegular;
  NSFontWidth largura = NSFontWidthStandard;
  // How much narrower than its faces the font is drawn (1: as the faces are), on a backend that
  // narrows faces itself.
  CGFloat escala = 1;
};
