// Time of the two layout lookups: the ⌘ text of the pressed key, done for every ⌘ key-down the
// keyboard gate sees, and the key that gives "c", done for every copy the runner posts. Both are
// answered from what was kept since the layout last changed; the first answer after a change
// reads the layout and translates, once per key until it finds the letter (on US the C key is
// code 8, on Dvorak code 34, and on a layout without "c" it tries all 128 codes), which
// BM_CodigoDaLetraCDepoisDeUmaMudanca measures.
#include <benchmark/benchmark.h>

#include "MacSimulado/Relogio.h"
#include "MacSimulado/Teclados.h"
#include "Teclas.h"

using namespace mac;

namespace {

using zarvo::Teclas;

const char* const layouts[] = {"us", "dvorak", "sem c"};

void prepararLayout(int64_t indice) {
  static const bool registrado = [] {
    mac_simulado::registrarTeclado(
        {"sem c", {{mac_simulado::Camada::nenhum, {{7, {"x"}}, {8, {"k"}}}}}});
    return true;
  }();
  (void)registrado;
  mac_simulado::selecionarTeclado(layouts[indice]);
  mac_simulado::correrPor(0);
}

void BM_LetraComComando(benchmark::State& state) {
  prepararLayout(state.range(0));
  Teclas teclas;
  for (auto _ : state) {
    auto letra = teclas.letraComComando(7);
    benchmark::DoNotOptimize(letra);
  }
  state.SetLabel(layouts[state.range(0)]);
}
BENCHMARK(BM_LetraComComando)->Arg(0)->Arg(1);

void BM_CodigoDaLetraC(benchmark::State& state) {
  prepararLayout(state.range(0));
  Teclas teclas;
  for (auto _ : state) {
    auto codigo = teclas.codigo("c", 8);
    benchmark::DoNotOptimize(codigo);
  }
  state.SetLabel(layouts[state.range(0)]);
}
BENCHMARK(BM_CodigoDaLetraC)->Arg(0)->Arg(1)->Arg(2);

// The first look after each change: the layout read and translated anew.
void BM_CodigoDaLetraCDepoisDeUmaMudanca(benchmark::State& state) {
  prepararLayout(state.range(0));
  Teclas teclas;
  for (auto _ : state) {
    teclas.esquecer();
    auto codigo = teclas.codigo("c", 8);
    benchmark::DoNotOptimize(codigo);
  }
  state.SetLabel(layouts[state.range(0)]);
}
BENCHMARK(BM_CodigoDaLetraCDepoisDeUmaMudanca)->Arg(0)->Arg(1)->Arg(2);

}  // namespace
