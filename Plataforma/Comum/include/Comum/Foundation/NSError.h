#pragma once
// The state of errors (`Plataforma/Foundation/NSError.h`) on the backends that keep it themselves,
// the simulated Mac and the null backend: each class's `Dados`.
#include <cstdint>
#include <string>

#include "Plataforma/Foundation/NSError.h"

using namespace mac;

struct NSError::Dados {
  std::string dominio;
  int64_t codigo = 0;
  PLDictionary informacoes;
};
