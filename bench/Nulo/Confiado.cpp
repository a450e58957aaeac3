// Linked into the application for the launch benchmark, makes its process trusted for
// Accessibility from the start, before main: it launches to listening.
#include "NuloDaBancada/Mundo.h"

namespace {

const bool confiado = [] {
  nulo_bancada::confiar();
  return true;
}();

}  // namespace
