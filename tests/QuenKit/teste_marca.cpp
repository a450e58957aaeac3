// The maker's wordmark: one path of letters in the ink colour, the amber square at the top
// right, the view box's proportion, in both inks.
#include <gtest/gtest.h>

#include <cmath>

#include "MacSimulado/Mac.h"
#include "MacSimulado/Tela.h"
#include "QuenKit/MarcaQuenvo.h"

using namespace mac;

namespace {

namespace marca = quenkit::MarcaQuenvo;

TEST(Marca, DuasTintasComOQuadradoAmbar) {
  mac_simulado::reiniciarMac();
  struct Caso {
    std::shared_ptr<NSImage> imagem;
    double tinta;  // red, green and blue of the ink are close to it
  };
  for (const Caso& c : {Caso{marca::clara(), 11 / 255.0}, Caso{marca::negativa(), 235 / 255.0}}) {
    ASSERT_NE(c.imagem, nullptr);
    EXPECT_NEAR(c.imagem->size().width, 438.7, 1e-4);
    EXPECT_EQ(c.imagem->size().height, 100);
    EXPECT_NEAR(c.imagem->size().width / c.imagem->size().height, marca::proporcao, 1e-3);
    EXPECT_EQ(c.imagem->accessibilityDescription(), "Quenvo");
    const auto quadro = mac_simulado::desenharImagem(*c.imagem, CGSizeMake(877.4, 200)).quadro;
    // The square: 20 × 20 at the top right.
    const auto ambar = quadro.pixel(857, 20);
    EXPECT_NEAR(ambar.r, 1, 0.01);
    EXPECT_NEAR(ambar.g, 159 / 255.0, 0.01);
    EXPECT_NEAR(ambar.b, 10 / 255.0, 0.01);
    EXPECT_EQ(quadro.pixel(857, 60).a, 0);
    // The letters reach from the left edge to 10 points before the square, in the ink.
    const CGRect tinta = quadro.contornoOpaco(0.5);
    EXPECT_LE(tinta.origin.x, 2);
    int pixelsDeTinta = 0;
    for (int x = 0; x < 800; x += 3)
      for (int y = 0; y < 200; y += 3) {
        const auto p = quadro.pixel(x, y);
        if (p.a > 0.99) {
          ++pixelsDeTinta;
          EXPECT_NEAR(p.g, c.tinta, 0.02);
        }
      }
    EXPECT_GT(pixelsDeTinta, 1000);
  }
  EXPECT_EQ(marca::clara(), marca::clara());
}

}  // namespace
