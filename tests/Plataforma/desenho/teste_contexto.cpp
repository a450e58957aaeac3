// Core Graphics on a bitmap: where things land, the fill rules, the graphics-state stack and the
// current path.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdint>

#include "Desenho/Desenho.h"
#include "MacSimulado/Tela.h"
#include "Plataforma/CoreGraphics.h"

using namespace mac;

namespace {

using mac_simulado::OperacaoDesenhada;
using mac_simulado::Prancheta;

void quadrado(const CGContextRef& c, CGFloat x, CGFloat y, CGFloat lado) {
  const CGPoint p[] = {{x, y}, {x + lado, y}, {x + lado, y + lado}, {x, y + lado}};
  CGContextAddLines(c, p, 4);
  CGContextClosePath(c);
}

TEST(Contexto, OrigemEmBaixoAEsquerdaSalvoQuandoInvertido) {
  // The same 2 × 2 square at (0, 0) lands in the bottom-left corner on a normal context and in
  // the top-left corner on a flipped one.
  for (bool invertida : {false, true}) {
    Prancheta p(10, 10, 1, 1, invertida);
    CGContextFillRect(p.contexto(), CGRectMake(0, 0, 2, 2));
    const auto q = p.quadro();
    const int linha = invertida ? 0 : 9;
    EXPECT_EQ(q.pixel(0, linha).a, 1.0) << "invertida=" << invertida;
    EXPECT_EQ(q.pixel(0, 9 - linha).a, 0.0) << "invertida=" << invertida;
    EXPECT_EQ(q.contornoOpaco(), CGRectMake(0, invertida ? 0 : 8, 2, 2));
  }
}

TEST(Contexto, RegrasDePreenchimento) {
  // Two nested squares wound the same way: the non-zero rule fills the inner one, the even-odd
  // rule leaves a hole there.
  for (bool parImpar : {false, true}) {
    Prancheta p(20, 20, 1, 1, true);
    quadrado(p.contexto(), 2, 2, 16);
    quadrado(p.contexto(), 6, 6, 8);
    parImpar ? CGContextEOFillPath(p.contexto()) : CGContextFillPath(p.contexto());
    const auto q = p.quadro();
    EXPECT_EQ(q.pixel(3, 3).a, 1.0);
    EXPECT_EQ(q.pixel(10, 10).a, parImpar ? 0.0 : 1.0) << "parImpar=" << parImpar;
    ASSERT_EQ(q.operacoes().size(), 1u);
    EXPECT_EQ(q.operacoes()[0].tipo, parImpar ? OperacaoDesenhada::Tipo::preenchimentoParImpar
                                              : OperacaoDesenhada::Tipo::preenchimento);
    EXPECT_EQ(q.operacoes()[0].subcaminhos.size(), 2u);
  }
}

TEST(Contexto, EscalaERegistroEmPixels) {
  Prancheta p(40, 40, 2, 2, true);  // 2 pixels per point
  CGContextScaleCTM(p.contexto(), 0.5, 2);
  CGContextMoveToPoint(p.contexto(), 4, 1);
  CGContextAddLineToPoint(p.contexto(), 8, 3);
  CGContextSetLineWidth(p.contexto(), 2);
  CGContextStrokePath(p.contexto());
  const auto q = p.quadro();
  const auto& ops = q.operacoes();
  ASSERT_EQ(ops.size(), 1u);
  ASSERT_EQ(ops[0].subcaminhos.size(), 1u);
  const auto& pontos = ops[0].subcaminhos[0].pontos;
  ASSERT_EQ(pontos.size(), 2u);
  EXPECT_EQ(pontos[0], (CGPoint{4, 4}));
  EXPECT_EQ(pontos[1], (CGPoint{8, 12}));
  EXPECT_FALSE(ops[0].subcaminhos[0].fechado);
  EXPECT_DOUBLE_EQ(ops[0].larguraDaLinhaX, 2);  // 2 units × 0.5 × 2 pixels
  EXPECT_DOUBLE_EQ(ops[0].larguraDaLinhaY, 8);  // 2 units × 2 × 2 pixels
}

TEST(Contexto, EstadoGraficoVoltaComCoresEscalaELargura) {
  Prancheta p(20, 20, 1, 1, true);
  const auto& c = p.contexto();
  auto vermelho = CGColorCreateSRGB(1, 0, 0, 1), azul = CGColorCreateSRGB(0, 0, 1, 1);
  CGContextSetFillColorWithColor(c, vermelho);
  CGContextSetStrokeColorWithColor(c, vermelho);
  CGContextSetLineWidth(c, 1);
  CGContextSaveGState(c);
  CGContextSetFillColorWithColor(c, azul);
  CGContextSetStrokeColorWithColor(c, azul);
  CGContextSetLineWidth(c, 6);
  CGContextScaleCTM(c, 3, 3);
  CGContextRestoreGState(c);
  CGContextRestoreGState(c);  // one too many: ignored
  CGContextFillRect(c, CGRectMake(0, 0, 2, 2));
  CGContextStrokeRect(c, CGRectMake(10, 10, 4, 4));
  const auto q = p.quadro();
  EXPECT_EQ(q.contornoOpaco(), CGRectMake(0, 0, 15, 15));  // unscaled, 1-unit line
  const auto cor = q.pixel(1, 1);
  EXPECT_EQ(cor.r, 1.0);
  EXPECT_EQ(cor.b, 0.0);
  ASSERT_EQ(q.operacoes().size(), 2u);
  EXPECT_DOUBLE_EQ(q.operacoes()[1].larguraDaLinhaX, 1);
  EXPECT_EQ(q.operacoes()[1].cor.r, 1.0);
}

TEST(Contexto, RetanguloTracadoNaoMexeNoCaminhoAtual) {
  Prancheta p(20, 20, 1, 1, true);
  const auto& c = p.contexto();
  quadrado(c, 1, 1, 4);
  CGContextStrokeRect(c, CGRectMake(10, 10, 5, 5));
  CGContextFillPath(c);
  CGContextFillPath(c);  // the path was consumed: nothing left to fill
  const auto q = p.quadro();
  const auto& ops = q.operacoes();
  ASSERT_EQ(ops.size(), 2u);
  ASSERT_EQ(ops[0].subcaminhos.size(), 1u);
  EXPECT_TRUE(ops[0].subcaminhos[0].fechado);
  EXPECT_EQ(ops[0].subcaminhos[0].pontos.front(), (CGPoint{10, 10}));
  ASSERT_EQ(ops[1].subcaminhos.size(), 1u);
  EXPECT_EQ(ops[1].subcaminhos[0].pontos.front(), (CGPoint{1, 1}));
}

TEST(Contexto, CasosVaziosNaoDesenham) {
  Prancheta p(10, 10);
  CGContextAddLines(p.contexto(), nullptr, 0);
  CGContextAddLineToPoint(p.contexto(), 5, 5);  // no current point: ignored
  CGContextClosePath(p.contexto());
  CGContextFillPath(p.contexto());
  EXPECT_TRUE(p.quadro().transparente());
  // A null context is simply ignored.
  CGContextRef nenhum;
  CGContextScaleCTM(nenhum, 2, 2);
  CGContextFillPath(nenhum);
  CGContextStrokeRect(nenhum, CGRectMake(0, 0, 1, 1));
  EXPECT_EQ(CGColorGetConstantColor("nenhuma"), nullptr);
  EXPECT_EQ(CGColorGetAlpha(CGColorGetConstantColor(kCGColorBlack)), 1.0);
}

// The material of menus blurs what is already painted under its shape: a sharp edge of black and
// white under the shape turns into a ramp, the pixels outside the shape and away from the edge
// keep their colour, and a context that paints into no picture in memory is left alone.
TEST(Contexto, DesfocarAtrasBorraSoOQueFicaSobAForma) {
  auto* superficie = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 60, 40);
  cairo_t* cr = cairo_create(superficie);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_rectangle(cr, 0, 0, 30, 40);  // the left half black, the right half white
  cairo_fill(cr);
  // At a scale of 2 the shape's 10 × 10 points cover pixels 20..40 across and 10..30 down.
  cairo_scale(cr, 2, 2);
  mac_simulado::desenho::desfocarAtras(cr, CGRectMake(10, 5, 10, 10), 0, 3);
  cairo_destroy(cr);
  cairo_surface_flush(superficie);
  auto vermelho = [superficie](int x, int y) {
    const auto* linha = cairo_image_surface_get_data(superficie) +
                        static_cast<std::ptrdiff_t>(y) * cairo_image_surface_get_stride(superficie);
    return (reinterpret_cast<const uint32_t*>(linha)[x] >> 16) & 0xff;
  };
  struct Caso {
    int x, y;
    unsigned minimo, maximo;
  } casos[] = {
      {29, 20, 60, 195},   // just left of the edge, under the shape: grey
      {30, 20, 60, 195},   // just right of it: grey
      {22, 20, 0, 60},     // far left under the shape: still dark
      {38, 20, 195, 255},  // far right under it: still light
      {29, 5, 0, 0},       // above the shape: untouched
      {30, 35, 255, 255},  // below it: untouched
      {10, 20, 0, 0},      // left of it: untouched
  };
  for (const auto& c : casos) {
    const unsigned v = vermelho(c.x, c.y);
    EXPECT_GE(v, c.minimo) << c.x << "," << c.y;
    EXPECT_LE(v, c.maximo) << c.x << "," << c.y;
  }
  cairo_surface_destroy(superficie);

  // A recording surface is no picture in memory: nothing happens, nothing breaks.
  auto* gravacao = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
  cairo_t* outro = cairo_create(gravacao);
  mac_simulado::desenho::desfocarAtras(outro, CGRectMake(0, 0, 10, 10), 2, 3);
  EXPECT_EQ(cairo_status(outro), CAIRO_STATUS_SUCCESS);
  cairo_destroy(outro);
  cairo_surface_destroy(gravacao);
}

}  // namespace
