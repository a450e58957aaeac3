// The cut notice: its panel, its place on the screen under the mouse, its size from the texts,
// and its timing on the clock (1.8 s after the last cut, then a 0.25 s fade).
#include <gtest/gtest.h>

#include <algorithm>

#include "MacSimulado/Janelas.h"
#include "MacSimulado/Mac.h"
#include "MacSimulado/Relogio.h"
#include "MacSimulado/Tela.h"
#include "Plataforma/AppKit/NSFont.h"
#include "Plataforma/AppKit/NSTextField.h"
#include "Plataforma/Foundation.h"
#include "Zarvo/Aviso.h"

using namespace mac;

namespace {

using zarvo::Aviso;

class AvisoNaTela : public ::testing::Test {
 protected:
  void SetUp() override {
    mac_simulado::reiniciarMac();
    mac_simulado::usarBundlePrincipal(TONDIX_APP);
    mac_simulado::definirIdiomasDoMac({"pt-BR"});
    mac_simulado::definirTelas({{CGRectMake(0, 0, 1440, 900), CGRectMake(0, 70, 1440, 806)}});
    mac_simulado::definirMouse(CGPointMake(700, 400));
    aviso = std::make_shared<Aviso>();
  }

  static void avancar(double segundos) { mac_simulado::correrPor(segundos); }

  bool visivel() const { return aviso->painel() && aviso->painel()->isVisible(); }
  double alfa() const { return aviso->painel()->alphaValue(); }

