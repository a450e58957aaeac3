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

  // Starts or stops listening as the switch and the permission ask, and dims the icon while
  // the keyboard is not watched. A tap the system reports off is taken for gone and made anew.
  void sincronizarEscuta();

  // The scissors in the menu bar, created at launch.
  const std::shared_ptr<ItemDaBarra>& item() const { return item_; }

 private:
  // Keeps the permission watch running exactly while listening.
  void vigiar();

  std::shared_ptr<ItemDaBarra> item_;
  std::shared_ptr<Aviso> aviso_;
  std::shared_ptr<Atualizacoes> atualizacoes_ = Atualizacoes::criar();
  SomDeCorte somDeCorte_;
  std::shared_ptr<Recortador> recortador_;
  std::shared_ptr<Porteiro> porteiro_;
  std::shared_ptr<NSTimer> relogio_;
  // Runs only while listening.
  std::shared_ptr<NSTimer> vigia_;
};

}  // namespace zarvo
