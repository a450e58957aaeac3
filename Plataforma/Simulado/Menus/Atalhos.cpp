// Carbon events on the simulated Mac: the application event target, its handlers, and hot keys.
// A registered hot key pressed anywhere goes to the application's handlers on the main thread,
// not to the application in front.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "MacSimulado/Mac.h"
#include "MacSimulado/Menus.h"
#include "MacSimulado/Programa.h"
#include "MacSimulado/Relogio.h"
#include "MacSimulado/Teclado.h"
#include "MacSimulado/Transcricao.h"
#include "MenusAbertosEBarra.h"
#include "Plataforma/Carbon.h"
#include "Plataforma/QuartzEvents.h"

using namespace mac;

// Keeps the hot keys and event handlers an application registers, and turns matching key presses
// into events for those handlers. One shared state, reached through atalhos(), holds both lists,
// the refusals set up in advance and the presses held back during menu tracking. A key interceptor
// compares each press with the registered combinations, then either schedules the delivery or
// retains it until entregarAtalhosRetidos schedules it. Delivery asks the handlers one by one, and
// a handler reads the hot key's identifier back through GetEventParameter. Handles given to
// callers are plain addresses of objects these lists own, so they end with removal or with the
// program.
class mac::OpaqueEventTargetRef {};
class mac::OpaqueEventHandlerRef {
 public:
  EventHandlerUPP tratador = nullptr;
  std::vector<EventTypeSpec> tipos;
  void* dados = nullptr;
};
class mac::OpaqueEventHotKeyRef {
 public:
  UInt32 codigo = 0;
  UInt32 modificadores = 0;
  EventHotKeyID identificador;
};
// Passed by value until delivery, so a waiting press carries its own copy of the identifier and
// does not depend on the registration still existing.
class mac::OpaqueEventRef {
 public:
  OSType classe = 0;
  UInt32 tipo = 0;
  EventHotKeyID atalho;
};

