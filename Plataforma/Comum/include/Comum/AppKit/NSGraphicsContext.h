#pragma once
// The state of graphics contexts (`Plataforma/AppKit/NSGraphicsContext.h`) on the backends that
// keep it themselves, the simulated Mac and the null backend: each class's `Dados`.

#include "Plataforma/AppKit/NSGraphicsContext.h"

using namespace mac;

struct NSGraphicsContext::Dados {
  CGContextRef contexto;
  bool invertido = false;
};
