// Images drawn by handler: which way up the handler draws, the rectangle it gets, what happens
// with no current context, and how the menu bar tints a template image.
#include <cairo.h>
#include <gtest/gtest.h>

#include <string>

#include "MacSimulado/Tela.h"
#include "Plataforma/AppKit/NSGraphicsContext.h"
#include "Plataforma/AppKit/NSImage.h"

using namespace mac;

namespace {

using mac_simulado::Aparencia;
using mac_simulado::AspectoNaBarra;

// An image whose handler fills a 4 × 4 square at its origin in the given colour and remembers
// the rectangle it was given.
struct ImagemDeTeste {
  CGRect recebido{};
  int chamadas = 0;
  std::shared_ptr<NSImage> imagem;

  ImagemDeTeste(bool invertida, CGColorRef cor = CGColorGetConstantColor(kCGColorBlack)) {
    imagem = NSImage::imageWithSize({16, 16}, invertida, [this, cor](CGRect r) {
      ++chamadas;
      recebido = r;
      auto atual = NSGraphicsContext::currentContext();
      if (!atual) return false;
      CGContextSetFillColorWithColor(atual->CGContext(), cor);
      CGContextFillRect(atual->CGContext(), CGRectMake(0, 0, 4, 4));
      return true;
    });
  }
};

TEST(Imagem, InvertidaDesenhaDeCimaParaBaixo) {
  for (bool invertida : {true, false}) {
    ImagemDeTeste teste(invertida);
    const auto d = mac_simulado::desenharImagem(*teste.imagem);
    EXPECT_TRUE(d.desenhou);
    EXPECT_EQ(d.quadro.contornoOpaco(), CGRectMake(0, invertida ? 0 : 12, 4, 4))
        << "invertida=" << invertida;
  }
}

TEST(Imagem, HandlerRecebeORetanguloDeDestino) {
  ImagemDeTeste teste(true);
  const auto d = mac_simulado::desenharImagem(*teste.imagem, CGSize{26, 20}, 2);
  EXPECT_EQ(teste.recebido, CGRectMake(0, 0, 26, 20));
  EXPECT_EQ(d.quadro.largura(), 52);
  EXPECT_EQ(d.quadro.altura(), 40);
  EXPECT_EQ(d.quadro.contornoOpaco(), CGRectMake(0, 0, 8, 8));  // 4 points at 2 pixels each
}

TEST(Imagem, SemContextoOHandlerFalhaENadaAparece) {
  ImagemDeTeste teste(true);
  const auto d = mac_simulado::desenharImagem(*teste.imagem, {}, 1, {}, true);
  EXPECT_EQ(teste.chamadas, 1);
  EXPECT_FALSE(d.desenhou);
  EXPECT_TRUE(d.quadro.transparente());
  // Drawing it directly outside a drawing pass does not even reach the handler.
  ASSERT_EQ(NSGraphicsContext::currentContext(), nullptr);
  EXPECT_FALSE(teste.imagem->drawInRect(CGRectMake(0, 0, 16, 16)));
  EXPECT_EQ(teste.chamadas, 1);
  // And the context made for a drawing pass does not outlive it.
  mac_simulado::desenharImagem(*teste.imagem);
  EXPECT_EQ(NSGraphicsContext::currentContext(), nullptr);
}

TEST(Imagem, MenuBarTingeSoImagensModelo) {
  struct Caso {
    bool modelo;
    Aparencia aparencia;
    bool esmaecido;
    double r, a;  // expected red component and alpha of a painted pixel
  } casos[] = {
      {true, Aparencia::clara, false, 0, 1},    {true, Aparencia::escura, false, 1, 1},
      {true, Aparencia::clara, true, 0, 0.3},   {true, Aparencia::escura, true, 1, 0.3},
      {false, Aparencia::clara, false, 1, 1},  // a coloured image keeps its colour
      {false, Aparencia::escura, true, 1, 0.3},
  };
  for (const auto& c : casos) {
    // Red on purpose: a template keeps only the shape, whatever colour the handler used.
    ImagemDeTeste teste(true, CGColorCreateSRGB(1, 0, 0, 1));
    teste.imagem->setTemplate(c.modelo);
    AspectoNaBarra aspecto;
    aspecto.aparencia = c.aparencia;
    aspecto.esmaecido = c.esmaecido;
    const auto cor = mac_simulado::desenharImagem(*teste.imagem, {}, 1, aspecto).quadro.pixel(1, 1);
    SCOPED_TRACE(testing::Message()
                 << "modelo=" << c.modelo << " escura=" << (c.aparencia == Aparencia::escura)
                 << " esmaecido=" << c.esmaecido);
    EXPECT_NEAR(cor.r, c.r, 0.01);
    EXPECT_NEAR(cor.a, c.a, 0.01);
  }
}

TEST(Imagem, ModeloSegueAAparenciaDoMac) {
  ImagemDeTeste teste(true);
  teste.imagem->setTemplate(true);
  mac_simulado::definirAparencia(Aparencia::escura);
  const auto escura = mac_simulado::desenharImagem(*teste.imagem).quadro.pixel(1, 1);
  mac_simulado::definirAparencia(Aparencia::clara);
  const auto clara = mac_simulado::desenharImagem(*teste.imagem).quadro.pixel(1, 1);
  EXPECT_EQ(escura.r, 1.0);
  EXPECT_EQ(clara.r, 0.0);
}

TEST(Imagem, ExportaPNGNoTamanhoPedido) {
  ImagemDeTeste teste(true);
  teste.imagem->setTemplate(true);
  const std::string caminho = std::string(PASTA_DE_SAIDA) + "/imagem_de_teste_48x32.png";
  std::string erro;
  ASSERT_TRUE(mac_simulado::exportarImagemPNG(*teste.imagem, 48, 32, caminho, {}, &erro)) << erro;
  cairo_surface_t* png = cairo_image_surface_create_from_png(caminho.c_str());
  ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
  EXPECT_EQ(cairo_image_surface_get_width(png), 48);
  EXPECT_EQ(cairo_image_surface_get_height(png), 32);
  // The 4-point square, at 3 pixels per point across and 2 down.
  auto alfa = [png](int x, int y) {
    const unsigned char* dados = cairo_image_surface_get_data(png);
    const int passo = cairo_image_surface_get_stride(png);
    return reinterpret_cast<const uint32_t*>(dados + y * passo)[x] >> 24;
  };
  EXPECT_EQ(alfa(11, 7), 255u);
  EXPECT_EQ(alfa(12, 0), 0u);
  EXPECT_EQ(alfa(0, 8), 0u);
  cairo_surface_destroy(png);

  EXPECT_FALSE(mac_simulado::exportarImagemPNG(*teste.imagem, 16, 16,
                                               "/pasta/que/nao/existe/icone.png", {}, &erro));
  EXPECT_NE(erro.find("/pasta/que/nao/existe/icone.png"), std::string::npos) << erro;
  EXPECT_FALSE(mac_simulado::exportarImagemPNG(*teste.imagem, 0, 16, caminho, {}, &erro));
}

}  // namespace
