#pragma once
// The application's delegate: it owns the status item, the cut notice, the cut-and-paste runner,
// the keyboard gate and the re-synchronisation timer, keeps listening in line with the user's
// switch and the Accessibility permission, and answers the status item's clicks and menu.
#include <memory>
#include <string>

#include "Plataforma/AppKit/NSApplication.h"
#include "Plataforma/AppKit/NSMenu.h"
#include "Plataforma/AppKit/NSStatusBar.h"
#include "Plataforma/Foundation.h"
#include "Plataforma/NSObject.h"
#include "QuenKit/Idioma.h"
#include "Zarvo/Atualizacoes.h"
#include "Zarvo/Aviso.h"
#include "Zarvo/Porteiro.h"
#include "Zarvo/Recortador.h"
#include "Zarvo/SomDeCorte.h"

namespace zarvo {

// The application's preference keys.
namespace chaves {
inline const std::string ligado = "tondix.ligado";
inline const std::string som = "tondix.som";
inline const std::string aviso = "tondix.aviso";
inline const std::string permissaoAvisada = "tondix.permissaoAvisada";
inline const std::string boasVindasVista = "boasVindasVista";
inline const std::string posicionado = "tondix.posicionado";
inline const std::string nomeDoItem = "tondix.item";
}  // namespace chaves

class AppDelegate : public NSObject,
                    public NSApplicationDelegate,
                    public NSMenuDelegate,
                    public std::enable_shared_from_this<AppDelegate> {
 public:
  // Listening is brought in line with the switch and the permission this often.
  static constexpr double intervaloDaSincronizacao = 2.0;
  // While listening, the permission is checked this often: a tap left running without it would
  // hold every key and click of the session.
  static constexpr double intervaloDaVigia = 0.2;

  AppDelegate();

  void applicationDidFinishLaunching() override;
  // The user opened the application again while it runs: the welcome window.
  bool applicationShouldHandleReopen(bool hasVisibleWindows) override;
  // The last code of the process: quitting ends it without destroying anything, so whatever must
  // happen at quit happens here. Nothing needs saving (every preference is written when it
  // changes) and the system releases the tap with the process: it only logs the quit.
  void applicationWillTerminate() override;

  // Created on first use and kept.
  Recortador& recortador();
  Porteiro& porteiro();
  const std::shared_ptr<Aviso>& aviso() const { return aviso_; }
  const std::shared_ptr<NSTimer>& relogio() const { return relogio_; }
  const std::shared_ptr<NSTimer>& vigia() const { return vigia_; }

  // Starts or stops listening as the switch and the permission ask, and dims the icon while
  // the keyboard is not watched. A tap the system reports off is taken for gone and made anew.
  void sincronizarEscuta();

  // ---- The status item and its menu ----
  // Writes the icon's first position, then creates the item with the scissors; every click
  // reaches `clicou`.
  void prepararItem();
  const std::shared_ptr<NSStatusItem>& item() const { return item_; }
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
  // The status line of the menu's header, localised.
  static std::string linha(bool temPermissao, bool ligado, bool escutando);

  // The menu's actions.
  void alternarSom(const id& remetente);
  void alternarAviso(const id& remetente);
  void liberarAcessibilidade(const id& remetente);
  void alternarAbrirComMac(const id& remetente);
  void aprovarAbrirComMac(const id& remetente);
  void sair(const id& remetente);

  // One of the application's Boolean switches: true unless a Boolean false is stored.
  static bool preferencia(const std::string& chave);

  // The menu's "Idioma" row, whose submenu offers the Mac's language, Portuguese and English.
  static std::shared_ptr<NSMenuItem> itemDeIdioma();
  // The language chosen there: a different one is stored and the application relaunches so
  // that it speaks it; the one in force changes nothing.
  static void escolherIdioma(quenkit::Idioma idioma);

 private:
  // The header switch: toggles with the permission, asks for it without.
  void alternarPeloInterruptor();
  // Keeps the permission watch running exactly while listening.
  void vigiar();

  std::shared_ptr<NSStatusItem> item_;
  std::shared_ptr<Aviso> aviso_;
  std::shared_ptr<Atualizacoes> atualizacoes_ = Atualizacoes::criar();
  SomDeCorte somDeCorte_;
  std::shared_ptr<Recortador> recortador_;
  std::shared_ptr<Porteiro> porteiro_;
  std::shared_ptr<NSTimer> relogio_;
  // Runs only while listening.
  std::shared_ptr<NSTimer> vigia_;
  bool menuAberto_ = false;
};

}  // namespace zarvo
