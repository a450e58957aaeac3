#pragma once
// The state of appearances (`Plataforma/AppKit/NSAppearance.h`) on the backends that keep it
// themselves, the simulated Mac and the null backend: each class's `Dados`.

#include "Plataforma/AppKit/NSAppearance.h"

using namespace mac;

struct NSAppearance::Dados {
  NSAppearanceName nome;
};
