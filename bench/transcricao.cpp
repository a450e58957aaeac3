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

#include "MacSimulado/Cenario.h"
#include "MacSimulado/Mac.h"
#include "MacSimulado/Relogio.h"
#include "MacSimulado/Transcricao.h"
#include "Plataforma/AppKit/NSApplication.h"
#include "Zarvo/AppDelegate.h"

namespace {

// Resident size of the process, in kB.
int64_t residente() {
  std::ifstream statm("/proc/self/statm");
  int64_t total = 0, paginas = 0;
  statm >> total >> paginas;
  return paginas * (::sysconf(_SC_PAGESIZE) / 1024);
}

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

// One line as the scenario runner does it: a wait lets the clock run, any other line runs and
// then the tasks it made due at once.
void executar(const std::string& linha) {
  if (linha.rfind("espera ", 0) == 0) {
    mac_simulado::correrPor(mac_simulado::lerDuracao(linha.substr(7)));
  } else {
    mac_simulado::executarLinha(linha);
    mac_simulado::correrPor(0);
  }
}

void BM_CenarioDeCemMilAcoes(benchmark::State& state) {
  const int64_t acoes = state.range(0);
  for (auto _ : state) {
    mac_simulado::transcricaoParaArquivo("/dev/null");
    mac_simulado::reiniciarMac();
    mac_simulado::usarBundlePrincipal(TONDIX_APP);
    auto& app = NSApplication::sharedApplication();
    static const auto delegado = std::make_shared<zarvo::AppDelegate>();
    app.setDelegate(delegado);
    // Not the first start: the welcome window and the permission notice would take the front.
    for (const char* linha :
         {"preferencia escreve app boasVindasVista bool sim",
          "preferencia escreve app tondix.permissaoAvisada bool sim", "acessibilidade permite",
          "programa abre", "finder janela /Users/ana/Desktop",
          "arquivo escreve /Users/ana/Desktop/a.txt a"}) {
      executar(linha);
    }
    int64_t feitas = 0, noDecimo = 0;
    try {
      while (feitas < acoes) {
        for (const auto& linha : rodada) executar(linha);
        feitas += static_cast<int64_t>(rodada.size());
        if (!noDecimo && feitas >= acoes / 10) noDecimo = residente();
      }
    } catch (const mac_simulado::ErroDeCenario& erro) {
      // A round that no longer runs is a broken benchmark, not a figure: stop with its reason.
      std::fprintf(stderr, "o cenário do benchmark quebrou: %s\n", erro.what());
      std::exit(1);
    }
    state.counters["kB_num_decimo"] = static_cast<double>(noDecimo);
    state.counters["kB_cresceu_depois"] = static_cast<double>(residente() - noDecimo);
    state.counters["segundos_simulados"] = mac_simulado::agora();
  }
}
BENCHMARK(BM_CenarioDeCemMilAcoes)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
