#include "Zarvo/ItemDaBarra.h"
#include "Plataforma/Accessibility.h"
#include "Plataforma/AppKit/NSApplication.h"
#include "Plataforma/AppKit/NSEvent.h"
#include "Plataforma/AppKit/NSWindow.h"
#include "Plataforma/Foundation.h"
#include "QuenKit/AbrirComMac.h"
#include "QuenKit/Idioma.h"
#include "QuenKit/PlacaDeMenu.h"
#include "QuenKit/PosicaoNaBarra.h"
#include "QuenKit/Suporte.h"
#include "QuenKit/UmAlertaPorVez.h"
#include "Zarvo/Atualizacoes.h"
#include "Zarvo/BoasVindasDoApp.h"
#include "Zarvo/IconeDaBarra.h"
#include "Zarvo/Permissao.h"
#include "Zarvo/Preferencias.h"
#include "ZarvoCore/Politicas.h"

using namespace mac;

namespace zarvo {

namespace {

std::string texto(const std::string& chave) {
  return NSBundle::mainBundle().localizedStringForKey(chave);
}

// The status item's autosave name, under which the system keeps its position.
constexpr char kNomeDoItem[] = "tondix.item";

}  // namespace

std::shared_ptr<ItemDaBarra> ItemDaBarra::criar(Escutando escutando,
                                                SincronizarEscuta sincronizarEscuta,
                                                EntradaSegura entradaSegura,
                                                std::weak_ptr<Atualizacoes> atualizacoes) {
  return std::make_shared<ItemDaBarra>(Chave{}, std::move(escutando), std::move(sincronizarEscuta),
                                       std::move(entradaSegura), std::move(atualizacoes));
}

ItemDaBarra::ItemDaBarra(Chave, Escutando escutando, SincronizarEscuta sincronizarEscuta,
                         EntradaSegura entradaSegura, std::weak_ptr<Atualizacoes> atualizacoes)
    : escutando_(std::move(escutando)),
      sincronizarEscuta_(std::move(sincronizarEscuta)),
      entradaSegura_(std::move(entradaSegura)),
      atualizacoes_(std::move(atualizacoes)) {}

void ItemDaBarra::preparar() {
  auto& defaults = NSUserDefaults::standardUserDefaults();
  // Before the item exists, so that a first placement is already there when it appears.
  if (quenkit::PosicaoNaBarra::preparar(kNomeDoItem, ler(preferencias::posicionado), defaults)) {
    gravar(preferencias::posicionado, true);
  }
  auto item = NSStatusBar::systemStatusBar().statusItemWithLength(NSSquareStatusItemLength);
  item->setAutosaveName(kNomeDoItem);
  if (const auto& botao = item->button()) {
    botao->setImage(IconeDaBarra::imagem());
    botao->setTarget(std::static_pointer_cast<NSObject>(shared_from_this()));
    botao->setAction(seletor<&ItemDaBarra::clicou>("clicou:"));
    botao->sendActionOn(NSEventMaskLeftMouseUp | NSEventMaskRightMouseUp);
  }
  item_ = std::move(item);
}

void ItemDaBarra::clicou(const id&) {
  // An alert that could not come forward waits for this click; windows left behind come forward
  // with it, and the click goes on.
  if (quenkit::UmAlertaPorVez::atenderClique()) return;
  // With no current event both stay false, and the click counts as a plain left one.
  bool botaoDireito = false;
  bool control = false;
  if (auto evento = NSApplication::sharedApplication().currentEvent()) {
    botaoDireito = evento->type() == NSEventTypeRightMouseUp;
    control = (evento->modifierFlags() & NSEventModifierFlagControl) != 0;
  }
  // Asked at each click, since the user can grant or withdraw the permission in System Settings
  // while the application runs.
  const bool temPermissao = AXIsProcessTrusted();
  switch (zarvo_core::acaoCliqueNaBarra(botaoDireito, control, temPermissao)) {
    case zarvo_core::CliqueNaBarra::abrirMenu: {
      if (!item_) return;
      // Attached for this one opening: with no menu attached, the next click reaches us again.
      auto menu = NSMenu::init();
      menu->setDelegate(shared_from_this());
      preencher(*menu);
      // The simulated click opens the attached menu and returns once it has closed, so the
      // detaching comes after the user's choice. The local copy keeps the item alive in the
      // meantime.
      auto item = item_;
      item->setMenu(menu);
      if (const auto& botao = item->button()) botao->performClick(nullptr);
      item->setMenu(nullptr);
      break;
    }
    case zarvo_core::CliqueNaBarra::pedirPermissao:
      Permissao::pedir();
      break;
    case zarvo_core::CliqueNaBarra::alternar:
      alternar();
      break;
  }
}

std::string ItemDaBarra::linha(bool temPermissao, bool ligado, bool escutando, bool entradaSegura) {
  if (!temPermissao) return texto("Falta liberar a Acessibilidade");
  if (!ligado) return texto("Desligado · o Finder funciona como sempre");
  if (!escutando) return texto("O recorte não conseguiu ligar");
  if (entradaSegura) return texto("Pausado · entrada segura do teclado ligada");
  return texto("Ligado · ⌘X e ⌘V movem arquivos");
}

void ItemDaBarra::mostrarEscuta(bool escutando) {
  // This changes only the look: the button still takes clicks, which is how the user turns the
  // function back on.
  if (item_ && item_->button()) item_->button()->setAppearsDisabled(!escutando);
}

bool ItemDaBarra::tesouraVisivel() const {
  const auto janela = item_ && item_->button() ? item_->button()->window() : nullptr;
  return !janela || (janela->occlusionState() & NSWindowOcclusionStateVisible) != 0;
}

void ItemDaBarra::menuWillOpen(NSMenu&) {
  menuAberto_ = true;
}

void ItemDaBarra::menuDidClose(NSMenu&) {
  menuAberto_ = false;
}

void ItemDaBarra::alternar() {
  gravar(preferencias::ligado, !ler(preferencias::ligado));
  if (sincronizarEscuta_) sincronizarEscuta_();
}

void ItemDaBarra::alternarPeloInterruptor() {
  // Without the permission the stored switch stays as it was; only the request is made.
  if (AXIsProcessTrusted()) {
    alternar();
  } else {
    Permissao::pedir();
  }
}

void ItemDaBarra::preencher(NSMenu& menu) {
  const bool temPermissao = AXIsProcessTrusted();
  const bool entradaSegura = entradaSegura_ && entradaSegura_();
  const bool escutando = escutando_ && escutando_();
  // Under secure input the tap listens but hears nothing: the header shows it off.
  const bool ouvindo = escutando && !entradaSegura;
  const bool ligado = ler(preferencias::ligado);
  const auto eu = std::static_pointer_cast<NSObject>(shared_from_this());
  std::weak_ptr<ItemDaBarra> fraco = weak_from_this();
  auto adicionar = [&](const std::string& chave, SEL acao) {
    auto item = NSMenuItem::initWithTitle(texto(chave), std::move(acao), "");
    item->setTarget(eu);
    menu.addItem(item);
    return item;
  };
  auto marca = [](bool ligado) { return ligado ? NSControlStateValueOn : NSControlStateValueOff; };

  // The header: the switch shows whether the keyboard is really watched.
  auto topo = quenkit::PlacaDeMenu::topo("Tondix", ouvindo,
                                         linha(temPermissao, ligado, escutando, entradaSegura),
                                         texto("Recortar arquivos no Finder"), nullptr, [fraco] {
                                           if (auto eu = fraco.lock())
                                             eu->alternarPeloInterruptor();
                                         });
  if (const auto& vista = topo->view()) {
    for (const auto& sub : vista->subviews()) {
      if (std::dynamic_pointer_cast<quenkit::PlacaDeMenu::Interruptor>(sub)) {
        sub->setToolTip(texto("Também liga e desliga com um clique na tesoura."));
        break;
      }
    }
  }
  menu.addItem(topo);
  // Without the permission, the row that asks for it.
  if (!temPermissao) {
    adicionar("Liberar Acessibilidade…",
              seletor<&ItemDaBarra::liberarAcessibilidade>("liberarAcessibilidade:"));
  }
  // Under secure input, who may be holding it, in a row that does nothing: the system cannot
  // name the process reliably, and cutting comes back by itself when it ends.
  if (temPermissao && ligado && escutando && entradaSegura) {
    auto porQue = NSMenuItem::initWithTitle(
        texto("Um campo de senha ou um app com entrada segura do teclado"), SEL(), "");
    porQue->setEnabled(false);
    menu.addItem(porQue);
  }
  menu.addItem(NSMenuItem::separatorItem());
  // The options: the sound and the notice of a cut.
  adicionar("Tocar som ao recortar", seletor<&ItemDaBarra::alternarSom>("alternarSom:"))
      ->setState(marca(ler(preferencias::som)));
  adicionar("Mostrar aviso ao recortar", seletor<&ItemDaBarra::alternarAviso>("alternarAviso:"))
      ->setState(marca(ler(preferencias::aviso)));
  menu.addItem(NSMenuItem::separatorItem());
  // Opening at login, or its approval when the system waits for the user.
  if (quenkit::AbrirComMac::precisaAprovar()) {
    adicionar("Aprovar em Ajustes › Itens de Início…",
              seletor<&ItemDaBarra::aprovarAbrirComMac>("aprovarAbrirComMac:"));
  } else {
    adicionar("Abrir junto com o Mac",
              seletor<&ItemDaBarra::alternarAbrirComMac>("alternarAbrirComMac:"))
        ->setState(marca(quenkit::AbrirComMac::ligado()));
  }
  // The language: choosing another one stores it and relaunches.
  menu.addItem(itemDeIdioma());
  // Reporting a problem by e-mail.
  menu.addItem(quenkit::Suporte::itemDeMenu());
  menu.addItem(NSMenuItem::separatorItem());
  // Checking for updates.
  if (auto atualizacoes = atualizacoes_.lock()) menu.addItem(atualizacoes->item());
  // The footer: about and quit.
  menu.addItem(quenkit::PlacaDeMenu::rodape(
      "QUENVO · ZT-31", {texto("Sobre"), texto("Sobre o Tondix")},
      {texto("Sair"), texto("Sair do Tondix")}, [] { BoasVindasDoApp::mostrar(); },
      [] { NSApplication::sharedApplication().terminate(); }));
  // ⌘Q quits while the menu is open, though no row shows it.
  auto sair = adicionar("Sair do Tondix", seletor<&ItemDaBarra::sair>("sair:"));
  sair->setKeyEquivalent("q");
  sair->setHidden(true);
  sair->setAllowsKeyEquivalentWhenHidden(true);
}

std::shared_ptr<NSMenuItem> ItemDaBarra::itemDeIdioma() {
  const auto& pacote = NSBundle::mainBundle();
  // The kit receives the labels, the defaults that hold the choice and the function to call on a
  // choice. That function is static, so the row holds no reference to this object.
  return quenkit::Idioma::itemDeMenu(pacote.localizedStringForKey("Idioma"),
                                     pacote.localizedStringForKey("Automático (segue o Mac)"),
                                     NSUserDefaults::standardUserDefaults(),
                                     pacote.bundleIdentifier(), escolherIdioma);
}

void ItemDaBarra::escolherIdioma(quenkit::Idioma idioma) {
  auto& defaults = NSUserDefaults::standardUserDefaults();
  if (idioma == quenkit::Idioma::atual(defaults, NSBundle::mainBundle().bundleIdentifier())) {
    return;
  }
  // Stored before the relaunch, because the new process picks its language as it starts.
  idioma.gravar(defaults);
  quenkit::Idioma::reabrirApp();
}

void ItemDaBarra::alternarSom(const id&) {
  gravar(preferencias::som, !ler(preferencias::som));
}

void ItemDaBarra::alternarAviso(const id&) {
  gravar(preferencias::aviso, !ler(preferencias::aviso));
}

void ItemDaBarra::liberarAcessibilidade(const id&) {
  Permissao::pedir();
}

void ItemDaBarra::alternarAbrirComMac(const id&) {
  quenkit::AbrirComMac::alternar();
}

void ItemDaBarra::aprovarAbrirComMac(const id&) {
  quenkit::AbrirComMac::abrirAjustes();
}

void ItemDaBarra::sair(const id&) {
  NSApplication::sharedApplication().terminate();
}

}  // namespace zarvo
