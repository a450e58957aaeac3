// Views: labels sized by their text, stack views, constraints, and who holds whom.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "ArvoreDeAviso.h"
#include "Plataforma/AppKit.h"

using namespace mac;

namespace {

// The image is flipped, so y 0 is its top edge: the points (0, 16), (8, 0) and (16, 16) make a
// triangle pointing up. Filling closes the open path by itself.
std::shared_ptr<NSImage> triangulo() {
  auto imagem = NSImage::imageWithSize({16, 16}, true, [](CGRect r) {
    auto atual = NSGraphicsContext::currentContext();
    if (!atual) return false;
    const CGPoint p[] = {{0, r.size.height}, {r.size.width / 2, 0}, {r.size.width, r.size.height}};
    CGContextAddLines(atual->CGContext(), p, 3);
    CGContextFillPath(atual->CGContext());
    return true;
  });
  imagem->setTemplate(true);
  return imagem;
}

// A null font leaves the label with the one it was created with, which is how the default font
// gets measured.
CGSize tamanhoDoRotulo(const std::string& texto, std::shared_ptr<NSFont> fonte) {
  auto rotulo = NSTextField::labelWithString(texto);
  if (fonte) rotulo->setFont(std::move(fonte));
  return rotulo->fittingSize();
}

TEST(Rotulo, TamanhoVemDoTextoMedido) {
  const auto fonte = NSFont::systemFontOfSize(14, NSFontWeightSemibold);
  const CGSize curto = tamanhoDoRotulo("1 item cortado", fonte);
  const CGSize longo = tamanhoDoRotulo("12 itens cortados", fonte);
  EXPECT_GT(longo.width, curto.width);
  // Both texts are a single line in the same font, so only the width may depend on the letters.
  EXPECT_EQ(longo.height, curto.height);
  // A 14-point line of the system font is about 17 points tall.
  EXPECT_GE(curto.height, 16);
  EXPECT_LE(curto.height, 18);
  // Whole points, with 2 points of margin either side of the text.
  EXPECT_EQ(curto.width, std::ceil(curto.width));
  // With no text only the two margins remain: 2 + 2 = 4.
  EXPECT_EQ(tamanhoDoRotulo("", fonte).width, 4);

  // The size grows the line; the weight widens the letters.
  CGFloat alturaAnterior = 0;
  // Each size is compared with the one before it, so two neighbouring sizes rounding to the same
  // height would fail.
  for (CGFloat tamanho : {10.0, 12.0, 14.0, 20.0}) {
    const CGFloat altura =
        tamanhoDoRotulo("⌘V para mover", NSFont::systemFontOfSize(tamanho)).height;
    EXPECT_GT(altura, alturaAnterior) << tamanho;
    alturaAnterior = altura;
  }
  // Same text and same size on both sides, so the weight alone can account for the difference.
  EXPECT_GT(tamanhoDoRotulo("cortado cortado", fonte).width,
            tamanhoDoRotulo("cortado cortado", NSFont::systemFontOfSize(14)).width);
  // A label made without a font uses the system font of 13 points.
  EXPECT_EQ(tamanhoDoRotulo("Tondix", nullptr),
            tamanhoDoRotulo("Tondix", NSFont::systemFontOfSize(13)));
}

TEST(Rotulo, FonteDoSistemaEProporcionalEAMonoespacadaNao) {
  const auto sistema = NSFont::systemFontOfSize(13);
  const auto mono = NSFont::monospacedSystemFontOfSize(13, NSFontWeightRegular);
  // The measured sizes depend on which faces stand for the system fonts, so the family names are
  // pinned down here.
  EXPECT_EQ(sistema->familyName(), "Inter");
  EXPECT_EQ(mono->familyName(), "DejaVu Sans Mono");
  // Ten letters on each side. Were every letter equally wide, the two widths would match and the
  // factor of 1.5 would make this fail; the monospaced check below expects exactly that match.
  EXPECT_LT(tamanhoDoRotulo("iiiiiiiiii", sistema).width * 1.5,
            tamanhoDoRotulo("MMMMMMMMMM", sistema).width);
  EXPECT_EQ(tamanhoDoRotulo("iiiiiiiiii", mono).width, tamanhoDoRotulo("MMMMMMMMMM", mono).width);
}

TEST(Aviso, TamanhoQueCabeSomaMargensIconeEspacoETexto) {
  struct Caso {
    const char* titulo;
    const char* dica;
    bool aoContrario;
  } casos[] = {
      {"1 item cortado", "⌘V para mover", false},
      {"1 item cortado", "⌘V para mover", true},
      {"3 itens", "⌘V para mover aqui os itens cortados", false},  // the hint is the wider line
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.titulo + std::string(" / ") + c.dica);
    const auto a = ArvoreDeAviso::montar(triangulo(), c.titulo, c.dica, c.aoContrario);
    const CGSize titulo = a.titulo->fittingSize(), dica = a.dica->fittingSize();
    // Across: left margin 16, icon 26, gap 12, the wider text, right margin 20. Down: 11 above and
    // 11 below, plus the taller of the icon and the two lines with 2 between them. Texts of 100 by
    // 17 and 80 by 14 would give 174 by 55.
    const CGSize esperado{16 + 26 + 12 + std::max(titulo.width, dica.width) + 20,
                          22 + std::max<CGFloat>(26, titulo.height + 2 + dica.height)};
    EXPECT_EQ(a.fundo->fittingSize(), esperado);
    // Checked before any layout pass: montar already hands back the background at its fitting
    // size.
    EXPECT_EQ(a.fundo->frame().size, esperado);

    a.fundo->layoutSubtreeIfNeeded();
    // The row is what is left without the margins: 16 + 20 = 36 across and 11 + 11 = 22 down.
    const CGSize linha{esperado.width - 36, esperado.height - 22};
    EXPECT_EQ(a.linha->frame(), (CGRect{{16, 11}, linha}));
    // The icon is centred down the row. In a row 33 points tall it sits at (33 - 26) / 2 = 3.5.
    EXPECT_EQ(a.icone->frame(), CGRectMake(0, (linha.height - 26) / 2, 26, 26));
    const CGRect coluna = a.coluna->frame();
    // The icon's 26 points plus the gap of 12, measured from the row and not from the background.
    EXPECT_EQ(coluna.origin.x, 38);
    EXPECT_EQ(coluna.size, a.coluna->fittingSize());
    // Title on top, hint below it, both against the column's leading edge.
    EXPECT_EQ(a.titulo->frame(), (CGRect{{0, coluna.size.height - titulo.height}, titulo}));
    // y grows upwards, so the lower of the two lines is the one at 0.
    EXPECT_EQ(a.dica->frame(), (CGRect{{0, 0}, dica}));
  }
}

