// The menu cards: frames, colours at both appearances, the switch drawn on and off, truncation,
// the footer's layout, and clicks that run their action on a later turn of the main loop.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "MacSimulado/Controles.h"
#include "MacSimulado/Mac.h"
#include "MacSimulado/Menus.h"
#include "MacSimulado/ObjetosDaPlataforma.h"
#include "MacSimulado/Relogio.h"
#include "MacSimulado/Tela.h"
#include "MacSimulado/Transcricao.h"
#include "Plataforma/AppKit.h"
#include "QuenKit/PlacaDeMenu.h"

using namespace mac;

namespace {

namespace placa = quenkit::PlacaDeMenu;
using mac_simulado::Aparencia;

// Each test starts on a reset Mac, with the Tondix bundle as the main one and an empty transcript
// in memory.
class Placa : public ::testing::Test {
 protected:
  void SetUp() override {
    mac_simulado::reiniciarMac();
    mac_simulado::usarBundlePrincipal(TONDIX_APP);
    mac_simulado::limparTranscricaoEmMemoria();
  }
  // CorDoSinalNasDuasAparencias and ImagensDasPlacas finish with the dark appearance set, so the
  // light one is put back here.
  void TearDown() override { mac_simulado::definirAparencia(Aparencia::clara); }
};

CGRect quadroDe(const std::shared_ptr<NSView>& v) {
  return v->frame();
}

// The colour a CGColor stands for, as bytes.
std::array<int, 4> bytes(const CGColorRef& cor) {
  // Indices 0 to 3 are read below, so the colour must carry four components. The pointer belongs
  // to `cor`, which has to stay alive until the return.
  const CGFloat* c = CGColorGetComponents(cor);
  // Rounded, not cut: an alpha of 0.25 gives 63.75 and so 64, where a plain conversion to int
  // would give 63.
  return {int(std::lround(c[0] * 255)), int(std::lround(c[1] * 255)), int(std::lround(c[2] * 255)),
          int(std::lround(c[3] * 255))};
}

// The smallest rectangle around a recorded operation, in device pixels.
CGRect contorno(const mac_simulado::OperacaoDesenhada& op) {
  // The bounds start inside out, so the first point sets all four. An operation without points
  // would keep them and come out with a width of -2e9, which no expected rectangle matches.
  double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
  for (const auto& s : op.subcaminhos)
    for (const auto& p : s.pontos) {
      x0 = std::min(x0, p.x);
      y0 = std::min(y0, p.y);
      x1 = std::max(x1, p.x);
      y1 = std::max(y1, p.y);
    }
  return CGRectMake(x0, y0, x1 - x0, y1 - y0);
}

// Compares the four numbers one by one, within 0.01, so a failure names each side that is off;
// `o_que` says which shape it was.
void esperarRetangulo(CGRect obtido, CGRect esperado, const std::string& o_que) {
  EXPECT_NEAR(obtido.origin.x, esperado.origin.x, 0.01) << o_que;
  EXPECT_NEAR(obtido.origin.y, esperado.origin.y, 0.01) << o_que;
  EXPECT_NEAR(obtido.size.width, esperado.size.width, 0.01) << o_que;
  EXPECT_NEAR(obtido.size.height, esperado.size.height, 0.01) << o_que;
}

TEST_F(Placa, TopoComESemInterruptor) {
  // Passing an action is what adds the switch: this card has five subviews, and the next one, made
  // without an action, has four. The order is icon, name, dot, status line, switch, and the other
  // tests index the subviews by it.
  auto com = placa::cartaoDoTopo("Tondix", true, "Ligado", std::nullopt, nullptr, [] {});
  auto sem = placa::cartaoDoTopo("Tondix", true, "Ligado");
  EXPECT_EQ(quadroDe(com), CGRectMake(0, 0, 300, 50));
  ASSERT_EQ(com->subviews().size(), 5u);
  ASSERT_EQ(sem->subviews().size(), 4u);
  for (const auto& c : {com, sem}) {
    EXPECT_EQ(quadroDe(c->subviews()[0]), CGRectMake(12, 9, 32, 32));
    auto icone = std::dynamic_pointer_cast<NSImageView>(c->subviews()[0]);
    ASSERT_TRUE(icone);
    EXPECT_EQ(icone->imageScaling(), NSImageScaleProportionallyUpOrDown);
    EXPECT_EQ(quadroDe(c->subviews()[1]), CGRectMake(52, 25, 180, 17));
    auto nome = std::dynamic_pointer_cast<NSTextField>(c->subviews()[1]);
    ASSERT_TRUE(nome);
    EXPECT_EQ(nome->font()->pointSize(), 13);
    EXPECT_EQ(nome->font()->weight(), NSFontWeightSemibold);
    EXPECT_EQ(quadroDe(c->subviews()[2]), CGRectMake(53, 12, 7, 7));
    // Half of the dot's 7 points, which makes the square layer a circle.
    EXPECT_EQ(c->subviews()[2]->layer()->cornerRadius(), 3.5);
    EXPECT_FALSE(c->subviews()[2]->isAccessibilityElement());
    auto linha = std::dynamic_pointer_cast<NSTextField>(c->subviews()[3]);
    ASSERT_TRUE(linha);
    EXPECT_EQ(linha->font()->pointSize(), 11.5);
    EXPECT_EQ(linha->textColor(), NSColor::secondaryLabelColor());
    EXPECT_EQ(linha->lineBreakMode(), NSLineBreakByTruncatingTail);
  }
  // The status line gives way to the switch: 66 + 170 ends at 236, 16 points before the switch at
  // 252. Without a switch it runs on to 286, 14 points from the card's right edge.
  EXPECT_EQ(quadroDe(com->subviews()[3]), CGRectMake(66, 7, 170, 16));
  EXPECT_EQ(quadroDe(sem->subviews()[3]), CGRectMake(66, 7, 220, 16));
  auto chave = std::dynamic_pointer_cast<placa::Interruptor>(com->subviews()[4]);
  ASSERT_TRUE(chave);
  EXPECT_EQ(quadroDe(chave), CGRectMake(252, 15, 34, 20));
  // No label was given (`std::nullopt`), so the switch is announced by the card's name; the
  // labelled card further down shows a given text taking its place.
  EXPECT_EQ(chave->accessibilityLabel(), "Tondix");
  EXPECT_EQ(chave->accessibilityRole(), "AXCheckBox");
  EXPECT_EQ(chave->accessibilitySubrole(), "AXToggle");
  EXPECT_EQ(chave->buttonType(), NSButtonTypeToggle);
  EXPECT_EQ(chave->state(), NSControlStateValueOn);
  EXPECT_FALSE(chave->isBordered());

  auto rotulado =
      placa::cartaoDoTopo("Tondix", false, "Desligado", "Ligar o Tondix", nullptr, [] {});
  EXPECT_EQ(rotulado->subviews()[4]->accessibilityLabel(), "Ligar o Tondix");
  EXPECT_EQ(std::dynamic_pointer_cast<NSButton>(rotulado->subviews()[4])->state(),
            NSControlStateValueOff);
}

TEST_F(Placa, CorDoSinalNasDuasAparencias) {
  // `comCor` hands the card a colour of its own, which wins over `ligado`: the green stays green
  // when off. Without it, on is amber in both appearances, and off is a faint black on light or a
  // faint white on dark.
  struct Caso {
    Aparencia aparencia;
    bool ligado;
    bool comCor;
    std::array<int, 4> esperado;
  };
  const std::array<int, 4> ambar{255, 159, 10, 255}, verde{52, 199, 89, 255};
  const std::vector<Caso> casos = {
      {Aparencia::clara, true, false, ambar},
      {Aparencia::escura, true, false, ambar},
      {Aparencia::clara, false, false, {0, 0, 0, 66}},
      {Aparencia::escura, false, false, {255, 255, 255, 64}},
      {Aparencia::clara, true, true, verde},
      {Aparencia::clara, false, true, verde},
      {Aparencia::escura, false, true, verde},
  };
  for (const auto& c : casos) {
    // Set before the card is made: the layer holds a CGColor, which is already resolved and does
    // not follow a later change of appearance.
    mac_simulado::definirAparencia(c.aparencia);
    auto cartao = placa::cartaoDoTopo(
        "Tondix", c.ligado, "x", std::nullopt,
        c.comCor ? NSColor::colorWithSRGBRed(52 / 255.0, 199 / 255.0, 89 / 255.0, 1) : nullptr);
    EXPECT_EQ(bytes(cartao->subviews()[2]->layer()->backgroundColor()), c.esperado)
        << (c.aparencia == Aparencia::escura ? "escura " : "clara ") << c.ligado << c.comCor;
  }
  EXPECT_EQ(bytes(placa::ambar()->CGColor()), ambar);
}

TEST_F(Placa, InterruptorDesenhadoLigadoEDesligado) {
  // `xDoBotao` is the knob's left edge. The view is 34 points wide and the knob 16, with a margin
  // of 2: off starts at 2, on at 34 - 16 - 2 = 16.
  struct Caso {
    bool ligado;
    Aparencia aparencia;
    std::shared_ptr<NSColor> trilho;
    double xDoBotao;
  };
  for (const Caso& c : {Caso{true, Aparencia::clara, NSColor::controlAccentColor(), 16},
                        Caso{false, Aparencia::clara, NSColor::quaternaryLabelColor(), 2},
                        Caso{true, Aparencia::escura, NSColor::controlAccentColor(), 16},
                        Caso{false, Aparencia::escura, NSColor::quaternaryLabelColor(), 2}}) {
    // The value given to `criar` is the one drawn. The button's state is then set to the opposite,
    // so a drawing that followed it would put the knob on the wrong side and fail.
    auto chave = placa::Interruptor::criar(c.ligado);
    // The drawing ignores the button's own state.
    chave->setState(c.ligado ? NSControlStateValueOff : NSControlStateValueOn);
    mac_simulado::OpcoesDeVista opcoes;
    opcoes.aparencia = c.aparencia;
    const auto quadro = mac_simulado::desenharVista(*chave, opcoes);
    const auto& ops = quadro.operacoes();
    // The track comes first and the knob is painted over it. The assert guards the two indices
    // used below.
    ASSERT_EQ(ops.size(), 2u);
    // Device pixels run from the top: a rectangle at y in points lands at 20 - y - height.
    esperarRetangulo(contorno(ops[0]), CGRectMake(0.5, 0.5, 33, 19), "trilho");
    const mac_simulado::Cor trilho = ops[0].cor;
    {
      // The track's colour as the appearance resolves it.
      mac_simulado::definirAparencia(c.aparencia);
      const auto cor = c.trilho->CGColor();  // kept alive while its components are read
      const CGFloat* e = CGColorGetComponents(cor);
      // The light appearance returns before the next case. The components in `e` stay as they were
      // resolved, because `cor` is a fixed colour and still in scope.
      mac_simulado::definirAparencia(Aparencia::clara);
      EXPECT_NEAR(trilho.r, e[0], 1e-6);
      EXPECT_NEAR(trilho.b, e[2], 1e-6);
      EXPECT_NEAR(trilho.a, e[3], 1e-6);
      EXPECT_FALSE(ops[0].sombra);
    }
    // The knob has 2 points above and below it (20 - 2 - 16 = 2), so its y is the same counted
    // from the top or from the bottom.
    esperarRetangulo(contorno(ops[1]), CGRectMake(c.xDoBotao, 2, 16, 16), "botão");
    EXPECT_EQ(ops[1].cor.r, 1);
    EXPECT_EQ(ops[1].cor.a, 1);
    // The shadow is optional, and the track has none, so its presence is asserted before it is
    // dereferenced.
    ASSERT_TRUE(ops[1].sombra);
    EXPECT_DOUBLE_EQ(ops[1].sombra->dy, 0.5);
    EXPECT_DOUBLE_EQ(ops[1].sombra->desfoque, 1.5);
    EXPECT_NEAR(ops[1].sombra->cor.a, 0.3, 1e-9);
  }
}

TEST_F(Placa, LinhaLongaTerminaEmReticencias) {
  const std::string longa = "Ligado · ⌘X e ⌘V movem arquivos no Finder e em todas as pastas";
  auto cartao = placa::cartaoDoTopo("Tondix", true, longa, std::nullopt, nullptr, [] {});
  auto linha = std::dynamic_pointer_cast<NSTextField>(cartao->subviews()[3]);
  EXPECT_TRUE(mac_simulado::textoTruncado(*linha));
  // Only the drawing is shortened; the field keeps the whole text.
  EXPECT_EQ(linha->stringValue(), longa);
  // The counterpart: a text that fits the same 170 points must not be reported as truncated, or
  // the check above would prove nothing.
  auto curta = placa::cartaoDoTopo("Tondix", true, "Ligado", std::nullopt, nullptr, [] {});
  EXPECT_FALSE(
      mac_simulado::textoTruncado(*std::dynamic_pointer_cast<NSTextField>(curta->subviews()[3])));
}

TEST_F(Placa, RodapeLinksSeparadorEMarca) {
  // Two marks of different lengths show that the label is placed by its right edge: both must end
  // at 286, which is 300 less the margin of 14.
  for (const std::string marca : {"QUENVO", "QUENVO · FERRAMENTAS DE BOLSO"}) {
    auto cartao = placa::cartaoDoRodape(
        marca, {"Sobre", "Sobre o Tondix"}, {"Sair", "Sair do Tondix"}, [] {}, [] {});
    EXPECT_EQ(quadroDe(cartao), CGRectMake(0, 0, 300, 26));
    const auto& s = cartao->subviews();
    ASSERT_EQ(s.size(), 4u);
    auto sobre = std::dynamic_pointer_cast<placa::Link>(s[0]);
    auto ponto = std::dynamic_pointer_cast<NSTextField>(s[1]);
    auto sair = std::dynamic_pointer_cast<placa::Link>(s[2]);
    auto rotulo = std::dynamic_pointer_cast<NSTextField>(s[3]);
    ASSERT_TRUE(sobre && ponto && sair && rotulo);
    EXPECT_EQ(sobre->frame().origin, CGPointMake(14, 4));
    EXPECT_EQ(sobre->title(), "Sobre");
    EXPECT_EQ(sobre->accessibilityLabel(), "Sobre o Tondix");
    EXPECT_EQ(sobre->font()->pointSize(), 12);
    EXPECT_EQ(sobre->contentTintColor(), NSColor::secondaryLabelColor());
    EXPECT_FALSE(sobre->isBordered());
    EXPECT_EQ(ponto->stringValue(), "\u00B7");
    EXPECT_EQ(ponto->textColor(), NSColor::tertiaryLabelColor());
    // Each piece starts 4 points after the one before it, from the measured widths. With a first
    // link 30 points wide, the dot would start at 14 + 30 + 4 = 48.
    EXPECT_EQ(ponto->frame().origin, CGPointMake(14 + sobre->frame().size.width + 4, 5));
    EXPECT_EQ(sair->frame().origin,
              CGPointMake(ponto->frame().origin.x + ponto->frame().size.width + 4, 4));
    EXPECT_EQ(sair->accessibilityLabel(), "Sair do Tondix");
    // Only the family is compared here, so the size of 10 used to obtain the reference font does
    // not matter; the label's own size is checked next.
    EXPECT_EQ(rotulo->font()->familyName(),
              NSFont::monospacedSystemFontOfSize(10, 0)->familyName());
    EXPECT_EQ(rotulo->font()->pointSize(), 10.5);
    EXPECT_EQ(CGRectGetMaxX(rotulo->frame()), 286) << marca;
    EXPECT_EQ(rotulo->frame().origin.y, 6);
  }
}

TEST_F(Placa, CliqueRodaAAcaoNumaVoltaSeguinteDoLaco) {
  int alternou = 0;
  auto cartao =
      placa::cartaoDoTopo("Tondix", true, "Ligado", std::nullopt, nullptr, [&] { ++alternou; });
  auto chave = cartao->subviews()[4];
  // The point lies inside the switch, which covers x from 252 to 286 and y from 15 to 35.
  mac_simulado::clicarEm(*cartao, {260, 25});
  EXPECT_EQ(alternou, 0);  // not inside the click
  // Running for zero seconds is enough: the action waits for a turn of the loop, not for time to
  // pass.
  mac_simulado::correrPor(0);
  EXPECT_EQ(alternou, 1);
  // The click does not redraw the switch: its knob is still on the right, as it was made.
  const auto ops = mac_simulado::desenharVista(*chave, {}).operacoes();
  ASSERT_EQ(ops.size(), 2u);
  EXPECT_NEAR(contorno(ops[1]).origin.x, 16, 0.01);

  int sobre = 0, sair = 0;
  auto rodape = placa::cartaoDoRodape(
      "QUENVO", {"Sobre", "Sobre o Tondix"}, {"Sair", "Sair do Tondix"}, [&] { ++sobre; },
      [&] { ++sair; });
  // Subview 2 is the "Sair" link. The click lands 3 points inside its corner, and the counter of
  // the other link must stay at 0.
  const CGRect f = rodape->subviews()[2]->frame();
  mac_simulado::clicarEm(*rodape, {f.origin.x + 3, f.origin.y + 3});
  mac_simulado::correrPor(0);
  EXPECT_EQ(sobre, 0);
  EXPECT_EQ(sair, 1);
}

TEST_F(Placa, ItensDoMenuLevamOsCartoes) {
  auto topo = placa::topo("Tondix", true, "Ligado", std::nullopt, nullptr, [] {});
  auto rodape = placa::rodape(
      "QUENVO", {"Sobre", "Sobre o Tondix"}, {"Sair", "Sair do Tondix"}, [] {}, [] {});
  // The items carry no title, action or shortcut of their own: everything shown and clicked
  // belongs to the card in their view.
  for (const auto& item : {topo, rodape}) {
    EXPECT_EQ(item->title(), "");
    EXPECT_FALSE(item->action());
    EXPECT_EQ(item->keyEquivalent(), "");
    ASSERT_TRUE(item->view());
    EXPECT_EQ(item->view()->frame().size.width, placa::largura);
  }
  EXPECT_EQ(topo->view()->frame().size.height, 50);
  EXPECT_EQ(topo->view()->subviews().size(), 5u);
  EXPECT_TRUE(std::dynamic_pointer_cast<placa::Interruptor>(topo->view()->subviews()[4]));
  EXPECT_EQ(rodape->view()->frame().size.height, 26);
  // `enclosingMenuItem` is how a control inside a card gets to the item, and from there to the
  // menu, that is showing it.
  EXPECT_EQ(rodape->view()->subviews()[0]->enclosingMenuItem(), rodape);
}

// In an open menu, a click on the switch or on a link closes the menu at once; the action runs
// on a later turn of the main loop, after the menu's tracking has ended. A click on the card
// outside them leaves the menu open.
TEST_F(Placa, CliqueNoMenuAbertoFechaOMenuAntesDaAcao) {
  struct Caso {
    const char* onde;
    int linha;
    int subvista;  // -1: a point of the card outside every control
    const char* acao;
  };
  for (const Caso& c : {Caso{"interruptor", 1, 4, "alternar"}, Caso{"Sobre", 2, 0, "sobre"},
                        Caso{"Sair", 2, 2, "sair"}, Caso{"fundo do topo", 1, -1, nullptr}}) {
    std::vector<std::string> registro;
    // Makes an action that notes its name and, if a menu is still open when it runs, says so.
    // `o_que` is copied into the inner lambda because the parameter is gone by then; `registro`
    // outlives every action of the case.
    auto anotar = [&registro](std::string o_que) {
      return [&registro, o_que] {
        registro.push_back(o_que + (mac_simulado::haMenuAberto() ? " (menu aberto)" : ""));
      };
    };
    auto menu = NSMenu::init();
    menu->addItem(placa::topo("Tondix", true, "Ligado", std::nullopt, nullptr, anotar("alternar")));
    menu->addItem(placa::rodape("QUENVO", {"Sobre", "Sobre o Tondix"}, {"Sair", "Sair do Tondix"},
                                anotar("sobre"), anotar("sair")));
    // `linha` counts from 1, as `clicarNaVista` takes it, while `itemAtIndex` counts from 0.
    const auto& cartao = menu->itemAtIndex(c.linha - 1)->view();
    // The default point is on the top card but on no control: right of the icon (which ends at
    // 44), above the name (which ends at 42) and left of the switch.
    CGPoint ponto = CGPointMake(100, 45);
    if (c.subvista >= 0) {
      const CGRect f = cartao->subviews()[static_cast<std::size_t>(c.subvista)]->frame();
      ponto = CGPointMake(CGRectGetMidX(f), CGRectGetMidY(f));
    }
    // The click is scheduled beforehand because `popUpMenuPositioningItem` returns only when the
    // menu's tracking ends. The locals captured by reference are still alive then.
    mac_simulado::agendar(mac_simulado::agora(), [&] {
      mac_simulado::clicarNaVista(c.linha, ponto);
      registro.push_back(mac_simulado::haMenuAberto() ? "clique, menu aberto"
                                                      : "clique, menu fechado");
      // A click on the background leaves the menu tracking, so it is cancelled here; otherwise the
      // call that opened it would not return.
      if (mac_simulado::haMenuAberto()) menu->cancelTracking();
    });
    EXPECT_FALSE(menu->popUpMenuPositioningItem(nullptr, CGPointMake(100, 800), nullptr)) << c.onde;
    mac_simulado::correrPor(0);
    if (c.acao) {
      // The order shows the menu closed first, and the bare name, without " (menu aberto)", shows
      // it was still closed when the action ran.
      EXPECT_EQ(registro, (std::vector<std::string>{"clique, menu fechado", c.acao})) << c.onde;
    } else {
      EXPECT_EQ(registro, std::vector<std::string>{"clique, menu aberto"}) << c.onde;
    }
  }
}

TEST_F(Placa, LinkOuInterruptorSemAcaoNaoFazNada) {
  auto link = placa::Link::criar("Sobre", nullptr);
  auto chave = placa::Interruptor::criar(true);
  // The count of pending tasks is compared because a missing action must not even queue an empty
  // turn of the loop.
  const auto antes = mac_simulado::tarefasPendentes();
  link->performClick();
  chave->performClick();
  EXPECT_EQ(mac_simulado::tarefasPendentes(), antes);
}

TEST_F(Placa, ImagensDasPlacas) {
  for (auto aparencia : {Aparencia::clara, Aparencia::escura}) {
    mac_simulado::definirAparencia(aparencia);
    const char* nome = aparencia == Aparencia::clara ? "clara" : "escura";
    auto topo = placa::cartaoDoTopo("Tondix", true, "Ligado · ⌘X corta, ⌘V move", std::nullopt,
                                    nullptr, [] {});
    auto rodape = placa::cartaoDoRodape(
        "QUENVO", {"Sobre", "Sobre o Tondix"}, {"Sair", "Sair do Tondix"}, [] {}, [] {});
    mac_simulado::OpcoesDeVista opcoes;
    // Two pixels per point, so the 300 × 50 card becomes 600 × 100.
    opcoes.escala = 2;
    opcoes.fundo = aparencia == Aparencia::clara ? mac_simulado::Cor{0.925, 0.925, 0.925, 1}
                                                 : mac_simulado::Cor{0.165, 0.165, 0.176, 1};
    const auto quadroTopo = mac_simulado::desenharVista(*topo, opcoes);
    const auto quadroRodape = mac_simulado::desenharVista(*rodape, opcoes);
    EXPECT_EQ(quadroTopo.largura(), 600);
    EXPECT_EQ(quadroTopo.altura(), 100);
    // The amber dot shows at its place.
    const auto ponto = quadroTopo.pixel(113, 100 - 31);
    EXPECT_NEAR(ponto.r, 1, 0.02);
    EXPECT_NEAR(ponto.g, 159 / 255.0, 0.03);
    quadroTopo.salvarPNG(std::string(PASTA_DE_SAIDA) + "/placa-topo-" + nome + ".png");
    quadroRodape.salvarPNG(std::string(PASTA_DE_SAIDA) + "/placa-rodape-" + nome + ".png");
  }
}

}  // namespace
