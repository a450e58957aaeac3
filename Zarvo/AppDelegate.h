#pragma once
// The application's delegate: it owns the cut notice, the cut-and-paste runner, the keyboard
// gate and the re-synchronisation timer, and keeps listening in line with the user's switch and
// the Accessibility permission.
#include <memory>
#include <string>

#include "Plataforma/AppKit/NSApplication.h"
#include "Plataforma/Foundation.h"
#include "QuenKit/Idioma.h"
#include "Zarvo/Aviso.h"
#include "Zarvo/Porteiro.h"
#include "Zarvo/Recortador.h"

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

class AppDelegate : public NSApplicationDelegate, public std::enable_shared_from_this<AppDelegate> {
 public:
  // Listening is brought in line with the switch and the permission this often.
  static constexpr double intervaloDaSincronizacao = 2.0;

  AppDelegate();

  void applicationDidFinishLaunching() override;

  // Created on first use and kept.
  Recortador& recortador();
  Porteiro& porteiro();
  const std::shared_ptr<Aviso>& aviso() const { return aviso_; }
  const std::shared_ptr<NSTimer>& relogio() const { return relogio_; }

  // Starts or stops listening as the switch and the permission ask.
  void sincronizarEscuta();

  // One of the application's Boolean switches: true unless a Boolean false is stored.
  static bool preferencia(const std::string& chave);

  // The menu's "Idioma" row, whose submenu offers the Mac's language, Portuguese and English.
  static std::shared_ptr<NSMenuItem> itemDeIdioma();
  // The language chosen there: a different one is stored and the application relaunches so
  // that it speaks it; the one in force changes nothing.
  static void escolherIdioma(quenkit::Idioma idioma);

 private:
  std::shared_ptr<Aviso> aviso_;
  std::shared_ptr<Recortador> recortador_;
  std::shared_ptr<Porteiro> porteiro_;
  std::shared_ptr<NSTimer> relogio_;
};

}  // namespace zarvo
