// The transcript over a long run: the cost of one line, and the resident size of a scenario of
// 100 000 actions (cuts and pastes in the Finder with the app open, preference writes, files,
// notes and waits), which must stay flat: nothing of the transcript is kept in memory unless a
// test asks for it.
#include <benchmark/benchmark.h>

#include <unistd.h>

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

void BM_LinhaDaTranscricao(benchmark::State& state) {
  mac_simulado::reiniciarMac();
  mac_simulado::transcricaoParaArquivo("/dev/null");
  for (auto _ : state) {
    mac_simulado::transcrever("nota", "uma linha de tamanho comum na transcrição de um cenário");
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LinhaDaTranscricao);

// One round of the scenario: 16 actions.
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
    "preferencia escreve app tondix.som bool sim",
    "arquivo escreve /Users/ana/Desktop/b.txt mais uma linha",
    "nota uma volta inteira: cortar, colar, cortar de volta e colar",
    "espera 2s",
};

void BM_CenarioDeCemMilAcoes(benchmark::State& state) {
  const int64_t acoes = state.range(0);
  for (auto _ : state) {
    mac_simulado::transcricaoParaArquivo("/dev/null");
    mac_simulado::reiniciarMac();
    mac_simulado::usarBundlePrincipal(TONDIX_APP);
    auto& app = NSApplication::sharedApplication();
    static const auto delegado = std::make_shared<zarvo::AppDelegate>();
    app.setDelegate(delegado);
    bench_apoio::abrirParaQuemVolta();
    executar("finder janela /Users/ana/Desktop");
    executar("arquivo escreve /Users/ana/Desktop/a.txt a");
    const auto r = bench_apoio::rodarAte(rodada, acoes);
    const int64_t noDecimo = r.kBNoDecimo;
    state.counters["kB_num_decimo"] = static_cast<double>(noDecimo);
    state.counters["kB_cresceu_depois"] = static_cast<double>(residente() - noDecimo);
    state.counters["segundos_simulados"] = mac_simulado::agora();
  }
}
BENCHMARK(BM_CenarioDeCemMilAcoes)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
