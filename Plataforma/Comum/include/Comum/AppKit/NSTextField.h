#pragma once
// The state of text fields (`Plataforma/AppKit/NSTextField.h`) on the backends that keep it
// themselves, the simulated Mac and the null backend: each class's `Dados`.
#include <memory>
#include <string>

#include "Plataforma/AppKit/NSTextField.h"

using namespace mac;

struct NSTextField::Dados {
  std::string texto;
  std::shared_ptr<NSAttributedString> textoRico;
  std::shared_ptr<NSColor> cor;
  bool desenhaFundo = false;
  std::shared_ptr<NSColor> fundo;
  NSLineBreakMode quebra = NSLineBreakByClipping;
  NSTextAlignment alinhamento = NSTextAlignmentNatural;
  CGFloat larguraMaxima = 0;
};
