#pragma once
// The state of screens (`Plataforma/AppKit/NSScreen.h`) on the backends that keep it themselves,
// the simulated Mac and the null backend: each class's `Dados`.

#include "Plataforma/AppKit/NSScreen.h"

using namespace mac;

struct NSScreen::Dados {
  CGRect frame = CGRectZero;
  CGRect visivel = CGRectZero;
};
