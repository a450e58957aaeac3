#pragma once
// Carries out cut and paste of files: for each ⌘X or ⌘V that the keyboard gate recognises it
// finds out whether the Finder is in front and owns the keyboard, reads the focus class and
// the pasteboard's change count, asks the judge, keeps the judge's state and carries out its
// orders (⌘C or ⌥⌘V posted to the Finder, the wait for the copy, the sound and the notice).
#include <cstdint>
#include <functional>
#include <memory>

#include "Plataforma/AppKit/NSPasteboard.h"
#include "Plataforma/QuartzEvents.h"
#include "ZarvoCore/Regras.h"

using namespace mac;

namespace zarvo {

class Recortador : public std::enable_shared_from_this<Recortador> {
  // Only `criar` can make a Chave: the constructor is public for std::make_shared, and no one
  // else can call it.
  struct Chave {
    explicit Chave() = default;
  };

 public:
  static constexpr const char* bundleDoFinder = "com.apple.finder";
  static constexpr const char* letraDeCopiar = "c";
  static constexpr uint16_t codigoDeCopiarPadrao = 8;  // the C key of the ANSI keyboard
  static constexpr double intervaloDaEspera = 0.02;    // between two looks at the pasteboard
  // Between two looks for a late copy: only the change count is read, and a shortcut looks
  // before it is judged, so a late copy is never missed by a key that follows it.
  static constexpr double intervaloDaVigia = 0.1;

  // The copy wait's later looks hold the runner weakly, so it always lives in a shared_ptr.
  static std::shared_ptr<Recortador> criar(std::function<void()> aoTocarSom,
                                           std::function<void(int64_t)> aoAvisar);
  Recortador(Chave, std::function<void()> aoTocarSom, std::function<void(int64_t)> aoAvisar);

  // The fate of a recognised shortcut; `tecla` is the pressed key's code.
  zarvo_core::DestinoDaTecla tratar(zarvo_core::Atalho atalho, bool repetida, uint16_t tecla);

  // Gives the event to the judge, keeps the new state, carries out the orders against the
  // process `pid` and returns the judge's key decision. The delegate applies desligou (pid 0,
  // key code 0) when listening stops.
  zarvo_core::DestinoDaTecla aplicar(const zarvo_core::Evento& evento, int32_t pid, uint16_t tecla);

  // The user pressed ⌘C (anywhere): the gate tells, the key goes on untouched.
  void copiaDoUsuario();

  const zarvo_core::Estado& estado() const { return estado_; }

 private:
  struct Itens {
    int64_t arquivos = 0;  // items that hold a file URL
    int64_t todos = 0;
  };

  // One look at the pasteboard during the copy wait number `espera`.
  void esperarCopia(int64_t contagemAntes, double inicio, uint64_t espera);
  // While the judge counts late copies and no copy is awaited: starts looking for them, from
  // the change count `contagem`, until `EsperaDaCopia::limiteDaAtrasada` after `inicio` (when
  // the last ⌘C was posted).
  void vigiarAtrasadas(int64_t contagem, double inicio);
  void proximaVigia(uint64_t vigia);
  // One look for a late copy: a change of the count goes to the judge; past the limit, the late
  // copies are given up.
  void olharAtrasadas();
  Itens contarItens() const;
  void postar(int32_t pid, uint16_t codigo, CGEventFlags flags) const;

  zarvo_core::Estado estado_;
  NSPasteboard& area_;
  std::function<void()> aoTocarSom_;
  std::function<void(int64_t)> aoAvisar_;
  // Numbers the copy waits. A wait that is no longer the latest stops without a word, so that
  // a wait left over from before listening was switched off cannot end a newer copy.
  uint64_t esperaAtual_ = 0;
  // The look for late copies: numbered like the waits, the last count it saw, its limit.
  uint64_t vigiaAtual_ = 0;
  int64_t contagemVista_ = 0;
  double prazoDaVigia_ = 0;
};

}  // namespace zarvo
