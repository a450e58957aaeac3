// Views, constraints and layout.
//
// Layout is solved directly rather than by a general constraint solver: a subview laid out by
// constraints takes from its superview the edges it is tied to and otherwise its fitting size;
// a view's fitting size is its own width or height constraint, or what its content and the
// subviews tied to both of its opposite edges ask for.
#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>

#include "Comum/AppKit/NSStackView.h"
#include "Comum/AppKit/NSView.h"
#include "Comum/AppKit/NSVisualEffectView.h"
#include "Desenho/Desenho.h"
#include "Plataforma/AppKit/NSStackView.h"
#include "Plataforma/AppKit/NSView.h"
#include "Plataforma/AppKit/NSVisualEffectView.h"

using namespace mac;

namespace {

// Keeps the tree of views with the constraints between them, and computes frames from both. An
// activated constraint is stored on its first item, so a tie between a view and its superview may
// sit in either one's list, and both lists are read to get the insets. Sizes come from the bottom
// up through fittingSize; frames go from the top down through layout, which places the subviews
// within the view's current size and then descends into them. A view's own frame must therefore be
// set before its layout runs. Stack views replace both steps with a walk over their arranged
// views, in coordinates where y grows upwards.
const char* nomeDoAtributo(NSLayoutAttribute a) {
  switch (a) {
    case NSLayoutAttributeNotAnAttribute:
      return "nenhum";
    case NSLayoutAttributeLeft:
      return "left";
    case NSLayoutAttributeRight:
      return "right";
    case NSLayoutAttributeTop:
      return "top";
    case NSLayoutAttributeBottom:
      return "bottom";
    case NSLayoutAttributeLeading:
      return "leading";
    case NSLayoutAttributeTrailing:
      return "trailing";
    case NSLayoutAttributeWidth:
      return "width";
    case NSLayoutAttributeHeight:
      return "height";
    case NSLayoutAttributeCenterX:
      return "centerX";
    case NSLayoutAttributeCenterY:
      return "centerY";
  }
  return "?";
}

// Left and right do not count as edges here, so constraints on them are refused; aplicar knows
// only these same four.
bool ehBorda(NSLayoutAttribute a) {
  return a == NSLayoutAttributeLeading || a == NSLayoutAttributeTrailing ||
         a == NSLayoutAttributeTop || a == NSLayoutAttributeBottom;
}

// Why the constraint cannot be laid out here, or empty when it can.
std::string problemaDaRestricao(const NSLayoutConstraint& r) {
  auto primeira = r.firstItem();
  auto segunda = r.secondItem();
  if (!primeira) return "a vista da restrição já não existe";
  const std::string descricao = std::string(nomeDoAtributo(r.firstAttribute())) + " = " +
                                nomeDoAtributo(r.secondAttribute()) + " + " +
                                std::to_string(r.constant());
  // Handled before the test of the second view, because a width or height set to a constant has
  // none.
  if (r.secondAttribute() == NSLayoutAttributeNotAnAttribute) {
    if (r.firstAttribute() != NSLayoutAttributeWidth &&
        r.firstAttribute() != NSLayoutAttributeHeight)
      return "só largura e altura podem valer uma constante (" + descricao + ")";
    if (r.constant() < 0) return "largura ou altura negativa (" + descricao + ")";
    return {};
  }
  if (!segunda) return "a segunda vista da restrição já não existe (" + descricao + ")";
  if (!ehBorda(r.firstAttribute()) || r.firstAttribute() != r.secondAttribute())
    return "só se liga uma borda à mesma borda da outra vista (" + descricao + ")";
  // The two views must already be parent and child when the constraint is activated, so addSubview
  // has to come first. Ties between siblings are refused.
  if (primeira->superview() != segunda && segunda->superview() != primeira)
    return "as vistas não são uma a supervista da outra (" + descricao + ")";
  return {};
}

// How far each edge of a subview lies inside the same edge of its superview, as its constraints
// say. Positive values are inside.
struct Fixacoes {
  // An empty value means the edge is not tied, which differs from an inset of 0.
  std::optional<CGFloat> inicio, fim, topo, base;
};

// Trailing and bottom change sign because a positive constant there points out of the superview:
// trailing = superview.trailing - 8 arrives as -8 and is kept as an inset of 8. A later call for
// the same edge replaces the earlier one.
void aplicar(Fixacoes& f, NSLayoutAttribute atributo, CGFloat constante) {
  switch (atributo) {
    case NSLayoutAttributeLeading:
      f.inicio = constante;
      break;
    case NSLayoutAttributeTrailing:
      f.fim = -constante;
      break;
    case NSLayoutAttributeTop:
      f.topo = constante;
      break;
    case NSLayoutAttributeBottom:
      f.base = -constante;
      break;
    default:
      break;
  }
}

// Both ways of writing a tie give the same inset: "superview.trailing = subview.trailing + 8"
// hands -8 to aplicar, which stores fim = 8. If both lists tie the same edge, the superview's
// wins, as it is read last.
Fixacoes fixacoes(const NSView& filho, const NSView& pai) {
  Fixacoes f;
  for (const auto& r : filho.constraints())
    if (r->secondItem().get() == &pai) aplicar(f, r->firstAttribute(), r->constant());
  // "superview.edge = subview.edge + k" ties the subview's edge at -k.
  for (const auto& r : pai.constraints())
    if (r->secondItem().get() == &filho) aplicar(f, r->firstAttribute(), -r->constant());
  return f;
}

// The first matching constraint in the list decides; later ones for the same dimension are
// ignored.
std::optional<CGFloat> dimensaoPropria(const NSView& vista, NSLayoutAttribute atributo) {
  for (const auto& r : vista.constraints())
    if (r->firstAttribute() == atributo && !r->secondItem() &&
        r->secondAttribute() == NSLayoutAttributeNotAnAttribute)
      return r->constant();
  return std::nullopt;
}

// Looks only at the list of `vista`, so callers run it once in each direction. The matches are
// copied out first because deactivating erases them from the list being walked.
void tirarRestricoes(NSView& vista, const NSView& outra) {
  std::vector<std::shared_ptr<NSLayoutConstraint>> entre;
  for (const auto& r : vista.constraints())
    if (r->secondItem().get() == &outra) entre.push_back(r);
  NSLayoutConstraint::deactivateConstraints(entre);
}

}  // namespace

