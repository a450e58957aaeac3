// The launch on the simulated Mac: the application's program runs a scenario that sets up a
// returning user with the permission and opens it. The figures hold the whole simulated Mac's
// start and end beside the application's launch; under it, the simulated Mac alone running an
// empty scenario.
#include "Lancamento.h"

namespace bench_apoio {

Lancamento lancamento(const std::string&) {
  return {.argumentos = {TONDIX_EXECUTAVEL, TONDIX_CENARIO_DE_LANCAMENTO}, .ambiente = {}};
}

Lancamento processoVazio(const std::string&) {
  return {.argumentos = {TONDIX_MAC_SIMULADO, "/dev/null"}, .ambiente = {}};
}

}  // namespace bench_apoio
