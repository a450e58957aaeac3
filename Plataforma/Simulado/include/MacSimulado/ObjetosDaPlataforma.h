#pragma once
// What only the simulated Mac keeps of the platform's objects, out of their contract: the numbers
// and names its transcript gives status items and windows, the menus it opens and the items the
// pointer rests on, the event it is handling, and whether a label's text had to be truncated.
// The contract's classes let a backend reach their state through `PlataformaInterna`; this is
// the simulated Mac's.
#include <memory>
#include <string>

#include "Plataforma/AppKit/NSApplication.h"
#include "Plataforma/AppKit/NSMenu.h"
#include "Plataforma/AppKit/NSStatusBar.h"
#include "Plataforma/AppKit/NSTextField.h"
#include "Plataforma/AppKit/NSView.h"
#include "Plataforma/AppKit/NSWindow.h"

struct PlataformaInterna {
  static std::shared_ptr<NSStatusItem> novoItemDaBarra(int numero) {
    return std::shared_ptr<NSStatusItem>(new NSStatusItem(numero));
  }
  static int numeroDoItem(const NSStatusItem& item) { return item.numero_; }
  static NSEventMask mascaraDeAcao(const NSStatusBarButton& botao) { return botao.mascara_; }
  static int numeroDaJanela(const NSWindow& janela) { return janela.numero_; }
  static bool ehPainel(const NSWindow& janela) { return janela.painel_; }
  static void definirEventoAtual(std::shared_ptr<NSEvent> evento) {
    NSApplication::sharedApplication().eventoAtual_ = std::move(evento);
  }
  static void definirDestacado(NSMenuItem& item, bool destacado) { item.destacado_ = destacado; }
  static bool estaAberto(const NSMenu& menu) { return menu.aberto_; }
  static void definirAberto(NSMenu& menu, bool aberto) { menu.aberto_ = aberto; }
  static void definirItemDoMenu(NSView& vista, const std::shared_ptr<NSMenuItem>& item) {
    vista.itemDoMenu_ = item;
  }
};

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

}  // namespace mac_simulado
