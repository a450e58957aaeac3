// Bézier paths, shadows and the colour set for drawing, over the current Core Graphics context.
#include "Comum/AppKit/NSBezierPath.h"
#include "Comum/AppKit/NSGraphicsContext.h"
#include "Comum/AppKit/NSShadow.h"
#include "Desenho/Desenho.h"
#include "Plataforma/AppKit/NSBezierPath.h"
#include "Plataforma/AppKit/NSColor.h"
#include "Plataforma/AppKit/NSGraphicsContext.h"
#include "Plataforma/AppKit/NSShadow.h"

using namespace mac;

namespace {

// Carries AppKit's colour, shadow and path calls over to the Core Graphics context of the current
// NSGraphicsContext. A path keeps its steps in dados_ and replays them into the context at each
// fill or stroke, so it can be drawn repeatedly. Colours and shadows set beforehand stay in the
// context and apply to what is drawn next. The context is null when no graphics context is
// current, and fill and stroke then draw nothing.
CGContextRef contextoCorrente() {
  auto atual = NSGraphicsContext::currentContext();
  return atual ? atual->CGContext() : nullptr;
}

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
  // Without a stored colour a null one is passed, which in Core Graphics turns the shadow off.
  CGContextSetShadowWithColor(contextoCorrente(), dados_->deslocamento, dados_->desfoque,
                              dados_->cor ? dados_->cor->CGColor() : nullptr);
}

// ---- Paths ----------------------------------------------------------------------------------

namespace {

// Makes the path the current path of the context.
void adicionarAoContexto(const CGContextRef& c, const NSBezierPath::Dados& caminho) {
  using Elemento = NSBezierPath::Dados::Elemento;
  // Drops whatever path the context still held, which would otherwise be painted together with
  // this one.
  CGContextBeginPath(c);
  for (const auto& p : caminho.passos) {
    switch (p.tipo) {
      case Elemento::mover:
        CGContextMoveToPoint(c, p.pontos[0].x, p.pontos[0].y);
        break;
      case Elemento::linha:
        CGContextAddLineToPoint(c, p.pontos[0].x, p.pontos[0].y);
        break;
      case Elemento::curva:
        // The two control points come first and the end point last.
        CGContextAddCurveToPoint(c, p.pontos[0].x, p.pontos[0].y, p.pontos[1].x, p.pontos[1].y,
                                 p.pontos[2].x, p.pontos[2].y);
        break;
      case Elemento::fechar:
        CGContextClosePath(c);
        break;
    }
  }
}

}  // namespace

void NSBezierPath::fill() const {
  const CGContextRef c = contextoCorrente();
  if (!c) return;
  adicionarAoContexto(c, *dados_);
  CGContextFillPath(c);
}

void NSBezierPath::stroke() const {
  const CGContextRef c = contextoCorrente();
  if (!c) return;
  // The line width belongs to the graphics state, so saving and restoring keeps this path's width
  // from reaching later strokes.
  CGContextSaveGState(c);
  CGContextSetLineWidth(c, dados_->largura);
  adicionarAoContexto(c, *dados_);
  CGContextStrokePath(c);
  CGContextRestoreGState(c);
}

void NSBezierPath::fillRect(CGRect retangulo) {
  CGContextFillRect(contextoCorrente(), retangulo);
}
