// The kit's about panel: the credits it gives the platform, with and without details, and the
// standard about panel that shows them (name, version and copyright from the bundle unless the
// options say otherwise; one panel, brought forward again).
#include <variant>

#include "Apoio.h"
#include "Plataforma/AppKit/NSApplication.h"
#include "Plataforma/AppKit/NSWindow.h"
#include "QuenKit/Sobre.h"

using namespace mac;

namespace {

namespace sobre = quenkit::Sobre;

template <class T>
T lerOpcao(const NSAboutPanelOptions& opcoes, const std::string& chave) {
  auto it = opcoes.find(chave);
  if (it == opcoes.end() || !std::holds_alternative<T>(it->second)) return T{};
  return std::get<T>(it->second);
}

std::shared_ptr<NSParagraphStyle> estiloDe(const NSAttributes& a) {
  return std::get<std::shared_ptr<NSParagraphStyle>>(a.at(NSParagraphStyleAttributeName));
}

TEST(Sobre, CreditosSemDetalhes) {
  const auto opcoes = sobre::opcoes("QUENVO · ZT-31");
  EXPECT_EQ(opcoes.count("Copyright"), 0u);  // the panel's own copyright line stays
  auto creditos = lerOpcao<std::shared_ptr<NSAttributedString>>(opcoes, NSAboutPanelOptionCredits);
  ASSERT_TRUE(creditos);
  EXPECT_EQ(creditos->string(), "QUENVO · ZT-31");
  const auto trechos = trechosDoTexto(*creditos);
  ASSERT_EQ(trechos.size(), 1u);
  const auto& a = trechos[0].atributos;
  auto fonte = std::get<std::shared_ptr<NSFont>>(a.at(NSFontAttributeName));
  EXPECT_EQ(fonte->pointSize(), NSFont::smallSystemFontSize());
  EXPECT_EQ(fonte->weight(), NSFontWeightSemibold);
  EXPECT_EQ(fonte->familyName(), NSFont::monospacedSystemFontOfSize(11, 0)->familyName());
  EXPECT_EQ(std::get<std::shared_ptr<NSColor>>(a.at(NSForegroundColorAttributeName)),
            NSColor::labelColor());
  EXPECT_EQ(estiloDe(a)->alignment(), NSTextAlignmentCenter);
  EXPECT_EQ(estiloDe(a)->paragraphSpacing(), 0);
}

TEST(Sobre, CreditosComDetalhes) {
  const auto opcoes = sobre::opcoes("QUENVO · ZT-31", std::string("Feito em Recife."));
  ASSERT_EQ(opcoes.count("Copyright"), 1u);
  EXPECT_EQ(lerOpcao<std::string>(opcoes, "Copyright"), "");
  auto creditos = lerOpcao<std::shared_ptr<NSAttributedString>>(opcoes, NSAboutPanelOptionCredits);
  ASSERT_TRUE(creditos);
  EXPECT_EQ(creditos->string(), "QUENVO · ZT-31\nFeito em Recife.");
  const auto trechos = trechosDoTexto(*creditos);
  ASSERT_EQ(trechos.size(), 2u);
  const auto& linha = trechos[0].atributos;
  const auto& detalhes = trechos[1].atributos;
  EXPECT_EQ(trechos[1].inicio, std::string("QUENVO · ZT-31\n").size());
  auto fonte = std::get<std::shared_ptr<NSFont>>(detalhes.at(NSFontAttributeName));
  EXPECT_EQ(fonte->pointSize(), NSFont::smallSystemFontSize());
  EXPECT_EQ(fonte->familyName(), NSFont::systemFontOfSize(11)->familyName());
  EXPECT_EQ(fonte->weight(), NSFontWeightRegular);
  EXPECT_EQ(std::get<std::shared_ptr<NSColor>>(detalhes.at(NSForegroundColorAttributeName)),
            NSColor::secondaryLabelColor());
  // One paragraph style for both: centred, 4 points between the paragraphs.
  EXPECT_EQ(estiloDe(linha), estiloDe(detalhes));
  EXPECT_EQ(estiloDe(linha)->alignment(), NSTextAlignmentCenter);
  EXPECT_EQ(estiloDe(linha)->paragraphSpacing(), 4);
  // The two paragraphs are apart by that spacing when measured.
  const NSAttributedString soALinha("QUENVO · ZT-31", linha);
  const NSAttributedString soOsDetalhes("Feito em Recife.", detalhes);
  EXPECT_NEAR(creditos->boundingRectWithSize({400, 0}).size.height,
              soALinha.size().height + 4 + soOsDetalhes.size().height, 0.01);
}

class PainelSobre : public teste_kit::MacNovo {
 protected:
  void SetUp() override {
    MacNovo::SetUp();
    mac_simulado::usarBundlePrincipal(TONDIX_APP);
  }
  static std::shared_ptr<NSWindow> painel() {
    auto janela = NSApp().keyWindow();
    return janela && janela->isVisible() ? janela : nullptr;
  }
};

TEST_F(PainelSobre, MostraOBundleComOsCreditosDoKit) {
  sobre::mostrar("QUENVO · ZT-31");
  auto janela = painel();
  ASSERT_TRUE(janela);
  EXPECT_TRUE(janela->styleMask() & NSWindowStyleMaskTitled);
  EXPECT_TRUE(janela->styleMask() & NSWindowStyleMaskClosable);
  EXPECT_FALSE(janela->styleMask() & NSWindowStyleMaskMiniaturizable);
  EXPECT_TRUE(std::dynamic_pointer_cast<NSPanel>(janela));
  EXPECT_FALSE(janela->hidesOnDeactivate());
  // Showing the panel brings the application to the front.
  EXPECT_TRUE(mac_simulado::transcreveu("app: Tondix na frente"))
      << mac_simulado::transcricaoEmMemoria();
  // The name, the version and the build, and the copyright from the bundle.
  EXPECT_TRUE(mac_simulado::transcreveu(
      "painel sobre \"Tondix\", \"Versão 1.0.0 (1)\", créditos \"QUENVO · ZT-31\", "
      "\"© 2026 Quenvo\""))
      << mac_simulado::transcricaoEmMemoria();
  // Details: an empty copyright line, and the same panel.
  sobre::mostrar("QUENVO · ZT-31", std::string("Feito em Recife."));
  EXPECT_EQ(painel(), janela);
  EXPECT_TRUE(
      mac_simulado::transcreveu("créditos \"QUENVO · ZT-31\\nFeito em Recife.\", sem copyright"));

  // Closed, it comes back when shown again.
  janela->close();
  EXPECT_FALSE(janela->isVisible());
  sobre::mostrar("QUENVO");
  EXPECT_EQ(painel(), janela);
}

TEST_F(PainelSobre, OpcoesDaPlataformaPassamNaFrenteDoBundle) {
  struct Caso {
    NSAboutPanelOptions opcoes;
    const char* esperado;
  };
  const std::vector<Caso> casos = {
      {{{NSAboutPanelOptionApplicationName, std::string("Outro")},
        {NSAboutPanelOptionApplicationVersion, std::string("2.0")},
        {NSAboutPanelOptionVersion, std::string("77")},
        {"Copyright", std::string("© Alguém")}},
       "painel sobre \"Outro\", \"Versão 2.0 (77)\", \"© Alguém\""},
      // The same version and build show once.
      {{{NSAboutPanelOptionApplicationVersion, std::string("3")},
        {NSAboutPanelOptionVersion, std::string("3")}},
       "painel sobre \"Tondix\", \"Versão 3\", \"© 2026 Quenvo\""},
      // A value of the wrong kind is ignored.
      {{{NSAboutPanelOptionApplicationName, std::shared_ptr<NSImage>()}},
       "painel sobre \"Tondix\", \"Versão 1.0.0 (1)\", \"© 2026 Quenvo\""},
  };
  for (const auto& c : casos) {
    mac_simulado::limparTranscricaoEmMemoria();
    NSApp().orderFrontStandardAboutPanelWithOptions(c.opcoes);
    EXPECT_TRUE(mac_simulado::transcreveu(c.esperado)) << mac_simulado::transcricaoEmMemoria();
  }
}

}  // namespace
