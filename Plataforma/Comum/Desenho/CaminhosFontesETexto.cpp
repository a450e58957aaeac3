// What paths, fonts, attributed strings and graphics contexts only keep and give back, the same
// on every backend that keeps their state itself; painting, finding fonts, measuring and drawing
// text are each backend's.
#include <algorithm>
#include <limits>
#include <utility>

#include "Comum/AppKit/NSAttributedString.h"
#include "Comum/AppKit/NSBezierPath.h"
#include "Comum/AppKit/NSFont.h"
#include "Comum/AppKit/NSGraphicsContext.h"

using namespace mac;

namespace {

// The usual approximation of a quarter of a circle by a cubic curve.
constexpr CGFloat kKappa = 0.5522847498;

}  // namespace

// ---- Paths ----------------------------------------------------------------------------------

NSBezierPath::NSBezierPath() : dados_(std::make_shared<Dados>()) {}

std::shared_ptr<NSBezierPath> NSBezierPath::bezierPath() {
  return std::make_shared<NSBezierPath>();
}

// Three lines make three sides and closePath makes the fourth. A rectangle of no size still
// records five steps, so isEmpty is false for it.
std::shared_ptr<NSBezierPath> NSBezierPath::bezierPathWithRect(CGRect r) {
  auto p = bezierPath();
  p->moveToPoint({CGRectGetMinX(r), CGRectGetMinY(r)});
  p->lineToPoint({CGRectGetMaxX(r), CGRectGetMinY(r)});
  p->lineToPoint({CGRectGetMaxX(r), CGRectGetMaxY(r)});
  p->lineToPoint({CGRectGetMinX(r), CGRectGetMaxY(r)});
  p->closePath();
  return p;
}

std::shared_ptr<NSBezierPath> NSBezierPath::bezierPathWithRoundedRect(CGRect r, CGFloat xRadius,
                                                                      CGFloat yRadius) {
  // Each radius is held to half its side, so opposite corners meet at most in the middle: width 10
  // and radius 8 give 5, and a negative radius gives 0. The sides must not be negative, since
  // clamp needs its lower bound to be no greater than its upper one.
  const CGFloat rx = std::clamp<CGFloat>(xRadius, 0, r.size.width / 2);
  const CGFloat ry = std::clamp<CGFloat>(yRadius, 0, r.size.height / 2);
  // A corner with no extent along one axis is square, so the plain rectangle does without four
  // flat curves.
  if (rx <= 0 || ry <= 0) return bezierPathWithRect(r);
  const CGFloat x0 = CGRectGetMinX(r), x1 = CGRectGetMaxX(r);
  const CGFloat y0 = CGRectGetMinY(r), y1 = CGRectGetMaxY(r);
  const CGFloat kx = kKappa * rx, ky = kKappa * ry;
  auto p = bezierPath();
  p->moveToPoint({x0 + rx, y0});
  p->lineToPoint({x1 - rx, y0});
  // Both control points lie on the sides that meet at the corner, so the curve leaves and joins
  // them without a kink. For a 100 by 50 rectangle at the origin with radius 10, it runs from (90,
  // 0) to (100, 10) with controls near (95.52, 0) and (100, 4.48).
  p->curveToPoint({x1, y0 + ry}, {x1 - rx + kx, y0}, {x1, y0 + ry - ky});
  p->lineToPoint({x1, y1 - ry});
  p->curveToPoint({x1 - rx, y1}, {x1, y1 - ry + ky}, {x1 - rx + kx, y1});
  p->lineToPoint({x0 + rx, y1});
  p->curveToPoint({x0, y1 - ry}, {x0 + rx - kx, y1}, {x0, y1 - ry + ky});
  p->lineToPoint({x0, y0 + ry});
  p->curveToPoint({x0 + rx, y0}, {x0, y0 + ry - ky}, {x0 + rx - kx, y0});
  p->closePath();
  return p;
}

// Four quarter curves, starting from the middle of the maximum-x side and going first towards
// maximum y. In a 20 by 10 rectangle at the origin the start is (20, 5), and the first curve ends
// at (10, 10) with controls near (20, 7.76) and (15.52, 10).
std::shared_ptr<NSBezierPath> NSBezierPath::bezierPathWithOvalInRect(CGRect r) {
  const CGFloat cx = CGRectGetMidX(r), cy = CGRectGetMidY(r);
  const CGFloat rx = r.size.width / 2, ry = r.size.height / 2;
  const CGFloat kx = kKappa * rx, ky = kKappa * ry;
  auto p = bezierPath();
  p->moveToPoint({cx + rx, cy});
  p->curveToPoint({cx, cy + ry}, {cx + rx, cy + ky}, {cx + kx, cy + ry});
  p->curveToPoint({cx - rx, cy}, {cx - kx, cy + ry}, {cx - rx, cy + ky});
  p->curveToPoint({cx, cy - ry}, {cx - rx, cy - ky}, {cx - kx, cy - ry});
  p->curveToPoint({cx + rx, cy}, {cx + kx, cy - ry}, {cx + rx, cy - ky});
  p->closePath();
  return p;
}

