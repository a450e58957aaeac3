#include "Zarvo/AppDelegate.h"

#include "Plataforma/Accessibility.h"
#include "Plataforma/AppKit/NSMenu.h"
#include "Zarvo/SomDeCorte.h"

namespace zarvo {

using zarvo_core::Atalho;
using zarvo_core::DestinoDaTecla;
using zarvo_core::Evento;

AppDelegate::AppDelegate() : aviso_(std::make_shared<Aviso>()) {}

bool AppDelegate::preferencia(const std::string& chave) {
  auto valor = NSUserDefaults::standardUserDefaults().objectForKey(chave);
  if (!valor) return true;
  return valor->comoBooleano().value_or(true);
}

std::shared_ptr<NSMenuItem> AppDelegate::itemDeIdioma() {
  const auto& pacote = NSBundle::mainBundle();
  return quenkit::Idioma::itemDeMenu(pacote.localizedStringForKey("Idioma"),
                                     pacote.localizedStringForKey("Automático (segue o Mac)"),
                                     NSUserDefaults::standardUserDefaults(),
                                     pacote.bundleIdentifier(), escolherIdioma);
}

void AppDelegate::escolherIdioma(quenkit::Idioma idioma) {
  auto& defaults = NSUserDefaults::standardUserDefaults();
  if (idioma == quenkit::Idioma::atual(defaults, NSBundle::mainBundle().bundleIdentifier())) {
    return;
  }
  idioma.gravar(defaults);
  quenkit::Idioma::reabrirApp();
}

Recortador& AppDelegate::recortador() {
  if (!recortador_) {
    // The callbacks hold the delegate without owning it.
    std::weak_ptr<AppDelegate> fraco = weak_from_this();
    recortador_ = Recortador::criar(
        [fraco] {
          if (!fraco.lock() || !preferencia(chaves::som)) return;
          if (const auto& som = SomDeCorte::som()) {
            som->stop();
            som->play();
          }
        },
        [fraco](int64_t quantidade) {
          auto eu = fraco.lock();
          if (!eu || !preferencia(chaves::aviso)) return;
          eu->aviso_->mostrar(quantidade);
        });
  }
  return *recortador_;
}

Porteiro& AppDelegate::porteiro() {
  if (!porteiro_) {
    std::weak_ptr<AppDelegate> fraco = weak_from_this();
    porteiro_ = std::make_shared<Porteiro>(
        [fraco](Atalho atalho, bool repetida, uint16_t tecla) -> DestinoDaTecla {
          auto eu = fraco.lock();
          if (!eu) return DestinoDaTecla::passar;
          return eu->recortador().tratar(atalho, repetida, tecla);
        });
  }
  return *porteiro_;
}

void AppDelegate::sincronizarEscuta() {
  if (preferencia(chaves::ligado) && AXIsProcessTrusted()) {
    porteiro().ligar();
  } else if (porteiro().tap()) {
    porteiro().desligar();
    recortador().aplicar(Evento::desligou(), 0, 0);
  }
  // The status item comes with the menu; until then there is nothing to dim.
}

void AppDelegate::applicationDidFinishLaunching() {
  sincronizarEscuta();
  std::weak_ptr<AppDelegate> fraco = weak_from_this();
  relogio_ =
      NSTimer::scheduledTimerWithTimeInterval(intervaloDaSincronizacao, true, [fraco](NSTimer&) {
        if (auto eu = fraco.lock()) {
          eu->sincronizarEscuta();
        }
      });
}

}  // namespace zarvo
