// Images drawn by handler, the current graphics context, and image views.
#include <algorithm>

#include "Comum/AppKit/NSGraphicsContext.h"
#include "Comum/AppKit/NSImage.h"
#include "Comum/AppKit/NSImageView.h"
#include "Desenho/Desenho.h"
#include "Plataforma/AppKit/NSGraphicsContext.h"
#include "Plataforma/AppKit/NSImage.h"
#include "Plataforma/AppKit/NSImageView.h"

using namespace mac;

using mac_simulado::desenho::ContextoCorrente;

namespace {
// Keeps one current graphics context and draws handler-made images and image views through it. A
// caller installs a context, NSImage::drawInRect reads it, adapts the coordinates and calls the
// image's handler with a second context wrapped round the same CGContext. Handlers reach that
// context through contextoAtual. An image view works out where its image lands and then takes the
// same path, with an extra masking step for template images. With no current context nothing is
// drawn.
std::shared_ptr<NSGraphicsContext> contextoCorrente;
}  // namespace

// ---- Graphics contexts ----------------------------------------------------------------------

std::shared_ptr<NSGraphicsContext> NSGraphicsContext::graphicsContextWithCGContext(
    CGContextRef contexto, bool flipped) {
  // A wrapper made here therefore holds a context, which the functions below hand on without
  // checking it.
  if (!contexto) return nullptr;
  std::shared_ptr<NSGraphicsContext> c(new NSGraphicsContext());
  c->dados_->contexto = std::move(contexto);
  c->dados_->invertido = flipped;
  return c;
}

std::shared_ptr<NSGraphicsContext> NSGraphicsContext::currentContext() {
  return contextoCorrente;
}

void NSGraphicsContext::setCurrentContext(std::shared_ptr<NSGraphicsContext> contexto) {
  contextoCorrente = std::move(contexto);
}

void NSGraphicsContext::saveGraphicsState() {
  if (contextoCorrente) CGContextSaveGState(contextoCorrente->CGContext());
}

void NSGraphicsContext::restoreGraphicsState() {
  if (contextoCorrente) CGContextRestoreGState(contextoCorrente->CGContext());
}

namespace mac_simulado::desenho {
CGContext* contextoAtual() {
  return contextoCorrente ? contextoCorrente->CGContext().get() : nullptr;
}
}  // namespace mac_simulado::desenho

// ---- Images ---------------------------------------------------------------------------------

bool NSImage::drawInRect(CGRect rect) const {
  auto atual = NSGraphicsContext::currentContext();
  // False tells the caller that nothing was drawn, so that it can paint something else instead.
  if (!atual || !dados_->desenhar) return false;
  const CGContextRef& cg = atual->CGContext();
  CGContextSaveGState(cg);
  CGContextTranslateCTM(cg, rect.origin.x, rect.origin.y);
  // The handler sees the rectangle the way up the image was made for.
  if (dados_->invertida != atual->isFlipped()) {
    // Together the two steps map y to height - y: with a height of 20, the handler's 0 lands at 20
    // and its 20 at 0, so the image turns over within the same rectangle.
    CGContextTranslateCTM(cg, 0, rect.size.height);
    CGContextScaleCTM(cg, 1, -1);
  }
  bool desenhou = false;
  {
    // The handler's context carries the image's own orientation, so an image drawn from inside the
    // handler compares itself with the right one.
    ContextoCorrente durante(
        NSGraphicsContext::graphicsContextWithCGContext(cg, dados_->invertida));
    desenhou = dados_->desenhar(CGRect{CGPointZero, rect.size});
  }
  CGContextRestoreGState(cg);
  return desenhou;
}

// ---- Image views ----------------------------------------------------------------------------

std::shared_ptr<NSImageView> NSImageView::imageViewWithImage(std::shared_ptr<NSImage> imagem) {
  auto vista = std::make_shared<NSImageView>();
  vista->setImage(std::move(imagem));
  vista->setFrameSize(vista->intrinsicContentSize());
  return vista;
}

CGSize NSImageView::intrinsicContentSize() const {
  if (!dados_->imagem) return {NSViewNoIntrinsicMetric, NSViewNoIntrinsicMetric};
  return dados_->imagem->size();
}

namespace {

// Where the view's image lands within its bounds under its scaling.
CGRect retanguloDaImagem(const NSImageView& vista) {
  const auto& imagem = vista.image();
  const CGRect limites = vista.bounds();
  if (!imagem) return limites;
  const CGSize natural = imagem->size();
  // Also keeps the divisions below away from zero.
  if (natural.width <= 0 || natural.height <= 0) return limites;
  double fator = 1;
  switch (vista.imageScaling()) {
    case NSImageScaleAxesIndependently:
      return limites;
    case NSImageScaleNone:
      break;
    case NSImageScaleProportionallyDown:
      // A 200 by 100 image in bounds of 100 by 100 takes min(1, 0.5, 1) = 0.5 and becomes 100 by
      // 50; the 1.0 keeps a small image from growing.
      fator =
          std::min({1.0, limites.size.width / natural.width, limites.size.height / natural.height});
      break;
    case NSImageScaleProportionallyUpOrDown:
      fator = std::min(limites.size.width / natural.width, limites.size.height / natural.height);
      break;
  }
  const CGSize tamanho{natural.width * fator, natural.height * fator};
  // Centres the image. One that is larger than the bounds gets a negative origin and spills over
  // equally: 120 wide in 100 starts at -10.
  return {{(limites.size.width - tamanho.width) / 2, (limites.size.height - tamanho.height) / 2},
          tamanho};
}

}  // namespace

void NSImageView::drawRect(CGRect) {
  CGContext* contexto = mac_simulado::desenho::contextoAtual();
  if (!contexto || !dados_->imagem) return;
  const CGRect destino = retanguloDaImagem(*this);
  if (!dados_->imagem->isTemplate()) {
    dados_->imagem->drawInRect(destino);
    return;
  }
  // A template image gives only its shape: paint the tint through it.
  cairo_t* cr = contexto->cairo();
  // Drawing now goes to a temporary transparent group, so the mask holds the image alone and not
  // what is already on the surface.
  cairo_push_group(cr);
  dados_->imagem->drawInRect(destino);
  cairo_pattern_t* forma = cairo_pop_group(cr);
  auto tinta = dados_->tinta ? dados_->tinta : NSColor::labelColor();
  mac_simulado::desenho::usarCor(cr, mac_simulado::desenho::corDe(tinta->CGColor()));
  // Only the alpha of the group counts here; the colours the handler used are dropped.
  cairo_mask(cr, forma);
  cairo_pattern_destroy(forma);
}
