#pragma once
// The state of Core Foundation's strings, numbers, data and run-loop sources
// (`Plataforma/CoreFoundation.h`) on the backends that keep it themselves, the simulated Mac and
// the null backend: each class's `Dados`.
#include <cstdint>
#include <string>
#include <vector>

#include "Plataforma/CoreFoundation.h"

using namespace mac;

struct CFString::Dados {
  std::string texto;  // UTF-8
};

struct CFNumber::Dados {
  int64_t valor = 0;
};

struct CFData::Dados {
  std::vector<uint8_t> bytes;
};

struct CFRunLoopSource::Dados {
  bool valida = true;
};
