#pragma once
// The keyboard gate: an event tap on the login session that sees every key-down before any
// application does, recognises ⌘X and ⌘V by the character the key gives on the current
// layout, asks `tratar` what to do with them and lets the key go on or discards it. It tells of
// the user's own ⌘C, which always goes on. It also switches the tap back on whenever the system
// switches it off.
#include <cstdint>
#include <functional>
#include <memory>

#include "Plataforma/QuartzEvents.h"
#include "Zarvo/Teclas.h"
#include "ZarvoCore/Regras.h"

using namespace mac;

namespace zarvo {

class Porteiro {
 public:
  // Decides the fate of a recognised shortcut: the shortcut, whether the key event is an
  // auto-repeat, and the pressed key's code.
  using Tratar = std::function<zarvo_core::DestinoDaTecla(zarvo_core::Atalho, bool, uint16_t)>;
  // Told of every copy the user makes (⌘C, anywhere, repeats too); the key always goes on.
  using AoCopiar = std::function<void()>;

  static constexpr CGEventMask eventosDeInteresse = CGEventMaskBit(kCGEventKeyDown);

  // `teclas` answers for the layout (shared with the runner, which posts the copy key).
  explicit Porteiro(Tratar tratar, AoCopiar aoCopiar = {},
                    std::shared_ptr<Teclas> teclas = std::make_shared<Teclas>());
  // The tap knows the gate only by a plain pointer: a gate that goes away takes its tap with
  // it, without a log line.
  ~Porteiro();
  Porteiro(const Porteiro&) = delete;
  Porteiro& operator=(const Porteiro&) = delete;

  // Starts listening. True when the gate is listening afterwards.
  bool ligar();
  // Stops listening; nothing happens when it is not listening.
  void desligar();

  // Present exactly while the gate listens.
  CFMachPortRef tap() const { return tap_.get(); }
  CFRunLoopSourceRef fonte() const { return fonte_.get(); }

  // One event from the tap, which the tap keeps alive for the call: the same event to let it go
  // on unchanged, or null to discard it. Nearly every key the user types is a key-down without
  // ⌘: it costs one flag test and nothing else, inline in the tap's callback. Everything else
  // (the tap's notices, other event types, keys with ⌘) goes the long way.
  CGEventRef receber(CGEventType tipo, CGEventRef evento) {
    if (tipo != kCGEventKeyDown) [[unlikely]] {
      return receberOutro(tipo, evento);
    }
    if (!(CGEventGetFlags(evento) & kCGEventFlagMaskCommand)) [[likely]] {
      return evento;
    }
    return receberOutro(tipo, evento);
  }

 private:
  // `receber` for everything but a key-down without ⌘.
  [[gnu::noinline]] CGEventRef receberOutro(CGEventType tipo, CGEventRef evento);
  void soltarTap();

  Tratar tratar_;
  AoCopiar aoCopiar_;
  std::shared_ptr<Teclas> teclas_;
  Referencia<CFMachPortRef> tap_;
  Referencia<CFRunLoopSourceRef> fonte_;
};

// The tap's callback; `informacao` is the Porteiro.
CGEventRef chamadaDoPorteiro(CGEventTapProxy proxy, CGEventType tipo, CGEventRef evento,
                             void* informacao);

}  // namespace zarvo
