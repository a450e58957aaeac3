// The keyboard gate's cost per key-down, on the simulated Mac: a key without ⌘ (beside the bare
// flag test it starts with), ⌘ with a letter that is no shortcut, and a whole ⌘X in the Finder
// with Accessibility answering at once (the runner reads the focus, asks the judge, posts ⌘C
// and takes its first look at the pasteboard).
#include <benchmark/benchmark.h>

#include <fstream>
#include <iostream>
#include <memory>

#include "MacSimulado/Acessibilidade.h"
#include "MacSimulado/Finder.h"
#include "MacSimulado/Mac.h"
#include "MacSimulado/Relogio.h"
#include "MacSimulado/Teclado.h"
#include "MacSimulado/Transcricao.h"
#include "Plataforma/QuartzEvents.h"
#include "Zarvo/Porteiro.h"
#include "Zarvo/Recortador.h"

namespace {

using zarvo_core::DestinoDaTecla;

// A simulated Mac whose transcript and log lines go nowhere, so that the figures are the
// engine's and not the terminal's.
struct Mac {
  Mac() : erros(std::cerr.rdbuf(nullptr)) {
    mac_simulado::transcricaoParaArquivo("/dev/null");
    mac_simulado::reiniciarEventos();
    mac_simulado::reiniciarMac();
    mac_simulado::definirPermissaoDeAcessibilidade(true);
    std::ofstream(mac_simulado::caminhoReal("/Users/ana/Desktop/nota.txt")) << "nota";
    mac_simulado::abrirJanelaDoFinder("/Users/ana/Desktop");
    mac_simulado::selecionarNoFinder({"nota.txt"});
    recortador = zarvo::Recortador::criar([] {}, [](int64_t) {});
    porteiro = std::make_shared<zarvo::Porteiro>(
        [r = recortador.get()](zarvo_core::Atalho a, bool repetida, uint16_t tecla) {
          return r->tratar(a, repetida, tecla);
        });
    porteiro->ligar();
  }
  ~Mac() {
    porteiro.reset();
    recortador.reset();
    mac_simulado::reiniciarEventos();
    std::cerr.rdbuf(erros);
  }
  // Drops what the runs leave behind: due tasks.
  static void arrumar() { mac_simulado::reiniciarLaco(); }

  std::streambuf* erros;
  std::shared_ptr<zarvo::Recortador> recortador;
  std::shared_ptr<zarvo::Porteiro> porteiro;
};

CGEventRef tecla(uint16_t codigo, CGEventFlags flags) {
  CGEventRef evento = CGEventCreateKeyboardEvent(nullptr, codigo, true);
  CGEventSetFlags(evento, flags);
  return evento;
}

void porEvento(benchmark::State& state) {
  state.SetItemsProcessed(state.iterations());
}

// What every key-down costs at least: reading the flags and testing ⌘.
void BM_SoOTesteDeFlag(benchmark::State& state) {
  CGEventRef evento = tecla(7, 0);
  for (auto _ : state) {
    bool comando = (CGEventGetFlags(evento) & kCGEventFlagMaskCommand) != 0;
    benchmark::DoNotOptimize(comando);
  }
  porEvento(state);
}
BENCHMARK(BM_SoOTesteDeFlag);

void BM_TeclaSemComando(benchmark::State& state) {
  Mac mac;
  CGEventRef evento = tecla(7, 0);
  for (auto _ : state) {
    CGEvent* saida = mac.porteiro->receber(kCGEventKeyDown, evento.get());
    benchmark::DoNotOptimize(saida);
  }
  porEvento(state);
}
BENCHMARK(BM_TeclaSemComando);

// ⌘J: the layout is read and the key translated, and nothing is recognised.
void BM_ComandoComLetraSemAtalho(benchmark::State& state) {
  Mac mac;
  CGEventRef evento = tecla(38, kCGEventFlagMaskCommand);
  for (auto _ : state) {
    CGEvent* saida = mac.porteiro->receber(kCGEventKeyDown, evento.get());
    benchmark::DoNotOptimize(saida);
  }
  porEvento(state);
}
BENCHMARK(BM_ComandoComLetraSemAtalho);

void BM_RecortarNoFinder(benchmark::State& state) {
  Mac mac;
  CGEventRef evento = tecla(7, kCGEventFlagMaskCommand);
  if (mac.porteiro->receber(kCGEventKeyDown, evento.get()) != nullptr) {
    state.SkipWithError("o ⌘X não foi engolido: o Finder não está na frente?");
    return;
  }
  mac.recortador->aplicar(zarvo_core::Evento::desligou(), 0, 0);
  int64_t n = 0;
  for (auto _ : state) {
    CGEvent* saida = mac.porteiro->receber(kCGEventKeyDown, evento.get());
    benchmark::DoNotOptimize(saida);
    // Back to the start, so that the next ⌘X starts a copy again.
    mac.recortador->aplicar(zarvo_core::Evento::desligou(), 0, 0);
    if (++n % 512 == 0) {
      state.PauseTiming();
      Mac::arrumar();
      state.ResumeTiming();
    }
  }
  porEvento(state);
}
BENCHMARK(BM_RecortarNoFinder);

}  // namespace