  std::shared_ptr<Aviso> aviso;
};

TEST_F(AvisoNaTela, PainelNaoRoubaFocoNemCliquesEApareceEmTodosOsEspacos) {
  aviso->mostrar(3);
  const auto& p = aviso->painel();
  ASSERT_TRUE(p);
  EXPECT_EQ(p->styleMask(), NSWindowStyleMaskNonactivatingPanel);
  EXPECT_EQ(p->level(), 25);
  EXPECT_TRUE(p->isFloatingPanel());
  EXPECT_TRUE(p->ignoresMouseEvents());
  EXPECT_FALSE(p->hidesOnDeactivate());
  EXPECT_FALSE(p->isOpaque());
  EXPECT_TRUE(p->hasShadow());
  EXPECT_EQ(p->collectionBehavior(), 0x149u);
  EXPECT_TRUE(p->isVisible());
  EXPECT_EQ(alfa(), 1.0);
}

TEST_F(AvisoNaTela, TamanhoVemDosTextosMedidos) {
  for (int64_t quantidade : {1, 2, 1234567}) {
    auto vista = Aviso::conteudo(quantidade);
    auto titulo = NSTextField::labelWithString(quantidade == 1 ? std::string("1 item cortado")
                                                               : std::to_string(quantidade) +
                                                                     " itens cortados");
    titulo->setFont(NSFont::systemFontOfSize(14, NSFontWeightSemibold));
    auto dica = NSTextField::labelWithString("⌘V para mover");
    dica->setFont(NSFont::systemFontOfSize(12));
    double texto = std::max(titulo->fittingSize().width, dica->fittingSize().width);
    double coluna = titulo->fittingSize().height + 2 + dica->fittingSize().height;
    EXPECT_NEAR(vista->frame().size.width, 16 + 26 + 12 + texto + 20, 0.5) << quantidade;
    EXPECT_NEAR(vista->frame().size.height, 22 + std::max(26.0, coluna), 0.5) << quantidade;
  }
  // A longer count makes a wider notice.
  EXPECT_GT(Aviso::conteudo(1234567)->frame().size.width, Aviso::conteudo(2)->frame().size.width);
}

TEST_F(AvisoNaTela, CentradoNaTelaDoMouse96PontosAcimaDaAreaUtil) {
  mac_simulado::definirTelas(
      {{CGRectMake(0, 0, 1440, 900), CGRectMake(0, 70, 1440, 806)},
       {CGRectMake(1440, -200, 1920, 1080), CGRectMake(1440, -200, 1920, 1055)}});
  struct Caso {
    CGPoint mouse;
    double centroX;
    double y;
  } casos[] = {
      {{100, 100}, 720, 70 + 96},          // the main display
      {{2000, 0}, 1440 + 960, -200 + 96},  // the second display, below the first's bottom
      {{-500, -500}, 720, 70 + 96},        // nowhere: the main display
  };
  for (const auto& c : casos) {
    mac_simulado::definirMouse(c.mouse);
    aviso->mostrar(2);
    auto f = aviso->painel()->frame();
    EXPECT_NEAR(f.origin.x + f.size.width / 2, c.centroX, 0.01) << c.mouse.x;
    EXPECT_NEAR(f.origin.y, c.y, 0.01) << c.mouse.x;
  }
}

TEST_F(AvisoNaTela, SemTelaNenhumaOPainelFicaOndeEstava) {
  mac_simulado::definirTelas({});
  aviso->mostrar(1);
  EXPECT_EQ(aviso->painel()->frame().origin.x, 0);
  EXPECT_EQ(aviso->painel()->frame().origin.y, 0);
}

TEST_F(AvisoNaTela, SegundoCorteAdiaOFimAte18sDepoisDele) {
  aviso->mostrar(1);
  avancar(1.0);
  aviso->mostrar(2);
  avancar(1.7);  // 2.7 s: 1.7 s after the second cut
  EXPECT_TRUE(visivel());
  EXPECT_EQ(alfa(), 1.0);
  avancar(0.2);  // 2.9 s: fading since 2.8 s
  EXPECT_TRUE(visivel());
  EXPECT_GT(alfa(), 0.0);
  EXPECT_LT(alfa(), 1.0);
  avancar(0.2);  // 3.1 s: the fade ended at 3.05 s
  EXPECT_FALSE(visivel());
  EXPECT_EQ(alfa(), 0.0);
}

TEST_F(AvisoNaTela, CorteDuranteOEsmaecimentoVoltaAOpacidadeTotal) {
  aviso->mostrar(1);
  avancar(1.9);  // fading since 1.8 s
  ASSERT_LT(alfa(), 1.0);
  aviso->mostrar(4);
  EXPECT_EQ(alfa(), 1.0);
  avancar(0.3);  // the old fade's end (2.05 s) has passed: the notice stays
  EXPECT_TRUE(visivel());
  EXPECT_EQ(alfa(), 1.0);
  avancar(1.5);  // 3.7 s: still within 1.8 s of the second cut
  EXPECT_TRUE(visivel());
  avancar(0.3);  // 4.0 s: faded out at 3.95 s
  EXPECT_FALSE(visivel());
}

TEST_F(AvisoNaTela, OMesmoPainelServeATodosOsAvisos) {
  aviso->mostrar(1);
  auto primeiro = aviso->painel();
  avancar(3);
  EXPECT_FALSE(visivel());
  aviso->mostrar(2);
  EXPECT_EQ(aviso->painel(), primeiro);
  EXPECT_TRUE(visivel());
}

TEST_F(AvisoNaTela, AvisoQueJaNaoExisteNaoFazNada) {
  aviso->mostrar(1);
  auto painel = aviso->painel();
  aviso.reset();
  avancar(3);  // the fade task held the notice weakly: nothing runs
  EXPECT_TRUE(painel->isVisible());
  EXPECT_EQ(painel->alphaValue(), 1.0);
}

TEST_F(AvisoNaTela, ImagemDoAvisoTemFundoTranslucidoEscuroETextoClaro) {
  aviso->mostrar(3);
  std::string erro;
  std::string arquivo = std::string(PASTA_DE_SAIDA) + "/aviso.png";
  ASSERT_TRUE(mac_simulado::capturarJanela(*aviso->painel(), arquivo, 2, &erro)) << erro;
  mac_simulado::OpcoesDeVista opcoes;
  opcoes.escala = 2;
  auto quadro = mac_simulado::desenharVista(*aviso->painel()->contentView(), opcoes);
  // The rounded corners are clear; the middle of the background is dark and translucent.
  EXPECT_EQ(quadro.pixel(0, 0).a, 0.0);
  auto meio = quadro.pixel(quadro.largura() / 2, 4);
  EXPECT_GT(meio.a, 0.3);
  EXPECT_LT(meio.a, 1.0);
  // Somewhere there is light text (the title, in the label colour of the dark HUD).
  bool textoClaro = false;
  for (int x = 0; x < quadro.largura() && !textoClaro; ++x) {
    for (int y = 0; y < quadro.altura() && !textoClaro; ++y) {
      auto c = quadro.pixel(x, y);
      textoClaro = c.a > 0.9 && c.r > 0.85 && c.g > 0.85 && c.b > 0.85;
    }
  }
  EXPECT_TRUE(textoClaro);
}

}  // namespace