TEST(Pilha, AlinhamentoAtravesDaPilha) {
  struct Caso {
    NSUserInterfaceLayoutOrientation orientacao;
    NSLayoutAttribute alinhamento;
    double fracao;  // where the small view sits across the free space: 0 start, 1 end
  } casos[] = {
      {NSUserInterfaceLayoutOrientationVertical, NSLayoutAttributeLeading, 0},
      {NSUserInterfaceLayoutOrientationVertical, NSLayoutAttributeCenterX, 0.5},
      {NSUserInterfaceLayoutOrientationVertical, NSLayoutAttributeTrailing, 1},
      {NSUserInterfaceLayoutOrientationHorizontal, NSLayoutAttributeBottom, 0},
      {NSUserInterfaceLayoutOrientationHorizontal, NSLayoutAttributeCenterY, 0.5},
      {NSUserInterfaceLayoutOrientationHorizontal, NSLayoutAttributeTop, 1},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(testing::Message()
                 << "orientação " << c.orientacao << ", alinhamento " << c.alinhamento);
    auto grande = std::make_shared<NSView>(), pequena = std::make_shared<NSView>();
    auto pilha = NSStackView::stackViewWithViews({grande, pequena});
    // The views hold no content that could give them a size, so fixed widths and heights supply
    // it: 40 by 30 and 10 by 6.
    NSLayoutConstraint::activateConstraints({
        grande->widthAnchor().constraintEqualToConstant(40),
        grande->heightAnchor().constraintEqualToConstant(30),
        pequena->widthAnchor().constraintEqualToConstant(10),
        pequena->heightAnchor().constraintEqualToConstant(6),
    });
    pilha->setOrientation(c.orientacao);
    pilha->setAlignment(c.alinhamento);
    pilha->setSpacing(5);
    const bool vertical = c.orientacao == NSUserInterfaceLayoutOrientationVertical;
    // Along the stack the sizes add up with the spacing, and across it the larger one wins.
    // Vertical gives 40 by 30 + 5 + 6 = 41; horizontal gives 40 + 5 + 10 = 55 by 30.
    EXPECT_EQ(pilha->fittingSize(), vertical ? CGSizeMake(40, 41) : CGSizeMake(55, 30));
    // The frame has to be set before the layout, which places the views inside the size the stack
    // has at that moment.
    pilha->setFrameSize(pilha->fittingSize());
    pilha->layoutSubtreeIfNeeded();
    if (vertical) {
      // The first view goes on top, above the small one and the spacing: 6 + 5 = 11.
      EXPECT_EQ(grande->frame(), CGRectMake(0, 11, 40, 30));
      // The free width is 40 - 10 = 30, so leading, centre and trailing give x 0, 15 and 30.
      EXPECT_EQ(pequena->frame(), CGRectMake(30 * c.fracao, 0, 10, 6));
    } else {
      EXPECT_EQ(grande->frame(), CGRectMake(0, 0, 40, 30));
      // Here x is 40 + 5 = 45 and the free height is 30 - 6 = 24. Bottom, centre and top give y 0,
      // 12 and 24, since y grows upwards.
      EXPECT_EQ(pequena->frame(), CGRectMake(45, 24 * c.fracao, 10, 6));
    }
  }
}

