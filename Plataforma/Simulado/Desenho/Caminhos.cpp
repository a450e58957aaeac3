// Bézier paths, shadows and the colour set for drawing, over the current Core Graphics context.
#include <algorithm>
#include <limits>

#include "Comum/Objetos.h"
#include "Desenho/Desenho.h"
#include "Plataforma/AppKit/NSBezierPath.h"
#include "Plataforma/AppKit/NSColor.h"
#include "Plataforma/AppKit/NSGraphicsContext.h"
#include "Plataforma/AppKit/NSShadow.h"

namespace {

CGContextRef contextoCorrente() {
  auto atual = NSGraphicsContext::currentContext();
  return atual ? atual->CGContext() : nullptr;
}

// The usual approximation of a quarter of a circle by a cubic curve.
constexpr CGFloat kKappa = 0.5522847498;

}  // namespace

// ---- Colours set for drawing ----------------------------------------------------------------

void NSColor::set() const {
  setFill();
  setStroke();
}
void NSColor::setFill() const {
  CGContextSetFillColorWithColor(contextoCorrente(), CGColor());
}
void NSColor::setStroke() const {
  CGContextSetStrokeColorWithColor(contextoCorrente(), CGColor());
}

// ---- Shadows --------------------------------------------------------------------------------

void NSShadow::set() const {
  CGContextSetShadowWithColor(contextoCorrente(), dados_->deslocamento, dados_->desfoque,
                              dados_->cor ? dados_->cor->CGColor() : nullptr);
}

// ---- Paths ----------------------------------------------------------------------------------

std::shared_ptr<NSBezierPath> NSBezierPath::bezierPath() {
  return std::make_shared<NSBezierPath>();
}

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
  const CGFloat rx = std::clamp<CGFloat>(xRadius, 0, r.size.width / 2);
  const CGFloat ry = std::clamp<CGFloat>(yRadius, 0, r.size.height / 2);
  if (rx <= 0 || ry <= 0) return bezierPathWithRect(r);
  const CGFloat x0 = CGRectGetMinX(r), x1 = CGRectGetMaxX(r);
  const CGFloat y0 = CGRectGetMinY(r), y1 = CGRectGetMaxY(r);
  const CGFloat kx = kKappa * rx, ky = kKappa * ry;
  auto p = bezierPath();
  p->moveToPoint({x0 + rx, y0});
  p->lineToPoint({x1 - rx, y0});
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

void NSBezierPath::moveToPoint(CGPoint ponto) {
  passos_.push_back({Elemento::mover, {ponto, {}, {}}});
}
void NSBezierPath::lineToPoint(CGPoint ponto) {
  passos_.push_back({Elemento::linha, {ponto, {}, {}}});
}
void NSBezierPath::curveToPoint(CGPoint fim, CGPoint controle1, CGPoint controle2) {
  passos_.push_back({Elemento::curva, {controle1, controle2, fim}});
}
void NSBezierPath::closePath() {
  passos_.push_back({Elemento::fechar, {}});
}
void NSBezierPath::appendBezierPath(const NSBezierPath& outro) {
  passos_.insert(passos_.end(), outro.passos_.begin(), outro.passos_.end());
}

CGRect NSBezierPath::bounds() const {
  CGFloat x0 = std::numeric_limits<CGFloat>::max(), y0 = x0;
  CGFloat x1 = std::numeric_limits<CGFloat>::lowest(), y1 = x1;
  bool algum = false;
  for (const auto& p : passos_) {
    const int n = p.tipo == Elemento::curva ? 3 : p.tipo == Elemento::fechar ? 0 : 1;
    for (int i = 0; i < n; ++i) {
      x0 = std::min(x0, p.pontos[i].x);
      y0 = std::min(y0, p.pontos[i].y);
      x1 = std::max(x1, p.pontos[i].x);
      y1 = std::max(y1, p.pontos[i].y);
      algum = true;
    }
  }
  return algum ? CGRectMake(x0, y0, x1 - x0, y1 - y0) : CGRectZero;
}

void NSBezierPath::adicionarAoContexto() const {
  const CGContextRef c = contextoCorrente();
  CGContextBeginPath(c);
  for (const auto& p : passos_) {
    switch (p.tipo) {
      case Elemento::mover:
        CGContextMoveToPoint(c, p.pontos[0].x, p.pontos[0].y);
        break;
      case Elemento::linha:
        CGContextAddLineToPoint(c, p.pontos[0].x, p.pontos[0].y);
        break;
      case Elemento::curva:
        CGContextAddCurveToPoint(c, p.pontos[0].x, p.pontos[0].y, p.pontos[1].x, p.pontos[1].y,
                                 p.pontos[2].x, p.pontos[2].y);
        break;
      case Elemento::fechar:
        CGContextClosePath(c);
        break;
    }
  }
}

void NSBezierPath::fill() const {
  const CGContextRef c = contextoCorrente();
  if (!c) return;
  adicionarAoContexto();
  CGContextFillPath(c);
}

void NSBezierPath::stroke() const {
  const CGContextRef c = contextoCorrente();
  if (!c) return;
  CGContextSaveGState(c);
  CGContextSetLineWidth(c, largura_);
  adicionarAoContexto();
  CGContextStrokePath(c);
  CGContextRestoreGState(c);
}

void NSBezierPath::fillRect(CGRect retangulo) {
  CGContextFillRect(contextoCorrente(), retangulo);
}
