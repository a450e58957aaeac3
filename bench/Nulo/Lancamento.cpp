// The launch on the null backend: the application built with the benchmarks' trust
// (Nulo/Confiado.cpp), its home folder the run's own; under it, a program that does nothing,
// linked with the same shared libraries (Nulo/vazio.cpp).
#include "Lancamento.h"

namespace bench_apoio {

namespace {

// What launchd gives an application a user opens on a Mac, where the application's home folder
// is the run's own.
std::vector<std::string> ambienteDeUmMac(const std::string& pasta) {
  return {"HOME=" + pasta,
          "PATH=/usr/bin:/bin:/usr/sbin:/sbin",
          "USER=ana",
          "LOGNAME=ana",
          "SHELL=/bin/zsh",
          "TMPDIR=/tmp/",
          "XPC_FLAGS=0x0",
          "XPC_SERVICE_NAME=application.com.quenvo.tondix",
          "TONDIX_NULO_PASTA=" + pasta};
}

}  // namespace

// Both with the same few variables, as the Mac would launch them.
Lancamento lancamento(const std::string& pasta) {
  return {.argumentos = {TONDIX_CONFIADO},
          .ambiente = ambienteDeUmMac(pasta),
          .soOAmbienteProprio = true,
          .precisaDeUmaPrimeiraVez = true};
}

Lancamento processoVazio(const std::string& pasta) {
  return {
      .argumentos = {TONDIX_VAZIO}, .ambiente = ambienteDeUmMac(pasta), .soOAmbienteProprio = true};
}

}  // namespace bench_apoio