// A step with one point keeps it in the first place and leaves the other two zero. bounds must
// therefore not read those, or it would stretch to the origin.
void NSBezierPath::moveToPoint(CGPoint ponto) {
  dados_->passos.push_back({Dados::Elemento::mover, {ponto, {}, {}}});
}
void NSBezierPath::lineToPoint(CGPoint ponto) {
  dados_->passos.push_back({Dados::Elemento::linha, {ponto, {}, {}}});
}
void NSBezierPath::curveToPoint(CGPoint fim, CGPoint controle1, CGPoint controle2) {
  // The end comes first in the call but is stored last, after both controls, so whoever reads the
  // steps finds it at index 2.
  dados_->passos.push_back({Dados::Elemento::curva, {controle1, controle2, fim}});
}
void NSBezierPath::closePath() {
  dados_->passos.push_back({Dados::Elemento::fechar, {}});
}
// Takes over the steps only; this path keeps its own line width.
void NSBezierPath::appendBezierPath(const NSBezierPath& outro) {
  // A copy first: the path may be appended to itself.
  const auto passos = outro.dados_->passos;
  dados_->passos.insert(dados_->passos.end(), passos.begin(), passos.end());
}

CGFloat NSBezierPath::lineWidth() const {
  return dados_->largura;
}
void NSBezierPath::setLineWidth(CGFloat largura) {
  dados_->largura = largura;
}
bool NSBezierPath::isEmpty() const {
  return dados_->passos.empty();
}

// The box of all stored points, control points included. A curve stays within its points' hull, so
// the box holds it but may be larger: from (0, 0) to (10, 0) with controls (0, 8) and (10, 8) the
// box is 8 high, though the curve rises only to 6. Line width is not counted.
CGRect NSBezierPath::bounds() const {
  CGFloat x0 = std::numeric_limits<CGFloat>::max(), y0 = x0;
  // lowest is needed here, as min would be the smallest positive number and paths at negative
  // coordinates would come out wrong.
  CGFloat x1 = std::numeric_limits<CGFloat>::lowest(), y1 = x1;
  bool algum = false;
  for (const auto& p : dados_->passos) {
    const int n = p.tipo == Dados::Elemento::curva ? 3 : p.tipo == Dados::Elemento::fechar ? 0 : 1;
    for (int i = 0; i < n; ++i) {
      x0 = std::min(x0, p.pontos[i].x);
      y0 = std::min(y0, p.pontos[i].y);
      x1 = std::max(x1, p.pontos[i].x);
      y1 = std::max(y1, p.pontos[i].y);
      algum = true;
    }
  }
  // With no points the starting extremes are still in place and would make a senseless rectangle.
  // This also covers a path holding only closePath, which isEmpty does not call empty.
  return algum ? CGRectMake(x0, y0, x1 - x0, y1 - y0) : CGRectZero;
}

// ---- Fonts ----------------------------------------------------------------------------------

NSFont::NSFont() : dados_(std::make_shared<Dados>()) {}

CGFloat NSFont::systemFontSize() {
  return 13;
}
CGFloat NSFont::smallSystemFontSize() {
  return 11;
}

const std::string& NSFont::familyName() const {
  return dados_->familia;
}
// A font without a name of its own answers with its family's.
const std::string& NSFont::fontName() const {
  return dados_->nome.empty() ? dados_->familia : dados_->nome;
}
CGFloat NSFont::pointSize() const {
  return dados_->tamanho;
}
NSFontWeight NSFont::weight() const {
  return dados_->peso;
}
NSFontWidth NSFont::width() const {
  return dados_->largura;
}

// ---- Attributed strings ---------------------------------------------------------------------

NSAttributedString::NSAttributedString(std::string texto, NSAttributes atributos)
    : dados_(std::make_shared<Dados>()) {
  dados_->texto = std::move(texto);
  // Empty text gets no run and its attributes are dropped, so no run is ever made with zero
  // length. Runs count bytes of the UTF-8 text, not the units length() gives.
  if (!dados_->texto.empty())
    dados_->trechos.push_back({0, dados_->texto.size(), std::move(atributos)});
}
NSAttributedString::~NSAttributedString() = default;

// Copies the state into a block of its own, so appending to the copy leaves the original as it
// was.
NSAttributedString::NSAttributedString(const NSAttributedString& outro)
    : dados_(std::make_shared<Dados>(*outro.dados_)) {}
NSAttributedString& NSAttributedString::operator=(const NSAttributedString& outro) {
  if (this != &outro) dados_ = std::make_shared<Dados>(*outro.dados_);
  return *this;
}

const std::string& NSAttributedString::string() const {
  return dados_->texto;
}

// Counts UTF-16 units from the lead byte of each UTF-8 character. The text "aé😀" takes 7 bytes and
// gives 1 + 1 + 2 = 4.
std::size_t NSAttributedString::length() const {
  std::size_t unidades = 0;
  for (const char byte : dados_->texto) {
    const auto c = static_cast<unsigned char>(byte);
    if ((c & 0xC0) == 0x80) continue;  // continuation byte
    unidades += (c >= 0xF0) ? 2 : 1;   // beyond the basic plane: a surrogate pair
  }
  return unidades;
}

std::vector<TrechoDeTexto> mac::trechosDoTexto(const NSAttributedString& texto) {
  return texto.dados_->trechos;
}

void NSMutableAttributedString::appendAttributedString(const NSAttributedString& outro) {
  // A copy first: the string may be appended to itself.
  const auto trechos = outro.dados_->trechos;
  // Must be read before the text grows, since it is where the added runs begin: appending "de" to
  // "abc" moves a run from 0 to 3. Neighbouring runs with equal attributes stay separate.
  const std::size_t deslocamento = dados_->texto.size();
  dados_->texto += outro.dados_->texto;
  for (auto t : trechos) {
    t.inicio += deslocamento;
    dados_->trechos.push_back(std::move(t));
  }
}

// ---- Graphics contexts ----------------------------------------------------------------------

NSGraphicsContext::NSGraphicsContext() : dados_(std::make_shared<Dados>()) {}

CGContextRef NSGraphicsContext::CGContext() const {
  return dados_->contexto;
}
bool NSGraphicsContext::isFlipped() const {
  return dados_->invertido;
}
