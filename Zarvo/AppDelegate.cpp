#include "Zarvo/AppDelegate.h"

#include "Plataforma/Accessibility.h"
#include "Plataforma/Carbon.h"
#include "Plataforma/Dispatch.h"
#include "QuenKit/MoverParaAplicativos.h"
#include "QuenKit/Suporte.h"
#include "QuenKit/UmAlertaPorVez.h"
#include "QuenKit/UmSoAberto.h"
#include "Zarvo/Atualizacoes.h"
#include "Zarvo/BoasVindasDoApp.h"
#include "Zarvo/Diario.h"
#include "Zarvo/Permissao.h"
#include "Zarvo/Preferencias.h"
#include "Zarvo/SomDeCorte.h"
#include "ZarvoCore/Politicas.h"

using namespace mac;

namespace zarvo {

using zarvo_core::Atalho;
using zarvo_core::DestinoDaTecla;
using zarvo_core::Evento;

AppDelegate::AppDelegate() : aviso_(std::make_shared<Aviso>()) {}

Recortador& AppDelegate::recortador() {
  if (!recortador_) {
    // The callbacks hold the delegate without owning it.
    std::weak_ptr<AppDelegate> fraco = weak_from_this();
    recortador_ = Recortador::criar(
        [fraco] {
          auto eu = fraco.lock();
          if (!eu || !ler(preferencias::som)) return;
          if (const auto& som = eu->somDeCorte_.som()) {
            som->stop();
            som->play();
          }
        },
        [fraco](int64_t quantidade) {
          auto eu = fraco.lock();
          if (!eu || !ler(preferencias::aviso)) return;
          eu->aviso_->mostrar(quantidade);
        },
        teclas_);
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
          // The user types into the scissors' own menu, not into the Finder behind it.
          if (eu->item_ && eu->item_->menuAberto()) [[unlikely]] {
            quenkit::registrar(diario(), mensagens::teclaNoMenuDaTesoura, zarvo_core::nome(atalho));
            return DestinoDaTecla::passar;
          }
          return eu->recortador().tratar(atalho, repetida, tecla);
        },
        [fraco] {
          if (auto eu = fraco.lock()) eu->recortador().copiaDoUsuario();
        },
        teclas_);
  }
  return *porteiro_;
}

bool AppDelegate::verEntradaSegura(OndeSeViu onde) {
  const bool agora = IsSecureEventInputEnabled();
  if (agora == entradaSegura_) return agora;
  entradaSegura_ = agora;
  const char* vista = onde == OndeSeViu::menu ? "ao abrir o menu" : "na sincronização";
  if (!agora) {
    quenkit::registrar(diario(), mensagens::entradaSeguraDesligada, vista);
  } else {
    quenkit::registrar(diario(), mensagens::entradaSeguraLigada, vista);
    const auto& estado = recortador().estado();
    if (estado.corte || estado.contagemAntesDaCopia) {
      recortador().aplicar(Evento::desligou());
      quenkit::registrar(diario(), mensagens::corteCanceladoPelaEntradaSegura);
      // Whatever the notice's preference: this one says that a paste will not move.
      const auto& pacote = NSBundle::mainBundle();
      aviso_->mostrar(pacote.localizedStringForKey("Corte cancelado"),
                      pacote.localizedStringForKey("Entrada segura ligada: ⌘V só copia"));
    }
  }
  if (item_) item_->mostrarEscuta(porteiro().tap() != nullptr && !agora);
  return agora;
}

void AppDelegate::sincronizarEscuta() {
  verEntradaSegura(OndeSeViu::sincronizacao);
  auto soltar = [this] {
    porteiro().desligar();
    recortador().aplicar(Evento::desligou());
  };
  if (ler(preferencias::ligado) && AXIsProcessTrusted()) {
    if (porteiro().tap() && !CGEventTapIsEnabled(porteiro().tap())) {
      // Stopped with no notice: nothing reaches it any more, and it is made anew. The switch and
      // the permission still allow listening, so in the user's eyes it never stopped: a pending
      // cut stays (switching off or losing the permission drops it).
      quenkit::registrar(diario(), mensagens::escutaParouSemAviso);
      porteiro().desligar();
    }
    porteiro().ligar();
  } else if (porteiro().tap()) {
    soltar();
  }
  vigiar();
  if (item_) item_->mostrarEscuta(porteiro().tap() != nullptr && !entradaSegura_);
}

