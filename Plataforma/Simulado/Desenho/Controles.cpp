// Controls and buttons, hit testing and clicks, key equivalents and the accessibility tree.
//
// Buttons are drawn after macOS 14: a push button is a 22-point rounded bezel (white on light, a
// lighter grey on dark; the accent colour for the default button) with its title centred in the
// system font; a borderless button is its title alone, in its tint colour.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Comum/AppKit/NSAttributedString.h"
#include "Comum/AppKit/NSButton.h"
#include "Comum/AppKit/NSControl.h"
#include "Comum/AppKit/NSEvent.h"
#include "Comum/AppKit/NSImageView.h"
#include "Comum/AppKit/NSTextField.h"
#include "Comum/AppKit/NSView.h"
#include "Comum/NSObject.h"
#include "Desenho/Desenho.h"
#include "MacSimulado/Controles.h"
#include "MacSimulado/ObjetosDaPlataforma.h"
#include "MacSimulado/Transcricao.h"
#include "Plataforma/AppKit/NSButton.h"
#include "Plataforma/AppKit/NSEvent.h"
#include "Plataforma/AppKit/NSImageView.h"
#include "Plataforma/AppKit/NSTextField.h"

using namespace mac;

namespace {

// Gives controls and buttons their sizes, state changes, actions and drawing, and lets a scenario
// work a view tree as a user would. A click is hit-tested from the root, and the view found
// receives a mouse-down and then a mouse-up. For a button, the mouse-down and a matching key
// equivalent both end in performClick, which updates the state and then sends the action. The
// verbs find their tree by name among the registered targets and write what happened to the
// transcript. The accessibility listing walks the same kind of tree, adding up frame origins on
// the way down.
constexpr CGFloat kAlturaDoBotao = 22;
constexpr CGFloat kMargemDoTitulo = 12;  // either side of a push button's title
constexpr CGFloat kMargemSemBorda = 2;   // either side of a borderless button's title
constexpr CGFloat kLadoDaCaixa = 14;     // a check box's square
// Only these four bits take part in comparing key equivalents; other flags set on an event do not
// prevent a match.
constexpr uint64_t kModificadores = (1 << 17) | (1 << 18) | (1 << 19) | (1 << 20);

// The types whose state changes with a click. For the others performClick leaves the state alone
// and accessibilityValue is empty.
bool guardaEstado(NSButtonType tipo) {
  return tipo == NSButtonTypePushOnPushOff || tipo == NSButtonTypeToggle ||
         tipo == NSButtonTypeSwitch || tipo == NSButtonTypeOnOff || tipo == NSButtonTypeRadio;
}

std::string numero(double v) {
  char b[32];
  // Rounds to two decimals, and %g then drops trailing zeros: 12.346 gives 12.35 and 12.0 gives
  // 12. %g keeps six significant digits, so 12345.67 comes out as 12345.7.
  std::snprintf(b, sizeof b, "%g", std::round(v * 100) / 100);
  return b;
}

}  // namespace

// ---- Controls -------------------------------------------------------------------------------

bool NSControl::sendAction(const SEL& acao, const std::shared_ptr<NSObject>& alvo) {
  // False means that nothing was sent: no action, no target, or a target that does not respond.
  // The control passes itself as the sender, which requires it to be owned by a shared_ptr.
  if (!acao || !alvo) return false;
  if (!alvo->respondsToSelector(acao)) return false;
  alvo->performSelector(acao, std::static_pointer_cast<NSObject>(shared_from_this()));
  return true;
}

void NSControl::sizeToFit() {
  const CGSize s = intrinsicContentSize();
  // An intrinsic size may be negative where a view has none in that direction; a frame must not
  // be, so it is clamped to zero.
  setFrameSize({std::max<CGFloat>(s.width, 0), std::max<CGFloat>(s.height, 0)});
}

// ---- Buttons --------------------------------------------------------------------------------

std::shared_ptr<NSButton> NSButton::buttonWithTitle(std::string titulo,
                                                    const std::shared_ptr<NSObject>& alvo,
                                                    SEL acao) {
  auto botao = std::make_shared<NSButton>();
  botao->setTitle(std::move(titulo));
  botao->setTarget(alvo);
  botao->setAction(std::move(acao));
  // Comes after the title is set because the size is computed from it.
  botao->sizeToFit();
  return botao;
}

std::string NSButton::accessibilityValue() const {
  if (!guardaEstado(dados_->tipo)) return {};
  return std::to_string(dados_->estado);
}