// ---- Constraints ----------------------------------------------------------------------------

void NSLayoutConstraint::activateConstraints(
    const std::vector<std::shared_ptr<NSLayoutConstraint>>& lista) {
  // The whole list is checked before anything changes, so an exception leaves none of its
  // constraints newly active.
  for (const auto& r : lista) {
    if (!r) throw std::logic_error("restrição nula na lista a ativar");
    if (auto problema = problemaDaRestricao(*r); !problema.empty())
      throw std::logic_error("o Mac simulado não dispõe esta restrição: " + problema);
  }
  for (const auto& r : lista) {
    // Also covers a constraint that appears twice in the list, which would otherwise be stored
    // twice on its view.
    if (r->dados_->ativa) continue;
    r->dados_->ativa = true;
    r->firstItem()->dados_->restricoes.push_back(r);
  }
}

void NSLayoutConstraint::deactivateConstraints(
    const std::vector<std::shared_ptr<NSLayoutConstraint>>& lista) {
  for (const auto& r : lista) {
    if (!r || !r->dados_->ativa) continue;
    // The flag is cleared even when the first view is gone and there is no list left to erase
    // from.
    r->dados_->ativa = false;
    if (auto vista = r->firstItem()) std::erase(vista->dados_->restricoes, r);
  }
}

// ---- Views ----------------------------------------------------------------------------------

void NSView::addSubview(const std::shared_ptr<NSView>& vista) {
  if (!vista || vista.get() == this) return;
  // A view has one superview at a time. Adding it again to the same one moves it to the end of the
  // list and drops the constraints between the two.
  vista->removeFromSuperview();
  dados_->subvistas.push_back(vista);
  // The link upwards is weak, so parent and child do not keep each other alive. It needs this view
  // to be owned by a shared_ptr already; otherwise the link stays empty.
  vista->dados_->supervista = weak_from_this();
}

void NSView::removeFromSuperview() {
  auto pai = superview();
  dados_->supervista.reset();
  if (!pai) return;
  // Ties may be stored on either view, hence both directions. They go before the subview is
  // erased, since the superview's list may hold the last reference to this view.
  tirarRestricoes(*this, *pai);
  tirarRestricoes(*pai, *this);
  std::erase_if(pai->dados_->subvistas, [this](const auto& v) { return v.get() == this; });
}

