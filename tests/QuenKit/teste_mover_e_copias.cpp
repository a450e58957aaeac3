// One copy at a time and the move into Applications: the pure decisions and the offer's texts.
// What they do on the Mac (other copies closed, the offer, the move, the failures) is shown by
// the scenarios in tests/cenarios/instalacao.
#include "Apoio.h"
#include "MacSimulado/Instalacao.h"
#include "Plataforma/AppKit/NSRunningApplication.h"
#include "QuenKit/MoverParaAplicativos.h"
#include "QuenKit/TextosDoKit.h"
#include "QuenKit/UmSoAberto.h"

using namespace mac;

namespace {

using quenkit::TextosDoMover;
namespace mover = quenkit::MoverParaAplicativos;
namespace umSo = quenkit::UmSoAberto;
using Kit = teste_kit::MacNovo;

TEST(UmSoAberto, ParaFecharTiraSoOProprioProcessoNaOrdemDada) {
  struct Caso {
    int32_t eu;
    std::vector<int32_t> abertos, esperado;
  };
  const Caso casos[] = {
      {7, {3, 7, 9, 3}, {3, 9, 3}},  // repeated ones kept, in order
      {7, {}, {}},
      {7, {7}, {}},
      {7, {7, 7}, {}},
      {7, {9, 3}, {9, 3}},  // without `eu`: unchanged
      {-1, {-1, 0, 1}, {0, 1}},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(umSo::paraFechar(c.eu, c.abertos), c.esperado) << "eu " << c.eu;
  }
}

TEST(MoverParaAplicativos, PrecisaMoverSoDeVolumesOuDaQuarentena) {
  struct Caso {
    const char* caminho;
    bool esperado;
  };
  const Caso casos[] = {
      {"/Volumes/Tondix/Tondix.app", true},
      {"/Volumes/Externo/Apps/Tondix.app", true},
      {"/Volumes/", true},
      {"/Volumes", false},
      {"/volumes/Tondix/Tondix.app", false},  // the prefix test is case-sensitive
      {"/private/var/folders/x1/y2/T/AppTranslocation/5E1C-AB/d/Tondix.app", true},
      {"/Users/ana/AppTranslocation/Tondix.app", true},  // anywhere in the path
      {"/private/var/folders/x1/apptranslocation/a/Tondix.app", false},
      {"/Applications/Tondix.app", false},
      {"/Users/ana/Downloads/Tondix.app", false},
      {"/Users/ana/Volumes/Tondix.app", false},
      {"", false},
  };
  for (const auto& c : casos) EXPECT_EQ(mover::precisaMover(c.caminho), c.esperado) << c.caminho;
}

TEST(MoverParaAplicativos, ODestinoGuardaONomeDoArquivoDoBundle) {
  EXPECT_EQ(mover::destino("Tondix.app").path(), "/Applications/Tondix.app");
  EXPECT_EQ(mover::destino("Tondix Beta.app").path(), "/Applications/Tondix Beta.app");
  EXPECT_TRUE(mover::destino("Tondix.app").isFileURL());
}

TEST_F(Kit, OsTextosDoMoverNasDuasLinguas) {
  mac_simulado::usarBundlePrincipal(TONDIX_APP);
  const TextosDoMover textos;
  mac_simulado::definirIdiomasDoMac({"pt-BR"});
  EXPECT_EQ(textos.titulo("Tondix"), "Mover o Tondix para Aplicativos?");
  EXPECT_EQ(textos.explicacao("Tondix"),
            "O Tondix está abrindo direto do instalador. Na pasta Aplicativos ele fica instalado "
            "de vez e recebe as atualizações.");
  EXPECT_EQ(textos.explicacaoDaFalha("Tondix"),
            "Arraste o Tondix para a pasta Aplicativos na janela do instalador e abra de lá.");
  EXPECT_EQ(textos.botaoMover(), "Mover para Aplicativos");
  EXPECT_EQ(textos.botaoAgoraNao(), "Agora não");
  EXPECT_EQ(textos.tituloDaFalha(), "Não deu para mover sozinho");

  mac_simulado::definirIdiomasDoMac({"en"});
  EXPECT_EQ(textos.titulo("Tondix"), "Move Tondix to Applications?");
  // The English explanation starts with the name itself.
  EXPECT_EQ(textos.explicacao("Tondix"),
            "Tondix is running from the installer. In the Applications folder it stays installed "
            "and gets updates.");
  EXPECT_EQ(textos.explicacaoDaFalha("Tondix"),
            "Drag Tondix to the Applications folder in the installer window and open it from "
            "there.");
  EXPECT_EQ(textos.botaoMover(), "Move to Applications");
  EXPECT_EQ(textos.botaoAgoraNao(), "Not Now");
  EXPECT_EQ(textos.tituloDaFalha(), "Couldn't move it automatically");
  // The name goes in unchanged, with no formatting of its own.
  EXPECT_EQ(textos.titulo("%@ 100%"), "Move %@ 100% to Applications?");
}

// The kit's texts follow the same localization the application's bundle prefers, so that one
// window never mixes the two languages.
TEST_F(Kit, OsTextosDoKitSeguemALocalizacaoDoApp) {
  mac_simulado::usarBundlePrincipal(TONDIX_APP);
  struct Caso {
    std::vector<std::string> idiomas;
    const char* botao;
  };
  const Caso casos[] = {
      {{"pt-BR"}, "Mover para Aplicativos"},
      {{"pt-PT", "en"}, "Mover para Aplicativos"},
      {{"en"}, "Move to Applications"},
      {{"fr", "pt-BR"}, "Mover para Aplicativos"},
      // Neither bundle has German: both fall back to their development language, Portuguese.
      {{"de"}, "Mover para Aplicativos"},
  };
  for (const auto& c : casos) {
    mac_simulado::definirIdiomasDoMac(c.idiomas);
    auto preferidas = NSBundle::mainBundle().preferredLocalizations();
    ASSERT_FALSE(preferidas.empty());
    EXPECT_EQ(quenkit::bundleDoKit()->preferredLocalizations().front(), preferidas.front())
        << c.idiomas.front();
    EXPECT_EQ(TextosDoMover::atual().botaoMover(), c.botao) << c.idiomas.front();
  }
}

TEST_F(Kit, UmExecutavelForaDeUmPacoteAppNaoFechaNadaNemOfereceNada) {
  // The bundle lies on a disk image, but at a path without the ".app" extension: the program
  // runs as a bare executable would. Other copies run beside it.
  mac_simulado::usarBundlePrincipal(TONDIX_APP, "/Volumes/Tondix/Tondix");
  mac_simulado::definirIdiomasDoMac({"pt-BR"});
  mac_simulado::OutraCopia copia;
  copia.caminhoDoBundle = "/Applications/Tondix.app";
  mac_simulado::abrirOutraCopia(copia);
  mac_simulado::limparTranscricaoEmMemoria();
  umSo::fecharCopiasAntigas();
  EXPECT_FALSE(mover::oferecerSePreciso());
  EXPECT_EQ(teste_kit::linhasDaTranscricao(), std::vector<std::string>{});
  EXPECT_EQ(
      NSRunningApplication::runningApplicationsWithBundleIdentifier("com.quenvo.tondix").size(),
      2u);
}

}  // namespace
