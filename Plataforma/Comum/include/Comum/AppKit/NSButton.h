#pragma once
// The state of buttons (`Plataforma/AppKit/NSButton.h`) on the backends that keep it themselves,
// the simulated Mac and the null backend: each class's `Dados`.
#include <cstdint>
#include <memory>
#include <string>

#include "Plataforma/AppKit/NSButton.h"

using namespace mac;

struct NSButton::Dados {
  std::string titulo;
  std::shared_ptr<NSAttributedString> tituloRico;
  NSButtonType tipo = NSButtonTypeMomentaryPushIn;
  NSControlStateValue estado = NSControlStateValueOff;
  bool borda = true;
  std::shared_ptr<NSColor> tinta;
  std::string tecla;
  uint64_t modificadores = 0;
};