// Asking for a layer twice keeps the existing one; turning it off discards it, and turning it on
// again starts with a new one.
void NSView::setWantsLayer(bool quer) {
  if (!quer)
    dados_->camada.reset();
  else if (!dados_->camada)
    dados_->camada = std::make_shared<CALayer>();
}

CGSize NSView::fittingSize() const {
  const CGSize proprio = intrinsicContentSize();
  // A negative intrinsic dimension counts as no size at all.
  CGSize conteudo{std::max<CGFloat>(proprio.width, 0), std::max<CGFloat>(proprio.height, 0)};
  for (const auto& sub : subviews()) {
    // Subviews placed by hand do not affect the fitting size.
    if (sub->translatesAutoresizingMaskIntoConstraints()) continue;
    const Fixacoes f = fixacoes(*sub, *this);
    const bool largura = f.inicio && f.fim, altura = f.topo && f.base;
    if (!largura && !altura) continue;
    const CGSize s = sub->fittingSize();
    // A subview 50 wide with insets of 8 on each side asks for 66; the largest such request wins.
    if (largura) conteudo.width = std::max(conteudo.width, *f.inicio + s.width + *f.fim);
    if (altura) conteudo.height = std::max(conteudo.height, *f.topo + s.height + *f.base);
  }
  // A width or height constraint replaces the size of the content, even when it is smaller.
  return {dimensaoPropria(*this, NSLayoutAttributeWidth).value_or(conteudo.width),
          dimensaoPropria(*this, NSLayoutAttributeHeight).value_or(conteudo.height)};
}

void NSView::layout() {
  const CGSize limites = frame().size;
  for (const auto& sub : subviews()) {
    if (!sub->translatesAutoresizingMaskIntoConstraints()) {
      const Fixacoes f = fixacoes(*sub, *this);
      const CGSize s = sub->fittingSize();
      CGRect r = sub->frame();
      // Tied on both sides, the subview is stretched: 200 wide with insets 8 and 12 leaves 180.
      // Otherwise it gets its fitting size.
      r.size.width = (f.inicio && f.fim) ? limites.width - *f.inicio - *f.fim : s.width;
      r.size.height = (f.topo && f.base) ? limites.height - *f.topo - *f.base : s.height;
      // With both edges tied, the leading inset is enough, because the width already accounts for
      // the other. With neither, the old x is kept.
      if (f.inicio)
        r.origin.x = *f.inicio;
      else if (f.fim)
        r.origin.x = limites.width - *f.fim - r.size.width;
      // As y grows upwards, the bottom inset is y itself, while the top one is measured down from
      // the height: in a view 100 high, an inset of 10 and a height of 20 give y = 70.
      if (f.base)
        r.origin.y = *f.base;
      else if (f.topo)
        r.origin.y = limites.height - *f.topo - r.size.height;
      sub->setFrame(r);
    }
    // Runs after setFrame, because the subview lays out its own children within the size just
    // given. Subviews placed by hand are descended into as well.
    sub->layout();
  }
}

// ---- Stack views ----------------------------------------------------------------------------

std::shared_ptr<NSStackView> NSStackView::stackViewWithViews(
    const std::vector<std::shared_ptr<NSView>>& vistas) {
  auto pilha = std::make_shared<NSStackView>();
  for (const auto& v : vistas) pilha->addArrangedSubview(v);
  return pilha;
}

// The order of the arranged list is the order on screen; adding a view again moves it to the end.
// Its autoresizing translation is switched off here, so callers need not do it.
void NSStackView::addArrangedSubview(const std::shared_ptr<NSView>& vista) {
  if (!vista) return;
  vista->setTranslatesAutoresizingMaskIntoConstraints(false);
  addSubview(vista);
  std::erase(dados_->arranjadas, vista);
  dados_->arranjadas.push_back(vista);
}

void NSStackView::setOrientation(NSUserInterfaceLayoutOrientation orientacao) {
  // The centre alignment follows the orientation; any other alignment is kept.
  if (orientacao == NSUserInterfaceLayoutOrientationVertical &&
      dados_->alinhamento == NSLayoutAttributeCenterY)
    dados_->alinhamento = NSLayoutAttributeCenterX;
  if (orientacao == NSUserInterfaceLayoutOrientationHorizontal &&
      dados_->alinhamento == NSLayoutAttributeCenterX)
    dados_->alinhamento = NSLayoutAttributeCenterY;
  dados_->orientacao = orientacao;
}

