// Fonts by PostScript name, fonts a process registers from a file (the bundle's WOFF2 brand
// font), the condensed system font, and images read from data: SVG, PNG and the bundle's icon.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "MacSimulado/Mac.h"
#include "MacSimulado/Tela.h"
#include "MacSimulado/Transcricao.h"
#include "Plataforma/AppKit.h"
#include "Plataforma/CoreText.h"

using namespace mac;

namespace {

const char* kFonte =
    "/Applications/Tondix.app/Contents/Resources/Fontes/"
    "barlow-condensed-latin-800-normal.woff2";

class Fontes : public ::testing::Test {
 protected:
  // The reset comes first because fonts registered by an earlier test last until the Mac is reset;
  // the test of the brand font needs to find it absent at its start.
  void SetUp() override {
    mac_simulado::reiniciarMac();
    mac_simulado::guardarTranscricaoEmMemoria();
    mac_simulado::usarBundlePrincipal(TONDIX_APP);
    mac_simulado::limparTranscricaoEmMemoria();
  }
};

TEST_F(Fontes, FonteDaMarcaSoExisteDepoisDeRegistrada) {
  // The file being in the bundle is not enough: the name is unknown until the process registers
  // the font.
  EXPECT_EQ(NSFont::fontWithName("BarlowCondensed-ExtraBold", 46), nullptr);
  std::string erro;
  ASSERT_TRUE(CTFontManagerRegisterFontsForURL(NSURL::fileURLWithPath(kFonte),
                                               kCTFontManagerScopeProcess, &erro))
      << erro;
  auto fonte = NSFont::fontWithName("BarlowCondensed-ExtraBold", 46);
  ASSERT_NE(fonte, nullptr);
  EXPECT_EQ(fonte->fontName(), "BarlowCondensed-ExtraBold");
  EXPECT_EQ(fonte->pointSize(), 46);
  EXPECT_EQ(fonte->weight(), NSFontWeightHeavy);
  EXPECT_LT(fonte->width(), 0);  // a condensed face
  // The brand font is much narrower than the system font at the same size and weight.
  auto marca = NSTextField::labelWithString("TONDIX");
  marca->setFont(fonte);
  auto sistema = NSTextField::labelWithString("TONDIX");
  sistema->setFont(NSFont::systemFontOfSize(46, NSFontWeightHeavy));
  EXPECT_LT(marca->intrinsicContentSize().width, sistema->intrinsicContentSize().width * 0.85);

  // Registering the same file twice is refused with a reason. The refusal adds nothing to the
  // transcript, which is why a single line is expected below.
  EXPECT_FALSE(CTFontManagerRegisterFontsForURL(NSURL::fileURLWithPath(kFonte),
                                                kCTFontManagerScopeProcess, &erro));
  EXPECT_NE(erro.find("já registrada"), std::string::npos) << erro;
  const auto linhas = mac_simulado::linhasDaTranscricao();
  ASSERT_EQ(linhas.size(), 1u);
  EXPECT_NE(linhas[0].find("registrada para o processo"), std::string::npos) << linhas[0];

  // A fresh Mac knows only its installed fonts again.
  mac_simulado::reiniciarMac();
  EXPECT_EQ(NSFont::fontWithName("BarlowCondensed-ExtraBold", 46), nullptr);
}

TEST_F(Fontes, RegistroRecusaOQueNaoEFonte) {
  // The folder has to exist before the file is written, because an output stream does not create
  // folders.
  std::filesystem::create_directories(mac_simulado::caminhoReal("/Users/Shared"));
  std::ofstream(mac_simulado::caminhoReal("/Users/Shared/x.woff2")) << "não é fonte";
  struct Caso {
    const char* caminho;
    CTFontManagerScope escopo;
    const char* motivo;
  };
  // Each case fails at a different point: no file at the path, a file whose contents are not a
  // font, and a real font asked for in a scope that is refused.
  for (const Caso& c :
       {Caso{"/Users/Shared/nada.woff2", kCTFontManagerScopeProcess, "não encontrado"},
        Caso{"/Users/Shared/x.woff2", kCTFontManagerScopeProcess, "não tem fonte"},
        Caso{kFonte, kCTFontManagerScopePersistent, "escopo"}}) {
    // Declared inside the loop so that the reason left by one case cannot satisfy the check of the
    // next.
    std::string erro;
    EXPECT_FALSE(
        CTFontManagerRegisterFontsForURL(NSURL::fileURLWithPath(c.caminho), c.escopo, &erro));
    EXPECT_NE(erro.find(c.motivo), std::string::npos) << erro;
  }
  // The font was never registered in this test, as the only attempt with it was refused above, so
  // there is nothing to take back.
  EXPECT_FALSE(CTFontManagerUnregisterFontsForURL(NSURL::fileURLWithPath(kFonte),
                                                  kCTFontManagerScopeProcess));
}

TEST_F(Fontes, FonteDoSistemaCondensadaEMaisEstreita) {
  auto normal = NSTextField::labelWithString("TONDIX");
  normal->setFont(NSFont::systemFontOfSize(46, NSFontWeightHeavy));
  auto condensada = NSTextField::labelWithString("TONDIX");
  // Size and weight match the normal label, so the width trait alone accounts for the narrower
  // text; the line height must stay the same.
  condensada->setFont(NSFont::systemFontOfSize(46, NSFontWeightHeavy, NSFontWidthCondensed));
  EXPECT_EQ(condensada->font()->width(), NSFontWidthCondensed);
  EXPECT_LT(condensada->intrinsicContentSize().width, normal->intrinsicContentSize().width * 0.9);
  EXPECT_EQ(condensada->intrinsicContentSize().height, normal->intrinsicContentSize().height);
  EXPECT_EQ(NSFont::fontWithName("NaoExiste-Bold", 12), nullptr);
  EXPECT_EQ(NSFont::smallSystemFontSize(), 11);
}

TEST_F(Fontes, ImagensDeSvgEDeBase64) {
  const std::string svg =
      "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 40 10\" width=\"40\" "
      "height=\"10\"><rect x=\"30\" y=\"0\" width=\"10\" height=\"5\" fill=\"#FF9F0A\"/></svg>";
  // adotar takes over the reference returned by CFDataCreate, and get only lends it. The temporary
  // owner lives until the end of the whole statement, so the data is still there while the image
  // is being read.
  auto imagem = NSImage::initWithData(
      adotar(CFDataCreate(kCFAllocatorDefault, reinterpret_cast<const uint8_t*>(svg.data()),
                          std::ssize(svg)))
          .get());
  ASSERT_NE(imagem, nullptr);
  EXPECT_EQ(imagem->size(), CGSizeMake(40, 10));
  // Drawn at twice its size, the rectangle from 30 to 40 across and 0 to 5 down covers pixels 60
  // to 80 and 0 to 10. So 75,2 is inside it, and 75,15 is below it and stays transparent.
  const auto quadro = mac_simulado::desenharImagem(*imagem, CGSizeMake(80, 20)).quadro;
  // The amber rectangle is at the top right (SVG's y points down).
  EXPECT_NEAR(quadro.pixel(75, 2).r, 1, 0.01);
  EXPECT_NEAR(quadro.pixel(75, 2).g, 159 / 255.0, 0.01);
  EXPECT_EQ(quadro.pixel(75, 15).a, 0);

  const uint8_t quatro[] = {1, 2, 3, 4};
  EXPECT_EQ(NSImage::initWithData(adotar(CFDataCreate(kCFAllocatorDefault, quatro, 4)).get()),
            nullptr);
  // The line break inside the text is skipped, leaving eight characters that decode to six bytes.
  auto dados = NSData::initWithBase64EncodedString("VG9u\nZGl4");
  ASSERT_NE(dados, nullptr);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(CFDataGetBytePtr(dados.get())),
                        CFDataGetLength(dados.get())),
            "Tondix");
  // Eight characters stand for six bytes, and the two padding signs take away two, leaving 4.
  EXPECT_EQ(CFDataGetLength(NSData::initWithBase64EncodedString("VG9uZA==").get()), 4);
  // The next three are refused for different reasons: seven characters do not make whole groups of
  // four, the asterisk is not in the alphabet, and padding may not come before more data.
  EXPECT_EQ(NSData::initWithBase64EncodedString("VG9uZA="), nullptr);
  EXPECT_EQ(NSData::initWithBase64EncodedString("VG9u*Gl4"), nullptr);
  EXPECT_EQ(NSData::initWithBase64EncodedString("VG==uZA="), nullptr);
}

