// The launch on the null backend: the application built with the benchmarks' trust
// (Nulo/Confiado.cpp), its home folder the run's own.
#include "Lancamento.h"

namespace bench_apoio {

Lancamento lancamento(const std::string& pasta) {
  return {.argumentos = {TONDIX_CONFIADO},
          .ambiente = {"TONDIX_NULO_PASTA=" + pasta},
          .precisaDeUmaPrimeiraVez = true};
}

}  // namespace bench_apoio
