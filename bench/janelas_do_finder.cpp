// The Finder's keys and verbs with many windows open: before each one the Finder checks that
// the window it uses still has its folder, and that check must not grow with the number of
// windows. The argument is the number of Finder windows open (each on its own folder) while
// the run of cuts and pastes goes on in the front one, with Tondix open; the figure is the time
// per 1 000 actions, and the resident size must stay flat over the run.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "CenarioDeBench.h"
#include "MacSimulado/Cenario.h"
#include "MacSimulado/Mac.h"
#include "MacSimulado/Relogio.h"
#include "MacSimulado/Transcricao.h"
#include "Plataforma/AppKit/NSApplication.h"
#include "Zarvo/AppDelegate.h"

using namespace mac;

namespace {

using bench_apoio::executar;
using bench_apoio::residente;

// One round: 14 actions, every one a Finder verb or key.
const std::vector<std::string> rodada = {
    "finder vai /Users/ana/Desktop",
    "finder seleciona a.txt",
    "tecla cmd+x",
    "espera 100ms",
    "finder vai /Users/ana/Documents",
    "tecla cmd+v",
    "espera 100ms",
    "finder seleciona a.txt",
    "tecla cmd+x",
    "espera 100ms",
    "finder vai /Users/ana/Desktop",
    "tecla cmd+v",
    "tecla cmd+c",
    "espera 1s",
};

void preparar(int64_t janelas) {
  mac_simulado::transcricaoParaArquivo("/dev/null");
  mac_simulado::reiniciarMac();
  mac_simulado::usarBundlePrincipal(TONDIX_APP);
  // A delegate for each run: the one before holds a gate on the Mac before the reset.
  static std::shared_ptr<zarvo::AppDelegate> delegado;
  delegado = std::make_shared<zarvo::AppDelegate>();
  NSApplication::sharedApplication().setDelegate(delegado);
  bench_apoio::abrirParaQuemVolta();
  executar("arquivo escreve /Users/ana/Desktop/a.txt a");
  // Windows behind, each on a folder of its own, deep enough that resolving it costs something.
  for (int64_t i = 1; i < janelas; ++i) {
    const std::string pasta = "/Users/ana/Documents/Projetos/Clientes/Pasta " + std::to_string(i);
    executar("pasta cria \"" + pasta + "\"");
    executar("finder janela \"" + pasta + "\"");
  }
  executar("finder janela /Users/ana/Desktop");
}

void BM_TeclasDoFinderComJanelas(benchmark::State& state) {
  preparar(state.range(0));
  int64_t acoes = 0;
  const auto inicio = std::chrono::steady_clock::now();
  try {
    for (auto _ : state) {
      for (const auto& linha : rodada) executar(linha);
      acoes += static_cast<int64_t>(rodada.size());
    }
  } catch (const mac_simulado::ErroDeCenario& erro) {
    std::fprintf(stderr, "o cenário do benchmark quebrou: %s\n", erro.what());
    std::exit(1);
  }
  const std::chrono::duration<double, std::milli> levou = std::chrono::steady_clock::now() - inicio;
  state.counters["ms_por_mil_acoes"] = levou.count() * 1000.0 / static_cast<double>(acoes);
  // The next run of this function opens the program afresh.
  executar("programa termina");
}
BENCHMARK(BM_TeclasDoFinderComJanelas)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

// 100 000 actions with a hundred windows open: the time per 1 000 and the resident size, which
// must stay flat after the first tenth.
void BM_CemMilAcoesComCemJanelas(benchmark::State& state) {
  const int64_t acoes = state.range(0);
  for (auto _ : state) {
    preparar(100);
    const auto inicio = std::chrono::steady_clock::now();
    const auto r = bench_apoio::rodarAte(rodada, acoes);
    const std::chrono::duration<double, std::milli> levou =
        std::chrono::steady_clock::now() - inicio;
    state.counters["ms_por_mil_acoes"] = levou.count() * 1000.0 / static_cast<double>(r.feitas);
    const int64_t noDecimo = r.kBNoDecimo;
    state.counters["kB_num_decimo"] = static_cast<double>(noDecimo);
    state.counters["kB_cresceu_depois"] = static_cast<double>(residente() - noDecimo);
    executar("programa termina");
  }
}
BENCHMARK(BM_CemMilAcoesComCemJanelas)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