CGSize NSButton::intrinsicContentSize() const {
  const CGSize texto = dados_->tituloRico
                           ? dados_->tituloRico->size()
                           : mac_simulado::desenho::medirTexto(dados_->titulo, font().get());
  // For a text 40.3 by 16 the width rounds up to 41. A check box then measures 14 + 6 + 41 = 61 by
  // 16, a borderless button 41 + 4 = 45 by 16 and a push button 41 + 24 = 65 by 22. A push button
  // is never narrower than 32, and a check box without a title is just its 14-point square.
  const CGFloat largura = std::ceil(texto.width), altura = std::ceil(texto.height);
  if (dados_->tipo == NSButtonTypeSwitch || dados_->tipo == NSButtonTypeRadio)
    return {kLadoDaCaixa + (dados_->titulo.empty() ? 0 : 6 + largura),
            std::max(altura, kLadoDaCaixa)};
  if (!isBordered()) return {largura + 2 * kMargemSemBorda, altura};
  return {std::max<CGFloat>(largura + 2 * kMargemDoTitulo, 32), kAlturaDoBotao};
}

void NSButton::performClick() {
  // A disabled button ignores the click entirely: no highlight, no state change, no action.
  if (!isEnabled()) return;
  // The highlight goes on and off before the action is sent, so the target finds the button
  // already released.
  setHighlighted(true);
  setHighlighted(false);
  // A radio button can only be turned on by a click. The other types go from on to off, and from
  // any other state to on. This happens before the action is sent, so the target reads the new
  // state.
  if (guardaEstado(dados_->tipo))
    dados_->estado = (dados_->tipo == NSButtonTypeRadio || dados_->estado != NSControlStateValueOn)
                         ? NSControlStateValueOn
                         : NSControlStateValueOff;
  sendAction(action(), target());
}

// The whole click takes effect on the press; the action has already run when the mouse-up arrives.
void NSButton::mouseDown(NSEvent&) {
  performClick();
}

bool NSButton::performKeyEquivalent(const NSEvent& evento) {
  const auto tecla = evento.charactersIgnoringModifiers();
  // An empty key means that the button has no equivalent, so it never matches, not even an event
  // without characters. isHidden is asked of this button only; apertarEquivalenteCom skips hidden
  // ancestors.
  if (dados_->tecla.empty() || tecla != dados_->tecla || !isEnabled() || isHidden()) return false;
  if ((evento.modifierFlags() & kModificadores) != (dados_->modificadores & kModificadores))
    return false;
  performClick();
  return true;
}

