#pragma once
// Keys on the simulated Mac: what the user presses goes through the session's event taps, in
// order, and on to the application that owns the keyboard unless a tap discards it; events
// posted to a process go straight to it. Also the system's side of the taps: its time limit
// for a tap's callback, refusing to create taps, disabling them on user input; and failures
// of event sources and events.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Plataforma/QuartzEvents.h"

using namespace mac;

namespace mac_simulado {

// The fate of a key the user pressed.
struct ToqueDeTecla {
  bool engolida = false;             // a tap discarded it
  std::optional<int32_t> entregueA;  // the process that received it
};

// The user presses a key: a key-down of `codigo` with these flags (CGEventFlags), an
// auto-repeat when `repetida`. The characters come from the current layout.
ToqueDeTecla apertarTecla(uint16_t codigo, uint64_t flags, bool repetida = false);

// Parts of the system that see a key the user pressed after the taps and before the
// application that owns the keyboard, and may keep it: a registered hot key, an open menu. Each
// answers who took the key ("o menu aberto"), or nothing to let it go on. A lower `ordem` asks
// first. Registered at start-up by the pieces of the Mac that need it.
using InterceptadorDeTecla = std::function<std::optional<std::string>(const CGEventRef& evento)>;
void adicionarInterceptadorDeTecla(int ordem, InterceptadorDeTecla interceptador);

// How a key reads in the transcript: "⌘X (código 7)"; with ⌘ held, by its ⌘ layer.
std::string descreverTecla(uint16_t codigo, uint64_t flags, bool repetida = false);
// The flags as symbols in the platform's order ("⌃⌥⇧⌘"), "nenhuma" for none.
std::string descreverFlags(uint64_t flags);

// The longest a tap's callback may take (on the clock) before the system disables the tap;
// 1 s when the Mac starts.
void definirLimiteDasEscutas(double segundos);
// A process that loses Accessibility trust while its active tap runs holds the whole session:
// the tap's callback is still called, but nothing it answers can be delivered, so every
// key-down and click waits until the tap is switched off or invalidated, or until the system
// gives up on it after this long (30 s when the Mac starts), disables it and sends it
// kCGEventTapDisabledByTimeout. Switched on again while untrusted, it holds the session anew.
void definirTempoDaParada(double segundos);
// The user clicks in the application in front (not the program under test): the click is held
// while an untrusted tap holds the session.
void clicarNoAppDaFrente();
// A tap stops receiving events with no notice at all (CGEventTapIsEnabled then reads false):
// the tap with this number, or every enabled tap. False when there is no such enabled tap.
bool pararEscutaSemAviso(std::optional<uint64_t> numero = std::nullopt);
// The system refuses to create taps, even for a trusted process.
void recusarEscutas(bool recusa);
// The system disables every enabled tap because of user input, and tells each one.
void desligarEscutasPorEntrada();
// Taps that exist and are not invalidated, and of those the enabled ones.
std::size_t escutasValidas();
std::size_t escutasAtivas();

// Event sources and keyboard events that cannot be created.
void falharFontesDeEventos(bool falha);
void falharEventosDeTeclado(bool falha);

// Every event posted to a process since the last clearing.
struct EventoPostado {
  int32_t pid = 0;
  uint16_t codigo = 0;
  bool desce = true;
  uint64_t flags = 0;
  bool operator==(const EventoPostado&) const = default;
};
const std::vector<EventoPostado>& eventosPostados();
void limparEventosPostados();

// Back to the start for this part of the Mac: no taps, the system's defaults, only the Finder
// running (in front, no windows, file list focused, copying at once), Accessibility denied,
// every application answering, an empty pasteboard. For tests, beside reiniciarMac().
void reiniciarEventos();

}  // namespace mac_simulado
