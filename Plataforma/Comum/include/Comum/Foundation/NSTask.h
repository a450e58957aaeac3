#pragma once
// The state of tasks (`Plataforma/Foundation/NSTask.h`) on the backends that keep it themselves,
// the simulated Mac and the null backend: each class's `Dados`.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Plataforma/Foundation/NSTask.h"

using namespace mac;

struct NSTask::Dados {
  std::optional<std::string> executavel;
  std::vector<std::string> argumentos;
  int32_t pid = 0;  // once launched
};
