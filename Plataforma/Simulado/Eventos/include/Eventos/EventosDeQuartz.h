#pragma once
// Quartz events of the simulated Mac as the parts that make, read or deliver them see them: the
// events, their sources, the session's taps.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Comum/CoreFoundation.h"
#include "MacSimulado/Teclado.h"
#include "Plataforma/QuartzEvents.h"

using namespace mac;

class mac::CGEvent : public mac_comum::ObjetoCF {
 public:
  CGEvent() = default;
  // A copy of another event's type, flags and fields, as a new event of its own.
  CGEvent(const CGEvent& outro)
      : tipo(outro.tipo),
        flags(outro.flags),
        codigo(outro.codigo),
        repeticao(outro.repeticao),
        outrosCampos(outro.outrosCampos),
        caracteres(outro.caracteres) {}

  CGEventType tipo = kCGEventNull;
  CGEventFlags flags = 0;
  int64_t codigo = 0;     // kCGKeyboardEventKeycode
  int64_t repeticao = 0;  // kCGKeyboardEventAutorepeat
  std::map<CGEventField, int64_t> outrosCampos;
  // What a platform event made from this one gives as its characters ignoring modifiers.
  std::optional<std::string> caracteres;
};

class mac::CGEventSource : public mac_comum::ObjetoCF {
 public:
  CGEventSourceStateID estado = kCGEventSourceStateHIDSystemState;
};

class mac::CGEventTapProxyObjeto {};

class mac::CFMachPort : public mac_comum::ObjetoCF {
 public:
  CGEventTapLocation local = kCGSessionEventTap;
  CGEventTapOptions opcoes = kCGEventTapOptionDefault;
  CGEventMask mascara = 0;
  CGEventTapCallBack chamada = nullptr;
  void* informacao = nullptr;
  bool ativa = true;
  bool valida = true;
  uint64_t numero = 0;
  CFRunLoopSourceRef fonte = nullptr;  // its source, while the source lives (not a share)
};

namespace mac_simulado {

// ---- Events ---------------------------------------------------------------------------------

// Input of the session held behind an active tap whose process lost Accessibility trust.
struct InputRetido {
  std::string categoria;  // "tecla" or "clique", as the transcript reads
  std::string nome;
  double desde = 0;
  std::function<void()> entregar;  // what happens to it once let go
};

struct Eventos {
  std::vector<Referencia<CFMachPortRef>> escutas;  // in the order they see events
  uint64_t proximaEscuta = 1;
  double limite = 1.0;
  // How long the system lets an untrusted process's tap hold the session before it disables it.
  double tempoDaParada = 30.0;
  std::vector<InputRetido> retidos;
  uint64_t fimDaParada = 0;  // the Mac's task that ends the stall, while one is on
  bool recusar = false;
  bool falhaFonte = false;
  bool falhaEvento = false;
  std::vector<EventoPostado> postados;
};
Eventos& eventos();

// A keyboard event as the keyboard makes it (characters from the current layout).
Referencia<CGEventRef> novoEventoDeTeclado(uint16_t codigo, bool desce, CGEventFlags flags,
                                           bool repetida);
// Hands a key event to the process it goes to (the Finder, the program under test, or an
// ordinary application), through the delivery the simulated Mac installs at start-up.
using EntregaAoProcesso = void (*)(int32_t pid, const CGEventRef& evento);
void definirEntregaAoProcesso(EntregaAoProcesso entrega);
void entregarAoProcesso(int32_t pid, const CGEventRef& evento);

}  // namespace mac_simulado