void NSButton::drawRect(CGRect) {
  CGContext* contexto = mac_simulado::desenho::contextoAtual();
  if (!contexto) return;
  cairo_t* cr = contexto->cairo();
  using mac_simulado::Cor;
  const bool escura =
      mac_simulado::desenho::aparenciaDeDesenho() == mac_simulado::Aparencia::escura;
  const CGRect limites = bounds();
  // A button whose key equivalent is Return is the default one and takes the accent colour.
  const bool padrao = dados_->tecla == "\r";
  const double alfa = isEnabled() ? 1 : 0.4;
  cairo_save(cr);

  // The bezel, unless the layer draws the button or there is none.
  CGRect areaDoTitulo = limites;
  const bool caixa = dados_->tipo == NSButtonTypeSwitch || dados_->tipo == NSButtonTypeRadio;
  if (caixa) {
    // The half-point inset keeps the outline inside the 14-point square. In a button 22 high the
    // box starts at y = 4 + 0.5 and is 13 on a side.
    const CGRect q{{0.5, (limites.size.height - kLadoDaCaixa) / 2 + 0.5},
                   {kLadoDaCaixa - 1, kLadoDaCaixa - 1}};
    const bool ligada = dados_->estado == NSControlStateValueOn;
    const CGFloat raio = dados_->tipo == NSButtonTypeRadio ? kLadoDaCaixa / 2 : 3.5;
    mac_simulado::desenho::retanguloArredondado(cr, q, raio);
    Cor fundo = ligada ? mac_simulado::desenho::corDe(NSColor::controlAccentColor()->CGColor())
                       : (escura ? Cor{1, 1, 1, 0.12} : Cor{1, 1, 1, 1});
    fundo.a *= alfa;
    mac_simulado::desenho::usarCor(cr, fundo);
    // Preserving the path lets the stroke below outline the same shape.
    cairo_fill_preserve(cr);
    mac_simulado::desenho::usarCor(cr,
                                   escura ? Cor{1, 1, 1, 0.2 * alfa} : Cor{0, 0, 0, 0.25 * alfa});
    cairo_set_line_width(cr, 0.5);
    cairo_stroke(cr);
    if (ligada) {
      cairo_set_line_width(cr, 1.8);
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
      cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
      mac_simulado::desenho::usarCor(cr, Cor{1, 1, 1, alfa});
      const double x = q.origin.x, y = q.origin.y, l = q.size.width;
      if (dados_->tipo == NSButtonTypeRadio) {
        cairo_arc(cr, x + l / 2, y + l / 2, l / 5, 0, 2 * M_PI);
        cairo_fill(cr);
      } else {
        // Fractions of the box with y growing upwards: down to the low point at 0.3, then up to
        // the right end at 0.74.
        cairo_move_to(cr, x + l * 0.24, y + l * 0.52);
        cairo_line_to(cr, x + l * 0.43, y + l * 0.3);
        cairo_line_to(cr, x + l * 0.77, y + l * 0.74);
        cairo_stroke(cr);
      }
    }
    // The title starts at 14 + 6 = 20, the same gap that intrinsicContentSize allows for.
    areaDoTitulo.origin.x = kLadoDaCaixa + 6;
    areaDoTitulo.size.width = std::max<CGFloat>(0, limites.size.width - areaDoTitulo.origin.x);
  } else if (isBordered() && !(layer() && wantsUpdateLayer())) {
    // The inset leaves room for the shadow, which is drawn half a point lower and so still starts
    // at the bounds' edge.
    const CGRect bezel = CGRectInset(limites, 0.5, 0.5);
    // A soft shadow under the bezel.
    mac_simulado::desenho::retanguloArredondado(
        cr, CGRectMake(bezel.origin.x, bezel.origin.y - 0.5, bezel.size.width, bezel.size.height),
        5.5);
    mac_simulado::desenho::usarCor(cr, Cor{0, 0, 0, (escura ? 0.3 : 0.12) * alfa});
    cairo_fill(cr);
    mac_simulado::desenho::retanguloArredondado(cr, bezel, 5);
    Cor fundo = padrao ? mac_simulado::desenho::corDe(NSColor::controlAccentColor()->CGColor())
                       : (escura ? Cor{0.40, 0.40, 0.41, 1} : Cor{1, 1, 1, 1});
    // Pressing darkens a default or light bezel and lightens a dark one: 0.40 becomes 0.50. The
    // cap at 1 keeps the components in range, and alpha is left for the line below.
    if (isHighlighted()) {
      const double f = padrao ? 0.85 : (escura ? 1.25 : 0.9);
      fundo = {std::min(1.0, fundo.r * f), std::min(1.0, fundo.g * f), std::min(1.0, fundo.b * f),
               fundo.a};
    }
    fundo.a *= alfa;
    mac_simulado::desenho::usarCor(cr, fundo);
    cairo_fill_preserve(cr);
    if (!padrao && !escura) {
      mac_simulado::desenho::usarCor(cr, Cor{0, 0, 0, 0.1 * alfa});
      cairo_set_line_width(cr, 0.5);
      cairo_stroke(cr);
    }
    // When no outline is stroked, the preserved path is still there. cairo_restore does not bring
    // back an earlier path, so it is cleared here to keep it out of later drawing.
    cairo_new_path(cr);
  }
  cairo_restore(cr);

  // The title, centred (a check box's after its box).
  if (dados_->titulo.empty()) return;
  // White or label colour goes with a bezel drawn here. Check boxes, borderless buttons and those
  // drawn by their layer use the tint, when there is one.
  std::shared_ptr<NSColor> cor = (isBordered() && !caixa && !(layer() && wantsUpdateLayer()))
                                     ? (padrao ? NSColor::whiteColor() : NSColor::labelColor())
                                     : (dados_->tinta ? dados_->tinta : NSColor::labelColor());
  // The two dimmings multiply: a borderless title at alpha 1 drops to 0.5 while pressed, and to
  // 0.2 if it is also disabled.
  if (!isBordered() && isHighlighted())
    cor = cor->colorWithAlphaComponent(cor->alphaComponent() / 2);
  if (!isEnabled()) cor = cor->colorWithAlphaComponent(cor->alphaComponent() * 0.4);
  auto rico = dados_->tituloRico;
  // A rich title is drawn with its own attributes, so the colour worked out above affects plain
  // titles only.
  if (!rico)
    rico = std::make_shared<NSAttributedString>(
        dados_->titulo,
        NSAttributes{{NSFontAttributeName, font()}, {NSForegroundColorAttributeName, cor}});
  const CGSize s = rico->size();
  // In a button 65 wide, a text 41 wide starts at (65 - 41) / 2 = 12, which is the push button's
  // margin.
  const CGFloat x = caixa ? areaDoTitulo.origin.x
                          : areaDoTitulo.origin.x + (areaDoTitulo.size.width - s.width) / 2;
  const CGFloat y = (limites.size.height - s.height) / 2;
  rico->drawAtPoint({x, y});
}

