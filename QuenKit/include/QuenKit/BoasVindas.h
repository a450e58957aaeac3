#pragma once
// The kit's branded welcome window: a coloured band with the product's name in the brand
// typeface, up to three gesture cards, a hint, the maker's wordmark with the version and
// copyright, and one dark button that closes the window. When it closes, a menu-bar utility
// gives the keyboard back to the application that was in front before it appeared.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Plataforma/AppKit/NSButton.h"
#include "Plataforma/AppKit/NSColor.h"
#include "Plataforma/AppKit/NSFont.h"
#include "Plataforma/AppKit/NSWindow.h"
#include "Plataforma/NSObject.h"

using namespace mac;

namespace quenkit::BoasVindas {

struct Conteudo {
  std::string titulo;            // the window's title (not drawn)
  std::shared_ptr<NSColor> cor;  // the top band
  std::string nome;              // the product's name, in the brand typeface
  std::string codigo;            // the small monospaced line above the name
  std::string frase;             // the line under the name
  std::vector<std::pair<std::string, std::string>> gestos;  // key and what it does; first three
  std::string dica;                                         // the hint above the footer
  std::string versao;                                       // before the copyright
  std::string botao;                                        // the closing button's title
};

// Shows the welcome window, closing one that is already open. Main thread.
void mostrar(const Conteudo& conteudo);
// The welcome window while it is on screen, otherwise null.
std::shared_ptr<NSWindow> aberta();
// The brand font (Barlow Condensed ExtraBold, registered from the main bundle's "Fontes" on
// first need) at that size, or the condensed heavy system font when it cannot be had.
std::shared_ptr<NSFont> fonteDaMarca(CGFloat tamanho);

// The dark, square-cornered button of the brand: its layer is filled with `fundo`, lighter
// while pressed.
class BotaoDaMarca : public NSButton {
 public:
  BotaoDaMarca(const std::string& titulo, std::shared_ptr<NSColor> fundo,
               std::shared_ptr<NSColor> letra);
  bool wantsUpdateLayer() const override { return true; }
  void updateLayer() override;

 private:
  std::shared_ptr<NSColor> fundo_;
};

// The target of the welcome button: `comecar` closes the welcome window. The kit keeps one for
// the process.
class Alvo : public NSObject {
 public:
  void comecar(const id& remetente);
};

}  // namespace quenkit::BoasVindas
