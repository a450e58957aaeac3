// The null backend's place for a benchmark's stand-ins (Bancada.h): empty unless a benchmark
// fills it.
#include "Bancada.h"

using namespace mac;

namespace nulo {

namespace {
Bancada* instalada = nullptr;
}  // namespace

Bancada* bancada() {
  return instalada;
}

void instalarBancada(Bancada* b) {
  instalada = b;
}

}  // namespace nulo