void AppDelegate::vigiar() {
  if (!porteiro().tap()) {
    if (vigia_) vigia_->invalidate();
    vigia_.reset();
    return;
  }
  if (vigia_) return;
  std::weak_ptr<AppDelegate> fraco = weak_from_this();
  vigia_ = NSTimer::timerWithTimeInterval(intervaloDaVigia, true, [fraco](NSTimer&) {
    auto eu = fraco.lock();
    if (!eu || !eu->porteiro().tap() || AXIsProcessTrusted()) return;
    quenkit::registrar(diario(), mensagens::permissaoRetiradaEscutaSolta);
    eu->sincronizarEscuta();
  });
  NSRunLoop::mainRunLoop().addTimer(vigia_, NSRunLoopCommonModes);
}

// Start-up, in a fixed order: other copies are closed before anything is shown, the move offer
// comes before the status item exists, and both first-run markers are written before anything
// is shown.
void AppDelegate::applicationDidFinishLaunching() {
  auto& defaults = NSUserDefaults::standardUserDefaults();
  atualizacoes_->ligar();
  quenkit::UmSoAberto::fecharCopiasAntigas();
  // Moved into Applications: the installed copy starts afresh, this one only waits to quit.
  if (quenkit::MoverParaAplicativos::oferecerSePreciso()) return;
  quenkit::Suporte::verificarQuedaAnterior(defaults);
  // The status item reaches listening through the delegate, which it holds weakly.
  std::weak_ptr<AppDelegate> fraco = weak_from_this();
  item_ = ItemDaBarra::criar(
      [fraco] {
        auto eu = fraco.lock();
        return eu && eu->porteiro().tap() != nullptr;
      },
      [fraco] {
        if (auto eu = fraco.lock()) eu->sincronizarEscuta();
      },
      [fraco] {
        auto eu = fraco.lock();
        return eu && eu->verEntradaSegura(OndeSeViu::menu);
      },
      atualizacoes_);
  item_->preparar();

  const bool avisar = zarvo_core::PedidoDePermissao::deveAvisarAoAbrir(
      AXIsProcessTrusted(), ler(preferencias::permissaoAvisada));
  if (avisar) gravar(preferencias::permissaoAvisada, true);
  const bool boasVindasVista = ler(preferencias::boasVindasVista);
  if (!boasVindasVista) gravar(preferencias::boasVindasVista, true);
  // After launch has returned, each once the alert before it is answered (the crash offer, if
  // any, comes first): the permission alert, then the welcome window.
  using quenkit::UmAlertaPorVez::Tipo;
  if (avisar) quenkit::UmAlertaPorVez::mostrar(Tipo::alerta, [] { Permissao::pedir(); });
  if (!boasVindasVista) {
    quenkit::UmAlertaPorVez::mostrar(Tipo::janela, [] { BoasVindasDoApp::mostrar(); });
  }

  sincronizarEscuta();
  // In the common modes: a permission withdrawn while the menu or an alert is open is seen at
  // the next tick, not once they close.
  relogio_ = NSTimer::timerWithTimeInterval(intervaloDaSincronizacao, true, [fraco](NSTimer&) {
    if (auto eu = fraco.lock()) {
      eu->sincronizarEscuta();
    }
  });
  NSRunLoop::mainRunLoop().addTimer(relogio_, NSRunLoopCommonModes);
}

bool AppDelegate::applicationShouldHandleReopen(bool) {
  if (item_ && !item_->tesouraVisivel()) {
    if (!tesouraEscondida_) {
      std::weak_ptr<AppDelegate> fraco = weak_from_this();
      tesouraEscondida_ = TesouraEscondida::criar(
          [fraco] {
            auto eu = fraco.lock();
            return eu && eu->porteiro().tap() != nullptr;
          },
          [fraco] {
            if (auto eu = fraco.lock(); eu && eu->item_) eu->item_->alternarPeloInterruptor();
          });
    }
    quenkit::registrar(diario(), mensagens::tesouraEscondidaAoReabrir);
    tesouraEscondida_->mostrar();
    return false;
  }
  BoasVindasDoApp::mostrar();
  return false;
}

void AppDelegate::applicationWillTerminate() {
  const bool escutando = porteiro_ && porteiro_->tap();
  quenkit::registrar(diario(), mensagens::saindo, escutando ? "ligada" : "desligada");
}

}  // namespace zarvo
