// The menu-bar scissors: the image's properties, the drawing's geometry at every size, and how
// it shows in the menu bar and in the notice.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ArvoreDeAviso.h"
#include "IconeDaBarra.h"
#include "MacSimulado/Tela.h"

using namespace mac;

namespace {

using mac_simulado::Aparencia;
using mac_simulado::AspectoNaBarra;
using mac_simulado::OperacaoDesenhada;
using Tipo = OperacaoDesenhada::Tipo;

// One paint operation as a test expects it. `fechado` stands for every subpath of the operation,
// so one that mixed open and closed subpaths could not be written in this form.
struct Esperada {
  Tipo tipo;
  std::vector<std::vector<CGPoint>> subcaminhos;  // grid units
  bool fechado;
};

// What the drawing paints, in order, on the 24-unit grid.
const std::vector<Esperada>& desenhoNaGrade() {
  // The order counts, since the geometry test compares operation i with entry i. The shape is
  // symmetric about x = 12: 6.5 and 17.5, 13.4 and 10.6, or 5 and 19 each add up to 24. A change
  // on one side therefore needs its twin on the other.
  static const std::vector<Esperada> ops = {
      {Tipo::preenchimento, {{{6.5, 2}, {8, 2}, {13.4, 11.5}, {11.2, 13}}}, true},
      {Tipo::preenchimento, {{{17.5, 2}, {16, 2}, {10.6, 11.5}, {12.8, 13}}}, true},
      {Tipo::traco, {{{12.6, 12.4}, {15.6, 16}}, {{11.4, 12.4}, {8.4, 16}}}, false},
      {Tipo::traco, {{{5, 16}, {9, 16}, {9, 20}, {5, 20}}}, true},
      {Tipo::traco, {{{15, 16}, {19, 16}, {19, 20}, {15, 20}}}, true},
  };
  return ops;
}

TEST(IconeDaBarra, ImagemModeloInvertidaDe16Pontos) {
  auto imagem = IconeDaBarra::imagem();
  ASSERT_NE(imagem, nullptr);
  EXPECT_EQ(imagem->size(), CGSizeMake(16, 16));
  EXPECT_TRUE(imagem->isFlipped());
  EXPECT_TRUE(imagem->isTemplate());
  EXPECT_EQ(imagem->accessibilityDescription(), "Tondix");
  EXPECT_NE(IconeDaBarra::imagem(), imagem);  // a new image each time
}

TEST(IconeDaBarra, GeometriaSegueORetanguloEmCadaEixo) {
  // The menu bar's 16 points, the notice's 26, and a rectangle that stretches the drawing.
  for (CGSize destino : {CGSizeMake(16, 16), CGSizeMake(26, 26), CGSizeMake(32, 16)}) {
    SCOPED_TRACE(testing::Message() << destino.width << " × " << destino.height);
    // Each axis has its own factor. At 32 × 16, sx is about 1.33 and sy about 0.67, so a drawing
    // that used one factor for both would pass the two square cases and fail this one.
    const double sx = destino.width / 24, sy = destino.height / 24;
    const auto d = mac_simulado::desenharImagem(*IconeDaBarra::imagem(), destino);
    ASSERT_TRUE(d.desenhou);
    const auto& ops = d.quadro.operacoes();
    const auto& esperadas = desenhoNaGrade();
    // Asserted rather than expected: the loop indexes both lists with the same i, and a shorter
    // one would be read past its end. The subpath and point counts below are asserted for the same
    // reason.
    ASSERT_EQ(ops.size(), esperadas.size());
    for (std::size_t i = 0; i < ops.size(); ++i) {
      SCOPED_TRACE(testing::Message() << "operação " << i);
      EXPECT_EQ(ops[i].tipo, esperadas[i].tipo);
      EXPECT_EQ(ops[i].cor.a, 1.0);
      EXPECT_EQ(ops[i].cor.r, 0.0);
      ASSERT_EQ(ops[i].subcaminhos.size(), esperadas[i].subcaminhos.size());
      for (std::size_t s = 0; s < ops[i].subcaminhos.size(); ++s) {
        const auto& feito = ops[i].subcaminhos[s];
        const auto& pontos = esperadas[i].subcaminhos[s];
        EXPECT_EQ(feito.fechado, esperadas[i].fechado);
        ASSERT_EQ(feito.pontos.size(), pontos.size());
        for (std::size_t p = 0; p < pontos.size(); ++p) {
          EXPECT_NEAR(feito.pontos[p].x, pontos[p].x * sx, 1e-9);
          EXPECT_NEAR(feito.pontos[p].y, pontos[p].y * sy, 1e-9);
        }
      }
      if (ops[i].tipo == Tipo::traco) {
        // The 2-unit line stretches with the rectangle like the points: at 32 × 16 it is about
        // 2.67 wide on x and 1.33 on y.
        EXPECT_NEAR(ops[i].larguraDaLinhaX, 2 * sx, 1e-9);
        EXPECT_NEAR(ops[i].larguraDaLinhaY, 2 * sy, 1e-9);
      }
    }
  }
}

TEST(IconeDaBarra, PrimeiraLaminaEmPontosNaBarra) {
  const auto d = mac_simulado::desenharImagem(*IconeDaBarra::imagem());
  ASSERT_FALSE(d.quadro.operacoes().empty());
  const auto& cantos = d.quadro.operacoes()[0].subcaminhos.at(0).pontos;
  // The grid corners times 16/24, written out so that this test does not repeat the formula of the
  // one above: 6.5 becomes 4.33 and 13 becomes 8.67. The tolerance of 0.005 covers the rounding to
  // two decimals.
  const CGPoint esperados[] = {{4.33, 1.33}, {5.33, 1.33}, {8.93, 7.67}, {7.47, 8.67}};
  ASSERT_EQ(cantos.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_NEAR(cantos[i].x, esperados[i].x, 0.005) << i;
    EXPECT_NEAR(cantos[i].y, esperados[i].y, 0.005) << i;
  }
}

TEST(IconeDaBarra, SemContextoFalhaENaoDesenha) {
  // The last argument makes this the case without a context. The drawing must report failure and
  // leave neither pixels nor recorded operations behind.
  const auto d = mac_simulado::desenharImagem(*IconeDaBarra::imagem(), {}, 1, {}, true);
  EXPECT_FALSE(d.desenhou);
  EXPECT_TRUE(d.quadro.transparente());
  EXPECT_TRUE(d.quadro.operacoes().empty());
}

TEST(IconeDaBarra, PixelsComPontasEmCimaEArgolasEmBaixo) {
  // 64 pixels: 8/3 pixels per grid unit.
  const auto q = mac_simulado::desenharImagem(*IconeDaBarra::imagem(), {}, 4).quadro;
  ASSERT_EQ(q.largura(), 64);
  // A stroke goes 1 unit past its path on each side, so rings whose paths run from 5 to 19 across
  // and down to 20 reach 4, 20 and 21. The blades are filled, not stroked, so their tips stay at
  // 2. The edges can fall inside a pixel (4 × 8/3 = 10.67), hence the tolerance of one pixel.
  const CGRect contorno = q.contornoOpaco(0.5);
  // Outlines reach from 4 to 20 across; the tips start at 2 and the rings end at 21.
  EXPECT_NEAR(contorno.origin.x, 4 * 8 / 3.0, 1);
  EXPECT_NEAR(CGRectGetMaxX(contorno), 20 * 8 / 3.0, 1);
  EXPECT_NEAR(contorno.origin.y, 2 * 8 / 3.0, 1);
  EXPECT_NEAR(CGRectGetMaxY(contorno), 21 * 8 / 3.0, 1);
  // Truncates to the pixel that holds the grid point: (7.2, 3) gives pixel (19, 8). The points
  // below are picked so that the whole pixel is either painted or empty, which is why their alpha
  // can be compared exactly with 1 and 0.
  auto px = [&](double gx, double gy) {
    return q.pixel(static_cast<int>(gx * 8 / 3), static_cast<int>(gy * 8 / 3));
  };
  EXPECT_EQ(px(5, 18).a, 1.0);   // the left ring's outline
  EXPECT_EQ(px(7, 18).a, 0.0);   // inside the left ring
  EXPECT_EQ(px(17, 18).a, 0.0);  // inside the right ring
  EXPECT_EQ(px(7.2, 3).a, 1.0);  // the first blade near its tip
  EXPECT_EQ(px(12, 4).a, 0.0);   // between the blades at the top
}

TEST(IconeDaBarra, BarraTingeConformeAAparencia) {
  // The appearance decides the colour (red 0 in the light bar, 1 in the dark one), while dimming
  // changes only the alpha, to 0.3.
  struct Caso {
    Aparencia aparencia;
    bool esmaecido;
    double r, a;
  } casos[] = {
      {Aparencia::clara, false, 0, 1},
      {Aparencia::escura, false, 1, 1},
      {Aparencia::clara, true, 0, 0.3},
      {Aparencia::escura, true, 1, 0.3},
  };
  for (const auto& c : casos) {
    AspectoNaBarra aspecto;
    aspecto.aparencia = c.aparencia;
    aspecto.esmaecido = c.esmaecido;
    // The left ring's outline at 32 pixels: grid (5, 18).
    const auto cor =
        mac_simulado::desenharImagem(*IconeDaBarra::imagem(), {}, 2, aspecto).quadro.pixel(6, 24);
    EXPECT_NEAR(cor.r, c.r, 0.01);
    EXPECT_NEAR(cor.a, c.a, 0.01);
  }
}

TEST(IconeDaBarra, NoAvisoOcupaOs26PontosDoIcone) {
  auto a = ArvoreDeAviso::montar(IconeDaBarra::imagem(), "1 item cortado", "⌘V para mover");
  mac_simulado::OpcoesDeVista opcoes;
  opcoes.escala = 2;
  const auto q = mac_simulado::desenharVista(*a.fundo, opcoes);
  // Where the image view sits, from the picture's top-left, in points.
  a.fundo->layoutSubtreeIfNeeded();
  // The icon's frame is relative to the row and the row's to the background, so the two origins
  // are added.
  const CGRect linha = a.linha->frame(), icone = a.icone->frame();
  const CGFloat x = linha.origin.x + icone.origin.x;
  // The frames count upwards from the bottom, so the icon's top edge is its largest y. Subtracting
  // it from the background's height gives the distance down from the top, which is how the
  // recorded points count.
  const CGFloat topo = a.fundo->frame().size.height - (linha.origin.y + CGRectGetMaxY(icone));
  ASSERT_FALSE(q.operacoes().empty());
  // Relies on the icon's first blade being the first operation that the whole notice records.
  const auto& cantos = q.operacoes()[0].subcaminhos.at(0).pontos;
  ASSERT_EQ(cantos.size(), 4u);
  EXPECT_NEAR(cantos[0].x, (x + 6.5 * 26 / 24) * 2, 1e-9);
  // The 24.0 avoids an integer division: 2 * 26 / 24 would give 2 instead of 2.17.
  EXPECT_NEAR(cantos[0].y, (topo + 2 * 26 / 24.0) * 2, 1e-9);
  EXPECT_NEAR(cantos[2].x, (x + 13.4 * 26 / 24) * 2, 1e-9);
  EXPECT_NEAR(cantos[2].y, (topo + 11.5 * 26 / 24) * 2, 1e-9);
}

}  // namespace
