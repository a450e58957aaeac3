#include "IconeDaBarra.h"

#include "Plataforma/AppKit/NSGraphicsContext.h"

using namespace mac;

namespace {
// The drawing is made on a grid of 24 × 24 units, origin at the top-left, y downwards.
constexpr CGFloat kGrade = 24;
constexpr CGSize kTamanho{16, 16};
}  // namespace

std::shared_ptr<NSImage> IconeDaBarra::imagem() {
  auto imagem = NSImage::imageWithSize(kTamanho, true, [](CGRect retangulo) {
    auto atual = NSGraphicsContext::currentContext();
    if (!atual) return false;
    const CGContextRef contexto = atual->CGContext();
    if (!contexto) return false;

    // The grid fills the rectangle, each axis on its own.
    CGContextScaleCTM(contexto, retangulo.size.width / kGrade, retangulo.size.height / kGrade);
    const CGColorRef preto = CGColorGetConstantColor(kCGColorBlack);
    CGContextSetFillColorWithColor(contexto, preto);
    CGContextSetStrokeColorWithColor(contexto, preto);
    CGContextSetLineWidth(contexto, 2);

    // The blades, tips at the top, crossing near the centre.
    poligono(contexto, {{6.5, 2}, {8, 2}, {13.4, 11.5}, {11.2, 13}});
    poligono(contexto, {{17.5, 2}, {16, 2}, {10.6, 11.5}, {12.8, 13}});

    // The shanks, from the pivot down to the rings.
    CGContextMoveToPoint(contexto, 12.6, 12.4);
    CGContextAddLineToPoint(contexto, 15.6, 16);
    CGContextMoveToPoint(contexto, 11.4, 12.4);
    CGContextAddLineToPoint(contexto, 8.4, 16);
    CGContextStrokePath(contexto);

    // The finger rings.
    CGContextStrokeRect(contexto, CGRectMake(5, 16, 4, 4));
    CGContextStrokeRect(contexto, CGRectMake(15, 16, 4, 4));
    return true;
  });
  imagem->setTemplate(true);
  imagem->setAccessibilityDescription("Tondix");
  return imagem;
}

void IconeDaBarra::poligono(const CGContextRef& contexto,
                            const std::vector<std::pair<CGFloat, CGFloat>>& pontos) {
  std::vector<CGPoint> cantos;
  cantos.reserve(pontos.size());
  for (const auto& [x, y] : pontos) cantos.push_back({x, y});
  CGContextAddLines(contexto, cantos.data(), cantos.size());
  CGContextClosePath(contexto);
  CGContextFillPath(contexto);
}
