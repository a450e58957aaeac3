// The program's process ends: the system releases its event taps, and it leaves the running
// applications (the application in front before it comes forward again).
#include "Aplicativos/AplicativosEmExecucao.h"
#include "Eventos/EventosDeQuartz.h"
#include "MacSimulado/Programa.h"
#include "MacSimulado/Transcricao.h"

namespace mac_simulado {
namespace {

void sairDosAplicativos() {
  auto& a = aplicativos();
  std::optional<int32_t> proprio;
  for (const auto& [pid, app] : a.porPid) {
    if (app.proprio) proprio = pid;
  }
  if (!proprio) return;
  bool naFrente = a.frente == *proprio;
  std::string nome = a.porPid.at(*proprio).nome;
  if (a.frente == *proprio) a.frente.reset();
  if (a.teclado == *proprio) a.teclado.reset();
  std::erase(a.ordemDeAtivacao, *proprio);
  a.porPid.erase(*proprio);
  transcrever("app", nome + " fechado");
  if (!naFrente) return;
  for (auto it = a.ordemDeAtivacao.rbegin(); it != a.ordemDeAtivacao.rend(); ++it) {
    auto* app = aplicativoPorPid(*it);
    if (app && !app->escondido) {
      ativar(*app);
      return;
    }
  }
}

RegistroDeFimDoPrograma fimDasEscutas([] {
  // Every tap of the session is the program's.
  auto escutas = eventos().escutas;
  for (const auto& porta : escutas) CFMachPortInvalidate(porta);
  sairDosAplicativos();
});

}  // namespace
}  // namespace mac_simulado
