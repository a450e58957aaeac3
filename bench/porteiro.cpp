// The keyboard gate's cost per key-down: a key without ⌘ (beside the bare flag test it starts
// with), ⌘ with a letter that is no shortcut, and a whole ⌘X in the Finder with Accessibility
// answering at once (the runner reads the focus, asks the judge, posts ⌘C and takes its first
// look at the pasteboard). Built on each backend: on the simulated Mac the figures hold the
// simulation's cost as well; on the null backend they are the product's own work.
#include <benchmark/benchmark.h>

#include <memory>

#include "MacDeTeclado.h"
#include "Plataforma/QuartzEvents.h"
#include "Zarvo/Porteiro.h"
#include "Zarvo/Recortador.h"

using namespace mac;

namespace {

using zarvo_core::DestinoDaTecla;

// The gate and the runner as the application wires them, listening on the benchmarks' Mac.
struct Mac {
  Mac() {
    recortador = zarvo::Recortador::criar([] {}, [this](int64_t) { ++avisos; });
    porteiro = std::make_shared<zarvo::Porteiro>(
        [r = recortador.get()](zarvo_core::Atalho a, bool repetida, uint16_t tecla) {
          return r->tratar(a, repetida, tecla);
        });
    escutando = porteiro->ligar();
  }
  ~Mac() {
    porteiro.reset();
    recortador.reset();
  }
  static void arrumar() { bench_apoio::MacDeTeclado::arrumar(); }

  bench_apoio::MacDeTeclado mac;  // built first, gone last
  std::shared_ptr<zarvo::Recortador> recortador;
  std::shared_ptr<zarvo::Porteiro> porteiro;
  bool escutando = false;
  int64_t avisos = 0;  // cuts recorded (the notice's callback)
};

Referencia<CGEventRef> tecla(uint16_t codigo, CGEventFlags flags) {
  auto evento = adotar(CGEventCreateKeyboardEvent(nullptr, codigo, true));
  CGEventSetFlags(evento.get(), flags);
  return evento;
}

void porEvento(benchmark::State& state) {
  state.SetItemsProcessed(state.iterations());
}

// What every key-down costs at least: reading the flags and testing ⌘.
// Both this and the gate's figures take the event by a plain pointer, as the tap's callback does.
void BM_SoOTesteDeFlag(benchmark::State& state) {
  const auto evento = tecla(7, 0);
  const CGEventRef e = evento.get();
  for (auto _ : state) {
    bool comando = (CGEventGetFlags(e) & kCGEventFlagMaskCommand) != 0;
    benchmark::DoNotOptimize(comando);
  }
  porEvento(state);
}
BENCHMARK(BM_SoOTesteDeFlag);

void BM_TeclaSemComando(benchmark::State& state) {
  Mac mac;
  const auto evento = tecla(7, 0);
  // The gate and the event by plain pointers, as the tap's callback has them.
  zarvo::Porteiro* const porteiro = mac.porteiro.get();
  const CGEventRef e = evento.get();
  for (auto _ : state) {
    CGEventRef saida = porteiro->receber(kCGEventKeyDown, e);
    benchmark::DoNotOptimize(saida);
  }
  porEvento(state);
}
BENCHMARK(BM_TeclaSemComando);

// ⌘J: the layout is read and the key translated, and nothing is recognised.
void BM_ComandoComLetraSemAtalho(benchmark::State& state) {
  Mac mac;
  const auto evento = tecla(38, kCGEventFlagMaskCommand);
  for (auto _ : state) {
    CGEventRef saida = mac.porteiro->receber(kCGEventKeyDown, evento.get());
    benchmark::DoNotOptimize(saida);
  }
  porEvento(state);
}
BENCHMARK(BM_ComandoComLetraSemAtalho);

void BM_RecortarNoFinder(benchmark::State& state) {
  Mac mac;
  if (!mac.escutando) {
    state.SkipWithError("o porteiro não escuta: falta a permissão de Acessibilidade?");
    return;
  }
  const auto evento = tecla(7, kCGEventFlagMaskCommand);
  if (mac.porteiro->receber(kCGEventKeyDown, evento.get()) != nullptr) {
    state.SkipWithError("o ⌘X não foi engolido: o Finder não está na frente?");
    return;
  }
  mac.recortador->aplicar(zarvo_core::Evento::desligou());
  mac.avisos = 0;
  int64_t n = 0;
  for (auto _ : state) {
    CGEventRef saida = mac.porteiro->receber(kCGEventKeyDown, evento.get());
    benchmark::DoNotOptimize(saida);
    // Back to the start, so that the next ⌘X starts a copy again.
    mac.recortador->aplicar(zarvo_core::Evento::desligou());
    if (++n % 512 == 0) {
      state.PauseTiming();
      Mac::arrumar();
      state.ResumeTiming();
    }
  }
  porEvento(state);
  // 1 when each ⌘X found its copy at the runner's first look, as the cut was pressed.
  state.counters["cortes_na_hora"] =
      static_cast<double>(mac.avisos) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RecortarNoFinder);

}  // namespace