CGSize NSStackView::fittingSize() const {
  CGFloat ao = 0, atraves = 0;  // along and across the stack
  int quantas = 0;
  const bool linha = dados_->orientacao == NSUserInterfaceLayoutOrientationHorizontal;
  for (const auto& v : dados_->arranjadas) {
    // Leaving the superview does not touch the arranged list, so a removed view may still be in it
    // and must not count.
    if (v->superview().get() != this) continue;  // taken out of the stack since
    const CGSize s = v->fittingSize();
    ao += linha ? s.width : s.height;
    atraves = std::max(atraves, linha ? s.height : s.width);
    ++quantas;
  }
  // Gaps lie only between views still in the stack: widths 20, 30 and 10 with a spacing of 5 make
  // 70.
  if (quantas > 1) ao += dados_->espaco * (quantas - 1);
  const CGSize conteudo = linha ? CGSize{ao, atraves} : CGSize{atraves, ao};
  return {dimensaoPropria(*this, NSLayoutAttributeWidth).value_or(conteudo.width),
          dimensaoPropria(*this, NSLayoutAttributeHeight).value_or(conteudo.height)};
}

// Views keep their fitting size and are neither stretched nor shrunk, so they can run past the end
// of a stack that is too small. A row fills from x = 0, a column from the top edge down.
void NSStackView::layout() {
  const CGSize limites = frame().size;
  const bool linha = dados_->orientacao == NSUserInterfaceLayoutOrientationHorizontal;
  CGFloat x = 0, topo = limites.height;
  for (const auto& v : dados_->arranjadas) {
    if (v->superview().get() != this) continue;
    const CGSize s = v->fittingSize();
    CGRect r{{0, 0}, s};
    if (linha) {
      r.origin.x = x;
      x += s.width + dados_->espaco;
      switch (dados_->alinhamento) {
        case NSLayoutAttributeTop:
          r.origin.y = limites.height - s.height;
          break;
        case NSLayoutAttributeBottom:
          r.origin.y = 0;
          break;
        default:
          r.origin.y = (limites.height - s.height) / 2;
          break;
      }
    } else {
      // In a stack 100 high with a spacing of 5, views 30 and 20 high get y = 70 and then y = 45,
      // the second starting from topo = 65.
      r.origin.y = topo - s.height;
      topo = r.origin.y - dados_->espaco;
      switch (dados_->alinhamento) {
        case NSLayoutAttributeLeading:
        case NSLayoutAttributeLeft:
          r.origin.x = 0;
          break;
        case NSLayoutAttributeTrailing:
        case NSLayoutAttributeRight:
          r.origin.x = limites.width - s.width;
          break;
        default:
          r.origin.x = (limites.width - s.width) / 2;
          break;
      }
    }
    v->setFrame(r);
  }
  // Goes over all subviews, not just the arranged ones: those added with plain addSubview keep
  // their frame but still lay out their own children.
  for (const auto& sub : subviews()) sub->layout();
}

// ---- Visual-effect views --------------------------------------------------------------------

void NSVisualEffectView::drawRect(CGRect) {
  CGContext* contexto = mac_simulado::desenho::contextoAtual();
  if (!contexto) return;
  // Nothing behind the window is known here, so the blur is left out: the material shows as its
  // tint. The heads-up material is dark in both appearances.
  mac_simulado::Cor cor{0.12, 0.12, 0.13, 0.82};
  // The tint is chosen at each drawing, so a change of appearance shows the next time the view is
  // painted.
  if (dados_->material != NSVisualEffectMaterialHUDWindow) {
    cor = mac_simulado::desenho::aparenciaDeDesenho() == mac_simulado::Aparencia::escura
              ? mac_simulado::Cor{0.20, 0.20, 0.21, 0.85}
              : mac_simulado::Cor{0.96, 0.96, 0.96, 0.85};
  }
  cairo_t* cr = contexto->cairo();
  cairo_save(cr);
  mac_simulado::desenho::usarCor(cr, cor);
  // Drawing is in the view's own coordinates, so only the frame's size is used; its origin belongs
  // to the superview.
  cairo_rectangle(cr, 0, 0, frame().size.width, frame().size.height);
  cairo_fill(cr);
  cairo_restore(cr);
}
