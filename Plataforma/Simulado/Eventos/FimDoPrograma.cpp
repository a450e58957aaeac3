// The program's process ends: the system releases its event taps.
#include "Eventos.h"
#include "MacSimulado/Programa.h"

namespace mac_simulado {
namespace {

RegistroDeFimDoPrograma fimDasEscutas([] {
  // Every tap of the session is the program's.
  auto escutas = eventos().escutas;
  for (const auto& porta : escutas) CFMachPortInvalidate(porta);
});

}  // namespace
}  // namespace mac_simulado
