#pragma once
// The state of attributed strings and paragraph styles (`Plataforma/AppKit/NSAttributedString.h`)
// on the backends that keep it themselves, the simulated Mac and the null backend: each class's
// `Dados`.
#include <string>
#include <vector>

#include "Plataforma/AppKit/NSAttributedString.h"

using namespace mac;

struct NSParagraphStyle::Dados {
  NSTextAlignment alinhamento = NSTextAlignmentNatural;
  CGFloat espacoDepois = 0;
  CGFloat espacoEntreLinhas = 0;
  NSLineBreakMode quebra = NSLineBreakByWordWrapping;
};

struct NSAttributedString::Dados {
  std::string texto;  // UTF-8
  std::vector<TrechoDeTexto> trechos;
};
