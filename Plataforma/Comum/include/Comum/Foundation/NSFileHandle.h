#pragma once
// The state of file handles (`Plataforma/Foundation/NSFileHandle.h`) on the backends that keep it
// themselves, the simulated Mac and the null backend: each class's `Dados`.

#include "Plataforma/Foundation/NSFileHandle.h"

using namespace mac;

struct NSFileHandle::Dados {
  int descritor = -1;  // -1 once closed
  bool fechaAoSair = false;
};