namespace mac_simulado {
namespace {

struct Atalhos {
  // Newest first: the last handler installed is the first asked.
  std::vector<std::unique_ptr<OpaqueEventHandlerRef>> tratadores;
  std::vector<std::unique_ptr<OpaqueEventHotKeyRef>> registrados;
  // Pairs of key code and Carbon modifiers that count as held without any registration here. They
  // outlast the program's end and go only with a fresh Mac.
  std::vector<std::pair<UInt32, UInt32>> ocupados;
  int recusar = 0;  // negative: always
  // What the next InstallEventHandler answers, when the system is to refuse it.
  std::optional<OSStatus> recusarTratador;
  // Presses made while a menu tracked, waiting for it to close.
  std::vector<OpaqueEventRef> retidos;
};

Atalhos& atalhos() {
  // Created at first use and never destroyed, so static initializers and code running at exit can
  // both reach it.
  static auto& a = *new Atalhos;
  return a;
}

// When the program's process ends, its hot keys and its event handlers go with it.
RegistroDeFimDoPrograma fimDosAtalhos([] {
  atalhos().registrados.clear();
  atalhos().retidos.clear();
  atalhos().tratadores.clear();
});

// A fresh Mac forgets every registration and refusal; the handlers belong to the process and
// stay, as the process's own state does.
RegistroDeReinicio reinicioDosAtalhos([] {
  // The handlers are moved out first because the assignment below destroys whatever the old state
  // still owns, which would leave the program's handler references dangling.
  auto tratadores = std::move(atalhos().tratadores);
  atalhos() = Atalhos{};
  atalhos().tratadores = std::move(tratadores);
});

std::string assinatura(OSType s) {
  std::string texto;
  // Takes the highest byte first, so 0x61626364 reads "abcd". Bytes outside printable ASCII become
  // '?', which keeps the transcript readable.
  for (int i = 3; i >= 0; --i) {
    const char c = static_cast<char>((s >> (8 * i)) & 0xff);
    texto += (c >= 32 && c < 127) ? c : '?';
  }
  return texto;
}

// "⌥⌘ código 40"
std::string descreverCombinacao(UInt32 codigo, UInt32 modificadores) {
  std::string m;
  if (modificadores & controlKey) m += "⌃";
  if (modificadores & optionKey) m += "⌥";
  if (modificadores & shiftKey) m += "⇧";
  if (modificadores & cmdKey) m += "⌘";
  return (m.empty() ? "" : m + " ") + "código " + std::to_string(codigo);
}

std::string descreverAtalho(const OpaqueEventHotKeyRef& a) {
  return "'" + assinatura(a.identificador.signature) + "' " + std::to_string(a.identificador.id) +
         " (" + descreverCombinacao(a.codigo, a.modificadores) + ")";
}

// Hands the event to the application's handlers, newest first, until one handles it.
void entregar(OpaqueEventRef evento) {
  auto& a = atalhos();
  // Works on a copied list of addresses, since a handler may install or remove handlers while it
  // runs and that would invalidate iterators into the real list. A handler installed during
  // delivery is not asked for this event.
  std::vector<OpaqueEventHandlerRef*> lista;
  // New handlers are appended, so walking backwards asks the latest first.
  for (auto it = a.tratadores.rbegin(); it != a.tratadores.rend(); ++it) lista.push_back(it->get());
  for (auto* t : lista) {
    // A handler may be removed by an earlier one.
    bool vivo = std::any_of(a.tratadores.begin(), a.tratadores.end(),
                            [t](const auto& u) { return u.get() == t; });
    if (!vivo) continue;
    bool quer = std::any_of(t->tipos.begin(), t->tipos.end(), [&](const EventTypeSpec& e) {
      return e.eventClass == evento.classe && e.eventKind == evento.tipo;
    });
    if (!quer || !t->tratador) continue;
    // The event is a local of this function: the handler may read it only during the call. Nothing
    // touches t afterwards, because the handler may have removed itself.
    const OSStatus r = t->tratador(nullptr, &evento, t->dados);
    // Any result other than eventNotHandledErr ends the delivery, errors included; only that one
    // value passes the event on to older handlers.
    if (r != eventNotHandledErr) {
      transcrever("atalho", "tratado (" + std::to_string(r) + ")");
      return;
    }
  }
  transcrever("atalho", "ninguém tratou o atalho");
}

// The constant exists for its initializer, which installs the interceptor during static
// initialization.
const bool interceptadorDosAtalhos = [] {
  adicionarInterceptadorDeTecla(0, [](const CGEventRef& evento) -> std::optional<std::string> {
    const auto codigo =
        static_cast<UInt32>(CGEventGetIntegerValueField(evento, kCGKeyboardEventKeycode));
    const auto mods = modificadoresCarbon(CGEventGetFlags(evento));
    // Repeats of a held key are not claimed, so holding the combination down yields one press.
    if (CGEventGetIntegerValueField(evento, kCGKeyboardEventAutorepeat) != 0) return std::nullopt;
    for (const auto& r : atalhos().registrados) {
      // Modifiers must match exactly: a hot key on ⌘ does not fire for ⇧⌘. When two registrations
      // share a combination, the earlier one takes the press.
      if (r->codigo != codigo || r->modificadores != mods) continue;
      OpaqueEventRef pressionado{kEventClassKeyboard, kEventHotKeyPressed, r->identificador};
      if (modoDoLaco() == kModoDeRastreamento) {
        // While a menu tracks, the press waits for it to close.
        atalhos().retidos.push_back(pressionado);
        return "o atalho global " + descreverAtalho(*r) + ", que espera o menu fechar";
      }
      // The press reaches the application through its event loop, on the main thread.
      agendar(agora(), [pressionado] { entregar(pressionado); });
      return "o atalho global " + descreverAtalho(*r);
    }
    return std::nullopt;
  });
  return true;
}();

}  // namespace

namespace menus {

void entregarAtalhosRetidos() {
  // Scheduling goes through the list in order, so presses reach the handlers in the order they
  // were made.
  auto retidos = std::move(atalhos().retidos);
  atalhos().retidos.clear();
  for (const auto& pressionado : retidos) {
    agendar(agora(), [pressionado] { entregar(pressionado); });
  }
}

}  // namespace menus

// Only these four modifiers are carried over. Other flags, such as Caps Lock, are dropped, so they
// do not spoil the exact comparison with a registered combination.
uint32_t modificadoresCarbon(uint64_t flags) {
  uint32_t m = 0;
  if (flags & kCGEventFlagMaskCommand) m |= cmdKey;
  if (flags & kCGEventFlagMaskShift) m |= shiftKey;
  if (flags & kCGEventFlagMaskAlternate) m |= optionKey;
  if (flags & kCGEventFlagMaskControl) m |= controlKey;
  return m;
}

void recusarAtalhos(int vezes) {
  // With 2, the next two valid registrations fail and the third is judged normally; 0 ends the
  // refusals.
  atalhos().recusar = vezes;
}

void recusarTratadorDeEventos(int32_t status) {
  atalhos().recusarTratador = status;
}

void ocuparAtalho(uint32_t codigo, uint32_t modificadores) {
  atalhos().ocupados.emplace_back(codigo, modificadores);
}

std::vector<std::string> descreverAtalhos() {
  std::vector<std::string> linhas;
  for (const auto& r : atalhos().registrados) linhas.push_back(descreverAtalho(*r));
  return linhas;
}

}  // namespace mac_simulado

using mac_simulado::atalhos;

EventTargetRef mac::GetApplicationEventTarget() {
  static OpaqueEventTargetRef alvo;
  return &alvo;
}

