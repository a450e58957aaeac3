#pragma once
// The state of dispatch work items (`Plataforma/Dispatch.h`) on the backends that keep it
// themselves, the simulated Mac and the null backend: each class's `Dados`.
#include <functional>

#include "Plataforma/Dispatch.h"

using namespace mac;

struct DispatchWorkItem::Dados {
  std::function<void()> bloco;
  bool cancelado = false;
};
