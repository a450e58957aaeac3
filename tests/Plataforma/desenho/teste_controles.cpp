// Buttons and clicks, hit testing, key equivalents, the accessibility tree, attributed strings,
// Bézier paths and shadows.
#include <gtest/gtest.h>

#include <cmath>

#include "MacSimulado/Controles.h"
#include "MacSimulado/Mac.h"
#include "MacSimulado/ObjetosDaPlataforma.h"
#include "MacSimulado/Tela.h"
#include "MacSimulado/Transcricao.h"
#include "Plataforma/AppKit.h"

using namespace mac;

namespace {

// A target that counts the actions it receives and remembers their sender.
class Alvo : public NSObject {
 public:
  void acionar(const id& remetente) {
    ++vezes;
    ultimo = remetente;
  }
  int vezes = 0;
  id ultimo;
};

// Makes a bitmap's context current while it lives.
struct Corrente {
  // The destructor sets no context instead of putting back an earlier one, so two of these must
  // not be nested: once the inner one ended, the outer one would have nothing current.
  explicit Corrente(const CGContextRef& c) {
    NSGraphicsContext::setCurrentContext(NSGraphicsContext::graphicsContextWithCGContext(c, false));
  }
  ~Corrente() { NSGraphicsContext::setCurrentContext(nullptr); }
};

// Ties the selector's name to the member function. The tests give this one action to every button
// that has a target, so the sender kept by the target is what tells the buttons apart.
SEL acao() {
  return seletor<&Alvo::acionar>("acionar:");
}

class Controles : public ::testing::Test {
 protected:
  // Clearing comes last so that each test starts from an empty transcript; the click test relies
  // on this when it takes the first line as its own first click.
  void SetUp() override {
    mac_simulado::reiniciarMac();
    mac_simulado::guardarTranscricaoEmMemoria();
    mac_simulado::limparTranscricaoEmMemoria();
  }
};

TEST_F(Controles, CliqueChegaAoBotaoSobOPontoEEnviaAAcao) {
  auto alvo = std::make_shared<Alvo>();
  auto raiz = std::make_shared<NSView>(CGRectMake(0, 0, 200, 100));
  auto caixa = std::make_shared<NSView>(CGRectMake(10, 10, 120, 60));
  auto botao = NSButton::buttonWithTitle("Começar", alvo, acao());
  // Frames are relative to the parent: the box at 10,10 plus 20,20 puts the button's corner at
  // 30,30 of the root, so the point 35,35 falls 5 points inside it.
  botao->setFrameOrigin({20, 20});
  caixa->addSubview(botao);
  raiz->addSubview(caixa);

  // Deepest view first; outside the button the box answers; outside the root nothing.
  EXPECT_EQ(mac_simulado::vistaNoPonto(*raiz, {35, 35}), botao);
  // 15,15 is inside the box but short of the button's corner at 30,30. The box ends at 130,70, so
  // 190,90 is left to the root, and 250 is past the root's width of 200.
  EXPECT_EQ(mac_simulado::vistaNoPonto(*raiz, {15, 15}), caixa);
  EXPECT_EQ(mac_simulado::vistaNoPonto(*raiz, {190, 90}), raiz);
  EXPECT_EQ(mac_simulado::vistaNoPonto(*raiz, {250, 10}), nullptr);

  EXPECT_EQ(mac_simulado::clicarEm(*raiz, {35, 35}), botao);
  EXPECT_EQ(alvo->vezes, 1);
  EXPECT_EQ(alvo->ultimo, botao);
  mac_simulado::clicarEm(*raiz, {15, 15});
  EXPECT_EQ(alvo->vezes, 1);

  // Disabled or hidden buttons do nothing; a target that went away gets nothing.
  botao->setEnabled(false);
  mac_simulado::clicarEm(*raiz, {35, 35});
  EXPECT_EQ(alvo->vezes, 1);
  botao->setEnabled(true);
  botao->setHidden(true);
  // A hidden button drops out of hit testing altogether, so the same point now belongs to the box
  // behind it.
  EXPECT_EQ(mac_simulado::clicarEm(*raiz, {35, 35}), caixa);
  botao->setHidden(false);
  // This gives up the test's own reference to the target. The click must still find and report the
  // button, and must finish with nobody to receive the action.
  alvo.reset();
  EXPECT_EQ(mac_simulado::clicarEm(*raiz, {35, 35}), botao);

  const auto linhas = mac_simulado::linhasDaTranscricao();
  ASSERT_FALSE(linhas.empty());
  EXPECT_NE(linhas.front().find("clique em 35,35: botão \"Começar\""), std::string::npos)
      << linhas.front();
}

TEST_F(Controles, TiposDeBotaoGuardamOuNaoOEstado) {
  struct Caso {
    NSButtonType tipo;
    NSControlStateValue depoisDeUm, depoisDeDois;
  };
  // Each case gives the state expected after one click and after two, starting from 0. A toggle
  // goes 0, 1, 0; a radio button goes 0, 1, 1 because a second click does not turn it off; a
  // momentary button stays at 0.
  for (const Caso& c : {Caso{NSButtonTypeMomentaryPushIn, 0, 0}, Caso{NSButtonTypeToggle, 1, 0},
                        Caso{NSButtonTypeSwitch, 1, 0}, Caso{NSButtonTypePushOnPushOff, 1, 0},
                        Caso{NSButtonTypeRadio, 1, 1}}) {
    // A new button for each case, so no state is carried over from the type tested before.
    auto b = std::make_shared<NSButton>();
    b->setButtonType(c.tipo);
    b->performClick();
    EXPECT_EQ(b->state(), c.depoisDeUm) << c.tipo;
    b->performClick();
    EXPECT_EQ(b->state(), c.depoisDeDois) << c.tipo;
  }
}

TEST_F(Controles, EquivalenteDeTeclaClicaOBotaoCerto) {
  auto alvo = std::make_shared<Alvo>();
  auto raiz = std::make_shared<NSView>(CGRectMake(0, 0, 300, 60));
  auto cancelar = NSButton::buttonWithTitle("Cancelar", alvo, acao());
  auto ok = NSButton::buttonWithTitle("OK", alvo, acao());
  ok->setKeyEquivalent("\r");
  // Neither button is given a position, because the search goes by key and not by point.
  raiz->addSubview(cancelar);
  raiz->addSubview(ok);
  EXPECT_FALSE(mac_simulado::apertarEquivalente(*raiz, "x", 0));
  EXPECT_FALSE(mac_simulado::apertarEquivalente(*raiz, "\r", 1 << 20));  // ⌘Return is another key
  EXPECT_TRUE(mac_simulado::apertarEquivalente(*raiz, "\r", 0));
  // Both buttons share the target and the action, so a count could not show which one was pressed;
  // the sender can.
  EXPECT_EQ(alvo->ultimo, ok);
  ok->setEnabled(false);
  EXPECT_FALSE(mac_simulado::apertarEquivalente(*raiz, "\r", 0));
}

TEST_F(Controles, TamanhoDosBotoes) {
  auto comBorda = NSButton::buttonWithTitle("Começar", nullptr, {});
  EXPECT_EQ(comBorda->frame().size.height, 22);
  auto semBorda = std::make_shared<NSButton>();
  semBorda->setBordered(false);
  semBorda->setTitle("Sobre");
  semBorda->setFont(NSFont::systemFontOfSize(12));
  // Sizing comes after the border, title and font are set, because the fit is worked out from the
  // values in place at the time of the call.
  semBorda->sizeToFit();
  // A borderless button is its title and 2 points either side.
  auto rotulo = NSTextField::labelWithString("Sobre");
  rotulo->setFont(NSFont::systemFontOfSize(12));
  EXPECT_EQ(semBorda->frame().size, rotulo->intrinsicContentSize());
  EXPECT_LT(semBorda->frame().size.width, comBorda->frame().size.width);

  // An attributed title is measured as it is.
  auto rico = std::make_shared<NSAttributedString>(
      "Começar", NSAttributes{{NSFontAttributeName, NSFont::systemFontOfSize(20)}});
  semBorda->setAttributedTitle(rico);
  EXPECT_EQ(semBorda->title(), "Começar");
  // The text width is rounded up before the 2 points on each side are added: a title 70.3 points
  // wide would give 71 + 4 = 75. Only the intrinsic size is compared here, since the frame is not
  // fitted again after the attributed title is set.
  EXPECT_EQ(semBorda->intrinsicContentSize().width, std::ceil(rico->size().width) + 4);
}

// A view that draws through its layer, as a branded button does.
class BotaoDeCamada : public NSButton {
 public:
  // Answering true makes the view update through updateLayer instead of drawing with drawRect.
  bool wantsUpdateLayer() const override { return true; }
  // The colour is chosen from the highlight at the moment of the call, so a change of highlight
  // shows only once this has run again. The counter lets the test see that it ran.
  void updateLayer() override {
    ++atualizacoes;
    layer()->setBackgroundColor(isHighlighted() ? CGColorCreateSRGB(1, 0, 0, 0.8)
                                                : CGColorCreateSRGB(1, 0, 0, 1));
  }
  int atualizacoes = 0;
};

TEST_F(Controles, BotaoQueDesenhaPelaCamadaAtualizaACamada) {
  auto b = std::make_shared<BotaoDeCamada>();
  // The layer is requested before anything else because updateLayer writes its colour straight
  // into layer().
  b->setWantsLayer(true);
  b->setBordered(false);
  b->setTitle("OK");
  b->setFrame(CGRectMake(0, 0, 60, 30));
  b->setHighlighted(true);
  // Nothing is drawn between the change of highlight and this reading, so the new colour has to
  // reach the layer without waiting for a drawing pass.
  EXPECT_DOUBLE_EQ(CGColorGetAlpha(b->layer()->backgroundColor()), 0.8);
  b->setHighlighted(false);
  EXPECT_DOUBLE_EQ(CGColorGetAlpha(b->layer()->backgroundColor()), 1);
  // Counted after both highlight changes, so that only an update caused by the drawing below can
  // raise the number.
  const int antes = b->atualizacoes;
  const auto quadro = mac_simulado::desenharVista(*b);
  EXPECT_GT(b->atualizacoes, antes);
  // The layer's red fills the corners; the title sits in the middle.
  const auto canto = quadro.pixel(1, 1);
  EXPECT_NEAR(canto.r, 1, 0.01);
  EXPECT_NEAR(canto.g, 0, 0.01);
}

TEST_F(Controles, ArvoreDeAcessibilidadeComoOLeitorDeTelaPercorre) {
  auto raiz = std::make_shared<NSView>(CGRectMake(0, 0, 300, 50));
  auto icone = NSImageView::imageViewWithImage(NSImage::imageWithSize({32, 32}, false, nullptr));
  icone->setFrame(CGRectMake(12, 9, 32, 32));
  icone->setAccessibilityLabel("Tondix");
  auto nome = NSTextField::labelWithString("Tondix");
  nome->setFrameOrigin({52, 25});
  // A plain view with no label, role or element flag. It has no line in the expected tree, and
  // neither does the hidden label.
  auto ponto = std::make_shared<NSView>(CGRectMake(53, 12, 7, 7));
  auto grupo = std::make_shared<NSView>(CGRectMake(200, 0, 100, 50));
  // A plain view is not an accessibility element by default; this flag is what gives the group a
  // line of its own.
  grupo->setAccessibilityElement(true);
  grupo->setAccessibilityLabel("opções");
  // The tree reports positions in the root's coordinates: 10,15 inside a group at 200,0 is read as
  // 210,15.
  auto chave = std::make_shared<NSButton>(CGRectMake(10, 15, 34, 20));
  chave->setButtonType(NSButtonTypeToggle);
  chave->setState(NSControlStateValueOn);
  chave->setAccessibilityRole("AXCheckBox");
  chave->setAccessibilitySubrole("AXToggle");
  chave->setAccessibilityLabel("Ligar o Tondix");
  auto escondido = NSTextField::labelWithString("não lido");
  escondido->setHidden(true);
  grupo->addSubview(chave);
  for (auto v : std::vector<std::shared_ptr<NSView>>{icone, nome, ponto, grupo, escondido})
    raiz->addSubview(v);

  // The label's size is taken from its frame because it depends on how the font measures. Two
  // leading spaces mark a child of the line above, and comparing the whole list also checks the
  // order and that nothing extra is read.
  const std::vector<std::string> esperado = {
      "AXImage \"Tondix\" em 12,9 32×32",
      "AXStaticText valor \"Tondix\" em 52,25 " + std::to_string(int(nome->frame().size.width)) +
          "×" + std::to_string(int(nome->frame().size.height)),
      "AXGroup \"opções\" em 200,0 100×50",
      "  AXCheckBox/AXToggle \"Ligar o Tondix\" valor \"1\" em 210,15 34×20",
  };
  EXPECT_EQ(mac_simulado::lerAcessibilidade(*raiz), esperado);
}

TEST_F(Controles, RotuloTruncaNoFimComReticencias) {
  auto rotulo = NSTextField::labelWithString("Ligado · ⌘X e ⌘V movem arquivos no Finder agora");
  rotulo->setFont(NSFont::systemFontOfSize(11.5));
  rotulo->setLineBreakMode(NSLineBreakByTruncatingTail);
  const CGFloat inteiro = rotulo->frame().size.width;
  EXPECT_FALSE(mac_simulado::textoTruncado(*rotulo));
  rotulo->setFrame(CGRectMake(0, 0, 100, 16));
  EXPECT_TRUE(mac_simulado::textoTruncado(*rotulo));
  // The drawn text stops inside the frame instead of being cut at its edge.
  mac_simulado::OpcoesDeVista opcoes;
  opcoes.escala = 2;
  const auto quadro = mac_simulado::desenharVista(*rotulo, opcoes);
  const CGRect tinta = quadro.contornoOpaco(0.2);
  // The frame is 100 points wide and drawn at 2 pixels per point, so its right edge is at pixel
  // 200 and the ink has to end before it.
  EXPECT_LT(tinta.origin.x + tinta.size.width, 200);
  EXPECT_GT(inteiro, 100);
}

TEST_F(Controles, TextoRicoMedeParagrafosEEspacamento) {
  auto estilo = std::make_shared<NSMutableParagraphStyle>();
  estilo->setAlignment(NSTextAlignmentCenter);
  auto texto = std::make_shared<NSMutableAttributedString>(
      "Tondix\n", NSAttributes{{NSFontAttributeName, NSFont::monospacedSystemFontOfSize(11, 600)},
                               {NSParagraphStyleAttributeName, estilo}});
  // Measured with the attributes of the first run, so that the height of one line can be compared
  // with the height of both paragraphs.
  const CGSize umaLinha = NSAttributedString("Tondix", trechosDoTexto(*texto)[0].atributos).size();
  texto->appendAttributedString(NSAttributedString(
      "por Quenvo", {{NSForegroundColorAttributeName, NSColor::secondaryLabelColor()},
                     {NSParagraphStyleAttributeName, estilo}}));
  EXPECT_EQ(texto->string(), "Tondix\npor Quenvo");
  // "Tondix" and its line break make 7 units and "por Quenvo" makes 10.
  EXPECT_EQ(texto->length(), 17u);
  ASSERT_EQ(trechosDoTexto(*texto).size(), 2u);
  const CGSize sem = texto->size();
  // Both runs hold this same style object, so changing it now changes the measure of text already
  // built. The spacing counts once, between the two paragraphs and not after the last: hence a
  // difference of 4 and not 8.
  estilo->setParagraphSpacing(4);
  const CGSize com = texto->size();
  EXPECT_GT(sem.height, umaLinha.height);
  EXPECT_NEAR(com.height - sem.height, 4, 0.01);
  // Length counts UTF-16 units, not bytes: "ção" takes 5 bytes in UTF-8 but 3 units, and the emoji
  // below is a surrogate pair, giving 1 + 2 = 3.
  EXPECT_EQ(NSAttributedString("ção").length(), 3u);
  EXPECT_EQ(NSAttributedString("a😀").length(), 3u);
}

// A copy keeps the text and runs it had, whatever is appended to the original afterwards; a
// string appended to itself repeats its runs after its text.
TEST_F(Controles, TextoRicoCopiadoSeguePorSiEAnexadoASiMesmo) {
  NSMutableAttributedString texto("Tondix",
                                  {{NSForegroundColorAttributeName, NSColor::labelColor()}});
  const NSAttributedString copia = texto;
  texto.appendAttributedString(NSAttributedString(" por Quenvo"));
  EXPECT_EQ(copia.string(), "Tondix");
  EXPECT_EQ(trechosDoTexto(copia).size(), 1u);
  EXPECT_EQ(texto.string(), "Tondix por Quenvo");

  NSMutableAttributedString eco("ab", {{NSForegroundColorAttributeName, NSColor::labelColor()}});
  // Source and destination are the same object, so the runs to add must not be affected by the
  // growth of the text. The second run starts at 2, the old length, and is not merged with the
  // first although their attributes are equal.
  eco.appendAttributedString(eco);
  EXPECT_EQ(eco.string(), "abab");
  const auto trechos = trechosDoTexto(eco);
  ASSERT_EQ(trechos.size(), 2u);
  EXPECT_EQ(trechos[1].inicio, 2u);
  EXPECT_EQ(trechos[1].tamanho, 2u);
}

TEST_F(Controles, TextoRicoCentradoDesenhaNoMeio) {
  auto estilo = std::make_shared<NSMutableParagraphStyle>();
  estilo->setAlignment(NSTextAlignmentCenter);
  auto texto = std::make_shared<NSAttributedString>(
      "Tondix", NSAttributes{{NSParagraphStyleAttributeName, estilo},
                             {NSForegroundColorAttributeName, NSColor::blackColor()}});
  auto rotulo = NSTextField::labelWithAttributedString(texto);
  rotulo->setFrame(CGRectMake(0, 0, 200, 20));
  const auto quadro = mac_simulado::desenharVista(*rotulo);
  const CGRect tinta = quadro.contornoOpaco(0.3);
  const double meio = tinta.origin.x + tinta.size.width / 2;
  // The middle of a frame 200 points wide is 100; the tolerance allows for the uneven blank space
  // at the sides of the first and last letters.
  EXPECT_NEAR(meio, 100, 2);
}

TEST_F(Controles, CaminhosArredondadosOvaisESombra) {
  // The half-point inset makes the path run from 0.5 to 33.5 across and from 0.5 to 19.5 down,
  // inside the 34 × 20 board. The radius 9.5 is half the height of 19, so both ends are half
  // circles.
  auto r = NSBezierPath::bezierPathWithRoundedRect(CGRectMake(0.5, 0.5, 33, 19), 9.5, 9.5);
  EXPECT_EQ(r->bounds(), CGRectMake(0.5, 0.5, 33, 19));
  mac_simulado::Prancheta p(34, 20);
  {
    Corrente c(p.contexto());
    NSColor::controlAccentColor()->setFill();
    r->fill();
    // Saved before the shadow is set, since the shadow belongs to the graphics state and would
    // otherwise apply to the last oval too.
    NSGraphicsContext::saveGraphicsState();
    NSShadow sombra;
    sombra.setShadowColor(NSColor::blackColor()->colorWithAlphaComponent(0.3));
    sombra.setShadowOffset({0, -0.5});
    sombra.setShadowBlurRadius(1.5);
    sombra.set();
    NSColor::whiteColor()->setFill();
    NSBezierPath::bezierPathWithOvalInRect(CGRectMake(16, 2, 16, 16))->fill();
    NSGraphicsContext::restoreGraphicsState();
    // The third fill exists to be checked for a missing shadow. It ends at x = 6, clear of the
    // pixel at x = 8 that is read as the track.
    NSBezierPath::bezierPathWithOvalInRect(CGRectMake(2, 2, 4, 4))->fill();
  }
  const auto quadro = p.quadro();
  ASSERT_EQ(quadro.operacoes().size(), 3u);
  EXPECT_FALSE(quadro.operacoes()[0].sombra);
  ASSERT_TRUE(quadro.operacoes()[1].sombra);
  // The offset was given as -0.5 with y going up; the recorded operation has y going down, so the
  // sign is reversed.
  EXPECT_DOUBLE_EQ(quadro.operacoes()[1].sombra->dy, 0.5);  // downwards on screen
  EXPECT_DOUBLE_EQ(quadro.operacoes()[1].sombra->desfoque, 1.5);
  EXPECT_NEAR(quadro.operacoes()[1].sombra->cor.a, 0.3, 1e-9);
  // Restoring the state took the shadow away.
  EXPECT_FALSE(quadro.operacoes()[2].sombra);
  // The knob is white in its middle, the track blue around it.
  EXPECT_NEAR(quadro.pixel(24, 10).r, 1, 0.01);
  EXPECT_LT(quadro.pixel(8, 10).r, 0.2);
  EXPECT_GT(quadro.pixel(8, 10).b, 0.9);
}

}  // namespace
