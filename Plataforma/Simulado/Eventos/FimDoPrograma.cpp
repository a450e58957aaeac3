// The program's process ends: the system releases its event taps, and it leaves the running
// applications (the application in front before it comes forward again) — at once, or once it
// has finished ending when ending takes a while (definirDemoraParaTerminar).
#include <cstdio>

#include "Aplicativos/AplicativosEmExecucao.h"
#include "Eventos/EventosDeQuartz.h"
#include "MacSimulado/Programa.h"
#include "MacSimulado/Relogio.h"
#include "MacSimulado/Transcricao.h"

using namespace mac;

namespace mac_simulado {
namespace {

// The ended process leaves the list of running applications once it has finished ending, unless
// it was forced out before.
void terminarDeSair(int32_t pid, uint64_t ordem) {
  processoDoProgramaAcabou(pid);
  auto& a = aplicativos();
  auto* app = aplicativoPorPid(pid);
  if (!app || app->ordemDeLancamento != ordem) return;
  std::string nome = app->nome;
  if (a.teclado == pid) a.teclado.reset();
  std::erase(a.ordemDeAtivacao, pid);
  a.porPid.erase(pid);
  transcrever("app", nome + " (pid " + std::to_string(pid) + ") acabou de sair");
}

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
  if (const double demora = demoraParaTerminar(); demora > 0) {
    // Still quitting: its code has stopped and its windows are gone, but it is still listed as
    // a copy of the program that is on its way out, until it has finished ending.
    auto& app = a.porPid.at(*proprio);
    app.proprio = false;
    app.outraCopia = true;
    app.vaiSair = true;
    const int32_t pid = app.pid;
    const uint64_t ordem = app.ordemDeLancamento;
    char duracao[32];
    std::snprintf(duracao, sizeof duracao, "%.3g", demora);
    transcrever("app", nome + " fechado; o processo " + std::to_string(pid) + " ainda sai por " +
                           duracao + " s");
    agendar(agora() + demora, [pid, ordem] { terminarDeSair(pid, ordem); });
  } else {
    a.porPid.erase(*proprio);
    transcrever("app", nome + " fechado");
  }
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
  for (const auto& porta : escutas) CFMachPortInvalidate(porta.get());
  sairDosAplicativos();
});

}  // namespace
}  // namespace mac_simulado
