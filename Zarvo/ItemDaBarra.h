#pragma once
// The scissors in the menu bar: the status item, its clicks and its menu. A left click toggles
// the function (or asks for the permission without it), a right click or a control-click opens
// the menu, which is built afresh from the current state each time it opens. It owns the status
// item and knows whether its menu is open; it reaches the keyboard's listening and the update
// checking through what the delegate hands it, without owning either.
#include <functional>
#include <memory>
#include <string>

#include "Plataforma/AppKit/NSMenu.h"
#include "Plataforma/AppKit/NSStatusBar.h"
#include "Plataforma/NSObject.h"
#include "QuenKit/Idioma.h"
#include "Zarvo/Atualizacoes.h"

using namespace mac;

namespace zarvo {

class ItemDaBarra : public NSObject,
                    public NSMenuDelegate,
                    public std::enable_shared_from_this<ItemDaBarra> {
  // Only `criar` can make a Chave: the constructor is public for std::make_shared, and no one
  // else can call it.
  struct Chave {
    explicit Chave() = default;
  };

 public:
  // Whether the keyboard is being watched right now.
  using Escutando = std::function<bool()>;
  // Brings listening in line with the switch once a click or the header's switch has flipped it.
  using SincronizarEscuta = std::function<void()>;

  // Whether some process has secure input on, which leaves listening deaf; asked when the menu
  // opens, and the asking lets the delegate react to a change.
  using EntradaSegura = std::function<bool()>;

  // Nothing is shown yet: `preparar` creates the status item.
  static std::shared_ptr<ItemDaBarra> criar(Escutando escutando,
                                            SincronizarEscuta sincronizarEscuta,
                                            EntradaSegura entradaSegura,
                                            std::weak_ptr<Atualizacoes> atualizacoes);
  ItemDaBarra(Chave, Escutando escutando, SincronizarEscuta sincronizarEscuta,
              EntradaSegura entradaSegura, std::weak_ptr<Atualizacoes> atualizacoes);

  // Writes the icon's first position, then creates the item with the scissors; every click
  // reaches `clicou`.
  void preparar();
  const std::shared_ptr<NSStatusItem>& item() const { return item_; }
  // Dims the icon while the keyboard is not watched; without an item or a button, nothing.
  void mostrarEscuta(bool escutando);
  // Whether the user can see the scissors: the Mac may hide it and says so through nothing but
  // its button window's occlusion. Without a window to ask, taken as seen.
  bool tesouraVisivel() const;
  // The switch (the menu header's, the hidden scissors' window's): toggles with the permission,
  // asks for it without.
  void alternarPeloInterruptor();

  // The status button's action: a left click toggles (or asks for the permission), a right
  // click or a control-click opens the menu.
  void clicou(const id& remetente);
  // Appends the status menu's rows, built from the current state, to an empty menu.
  void preencher(NSMenu& menu);
  // The status menu's delegate: while it is open the keyboard belongs to it, and ⌘X and ⌘V
  // pass untouched whatever application is in front.
  void menuWillOpen(NSMenu& menu) override;
  void menuDidClose(NSMenu& menu) override;
  bool menuAberto() const { return menuAberto_; }
  // The status line of the menu's header, localised. Under secure input the keyboard is not
  // heard although the tap listens.
  static std::string linha(bool temPermissao, bool ligado, bool escutando,
                           bool entradaSegura = false);

  // The menu's actions.
  void alternarSom(const id& remetente);
  void alternarAviso(const id& remetente);
  void liberarAcessibilidade(const id& remetente);
  void alternarAbrirComMac(const id& remetente);
  void aprovarAbrirComMac(const id& remetente);
  void sair(const id& remetente);

  // The menu's "Idioma" row, whose submenu offers the Mac's language, Portuguese and English.
  static std::shared_ptr<NSMenuItem> itemDeIdioma();
  // The language chosen there: a different one is stored and the application relaunches so
  // that it speaks it; the one in force changes nothing.
  static void escolherIdioma(quenkit::Idioma idioma);

 private:
  // Flips the user's switch and brings listening in line with it.
  void alternar();

  Escutando escutando_;
  SincronizarEscuta sincronizarEscuta_;
  EntradaSegura entradaSegura_;
  std::weak_ptr<Atualizacoes> atualizacoes_;
  std::shared_ptr<NSStatusItem> item_;
  bool menuAberto_ = false;
};

}  // namespace zarvo
