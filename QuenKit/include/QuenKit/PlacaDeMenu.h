#pragma once
// The two custom rows of a status-bar menu: a header card (the application's icon, its name, a
// coloured signal dot with a one-line status, and an optional on/off switch) and a footer card
// (two small text links separated by a middle dot, and a monospaced brand label at the right).
// Clicking the switch or a link closes the menu first and runs the caller's action on a later
// turn of the main loop.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Plataforma/AppKit/NSButton.h"
#include "Plataforma/AppKit/NSColor.h"
#include "Plataforma/AppKit/NSMenu.h"
#include "Plataforma/AppKit/NSView.h"

using namespace mac;

namespace quenkit::PlacaDeMenu {

// The width of both cards, in points.
inline constexpr double largura = 300;
// #FF9F0A, made on first use and kept.
std::shared_ptr<NSColor> ambar();

// An action run on the main thread.
using Acao = std::function<void()>;

// A link's visible title and what a screen reader says for it.
struct Texto {
  std::string rotulo;
  std::string frase;
};

// The switch: a 34 × 20 track with a round knob, drawn on or off as it was made; a click runs
// `acao` (when there is one) after closing the menu, and does not change the drawing.
class Interruptor : public NSButton {
  // Only `criar` can make a Chave: the constructor is public for std::make_shared, and no one
  // else can call it.
  struct Chave {
    explicit Chave() = default;
  };

 public:
  static std::shared_ptr<Interruptor> criar(bool ligado);

  bool ligado() const { return ligado_; }
  Acao acao;

  void clicou(const id& remetente);
  void drawRect(CGRect dirtyRect) override;

  Interruptor(Chave, bool ligado);

 private:
  bool ligado_;
};

// A small borderless text link in the secondary label colour; a click runs `acao` after
// closing the menu.
class Link : public NSButton {
  // Only `criar` can make a Chave: the constructor is public for std::make_shared, and no one
  // else can call it.
  struct Chave {
    explicit Chave() = default;
  };

 public:
  static std::shared_ptr<Link> criar(std::string titulo, Acao acao);

  Acao acao;

  void clicou(const id& remetente);

  Link(Chave, std::string titulo, Acao acao);
};

// A menu item (empty title, no action, no key equivalent) carrying the header card: the
// application's status menu puts it at the top each time it fills the menu.
std::shared_ptr<NSMenuItem> topo(const std::string& nome, bool ligado, const std::string& linha,
                                 const std::optional<std::string>& rotuloDoInterruptor = {},
                                 std::shared_ptr<NSColor> corDoSinal = nullptr,
                                 Acao aoAlternar = nullptr);

// A menu item carrying the footer card: `sobre` and `sair` are the two links, `marca` the label
// at the right edge.
std::shared_ptr<NSMenuItem> rodape(const std::string& marca, const Texto& sobre, const Texto& sair,
                                   Acao aoSobre, Acao aoSair);

// The header card's view alone, 300 × 50. Without `aoAlternar` there is no switch and the status
// line is wider. `corDoSinal`, when given, colours the dot whatever `ligado` says.
std::shared_ptr<NSView> cartaoDoTopo(const std::string& nome, bool ligado, const std::string& linha,
                                     const std::optional<std::string>& rotuloDoInterruptor = {},
                                     std::shared_ptr<NSColor> corDoSinal = nullptr,
                                     Acao aoAlternar = nullptr);

// The footer card's view alone, 300 × 26.
std::shared_ptr<NSView> cartaoDoRodape(const std::string& marca, const Texto& sobre,
                                       const Texto& sair, Acao aoSobre, Acao aoSair);

// Closes the open menu that holds `botao` (through its enclosing menu item), then posts `acao`
// to the main queue.
void fecharERodar(NSView& botao, Acao acao);

}  // namespace quenkit::PlacaDeMenu
