// The launch on the null backend: the application built with the benchmarks' trust
// (Nulo/Confiado.cpp), its home folder the run's own; under it, a program that does nothing,
// linked with the same shared libraries (Nulo/vazio.cpp).
#include "Lancamento.h"

namespace bench_apoio {

Lancamento lancamento(const std::string& pasta) {
  return {.argumentos = {TONDIX_CONFIADO},
          .ambiente = {"TONDIX_NULO_PASTA=" + pasta},
          .precisaDeUmaPrimeiraVez = true};
}

Lancamento processoVazio(const std::string&) {
  return {.argumentos = {TONDIX_VAZIO}, .ambiente = {}};
}

}  // namespace bench_apoio
