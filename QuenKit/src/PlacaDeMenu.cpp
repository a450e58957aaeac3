// The menu cards, built in code with fixed frames (origin at the bottom-left of each card).
#include "QuenKit/PlacaDeMenu.h"

#include "Plataforma/AppKit/NSApplication.h"
#include "Plataforma/AppKit/NSBezierPath.h"
#include "Plataforma/AppKit/NSFont.h"
#include "Plataforma/AppKit/NSGraphicsContext.h"
#include "Plataforma/AppKit/NSImageView.h"
#include "Plataforma/AppKit/NSShadow.h"
#include "Plataforma/AppKit/NSTextField.h"
#include "Plataforma/Dispatch.h"

using namespace mac;

namespace quenkit::PlacaDeMenu {

namespace {

// An x position, not a width: the switch and the brand label subtract their own width from it to
// find their origin, so the 34-point switch starts at 252.
constexpr double kMargemDireita = 286;  // both cards keep 14 points on the right

std::shared_ptr<NSTextField> rotulo(const std::string& texto, std::shared_ptr<NSFont> fonte,
                                    std::shared_ptr<NSColor> cor) {
  auto r = NSTextField::labelWithString(texto);
  r->setFont(std::move(fonte));
  r->setTextColor(std::move(cor));
  return r;
}

}  // namespace

std::shared_ptr<NSColor> ambar() {
  return NSColor::colorWithSRGBRed(1.0, 159.0 / 255, 10.0 / 255, 1.0);
}

// ---- The switch -----------------------------------------------------------------------------

Interruptor::Interruptor(Chave, bool ligado) : NSButton(CGRectMake(0, 0, 34, 20)), ligado_(ligado) {
  setBordered(false);
  setTitle("");
  setButtonType(NSButtonTypeToggle);
  // drawRect paints from ligado_, not from this state, so the two start from the same value here.
  setState(ligado ? NSControlStateValueOn : NSControlStateValueOff);
  // The empty title leaves assistive technology nothing to read; the role and subrole present the
  // button as a switch, and cartaoDoTopo adds the label.
  setAccessibilityRole("AXCheckBox");
  setAccessibilitySubrole("AXToggle");
  setAction(seletor<&Interruptor::clicou>("clicou:"));
}

// The button is its own target. A shared pointer to it exists only after make_shared returns, so
// this step cannot move into the constructor.
std::shared_ptr<Interruptor> Interruptor::criar(bool ligado) {
  auto s = std::make_shared<Interruptor>(Chave{}, ligado);
  s->setTarget(s);
  return s;
}

// acao stays empty until cartaoDoTopo assigns it, and a click before that does nothing. It is
// passed by copy, so the button keeps its action and the queued run does not depend on the button.
void Interruptor::clicou(const id&) {
  if (!acao) return;
  fecharERodar(*this, acao);
}

void Interruptor::drawRect(CGRect) {
  const CGRect b = bounds();
  // The track.
  (ligado_ ? NSColor::controlAccentColor() : NSColor::quaternaryLabelColor())->setFill();
  // Half a point off each side of the 34 by 20 frame leaves 33 by 19, and a radius of 9.5 is half
  // that height, so the ends are full semicircles.
  NSBezierPath::bezierPathWithRoundedRect(CGRectInset(b, 0.5, 0.5), 9.5, 9.5)->fill();
  // The knob, with a soft shadow under it.
  const CGFloat d = b.size.height - 4;
  // The knob keeps 2 points from the edge on either side. At 34 by 20 its diameter is 16, so x is
  // 34 - 16 - 2 = 16 when on and 2 when off.
  const CGFloat x = ligado_ ? CGRectGetMaxX(b) - d - 2 : 2;
  // The shadow belongs to the graphics state: it must be set before the knob is filled, and
  // restoring the state keeps it off whatever is drawn next.
  NSGraphicsContext::saveGraphicsState();
  NSShadow sombra;
  sombra.setShadowColor(NSColor::blackColor()->colorWithAlphaComponent(0.3));
  sombra.setShadowOffset({0, -0.5});
  sombra.setShadowBlurRadius(1.5);
  sombra.set();
  NSColor::whiteColor()->setFill();
  NSBezierPath::bezierPathWithOvalInRect(CGRectMake(x, 2, d, d))->fill();
  NSGraphicsContext::restoreGraphicsState();
}

// ---- Links ----------------------------------------------------------------------------------

Link::Link(Chave, std::string titulo, Acao acao_) : acao(std::move(acao_)) {
  setFrame(CGRectZero);
  setTitle(std::move(titulo));
  setBordered(false);
  setFont(NSFont::systemFontOfSize(12));
  setContentTintColor(NSColor::secondaryLabelColor());
  setAction(seletor<&Link::clicou>("clicou:"));
  // Measures the title in its font, so it has to follow setTitle and setFont; the frame is empty
  // until then.
  sizeToFit();
}

std::shared_ptr<Link> Link::criar(std::string titulo, Acao acao) {
  auto l = std::make_shared<Link>(Chave{}, std::move(titulo), std::move(acao));
  l->setTarget(l);
  return l;
}

void Link::clicou(const id&) {
  if (!acao) return;
  fecharERodar(*this, acao);
}

// ---- Cards ----------------------------------------------------------------------------------

std::shared_ptr<NSView> cartaoDoTopo(const std::string& nome, bool ligado, const std::string& linha,
                                     const std::optional<std::string>& rotuloDoInterruptor,
                                     std::shared_ptr<NSColor> corDoSinal, Acao aoAlternar) {
  auto cartao = std::make_shared<NSView>(CGRectMake(0, 0, largura, 50));

  auto icone = std::make_shared<NSImageView>(CGRectMake(12, 9, 32, 32));
  icone->setImage(NSApp().applicationIconImage());
  icone->setImageScaling(NSImageScaleProportionallyUpOrDown);
  cartao->addSubview(icone);

  auto titulo =
      rotulo(nome, NSFont::systemFontOfSize(13, NSFontWeightSemibold), NSColor::labelColor());
  titulo->setFrame(CGRectMake(52, 25, 180, 17));
  cartao->addSubview(titulo);

  auto sinal = std::make_shared<NSView>(CGRectMake(53, 12, 7, 7));
  // An AppKit view has no layer until it asks for one, so this comes before the corner and colour
  // calls.
  sinal->setWantsLayer(true);
  // Half of the 7-point side, which turns the square into a circle.
  sinal->layer()->setCornerRadius(3.5);
  // A colour given by the caller wins over the on or off state; without one the dot is amber when
  // on and grey when off.
  auto cor = corDoSinal ? corDoSinal : (ligado ? ambar() : NSColor::tertiaryLabelColor());
  sinal->layer()->setBackgroundColor(cor->CGColor());
  sinal->setAccessibilityElement(false);
  cartao->addSubview(sinal);

  auto estado = rotulo(linha, NSFont::systemFontOfSize(11.5), NSColor::secondaryLabelColor());
  estado->setLineBreakMode(NSLineBreakByTruncatingTail);
  // With a switch the line ends at 66 + 170 = 236, 16 points short of it; without one it runs to
  // 286, the right margin. Longer text is cut with an ellipsis. This must be read before
  // aoAlternar is moved from below.
  estado->setFrame(CGRectMake(66, 7, aoAlternar ? 170 : 220, 16));
  cartao->addSubview(estado);

  // A card without an action gets no switch at all, even when ligado is true.
  if (aoAlternar) {
    auto chave = Interruptor::criar(ligado);
    chave->setAccessibilityLabel(rotuloDoInterruptor.value_or(nome));
    chave->acao = std::move(aoAlternar);
    const CGSize s = chave->frame().size;
    // Centred in the 50-point card: (50 - 20) * 0.5 puts the switch at y = 15.
    chave->setFrameOrigin({kMargemDireita - s.width, (50 - s.height) * 0.5});
    cartao->addSubview(chave);
  }
  return cartao;
}

std::shared_ptr<NSView> cartaoDoRodape(const std::string& marca, const Texto& sobre,
                                       const Texto& sair, Acao aoSobre, Acao aoSair) {
  auto cartao = std::make_shared<NSView>(CGRectMake(0, 0, largura, 26));
  // The left edge of the next piece. Each piece is sized first, then placed here, then x moves
  // past its width plus a 4-point gap: a first link 40 points wide moves it from 14 to 58, where
  // the dot goes.
  CGFloat x = 14;
  // Both arrays are read with the same index, so a text and its action must stay in the same
  // position.
  const Texto* textos[] = {&sobre, &sair};
  Acao* acoes[] = {&aoSobre, &aoSair};
  for (int i = 0; i < 2; ++i) {
    if (i == 1) {
      auto ponto = rotulo("\u00B7", NSFont::systemFontOfSize(12), NSColor::tertiaryLabelColor());
      ponto->sizeToFit();
      ponto->setFrameOrigin({x, 5});
      cartao->addSubview(ponto);
      x += ponto->frame().size.width + 4;
    }
    auto link = Link::criar(textos[i]->rotulo, std::move(*acoes[i]));
    link->setAccessibilityLabel(textos[i]->frase);
    link->sizeToFit();
    link->setFrameOrigin({x, 4});
    cartao->addSubview(link);
    x += link->frame().size.width + 4;
  }
  auto rotuloDaMarca = rotulo(marca, NSFont::monospacedSystemFontOfSize(10.5, NSFontWeightSemibold),
                              NSColor::secondaryLabelColor());
  // The origin below depends on the width, so the label is fitted to its text first.
  rotuloDaMarca->sizeToFit();
  rotuloDaMarca->setFrameOrigin({kMargemDireita - rotuloDaMarca->frame().size.width, 6});
  cartao->addSubview(rotuloDaMarca);
  return cartao;
}

std::shared_ptr<NSMenuItem> topo(const std::string& nome, bool ligado, const std::string& linha,
                                 const std::optional<std::string>& rotuloDoInterruptor,
                                 std::shared_ptr<NSColor> corDoSinal, Acao aoAlternar) {
  auto item = NSMenuItem::item();
  item->setView(cartaoDoTopo(nome, ligado, linha, rotuloDoInterruptor, std::move(corDoSinal),
                             std::move(aoAlternar)));
  return item;
}

std::shared_ptr<NSMenuItem> rodape(const std::string& marca, const Texto& sobre, const Texto& sair,
                                   Acao aoSobre, Acao aoSair) {
  auto item = NSMenuItem::item();
  item->setView(cartaoDoRodape(marca, sobre, sair, std::move(aoSobre), std::move(aoSair)));
  return item;
}

// Called with an action that is not empty, since the queued block runs it unchecked. A view
// outside any menu skips the closing step and its action is still queued.
void fecharERodar(NSView& botao, Acao acao) {
  // The menu closes at once; the action runs once tracking has ended and the click has returned.
  if (auto item = botao.enclosingMenuItem())
    if (auto menu = item->menu()) menu->cancelTracking();
  DispatchQueue::main().async([acao = std::move(acao)] { acao(); });
}

}  // namespace quenkit::PlacaDeMenu
