// View trees drawn as the screen shows them.
#include <gtest/gtest.h>

#include <string>

#include "ArvoreDeAviso.h"
#include "MacSimulado/Cenario.h"
#include "MacSimulado/Mac.h"
#include "MacSimulado/Tela.h"
#include "Plataforma/AppKit.h"

using namespace mac;

namespace {

using mac_simulado::Aparencia;
using mac_simulado::Cor;
using mac_simulado::OpcoesDeVista;
using mac_simulado::Quadro;

// A 16 by 16 template image whose handler fills the whole rectangle. It fails when no graphics
// context is current, since there is nowhere to draw. Being a template, it lends only its shape
// and the tint gives the colour, which is what lets a test ask whether the icon reads light.
std::shared_ptr<NSImage> quadradoCheio() {
  auto imagem = NSImage::imageWithSize({16, 16}, true, [](CGRect r) {
    auto atual = NSGraphicsContext::currentContext();
    if (!atual) return false;
    CGContextFillRect(atual->CGContext(), r);
    return true;
  });
  imagem->setTemplate(true);
  return imagem;
}

// The pixel at the centre of a view's frame given in the root's coordinates (bottom-left).
Cor centro(const Quadro& q, CGRect r, double escala) {
  // Rows of the picture count down from the top while view coordinates grow upwards, so y is taken
  // from the height in points before scaling. With a picture 40 points tall at scale 2, the
  // rectangle {0, 0, 10, 10} is read at pixel (10, 70).
  const CGFloat alturaEmPontos = q.altura() / escala;
  return q.pixel(static_cast<int>(CGRectGetMidX(r) * escala),
                 static_cast<int>((alturaEmPontos - CGRectGetMidY(r)) * escala));
}

CGRect noFundo(const std::shared_ptr<NSView>& vista) {
  CGRect r = vista->frame();
  // Adds the origin of every ancestor below the root. The loop stops at the view with no
  // superview, because the root's own origin is not part of its inner coordinates. A title at x 0,
  // in a column at 38, in a row at 16, comes out at 54.
  for (auto pai = vista->superview(); pai && pai->superview(); pai = pai->superview()) {
    r.origin.x += pai->frame().origin.x;
    r.origin.y += pai->frame().origin.y;
  }
  return r;
}

TEST(Tela, AvisoTemFundoArredondadoTranslucidoEConteudoClaro) {
  for (Aparencia aparencia : {Aparencia::clara, Aparencia::escura}) {
    SCOPED_TRACE(aparencia == Aparencia::escura ? "escura" : "clara");
    auto a = ArvoreDeAviso::montar(quadradoCheio(), "1 item cortado", "⌘V para mover");
    OpcoesDeVista opcoes;
    opcoes.escala = 2;
    opcoes.aparencia = aparencia;
    const Quadro q = mac_simulado::desenharVista(*a.fundo, opcoes);
    // Asserted, not just expected, because the pixel positions below are worked out from these
    // sizes.
    ASSERT_EQ(q.largura(), static_cast<int>(a.fundo->frame().size.width * 2));
    ASSERT_EQ(q.altura(), static_cast<int>(a.fundo->frame().size.height * 2));

    // Rounded corners are cut away; the material is a dark, see-through tint.
    EXPECT_EQ(q.pixel(0, 0).a, 0);
    EXPECT_EQ(q.pixel(q.largura() - 1, q.altura() - 1).a, 0);
    // Ten pixels at scale 2 are 5 points from the right edge, inside the notice's right margin, so
    // no text can colour this sample.
    const Cor material = q.pixel(q.largura() - 10, q.altura() / 2);
    EXPECT_GT(material.a, 0.6);
    EXPECT_LT(material.a, 0.95);
    EXPECT_LT(material.r, 0.3);

    // On the dark material the icon and the text read light, whatever the Mac's appearance.
    const Cor icone = centro(q, noFundo(a.icone), 2);
    EXPECT_GT(icone.r, 0.6);
    EXPECT_GT(icone.a, 0.9);
    int claros = 0;
    const CGRect titulo = noFundo(a.titulo);
    // Walks the title one pixel column at a time along its middle row. Halving x gives points, and
    // the zero-width rectangle makes centro multiply back to that same column.
    for (int x = static_cast<int>(titulo.origin.x * 2); x < CGRectGetMaxX(titulo) * 2; ++x)
      if (centro(q, CGRectMake(x / 2.0, titulo.origin.y, 0, titulo.size.height), 2).r > 0.6)
        ++claros;
    EXPECT_GT(claros, 10);
    // Nothing is drawn in the margin between the icon and the text.
    const CGRect icn = noFundo(a.icone);
    // Six points past the icon is the middle of the 12-point gap. Exact equality with the
    // material's red shows that nothing was painted over it.
    EXPECT_EQ(centro(q, CGRectMake(CGRectGetMaxX(icn) + 6, icn.origin.y, 0, icn.size.height), 2).r,
              material.r);
  }
}

// A corner radius always shapes the layer's own background, but subviews are cut only when
// masksToBounds is on, so just one of the samples depends on the flag.
TEST(Tela, CamadaArredondaERecortaSoQuandoPedido) {
  for (bool recorta : {false, true}) {
    auto raiz = std::make_shared<NSView>(CGRectMake(0, 0, 40, 40));
    raiz->setWantsLayer(true);
    raiz->layer()->setCornerRadius(10);
    raiz->layer()->setBackgroundColor(CGColorCreateSRGB(1, 0, 0, 1));
    raiz->layer()->setMasksToBounds(recorta);
    // A blue subview that pokes out past the top-right corner.
    auto filho = std::make_shared<NSView>(CGRectMake(30, 30, 20, 20));
    filho->setWantsLayer(true);
    filho->layer()->setBackgroundColor(CGColorCreateSRGB(0, 0, 1, 1));
    raiz->addSubview(filho);
    OpcoesDeVista opcoes;
    // The margin leaves room to see what spills out of the view: 10 + 40 + 10 = 60 pixels at scale
    // 1. View coordinates are shifted by 10 in the samples below.
    opcoes.margem = 10;
    const Quadro q = mac_simulado::desenharVista(*raiz, opcoes);
    ASSERT_EQ(q.largura(), 60);
    // About 1.5 points in from the left and bottom edges. That is some 12 points from the arc's
    // centre at (10, 10), beyond the radius of 10.
    EXPECT_EQ(q.pixel(11, 48).a, 0) << "the rounded bottom-left corner";
    EXPECT_EQ(q.pixel(30, 30).r, 1.0);
    // About (45.5, 44.5) in the root, which the child covers (30 to 50) but the root does not (0
    // to 40).
    EXPECT_EQ(q.pixel(55, 5).b, recorta ? 0.0 : 1.0) << "outside the bounds";
    // About (35.5, 34.5) in the root, close to 7 points from the arc's centre at (30, 30), so the
    // child stays visible here even when clipped.
    EXPECT_EQ(q.pixel(45, 15).b, 1.0) << "inside the bounds";
  }
}

TEST(Tela, FundoEEscala) {
  auto raiz = std::make_shared<NSView>(CGRectMake(0, 0, 10, 5));
  OpcoesDeVista opcoes;
  opcoes.escala = 3;
  opcoes.fundo = Cor{0, 1, 0, 1};
  const Quadro q = mac_simulado::desenharVista(*raiz, opcoes);
  EXPECT_EQ(q.largura(), 30);
  EXPECT_EQ(q.altura(), 15);
  // The last pixel of a 30 by 15 picture. The view has no layer and draws nothing, so the backdrop
  // must show through up to the far corner.
  EXPECT_EQ(q.pixel(29, 14).g, 1.0);
}

// Pictures for a person to look at, in the build folder.
TEST(Tela, GravaOAvisoParaVer) {
  for (Aparencia aparencia : {Aparencia::clara, Aparencia::escura}) {
    auto a = ArvoreDeAviso::montar(quadradoCheio(), "1 item cortado", "⌘V para mover");
    OpcoesDeVista opcoes;
    opcoes.escala = 2;
    opcoes.margem = 12;
    opcoes.aparencia = aparencia;
    // The notice is translucent, so the backdrop changes how it looks; each appearance gets a
    // matching one.
    opcoes.fundo = aparencia == Aparencia::clara ? Cor{0.85, 0.87, 0.9, 1} : Cor{0.1, 0.1, 0.12, 1};
    const std::string caminho = std::string(PASTA_DE_SAIDA) + "/aviso_quadrado_" +
                                (aparencia == Aparencia::clara ? "claro" : "escuro") + ".png";
    std::string erro;
    EXPECT_TRUE(mac_simulado::desenharVista(*a.fundo, opcoes).salvarPNG(caminho, &erro)) << erro;
  }
}

}  // namespace

namespace {

TEST(Tela, VerboDeAparencia) {
  mac_simulado::executarLinha("aparencia escura");
  EXPECT_EQ(mac_simulado::aparencia(), Aparencia::escura);
  EXPECT_THROW(mac_simulado::executarLinha("aparencia cinza"), mac_simulado::ErroDeCenario);
  EXPECT_THROW(mac_simulado::executarLinha("aparencia"), mac_simulado::ErroDeCenario);
  EXPECT_EQ(mac_simulado::aparencia(), Aparencia::escura);  // a bad line changes nothing
  // Appearance is state of the simulated Mac, shared beyond this test, so the reset also keeps the
  // dark setting from reaching later tests.
  mac_simulado::reiniciarMac();                             // a fresh Mac is light again
  EXPECT_EQ(mac_simulado::aparencia(), Aparencia::clara);
}

}  // namespace
