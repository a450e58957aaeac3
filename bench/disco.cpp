// The simulated disk and Finder under large inputs: resolving a Mac path is linear in its depth;
// a paste is linear in the number of names taken in the destination, and counts an item
// selected many times once.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "MacSimulado/Finder.h"
#include "MacSimulado/Mac.h"

using namespace mac;

namespace {

namespace fs = std::filesystem;

// A fresh simulated Mac whose transcript goes nowhere; its disk is removed at the end.
struct Mac {
  Mac() : saida(std::cout.rdbuf(nullptr)), erros(std::cerr.rdbuf(nullptr)) {
    mac_simulado::reiniciarMac();
  }
  ~Mac() {
    std::error_code erro;
    fs::remove_all(mac_simulado::raizDoDisco(), erro);
    std::cout.rdbuf(saida);
    std::cerr.rdbuf(erros);
  }
  std::streambuf* saida;
  std::streambuf* erros;
};

void CaminhoProfundo(benchmark::State& estado) {
  Mac mac;
  std::string caminho = "/Users/ana";
  for (int64_t i = 0; i < estado.range(0); ++i) caminho += "/p";
  fs::create_directories(mac_simulado::caminhoReal(caminho));
  for (auto _ : estado) benchmark::DoNotOptimize(mac_simulado::caminhoReal(caminho));
  estado.SetComplexityN(estado.range(0));
}
// Depths up to the Mac's longest path (1023 bytes).
BENCHMARK(CaminhoProfundo)->RangeMultiplier(2)->Range(16, 500)->Complexity();

// Pastes `n` files all named "a.txt" (from `n` folders) into a folder that already holds
// "a.txt" and "a 2.txt" … "a n.txt", keeping both for all.
void ColarNomesTomados(benchmark::State& estado) {
  Mac mac;
  auto n = estado.range(0);
  auto destino = mac_simulado::caminhoReal("/Users/ana/Documents");
  std::ofstream(destino / "a.txt") << "a";
  for (int64_t i = 2; i <= n; ++i) std::ofstream(destino / ("a " + std::to_string(i) + ".txt"));
  std::vector<std::string> itens;
  for (int64_t i = 0; i < n; ++i) {
    std::string pasta = "/Users/ana/Desktop/" + std::to_string(i);
    fs::create_directories(mac_simulado::caminhoReal(pasta));
    std::ofstream(mac_simulado::caminhoReal(pasta + "/a.txt")) << "a";
    itens.push_back(pasta + "/a.txt");
  }
  for (auto _ : estado) {
    estado.PauseTiming();
    for (auto& e : fs::directory_iterator(destino)) {
      auto nome = e.path().filename().string();
      if (nome.rfind("a ", 0) == 0 && std::stoll(nome.substr(2)) > n) fs::remove(e.path());
    }
    estado.ResumeTiming();
    // Every name is taken: the Finder asks, and "keep both" for all numbers them.
    mac_simulado::copiarItens(itens, "/Users/ana/Documents");
    benchmark::DoNotOptimize(
        mac_simulado::responderAoFinder(mac_simulado::RespostaDoFinder::manterAmbos, true));
  }
  estado.SetComplexityN(n);
}
BENCHMARK(ColarNomesTomados)->RangeMultiplier(4)->Range(64, 4096)->Complexity();

// The same file selected 4 000 times is pasted once.
void ColarOMesmoItemMuitasVezes(benchmark::State& estado) {
  Mac mac;
  std::ofstream(mac_simulado::caminhoReal("/Users/ana/Desktop/a.txt")) << "a";
  std::vector<std::string> itens(static_cast<std::size_t>(estado.range(0)),
                                 "/Users/ana/Desktop/a.txt");
  for (auto _ : estado) {
    auto novos = mac_simulado::copiarItens(itens, "/Users/ana/Documents");
    estado.PauseTiming();
    for (const auto& n : novos) fs::remove(mac_simulado::caminhoReal(n));
    estado.ResumeTiming();
  }
}
BENCHMARK(ColarOMesmoItemMuitasVezes)->Arg(4000);

}  // namespace
