#pragma once
// The application's delegate: it owns the status item, the cut notice, the cut-and-paste runner,
// the keyboard gate and the re-synchronisation timer, wires them together, and keeps listening in
// line with the user's switch and the Accessibility permission.
#include <memory>
#include <string>

#include "Plataforma/AppKit/NSApplication.h"
#include "Plataforma/Foundation.h"
#include "Plataforma/NSObject.h"
#include "Zarvo/Atualizacoes.h"
#include "Zarvo/Aviso.h"
#include "Zarvo/ItemDaBarra.h"
#include "Zarvo/Porteiro.h"
#include "Zarvo/Recortador.h"
#include "Zarvo/SomDeCorte.h"
#include "Zarvo/TesouraEscondida.h"

using namespace mac;

namespace zarvo {

class AppDelegate : public NSObject,
                    public NSApplicationDelegate,
                    public std::enable_shared_from_this<AppDelegate> {
 public:
  // Listening is brought in line with the switch and the permission this often.
  static constexpr double intervaloDaSincronizacao = 2.0;
  // While listening, the permission is checked this often: a tap left running without it would
  // hold every key and click of the session.
  static constexpr double intervaloDaVigia = 0.2;

  AppDelegate();

  void applicationDidFinishLaunching() override;
  // The user opened the application again while it runs: the welcome window, or, while the
  // scissors is not in the menu bar, the window that says where it went.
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

  // Starts or stops listening as the switch and the permission ask, and dims the icon while
  // the keyboard is not watched. A tap the system reports off is taken for gone and made anew.
  // Secure input is looked at first.
  void sincronizarEscuta();

  // Where secure input was seen to change, for the log.
  enum class OndeSeViu { sincronizacao, menu };
  // Whether some process has secure event input on, which leaves the tap deaf without a word.
  // Looked at on every synchronisation and when the menu opens (one call, nothing to wait
  // for). When it has just come on, a pending cut is dropped and the user told once by the
  // notice, since ⌘V would now reach the Finder as a plain paste; when it has gone, listening
  // needs nothing: the same tap hears again. The icon follows either way.
  bool verEntradaSegura(OndeSeViu onde);
  bool entradaSegura() const { return entradaSegura_; }

  // The scissors in the menu bar, created at launch.
  const std::shared_ptr<ItemDaBarra>& item() const { return item_; }

 private:
  // Keeps the permission watch running exactly while listening.
  void vigiar();

  std::shared_ptr<ItemDaBarra> item_;
  std::shared_ptr<Aviso> aviso_;
  std::shared_ptr<Atualizacoes> atualizacoes_ = Atualizacoes::criar();
  SomDeCorte somDeCorte_;
  // The layout's answers, one set for the gate and the runner.
  std::shared_ptr<Teclas> teclas_ = std::make_shared<Teclas>();
  std::shared_ptr<Recortador> recortador_;
  std::shared_ptr<Porteiro> porteiro_;
  std::shared_ptr<NSTimer> relogio_;
  // Runs only while listening.
  std::shared_ptr<NSTimer> vigia_;
  // Secure input as last seen.
  bool entradaSegura_ = false;
  // Made when first needed: the window for a reopen while the scissors is hidden.
  std::shared_ptr<TesouraEscondida> tesouraEscondida_;
};

}  // namespace zarvo
