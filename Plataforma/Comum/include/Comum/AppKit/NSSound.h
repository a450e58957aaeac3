#pragma once
// The state of sounds (`Plataforma/AppKit/NSSound.h`) on the backends that keep it themselves, the
// simulated Mac and the null backend: each class's `Dados`.

#include "Plataforma/AppKit/NSSound.h"

using namespace mac;

struct NSSound::Dados {
  NSURL url;
  CFTimeInterval duracao = 0;
  bool tocando = false;
  double comecou = 0;  // seconds on the system's clock
};