TEST(Restricoes, QueOMacNaoDispoeSaoErroENenhumaSeAtiva) {
  auto pai = std::make_shared<NSView>(), filho = std::make_shared<NSView>(),
       irmao = std::make_shared<NSView>();
  pai->addSubview(filho);
  pai->addSubview(irmao);
  // Making these constraints does not throw; the error comes when they are activated.
  const std::shared_ptr<NSLayoutConstraint> erradas[] = {
      filho->leadingAnchor().constraintEqualToAnchor(pai->trailingAnchor()),   // other edge
      filho->leadingAnchor().constraintEqualToAnchor(irmao->leadingAnchor()),  // not a superview
      filho->widthAnchor().constraintEqualToConstant(-1),
  };
  for (const auto& errada : erradas) {
    // The valid constraint goes first in the list, so activating one by one until the bad one
    // turned up would leave it active. The call must take all of them or none.
    auto boa = filho->topAnchor().constraintEqualToAnchor(pai->topAnchor(), 3);
    EXPECT_THROW(NSLayoutConstraint::activateConstraints({boa, errada}), std::logic_error);
    EXPECT_FALSE(boa->isActive());
    // Every constraint here starts from an anchor of this view, so this is where a leftover would
    // be listed.
    EXPECT_TRUE(filho->constraints().empty());
  }
}

TEST(Vista, SubvistasSaoDaVistaESupervistaNao) {
  auto filho = std::make_shared<NSView>(CGRectMake(1, 2, 3, 4));
  std::weak_ptr<NSView> paiFraco;
  {
    auto pai = std::make_shared<NSView>();
    // A weak reference watches the parent without keeping it alive, so its expiry tells whether
    // anything else does.
    paiFraco = pai;
    auto outro = std::make_shared<NSView>();
    outro->addSubview(filho);
    pai->addSubview(filho);  // moves it
    EXPECT_TRUE(outro->subviews().empty());
    EXPECT_EQ(filho->superview(), pai);
    filho->setTranslatesAutoresizingMaskIntoConstraints(false);
    NSLayoutConstraint::activateConstraints(
        {filho->leadingAnchor().constraintEqualToAnchor(pai->leadingAnchor(), 5),
         pai->trailingAnchor().constraintEqualToAnchor(filho->trailingAnchor(), 5)});
    // A constraint is listed by the view whose anchor it was made from: the leading one by the
    // child, the trailing one by the parent.
    EXPECT_EQ(filho->constraints().size(), 1u);
    EXPECT_EQ(pai->constraints().size(), 1u);
    // Leaving the parent must drop both constraints, including the one the parent itself lists, or
    // it would go on referring to a view that is no longer inside it.
    filho->removeFromSuperview();
    EXPECT_TRUE(filho->constraints().empty());
    EXPECT_TRUE(pai->constraints().empty());
    // Put back so that the parent goes out of scope while it still has a child, the case checked
    // after the block.
    pai->addSubview(filho);
  }
  // The child did not keep its superview alive.
  EXPECT_TRUE(paiFraco.expired());
  // The child outlives its parent and must answer null, not a dangling pointer.
  EXPECT_EQ(filho->superview(), nullptr);

  auto pai = std::make_shared<NSView>();
  std::weak_ptr<NSView> filhoFraco;
  {
    auto neto = std::make_shared<NSView>();
    filhoFraco = neto;
    pai->addSubview(neto);
  }
  // The local pointer is gone, so only the parent's list of subviews can be keeping this view
  // alive.
  EXPECT_FALSE(filhoFraco.expired());
}

}  // namespace
