#pragma once
// Carries out cut and paste of files: for each ⌘X or ⌘V that the keyboard gate recognises it
// finds out whether the Finder is in front and owns the keyboard, reads the focus class and
// the pasteboard's change count, asks the judge, keeps the judge's state and carries out its
// orders (⌘C or ⌥⌘V posted to the Finder, the wait for the copy, the sound and the notice).
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>

#include "Plataforma/AppKit/NSPasteboard.h"
#include "Plataforma/QuartzEvents.h"
#include "Zarvo/Teclas.h"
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
  // Between two looks while a ⌘C sent earlier is on its way: only the change count is read, and
  // a shortcut looks before it is judged, so a copy that lands is never missed by a key that
  // follows it.
  static constexpr double intervaloDaVigia = 0.1;

  // The copy wait's later looks hold the runner weakly, so it always lives in a shared_ptr.
  // `teclas` answers for the layout (shared with the keyboard gate).
  static std::shared_ptr<Recortador> criar(
      std::function<void()> aoTocarSom, std::function<void(int64_t)> aoAvisar,
      std::shared_ptr<Teclas> teclas = std::make_shared<Teclas>());
  Recortador(Chave, std::function<void()> aoTocarSom, std::function<void(int64_t)> aoAvisar,
             std::shared_ptr<Teclas> teclas);

  // The fate of a recognised shortcut; `tecla` is the pressed key's code.
  zarvo_core::DestinoDaTecla tratar(zarvo_core::Atalho atalho, bool repetida, uint16_t tecla);

  // Gives an event that comes with no key press (desligou, which the delegate applies when
  // listening stops) to the judge, keeps the new state and carries out the orders.
  void aplicar(const zarvo_core::Evento& evento);

  // The user pressed ⌘C (anywhere): the gate tells, the key goes on untouched.
  void copiaDoUsuario();

  const zarvo_core::Estado& estado() const { return estado_; }

 private:
  struct Itens {
    int64_t arquivos = 0;  // items that hold a file URL
    int64_t todos = 0;
  };
  // The key press a judgement comes from: the process its orders are posted to and the pressed
  // key's code (the move is posted on the same key).
  struct Pressionada {
    int32_t pid = 0;
    uint16_t codigo = 0;
  };

  // The judge's answer for `evento`, kept and carried out; the orders that post keys need the
  // press they come from.
  zarvo_core::Transicao julgar(const zarvo_core::Evento& evento,
                               std::optional<Pressionada> pressionada);
  // One look at the pasteboard during the copy wait number `espera`.
  void esperarCopia(double inicio, uint64_t espera);
  // While a ⌘C sent earlier is on its way and no copy is awaited: looks for it every
  // intervaloDaVigia, until EsperaDaCopia::limiteDaAtrasada after the last ⌘C.
  void vigiar();
  void proximaVigia(uint64_t vigia);
  // One look at the pasteboard: a change goes to the judge while a ⌘C is on its way; past the
  // limit, those ⌘C are given up.
  void olharArea();
  Itens contarItens() const;
  void postar(int32_t pid, uint16_t codigo, CGEventFlags flags) const;

  zarvo_core::Estado estado_;
  NSPasteboard& area_;
  std::shared_ptr<Teclas> teclas_;
  // The posted events' source, made on first use.
  mutable Referencia<CGEventSourceRef> fonteDosEventos_;
  std::function<void()> aoTocarSom_;
  std::function<void(int64_t)> aoAvisar_;
  // Numbers the copy waits. A wait that is no longer the latest stops without a word, so that
  // a wait left over from before listening was switched off cannot end a newer copy.
  uint64_t esperaAtual_ = 0;
  // The look for copies on their way: numbered like the waits; the last count seen.
  uint64_t vigiaAtual_ = 0;
  int64_t contagemVista_ = 0;
  // When each ⌘C on its way was sent, oldest first; when the latest wait began; when the last of
  // them landed.
  std::deque<double> enviadas_;
  double inicioDaEspera_ = 0;
  double ultimaChegada_ = 0;
};

}  // namespace zarvo
