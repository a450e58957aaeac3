#pragma once
// The state of controls (`Plataforma/AppKit/NSControl.h`) on the backends that keep it themselves,
// the simulated Mac and the null backend: each class's `Dados`.
#include <memory>

#include "Plataforma/AppKit/NSControl.h"

using namespace mac;

struct NSControl::Dados {
  std::weak_ptr<NSObject> alvo;
  SEL acao;
  bool habilitado = true;
  bool realcado = false;
  std::shared_ptr<NSFont> fonte = NSFont::systemFontOfSize(NSFont::systemFontSize());
};