TEST_F(Fontes, IconeDoAplicativoVemDoIcnsDoBundle) {
  auto icone = NSApp().applicationIconImage();
  ASSERT_NE(icone, nullptr);
  EXPECT_EQ(icone->size(), CGSizeMake(512, 512));
  // The scissors' amber handles and the dark square, at 32 and at 256 pixels.
  for (int lado : {32, 256}) {
    const auto quadro = mac_simulado::desenharImagem(*icone, CGSizeMake(lado, lado)).quadro;
    // The sample point scales with the icon: 6,16 at 32 pixels and 51,128 at 256. It lies left of
    // the centre at half height, on the dark square.
    const auto fundo = quadro.pixel(lado / 5, lado / 2);
    EXPECT_LT(fundo.r, 0.3) << lado;
    EXPECT_GT(fundo.a, 0.9) << lado;
    EXPECT_EQ(quadro.pixel(0, 0).a, 0) << lado;  // the rounded corner
  }
  mac_simulado::semBundlePrincipal();
  auto generico = NSApp().applicationIconImage();
  ASSERT_NE(generico, nullptr);
  // Comparing the pointers shows that the bundle's icon is not handed out again once there is no
  // main bundle.
  EXPECT_NE(generico, icone);
  // The generic icon, drawn with y downwards into an image whose y goes up, stands the right way
  // up: its face lightens towards the top.
  const auto quadro = mac_simulado::desenharImagem(*generico, CGSizeMake(64, 64)).quadro;
  // Both samples are in the same column, 7 and 57 rows from the top of 64, so an upside-down icon
  // would reverse the comparison below.
  const auto alto = quadro.pixel(20, 7), baixo = quadro.pixel(20, 57);
  EXPECT_GT(alto.a, 0.9);
  EXPECT_GT(baixo.a, 0.9);
  EXPECT_GT(alto.r, baixo.r + 0.1);
}

}  // namespace
