// The keyboard benchmarks' Mac on the null backend: the benchmarks' world (NuloDaBancada), whose
// Finder answers every Accessibility read at once and whose copy lands on the pasteboard as the
// ⌘C is posted. The figures are then the product's own work, with next to nothing of a platform
// around it.
#include "MacDeTeclado.h"

#include <iostream>

#include "NuloDaBancada/Mundo.h"

namespace bench_apoio {

MacDeTeclado::MacDeTeclado() : erros_(std::cerr.rdbuf(nullptr)) {
  nulo_bancada::abrirFinder();
  nulo_bancada::calarDiario();
}

MacDeTeclado::~MacDeTeclado() {
  std::cerr.rdbuf(erros_);
}

// The copy is on the pasteboard at the runner's first look: a ⌘X leaves no task behind.
void MacDeTeclado::arrumar() {}

}  // namespace bench_apoio
