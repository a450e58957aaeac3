// Tondix's welcome content: the version line from the bundle's information (with its defaults),
// the texts in the application's language, and the format that fills the version line.
#include <gtest/gtest.h>

#include <cmath>

#include "MacSimulado/Mac.h"
#include "Plataforma/Foundation.h"
#include "Zarvo/BoasVindasDoApp.h"

using namespace mac;

namespace {

namespace bv = zarvo::BoasVindasDoApp;

// Checks the content of the application's welcome window as plain data, without showing a window.
// Each fixture test starts from a reset Mac in Brazilian Portuguese with the application's bundle,
// so the expected Portuguese texts do not depend on the machine running them. The bundle
// information is passed in as a dictionary, which lets a test leave out a key or give it the wrong
// type. The version format has its own test, which needs none of that setup.
class BoasVindasDoApp : public ::testing::Test {
 protected:
  void SetUp() override {
    mac_simulado::reiniciarMac();
    mac_simulado::usarBundlePrincipal(TONDIX_APP);
    mac_simulado::definirIdiomasDoMac({"pt-BR"});
  }
};

// The two values fall back separately, to "1.0" and "1", and a number counts as missing because
// only text is accepted. The last case shows that an inserted value is not scanned again: a
// version of "%@" comes out as written.
TEST_F(BoasVindasDoApp, VersaoVemDoBundleOuFica1Ponto0E1) {
  const struct {
    const char* descricao;
    PLDictionary info;
    const char* esperada;
  } casos[] = {
      {"as duas",
       {{"CFBundleShortVersionString", "2.3"}, {"CFBundleVersion", "45"}},
       "Versão 2.3 (45)"},
      {"nenhuma", {}, "Versão 1.0 (1)"},
      {"só a curta", {{"CFBundleShortVersionString", "2.3"}}, "Versão 2.3 (1)"},
      {"só a compilação", {{"CFBundleVersion", "45"}}, "Versão 1.0 (45)"},
      {"números em vez de textos",
       {{"CFBundleShortVersionString", int64_t{2}}, {"CFBundleVersion", 4.5}},
       "Versão 1.0 (1)"},
      {"um texto que parece um formato", {{"CFBundleShortVersionString", "%@"}}, "Versão %@ (1)"},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(bv::conteudo(c.info).versao, c.esperada) << c.descricao;
  }
}

TEST_F(BoasVindasDoApp, TextosSaemNaLinguaDoAppEAsTeclasNaoMudam) {
  auto pt = bv::conteudo({});
  EXPECT_EQ(pt.titulo, bv::titulo());
  EXPECT_EQ(pt.titulo, "Bem-vindo ao Tondix");
  EXPECT_EQ(pt.nome, "Tondix");
  EXPECT_EQ(pt.codigo, "ZT-31 · RECORTAR ARQUIVOS");
  EXPECT_EQ(pt.botao, "Começar");
  // Stops the test here if the count is wrong, since the lines below index the list.
  ASSERT_EQ(pt.gestos.size(), 3u);
  EXPECT_EQ(pt.gestos[2].first, "Clique");
  const auto cor = pt.cor->CGColor();  // kept alive while its components are read
  const CGFloat* rgba = CGColorGetComponents(cor);
  ASSERT_TRUE(rgba);
  // Rounded, because 163 / 255 times 255 need not come back as exactly 163.
  EXPECT_EQ(std::lround(rgba[0] * 255), 163);
  EXPECT_EQ(std::lround(rgba[1] * 255), 42);
  EXPECT_EQ(std::lround(rgba[2] * 255), 58);
  EXPECT_EQ(rgba[3], 1.0);

  // Overrides the language inside the application. The Portuguese content was built earlier and
  // keeps its texts, so the two can be compared below.
  NSUserDefaults::standardUserDefaults().setObject(PLArray{PropertyList("en")}, "AppleLanguages");
  auto en = bv::conteudo({});
  EXPECT_EQ(en.frase, "Cut and paste files in the Finder, just like text.");
  EXPECT_EQ(en.versao, "Version 1.0 (1)");
  EXPECT_EQ(en.botao, "Get Started");
  ASSERT_EQ(en.gestos.size(), 3u);
  EXPECT_EQ(en.gestos[0].first, "⌘X");
  EXPECT_EQ(en.gestos[1].first, "⌘V");
  EXPECT_EQ(en.gestos[2].first, "Click");
  for (std::size_t i = 0; i < 3; ++i) EXPECT_NE(en.gestos[i].second, pt.gestos[i].second);
}

// "%@" takes the next value, "%2$@" takes the second whatever its place, and "%%" gives one
// percent sign without using up a value. What cannot be filled stays as written: "%3$@" with two
// values, "%d", or a lone "%" at the end.
TEST(FormatoDaVersao, PreencheEmOrdemOuPorPosicao) {
  const struct {
    const char* formato;
    const char* esperado;
  } casos[] = {
      {"Versão %@ (%@)", "Versão 2.3 (45)"},
      {"Build %2$@ of %1$@", "Build 45 of 2.3"},
      {"100%% %@", "100% 2.3"},
      {"%@ %@ %@", "2.3 45 %@"},  // a third value nobody gave stays as written
      {"%3$@ e %d", "%3$@ e %d"},
      {"fim %", "fim %"},
      {"", ""},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(bv::formatar(c.formato, {"2.3", "45"}), c.esperado) << c.formato;
  }
}

}  // namespace
