// Time per event of the judge, over a typical cut-and-move in the Finder and over the most
// common press of all: a shortcut with another application in front.
#include <benchmark/benchmark.h>

#include <array>

#include "ZarvoCore/Juiz.h"

namespace {

using namespace zarvo_core;

Evento tecla(Atalho atalho, bool repetida, Foco foco, int64_t contagem) {
  return Evento::tecla(
      atalho, {.repetida = repetida, .finderNaFrente = true, .foco = foco, .contagem = contagem});
}

// ⌘X, two repeats during the copy, the copy's end, ⌘V that moves, a repeat, a fresh ⌘V at
// the same count, ⌘V in a text field, ⌘V after the pasteboard changed, ⌘X outside the Finder,
// then switching off, which brings the state back to the start for the next round.
const std::array<Evento, 11> corteEMover{
    tecla(Atalho::recortar, false, Foco::outro, 41),
    tecla(Atalho::recortar, true, Foco::outro, 41),
    tecla(Atalho::recortar, true, Foco::outro, 41),
    Evento::copiaTerminou({.contagem = 42, .arquivos = 3}),
    tecla(Atalho::colar, false, Foco::outro, 42),
    tecla(Atalho::colar, true, Foco::outro, 42),
    tecla(Atalho::colar, false, Foco::outro, 42),
    tecla(Atalho::colar, false, Foco::campoDeTexto, 42),
    tecla(Atalho::colar, false, Foco::outro, 43),
    Evento::tecla(Atalho::recortar, {.finderNaFrente = false, .contagem = 43}),
    Evento::desligou(),
};

void BM_CorteEMover(benchmark::State& state) {
  Estado estado;
  for (auto _ : state) {
    for (const Evento& evento : corteEMover) {
      Transicao t = Juiz::aplicar(evento, estado);
      benchmark::DoNotOptimize(t);
      estado = t.estado;
    }
  }
  const auto eventos = static_cast<int64_t>(corteEMover.size());
  state.SetItemsProcessed(state.iterations() * eventos);
  // Seconds per event (printed with an SI prefix: "25n" is 25 ns).
  state.counters["por_evento"] = benchmark::Counter(
      static_cast<double>(eventos),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CorteEMover);

void BM_ForaDoFinder(benchmark::State& state) {
  const Evento evento = Evento::tecla(Atalho::colar, {.finderNaFrente = false, .contagem = 7});
  const Estado estado{.corte = Corte{.contagem = 5, .quantidade = 2}};
  for (auto _ : state) {
    Transicao t = Juiz::aplicar(evento, estado);
    benchmark::DoNotOptimize(t);
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["por_evento"] = benchmark::Counter(
      1.0, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ForaDoFinder);

}  // namespace
