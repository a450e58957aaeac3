// The 2-second tick of an idle application: the delegate's listening sync (the "tondix.ligado"
// switch, the Accessibility permission) on the simulated Mac, with the switch on, the permission
// granted and the gate listening, as it runs every 2 s for as long as the app is open. The
// second benchmark runs a million ticks in one go and reports how much the process grew.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <memory>

#include "CenarioDeBench.h"
#include "MacSimulado/Acessibilidade.h"
#include "MacSimulado/Mac.h"
#include "MacSimulado/Relogio.h"
#include "MacSimulado/Transcricao.h"
#include "Plataforma/AppKit/NSApplication.h"
#include "Plataforma/Foundation.h"
#include "Zarvo/AppDelegate.h"

using namespace mac;

namespace {

using bench_apoio::residente;

// An idle app: launched, listening, with a few preferences of its own and the Mac's languages
// on file. The transcript goes nowhere, so that the figures are the app's and not the
// terminal's.
struct AppParado {
  AppParado() {
    mac_simulado::transcricaoParaArquivo("/dev/null");
    mac_simulado::reiniciarMac();
    mac_simulado::usarBundlePrincipal(TONDIX_APP);
    mac_simulado::definirIdiomasDoMac({"pt-BR", "en"});
    mac_simulado::definirPermissaoDeAcessibilidade(true);
    auto& defaults = NSUserDefaults::standardUserDefaults();
    defaults.setBool(true, "tondix.ligado");
    defaults.setBool(true, "tondix.som");
    defaults.setBool(false, "tondix.aviso");
    defaults.setBool(true, "boasVindasVista");
    delegado = std::make_shared<zarvo::AppDelegate>();
    delegado->applicationDidFinishLaunching();
    mac_simulado::correrPor(2.0);
  }
  ~AppParado() {
    delegado.reset();
    mac_simulado::reiniciarMac();
  }
  std::shared_ptr<zarvo::AppDelegate> delegado;
};

void BM_Tique(benchmark::State& state) {
  AppParado app;
  if (!app.delegado->porteiro().tap()) {
    state.SkipWithError("o app não está escutando");
    return;
  }
  for (auto _ : state) mac_simulado::correrPor(2.0);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Tique);

// A million ticks (about 23 simulated days): what the process grew by, in kB, after the first
// thousand ticks and at the end.
void BM_MilhaoDeTiques(benchmark::State& state) {
  for (auto _ : state) {
    AppParado app;
    mac_simulado::correrPor(2.0 * 1000);
    int64_t antes = residente();
    mac_simulado::correrPor(2.0 * static_cast<double>(state.range(0) - 1000));
    state.counters["kB_no_inicio"] = static_cast<double>(antes);
    state.counters["kB_cresceu"] = static_cast<double>(residente() - antes);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_MilhaoDeTiques)->Arg(1000000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