OSStatus mac::InstallEventHandler(EventTargetRef inTarget, EventHandlerUPP inHandler,
                                  ItemCount inNumTypes, const EventTypeSpec* inList,
                                  void* inUserData, EventHandlerRef* outRef) {
  // A null list is accepted only with zero types; such a handler is installed but matches no
  // event.
  if (inTarget != GetApplicationEventTarget() || !inHandler || (inNumTypes > 0 && !inList))
    return paramErr;
  // The exchange clears the refusal as it reads it, so it applies once. Calls rejected above for
  // bad arguments do not use it up.
  if (auto recusa = std::exchange(atalhos().recusarTratador, std::nullopt)) {
    mac_simulado::transcrever("atalho",
                              "tratador de eventos recusado (" + std::to_string(*recusa) + ")");
    return *recusa;
  }
  auto t = std::make_unique<OpaqueEventHandlerRef>();
  t->tratador = inHandler;
  t->tipos.assign(inList, inList + inNumTypes);
  t->dados = inUserData;
  // Moving the unique_ptr into the list does not move the object, so this address stays valid
  // until removal.
  if (outRef) *outRef = t.get();
  atalhos().tratadores.push_back(std::move(t));
  mac_simulado::transcrever("atalho", "tratador de eventos instalado");
  return noErr;
}

OSStatus mac::RemoveEventHandler(EventHandlerRef inHandlerRef) {
  auto& lista = atalhos().tratadores;
  // Only addresses are compared, so a null or unknown reference yields paramErr without being
  // dereferenced.
  auto it = std::find_if(lista.begin(), lista.end(),
                         [&](const auto& u) { return u.get() == inHandlerRef; });
  if (it == lista.end()) return paramErr;
  lista.erase(it);
  return noErr;
}

OSStatus mac::RegisterEventHotKey(UInt32 inHotKeyCode, UInt32 inHotKeyModifiers,
                                  EventHotKeyID inHotKeyID, EventTargetRef inTarget,
                                  OptionBits opcoes, EventHotKeyRef* outRef) {
  auto& a = atalhos();
  if (!outRef || inTarget != GetApplicationEventTarget() || inHotKeyCode > 127) return paramErr;
  const std::string nome = "'" + mac_simulado::assinatura(inHotKeyID.signature) + "' " +
                           std::to_string(inHotKeyID.id) + " (" +
                           mac_simulado::descreverCombinacao(inHotKeyCode, inHotKeyModifiers) + ")";
  // Only an exclusive registration is refused a combination that is already held.
  bool ocupado = std::any_of(a.ocupados.begin(), a.ocupados.end(), [&](const auto& o) {
    return o.first == inHotKeyCode && o.second == inHotKeyModifiers;
  });
  ocupado = ocupado || std::any_of(a.registrados.begin(), a.registrados.end(), [&](const auto& r) {
              return r->codigo == inHotKeyCode && r->modificadores == inHotKeyModifiers;
            });
  // Without the exclusive option a held combination is still registered; with it, the
  // application's own earlier registration is enough to refuse.
  ocupado = ocupado && (opcoes & kEventHotKeyExclusive) != 0;
  if (a.recusar != 0 || ocupado) {
    // Only positive counts run down; a negative one stays and keeps refusing, whether or not the
    // registration is exclusive.
    if (a.recusar > 0) --a.recusar;
    mac_simulado::transcrever("atalho", "registro recusado: " + nome);
    return eventHotKeyExistsErr;
  }
  auto r = std::make_unique<OpaqueEventHotKeyRef>();
  r->codigo = inHotKeyCode;
  r->modificadores = inHotKeyModifiers;
  r->identificador = inHotKeyID;
  *outRef = r.get();
  a.registrados.push_back(std::move(r));
  mac_simulado::transcrever("atalho", "registrado: " + nome);
  return noErr;
}

OSStatus mac::UnregisterEventHotKey(EventHotKeyRef inHotKey) {
  auto& lista = atalhos().registrados;
  auto it =
      std::find_if(lista.begin(), lista.end(), [&](const auto& u) { return u.get() == inHotKey; });
  if (it == lista.end()) return eventHotKeyInvalidErr;
  // Described before the erase, which destroys the object.
  mac_simulado::transcrever("atalho", "desregistrado: " + mac_simulado::descreverAtalho(**it));
  lista.erase(it);
  return noErr;
}

OSStatus mac::GetEventParameter(EventRef inEvent, EventParamName inName,
                                EventParamType inDesiredType, EventParamType* outActualType,
                                ByteCount inBufferSize, ByteCount* outActualSize, void* outData) {
  if (!inEvent) return paramErr;
  if (inName != kEventParamDirectObject || inDesiredType != typeEventHotKeyID ||
      inEvent->classe != kEventClassKeyboard)
    return eventParameterNotFoundErr;
  // A buffer that is too small is refused rather than partly filled, and the output arguments are
  // written only on success.
  if (inBufferSize < sizeof(EventHotKeyID) || !outData) return paramErr;
  std::memcpy(outData, &inEvent->atalho, sizeof(EventHotKeyID));
  if (outActualType) *outActualType = typeEventHotKeyID;
  if (outActualSize) *outActualSize = sizeof(EventHotKeyID);
  return noErr;
}

OSType mac::GetEventClass(EventRef inEvent) {
  return inEvent ? inEvent->classe : 0;
}

UInt32 mac::GetEventKind(EventRef inEvent) {
  return inEvent ? inEvent->tipo : 0;
}
