#pragma once
// What only the simulated Mac keeps of the platform's objects, out of their contract: the numbers
// and names its transcript gives status items and windows, the menus it opens and the items the
// pointer rests on, the event it is handling, the mouse events it makes for a click, how much
// narrower than its faces a font is drawn, and whether a label's text had to be truncated.
// The contract's classes let a backend reach their state through `PlataformaInterna`; this is
// the simulated Mac's.
#include <memory>
#include <string>

#include "Comum/AppKit/NSApplication.h"
#include "Comum/AppKit/NSEvent.h"
#include "Comum/AppKit/NSFont.h"
#include "Comum/AppKit/NSMenu.h"
#include "Comum/AppKit/NSStatusBar.h"
#include "Comum/AppKit/NSTextField.h"
#include "Comum/AppKit/NSView.h"
#include "Comum/AppKit/NSWindow.h"
#include "Comum/Foundation.h"
#include "Comum/Log.h"
#include "Plataforma/Accessibility.h"
#include "Plataforma/AppKit/NSApplication.h"
#include "Plataforma/AppKit/NSMenu.h"
#include "Plataforma/AppKit/NSStatusBar.h"
#include "Plataforma/AppKit/NSTextField.h"
#include "Plataforma/AppKit/NSView.h"
#include "Plataforma/AppKit/NSWindow.h"
#include "Plataforma/Foundation.h"
#include "Plataforma/Log.h"

using namespace mac;

namespace mac {
struct PlataformaInterna {
  static std::shared_ptr<NSStatusItem> novoItemDaBarra(int numero) {
    std::shared_ptr<NSStatusItem> item(new NSStatusItem());
    item->dados_->numero = numero;
    return item;
  }
  static int numeroDoItem(const NSStatusItem& item) { return item.dados_->numero; }
  static NSEventMask mascaraDeAcao(const NSStatusBarButton& botao) { return botao.dados_->mascara; }
  static int numeroDaJanela(const NSWindow& janela) { return janela.dados_->numero; }
  static void definirJanela(NSView& vista, std::weak_ptr<NSWindow> janela) {
    vista.dados_->janela = std::move(janela);
  }
  // The window the status bar keeps for an item's button: not numbered, never in the lists of
  // windows, visible while `naBarra` says the bar shows the item.
  static std::shared_ptr<NSWindow> novaJanelaDeItem(const std::shared_ptr<NSView>& botao,
                                                    std::function<bool()> naBarra) {
    std::shared_ptr<NSWindow> janela(new NSWindow(botao->frame(), NSWindowStyleMaskBorderless));
    janela->dados_->itemNaBarra = std::move(naBarra);
    janela->dados_->nivel = NSStatusWindowLevel;
    botao->dados_->janela = janela;
    return janela;
  }
  static bool naFrenteApesar(const NSWindow& janela) { return janela.dados_->naFrenteApesar; }
  static std::optional<int64_t> atrasAte(const NSWindow& janela) { return janela.dados_->atrasAte; }
  static bool ehPainel(const NSWindow& janela) {
    return dynamic_cast<const NSPanel*>(&janela) != nullptr;
  }
  static void definirEventoAtual(std::shared_ptr<NSEvent> evento) {
    NSApplication::sharedApplication().dados_->eventoAtual = std::move(evento);
  }
  static void definirDestacado(NSMenuItem& item, bool destacado) {
    item.dados_->destacado = destacado;
  }
  static bool estaAberto(const NSMenu& menu) { return menu.dados_->aberto; }
  static void definirAberto(NSMenu& menu, bool aberto) { menu.dados_->aberto = aberto; }
  static void definirItemDoMenu(NSView& vista, const std::shared_ptr<NSMenuItem>& item) {
    vista.dados_->itemDoMenu = item;
  }
  static CGFloat escalaHorizontal(const NSFont& fonte) { return fonte.dados_->escala; }

  // ---- Events and timers
  // A mouse event as the system makes it for a click at `local` (screen coordinates).
  static std::shared_ptr<NSEvent> novoEventoDoMouse(NSEventType tipo, CGPoint local,
                                                    NSEventModifierFlags flags) {
    auto dados = std::make_shared<NSEvent::Dados>();
    dados->tipo = tipo;
    dados->local = local;
    dados->flags = flags;
    return std::shared_ptr<NSEvent>(new NSEvent(std::move(dados)));
  }
  // A key-down the system makes for a key equivalent it presses itself (an alert's button).
  static std::shared_ptr<NSEvent> novoEventoDeTecla(std::string caracteres,
                                                    NSEventModifierFlags flags) {
    auto dados = std::make_shared<NSEvent::Dados>();
    dados->tipo = NSEventTypeKeyDown;
    dados->flags = flags;
    dados->caracteres = std::move(caracteres);
    return std::shared_ptr<NSEvent>(new NSEvent(std::move(dados)));
  }
  static NSTimer::Dados& dadosDoTimer(NSTimer& timer) { return *timer.dados_; }

  // ---- Foundation's bundles, the log and Accessibility's elements
  static std::shared_ptr<NSBundle> novoBundle(std::shared_ptr<NSBundle::Dados> dados) {
    return std::shared_ptr<NSBundle>(new NSBundle(std::move(dados)));
  }
  // A bundle object taking up another folder's state (the main bundle, when the program's
  // bundle changes), so that whoever holds it keeps a valid reference.
  static void definirDados(NSBundle& bundle, std::shared_ptr<NSBundle::Dados> dados) {
    bundle.dados_ = std::move(dados);
  }
  static const Logger::Dados& dadosDe(const Logger& diario) { return *diario.dados_; }
};
}  // namespace mac

namespace mac_simulado {

// The number the transcript knows a status item by ("item 1").
inline int numeroDoItem(const NSStatusItem& item) {
  return PlataformaInterna::numeroDoItem(item);
}

// A window's name in the transcript: "painel 1", "janela 2".
inline std::string nomeNaTranscricao(const NSWindow& janela) {
  return (PlataformaInterna::ehPainel(janela) ? "painel " : "janela ") +
         std::to_string(PlataformaInterna::numeroDaJanela(janela));
}
inline int numeroNaTranscricao(const NSWindow& janela) {
  return PlataformaInterna::numeroDaJanela(janela);
}

// Whether the menu is open on screen now.
inline bool estaAberto(const NSMenu& menu) {
  return PlataformaInterna::estaAberto(menu);
}

// Sends the button's action to its target (the application's delegate when there is none), as a
// click does on a status item without a menu. Answers whether anyone received it.
bool enviarAcao(NSStatusBarButton& botao);

// Whether the label's text, as drawn in its current frame, had to be truncated.
bool textoTruncado(const NSTextField& rotulo);

// The subsystem and the category a logger was made with, as its lines in the transcript show.
inline const std::string& subsistemaDe(const Logger& diario) {
  return PlataformaInterna::dadosDe(diario).subsistema;
}
inline const std::string& categoriaDe(const Logger& diario) {
  return PlataformaInterna::dadosDe(diario).categoria;
}

}  // namespace mac_simulado
