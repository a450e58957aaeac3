// The kit's welcome window: its cards and button, Return, one window at a time, where the
// keyboard goes when it closes, and the brand font with and without the bundle.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Apoio.h"
#include "MacSimulado/Aplicativos.h"
#include "MacSimulado/Relogio.h"
#include "MacSimulado/Teclado.h"
#include "MacSimulado/Tela.h"
#include "Plataforma/AppKit/NSApplication.h"
#include "Plataforma/AppKit/NSTextField.h"
#include "Plataforma/Foundation.h"
#include "QuenKit/BoasVindas.h"

using namespace mac;

namespace {

namespace bv = quenkit::BoasVindas;

bv::Conteudo conteudo(std::size_t gestos) {
  bv::Conteudo c{"Bem-vindo", NSColor::colorWithSRGBRed(0.64, 0.16, 0.23, 1),
                 "Tondix",    "ZT-31",
                 "Frase",     {},
                 "Dica",      "Versão 1.0 (1)",
                 "Começar"};
  for (std::size_t i = 0; i < gestos; ++i) c.gestos.push_back({"⌘" + std::to_string(i), "faz"});
  return c;
}

class BoasVindas : public teste_kit::MacNovo {
 protected:
  void SetUp() override {
    MacNovo::SetUp();
    mac_simulado::usarBundlePrincipal(TONDIX_APP);
    NSApp().setActivationPolicy(NSApplicationActivationPolicyAccessory);
  }
  static std::shared_ptr<NSView> raiz() { return bv::aberta()->contentView(); }
  static std::optional<int32_t> frente() { return mac_simulado::aplicativoNaFrente(); }
  static int32_t eu() { return NSProcessInfo::processInfo().processIdentifier(); }
};

TEST_F(BoasVindas, cartoesTeclaEBotao) {
  bv::mostrar(conteudo(5));
  auto tira = raiz()->subviews().at(1);
  EXPECT_EQ(tira->subviews().size(), 3u);
  bv::mostrar(conteudo(1));
  tira = raiz()->subviews().at(1);
  ASSERT_EQ(tira->subviews().size(), 1u);
  auto card = tira->subviews()[0];
  EXPECT_EQ(card->frame().origin.x, 0);
  EXPECT_NEAR(card->frame().size.width, 518.0 / 3, 1e-9);
  auto tecla = std::dynamic_pointer_cast<NSTextField>(card->subviews().at(0));
  ASSERT_TRUE(tecla);
  EXPECT_EQ(tecla->stringValue(), " ⌘0 ");
  EXPECT_EQ(CGRectGetMaxY(tecla->frame()), 106);

  auto botao = std::dynamic_pointer_cast<bv::BotaoDaMarca>(raiz()->subviews().back());
  ASSERT_TRUE(botao);
  const CGRect f = botao->frame();
  EXPECT_EQ(CGRectGetMaxX(f), 500);
  EXPECT_EQ(f.size.height, 30);
  EXPECT_EQ(f.origin.y, 18);
  EXPECT_EQ(f.size.width, std::ceil(botao->attributedTitle()->size().width) + 32);
  EXPECT_EQ(botao->keyEquivalent(), "\r");
  // Only one welcome window among the application's windows on screen.
  int naTela = 0;
  for (const auto& j : NSApp().windows()) naTela += j->isVisible();
  EXPECT_EQ(naTela, 1);

  // Return in the key window presses the button, which closes it.
  mac_simulado::apertarTecla(36, 0);
  EXPECT_EQ(bv::aberta(), nullptr);
}

// Where the keyboard goes when the window closes.
TEST_F(BoasVindas, devolveOTecladoAoAppDaFrente) {
  struct Caso {
    const char* nome;
    NSApplicationActivationPolicy politica;
    bool outraJanela;  // another titled window of the utility stays on screen
    bool editorFecha;  // the application that was in front quits meanwhile
    bool esperaEditor, esperaEscondido;
    bool nenhumNaFrente = false;  // no application is in front when the window shows
  } casos[] = {
      {"volta ao editor", NSApplicationActivationPolicyAccessory, false, false, true, false},
      {"outra janela aberta", NSApplicationActivationPolicyAccessory, true, false, false, false},
      {"o editor terminou", NSApplicationActivationPolicyAccessory, false, true, false, true},
      {"app regular", NSApplicationActivationPolicyRegular, false, false, false, false},
      // With no application in front to give the keyboard back to, the utility hides on close
      // (and the Mac brings the next application forward itself).
      {"nenhum app na frente", NSApplicationActivationPolicyAccessory, false, false, true, true,
       true},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    SetUp();
    NSApp().setActivationPolicy(c.politica);
    auto editor = mac_simulado::abrirAplicativo("Editor", std::nullopt);
    mac_simulado::trazerParaFrente("Editor");
    if (c.nenhumNaFrente) mac_simulado::nenhumAplicativoNaFrente();
    std::shared_ptr<NSWindow> outra;
    if (c.outraJanela) {
      outra = NSWindow::initWithContentRect(CGRectMake(0, 0, 200, 100), NSWindowStyleMaskTitled,
                                            NSBackingStoreBuffered, false);
      outra->orderFrontRegardless();
    }
    bv::mostrar(conteudo(3));
    EXPECT_EQ(frente(), eu());
    if (c.editorFecha) mac_simulado::fecharAplicativo("Editor");
    std::make_shared<bv::Alvo>()->comecar(nullptr);
    mac_simulado::correrPor(0);
    EXPECT_EQ(frente() == editor, c.esperaEditor);
    EXPECT_EQ(NSApp().isHidden(), c.esperaEscondido);
    if (!c.esperaEditor && !c.esperaEscondido) {
      EXPECT_EQ(frente(), eu());
    }
    TearDown();
  }
}

TEST_F(BoasVindas, fonteDaMarca) {
  auto marca = bv::fonteDaMarca(46);
  EXPECT_EQ(marca->familyName(), "Barlow Condensed ExtraBold");
  EXPECT_EQ(marca->pointSize(), 46);
}

TEST_F(BoasVindas, semAFonteDaMarcaAFonteCondensadaDoSistema) {
  mac_simulado::semBundlePrincipal();
  auto fonte = bv::fonteDaMarca(46);
  if (fonte->familyName() == "Barlow Condensed ExtraBold") {
    GTEST_SKIP() << "a fonte da marca já foi registrada por este processo";
  }
  EXPECT_EQ(fonte->pointSize(), 46);
  EXPECT_EQ(fonte->weight(), NSFontWeightHeavy);
  EXPECT_EQ(fonte->width(), NSFontWidthCondensed);
}

// Where a view's drawing starts, in points from the root's left edge: the first column, in any
// row of the view's frame, that differs from what lies just left of the frame.
double inicioDaTinta(const mac_simulado::Quadro& q, const NSView& raiz, const NSView& vista,
                     double escala) {
  CGRect f = vista.frame();
  for (const NSView* pai = vista.superview().get(); pai && pai != &raiz;
       pai = pai->superview().get()) {
    f.origin.x += pai->frame().origin.x;
    f.origin.y += pai->frame().origin.y;
  }
  const double altura = raiz.frame().size.height;
  const int de = static_cast<int>((altura - CGRectGetMaxY(f)) * escala);
  const int ate = static_cast<int>((altura - f.origin.y) * escala);
  const int fundo = static_cast<int>((f.origin.x - 3) * escala);
  int primeira = q.largura();
  for (int y = de; y < ate; ++y) {
    const auto ref = q.pixel(fundo, y);
    for (int x = fundo; x < std::min(primeira, q.largura()); ++x) {
      const auto c = q.pixel(x, y);
      if (std::abs(c.r - ref.r) + std::abs(c.g - ref.g) + std::abs(c.b - ref.b) > 0.6) {
        primeira = x;
        break;
      }
    }
  }
  return primeira / escala;
}

// The window's texts stand on one left edge, as drawn: the band's code, name and phrase, the first
// card's keycap and explanation, the footer's hint and wordmark.
TEST_F(BoasVindas, textosNumaSoMargemEsquerda) {
  bv::mostrar(conteudo(3));
  auto r = raiz();
  mac_simulado::OpcoesDeVista opcoes;
  opcoes.escala = 2;
  opcoes.fundo = mac_simulado::Cor{0.93, 0.93, 0.93, 1};  // the window's own background
  const auto q = mac_simulado::desenharVista(*r, opcoes);
  const auto& topo = *r->subviews().at(0);
  const auto& cartao = *r->subviews().at(1)->subviews().at(0);
  const std::vector<std::pair<std::string, const NSView*>> textos = {
      {"código", topo.subviews().at(0).get()},       {"nome", topo.subviews().at(1).get()},
      {"frase", topo.subviews().at(2).get()},        {"tecla", cartao.subviews().at(0).get()},
      {"explicação", cartao.subviews().at(1).get()}, {"dica", r->subviews().at(2).get()},
      {"marca", r->subviews().at(3).get()},
  };
  std::vector<double> inicios;
  for (const auto& [nome, vista] : textos) {
    inicios.push_back(inicioDaTinta(q, *r, *vista, 2));
    EXPECT_LT(inicios.back(), 100) << nome << " não foi desenhado";
  }
  const auto [menor, maior] = std::minmax_element(inicios.begin(), inicios.end());
  std::string onde;
  for (std::size_t i = 0; i < textos.size(); ++i)
    onde += textos[i].first + " " + std::to_string(inicios[i]) + "; ";
  EXPECT_LE(*maior - *menor, 1.5) << onde;
}

}  // namespace