// ---- Image views are read as images ---------------------------------------------------------

// ---- The control interface ------------------------------------------------------------------

namespace mac_simulado {

namespace {

// Being created on first use, the list is ready for RegistroDeAlvo objects built during static
// initialisation, whatever their order.
std::vector<AlvoDeVistas>& alvos() {
  static std::vector<AlvoDeVistas> lista;
  return lista;
}

std::string aspas(const std::string& texto) {
  return "\"" + texto + "\"";
}

// The view's own label wins; a button falls back to its title and an image view to its image's
// description. The result may be empty, and lerAcessibilidade then leaves the label out.
std::string rotuloAcessivel(const NSView& v) {
  if (!v.accessibilityLabel().empty()) return v.accessibilityLabel();
  if (auto* botao = dynamic_cast<const NSButton*>(&v)) return botao->title();
  if (auto* imagem = dynamic_cast<const NSImageView*>(&v); imagem && imagem->image())
    return imagem->image()->accessibilityDescription();
  return {};
}

void coletar(NSView& vista, CGPoint origem, int profundidade,
             std::vector<ElementoAcessivel>& lista) {
  // A hidden view takes its whole subtree out of the listing.
  if (vista.isHidden()) return;
  // A frame's origin is relative to the superview, so adding it to the parent's position gives
  // coordinates common to the whole tree.
  const CGPoint aqui{origem.x + vista.frame().origin.x, origem.y + vista.frame().origin.y};
  int proxima = profundidade;
  // Only accessible views add a level. A plain container passes its own depth on, so its children
  // appear under the nearest accessible ancestor. Parents are listed before their children.
  if (vista.isAccessibilityElement()) {
    lista.push_back({vista.accessibilityRole(), vista.accessibilitySubrole(),
                     rotuloAcessivel(vista), vista.accessibilityValue(),
                     CGRect{aqui, vista.frame().size}, profundidade, vista.shared_from_this()});
    proxima = profundidade + 1;
  }
  for (const auto& sub : vista.subviews()) coletar(*sub, aqui, proxima, lista);
}

}  // namespace

RegistroDeAlvo::RegistroDeAlvo(AlvoDeVistas alvo) {
  alvos().push_back(std::move(alvo));
}

std::string descreverVista(const NSView& vista) {
  if (auto* botao = dynamic_cast<const NSButton*>(&vista)) {
    // The visible title comes first here and the accessibility label is only the fallback, the
    // reverse of rotuloAcessivel.
    std::string nome = botao->title().empty() ? botao->accessibilityLabel() : botao->title();
    return "botão " + aspas(nome);
  }
  if (auto* rotulo = dynamic_cast<const NSTextField*>(&vista))
    return "rótulo " + aspas(rotulo->stringValue());
  if (dynamic_cast<const NSImageView*>(&vista)) return "imagem";
  if (!vista.accessibilityLabel().empty()) return "vista " + aspas(vista.accessibilityLabel());
  return "vista";
}

std::shared_ptr<NSView> vistaNoPonto(NSView& raiz, CGPoint ponto) {
  // The root's own frame is in its superview's coordinates: hit testing starts there.
  return raiz.hitTest({ponto.x + raiz.frame().origin.x, ponto.y + raiz.frame().origin.y});
}

std::shared_ptr<NSView> clicarEm(NSView& raiz, CGPoint ponto) {
  auto vista = vistaNoPonto(raiz, ponto);
  const std::string onde = "clique em " + numero(ponto.x) + "," + numero(ponto.y);
  if (!vista) {
    transcrever("controle", onde + ": nada ali");
    return nullptr;
  }
  // Written before the events are sent, so in the transcript the click precedes whatever its
  // action writes.
  transcrever("controle", onde + ": " + descreverVista(*vista));
  // A click: the button goes down and comes up at the same point (in the root's coordinates).
  auto desce = PlataformaInterna::novoEventoDoMouse(NSEventTypeLeftMouseDown, ponto, 0);
  auto sobe = PlataformaInterna::novoEventoDoMouse(NSEventTypeLeftMouseUp, ponto, 0);
  // The local shared_ptr keeps the view alive through both events, even if the action removes it
  // from the tree.
  vista->mouseDown(*desce);
  vista->mouseUp(*sobe);
  return vista;
}

namespace {
bool apertarEquivalenteCom(NSView& raiz, const NSEvent& evento) {
  // Searches depth first, each view before its subviews, and stops at the first button that takes
  // the key. Nothing under a hidden view is tried.
  if (raiz.isHidden()) return false;
  if (auto* botao = dynamic_cast<NSButton*>(&raiz); botao && botao->performKeyEquivalent(evento))
    return true;
  for (const auto& sub : raiz.subviews())
    if (apertarEquivalenteCom(*sub, evento)) return true;
  return false;
}
}  // namespace

bool apertarEquivalente(NSView& raiz, const std::string& tecla, uint64_t modificadores) {
  const auto evento = PlataformaInterna::novoEventoDeTecla(tecla, modificadores);
  return apertarEquivalenteCom(raiz, *evento);
}

std::vector<ElementoAcessivel> arvoreDeAcessibilidade(NSView& raiz) {
  std::vector<ElementoAcessivel> lista;
  // Starting from the negated origin cancels the root's own position. With the root at (100, 50)
  // and a child at (10, 5), the root is listed at 0,0 and the child at 10,5.
  coletar(raiz, {-raiz.frame().origin.x, -raiz.frame().origin.y}, 0, lista);
  return lista;
}

std::vector<std::string> lerAcessibilidade(NSView& raiz) {
  std::vector<std::string> linhas;
  for (const auto& e : arvoreDeAcessibilidade(raiz)) {
    // Two spaces per level, so an element at depth 2 is indented by four. Empty fields are left
    // out of the line.
    std::string linha(static_cast<std::size_t>(e.profundidade) * 2, ' ');
    linha += e.papel;
    if (!e.subpapel.empty()) linha += "/" + e.subpapel;
    if (!e.rotulo.empty()) linha += " " + aspas(e.rotulo);
    if (!e.valor.empty()) linha += " valor " + aspas(e.valor);
    linha += " em " + numero(e.quadro.origin.x) + "," + numero(e.quadro.origin.y) + " " +
             numero(e.quadro.size.width) + "×" + numero(e.quadro.size.height);
    linhas.push_back(std::move(linha));
  }
  return linhas;
}

// ---- Verbs ----------------------------------------------------------------------------------

namespace {

// The tree a verb names from word `primeira` on; `usadas` words were taken.
std::shared_ptr<NSView> acharAlvo(const Argumentos& a, std::size_t primeira, std::size_t& usadas) {
  const std::string& nome = a.em(primeira, "o alvo (janela <n>, …)");
  std::string conhecidos;
  for (const auto& alvo : alvos()) {
    if (alvo.nome == nome) {
      // The target reports how many words it took after its name. If it takes one, as in "janela
      // 1", usadas becomes 2 and the caller goes on reading from there.
      std::size_t dele = 0;
      auto raiz = alvo.achar(a, primeira + 1, dele);
      if (!raiz) throw ErroDeCenario("nada para " + nome);
      usadas = 1 + dele;
      return raiz;
    }
    // Collected during the search, so that when no name matches the error can list the usage of
    // every registered target.
    conhecidos += (conhecidos.empty() ? "" : ", ") + alvo.uso;
  }
  throw ErroDeCenario("alvo desconhecido: \"" + nome + "\" (" + conhecidos + ")");
}

const Registro verboClique{{
    "clique",
    "clique <alvo> <x> <y>",
    "clica num ponto (em pontos, origem embaixo à esquerda) de uma janela ou vista",
    [](const Argumentos& a) {
      std::size_t usadas = 0;
      auto raiz = acharAlvo(a, 0, usadas);
      // Exactly two words must follow the target; checking this first makes the two indexed reads
      // below valid.
      if (a.tamanho() != usadas + 2) throw ErroDeUso{};
      const double x = lerNumero(a.palavras()[usadas], "x");
      const double y = lerNumero(a.palavras()[usadas + 1], "y");
      clicarEm(*raiz, {x, y});
    },
    3,
}};

const Registro verboLeitorDeTela{{
    "leitor-de-tela",
    "leitor-de-tela <alvo>",
    "lista a árvore de acessibilidade como um leitor de tela a percorre",
    [](const Argumentos& a) {
      std::size_t usadas = 0;
      auto raiz = acharAlvo(a, 0, usadas);
      // Words left over after the target are a usage error.
      if (a.tamanho() != usadas) throw ErroDeUso{};
      // The whole tree is read before anything is written, because the heading line carries the
      // number of elements.
      const auto linhas = lerAcessibilidade(*raiz);
      transcrever("acessibilidade", a.restoDesde(0) + ": " + std::to_string(linhas.size()) +
                                        (linhas.size() == 1 ? " elemento" : " elementos"));
      for (const auto& l : linhas) transcrever("acessibilidade", "  " + l);
    },
    1,
}};

}  // namespace
}  // namespace mac_simulado
