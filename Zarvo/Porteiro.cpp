/*
 * Runs an event tap on the main run loop and decides which ⌘ keys go on. The system calls
 * chamadaDoPorteiro, which hands the event to receber; what its quick test does not let through
 * reaches receberOutro, where a key code becomes a character, then a shortcut, then a verdict from
 * tratar_. tap_ and fonte_ are set and cleared together, so tap_ alone tells whether the gate
 * listens. The key waits while tratar_ decides.
 */
#include "Zarvo/Porteiro.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "Plataforma/Accessibility.h"
#include "Plataforma/AppKit/NSEvent.h"
#include "Zarvo/Diario.h"
#include "Zarvo/Teclas.h"

using namespace mac;

namespace zarvo {

namespace msg = zarvo::mensagens;

Porteiro::Porteiro(Tratar tratar, AoCopiar aoCopiar, std::shared_ptr<Teclas> teclas)
    : tratar_(std::move(tratar)), aoCopiar_(std::move(aoCopiar)), teclas_(std::move(teclas)) {}

Porteiro::~Porteiro() {
  soltarTap();
}

bool Porteiro::ligar() {
  if (tap_) return true;
  auto tap =
      adotar(CGEventTapCreate(kCGSessionEventTap, kCGHeadInsertEventTap, kCGEventTapOptionDefault,
                              eventosDeInteresse, chamadaDoPorteiro, this));
  if (!tap) {
    quenkit::registrar(diario(), msg::macNaoDeixouEscutar);
    return false;
  }
  auto fonte = adotar(CFMachPortCreateRunLoopSource(kCFAllocatorDefault, tap.get(), 0));
  // The common modes keep the tap served while a menu is tracked or an alert is open; in the
  // default mode alone, keys would wait until it closed.
  CFRunLoopAddSource(CFRunLoopGetMain(), fonte.get(), kCFRunLoopCommonModes);
  tap_ = std::move(tap);
  fonte_ = std::move(fonte);
  quenkit::registrar(diario(), msg::recorteLigado);
  return true;
}

void Porteiro::desligar() {
  if (!tap_) return;
  soltarTap();
  quenkit::registrar(diario(), msg::recorteDesligado);
}

void Porteiro::soltarTap() {
  if (!tap_) return;
  // The tap is disabled first so that no more keys are held for it; the port is invalidated while
  // still owned, and the references go last.
  CGEventTapEnable(tap_.get(), false);
  if (fonte_) CFRunLoopRemoveSource(CFRunLoopGetMain(), fonte_.get(), kCFRunLoopCommonModes);
  CFMachPortInvalidate(tap_.get());
  tap_ = nullptr;
  fonte_ = nullptr;
}

CGEventRef Porteiro::receberOutro(CGEventType tipo, CGEventRef evento) {
  // Both switch-off notices, by time-out and by user input, have the two highest type values, so
  // one comparison catches them. They carry no key and must be handled before the flags are read.
  if (tipo >= kCGEventTapDisabledByTimeout) {
    // Switched back on without the permission, the tap would hold every key and click of the
    // session until the system gives up on it again: it stays off, and the delegate lets it go.
    if (!AXIsProcessTrusted()) {
      quenkit::registrar(diario(), msg::escutaNaoReligada);
      return evento;
    }
    if (tap_) CGEventTapEnable(tap_.get(), true);
    quenkit::registrar(diario(), msg::escutaReligada);
    return evento;
  }
  CGEventFlags flags = CGEventGetFlags(evento);
  if (tipo != kCGEventKeyDown || !(flags & kCGEventFlagMaskCommand)) return evento;

  const auto codigo =
      static_cast<uint16_t>(CGEventGetIntegerValueField(evento, kCGKeyboardEventKeycode));
  std::optional<std::string_view> caractere = teclas_->letraComComando(codigo);
  // Without an answer from the layout, the event's own characters (kept here while they are
  // looked at).
  std::optional<std::string> doEvento;
  if (!caractere) {
    auto plataforma = NSEvent::eventWithCGEvent(evento);
    if (plataforma) doEvento = plataforma->charactersIgnoringModifiers();
    if (!doEvento) return evento;
    // The view points into doEvento, which is therefore declared outside this block.
    caractere = *doEvento;
  }

  const zarvo_core::Modificadores modificadores{.comando = true,
                                                .shift = (flags & kCGEventFlagMaskShift) != 0,
                                                .option = (flags & kCGEventFlagMaskAlternate) != 0,
                                                .control = (flags & kCGEventFlagMaskControl) != 0};
  auto atalho = zarvo_core::reconhecerAtalho(*caractere, modificadores);
  if (!atalho) {
    // ⌘C is looked for only once the key has proved to be neither shortcut, and it goes on either
    // way.
    if (aoCopiar_ && zarvo_core::reconhecerCopiar(*caractere, modificadores)) aoCopiar_();
    return evento;
  }

  bool repetida = CGEventGetIntegerValueField(evento, kCGKeyboardEventAutorepeat) != 0;
  if (!tratar_) return evento;
  // Null makes the tap drop the key, so no application receives it.
  return tratar_(*atalho, repetida, codigo) == zarvo_core::DestinoDaTecla::engolir ? nullptr
                                                                                   : evento;
}

CGEventRef chamadaDoPorteiro(CGEventTapProxy, CGEventType tipo, CGEventRef evento,
                             void* informacao) {
  if (!informacao) return evento;
  return static_cast<Porteiro*>(informacao)->receber(tipo, evento);
}

}  // namespace zarvo
