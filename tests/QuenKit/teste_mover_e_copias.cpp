// One copy at a time and the move into Applications: the pure decisions and the offer's texts.
// What they do on the Mac (other copies closed, the offer, the move, the failures) is shown by
// the scenarios in tests/cenarios/instalacao.
#include "Apoio.h"
#include "MacSimulado/Instalacao.h"
#include "Plataforma/AppKit/NSRunningApplication.h"
#include "QuenKit/MoverParaAplicativos.h"
#include "QuenKit/UmSoAberto.h"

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
  EXPECT_EQ(mover::destino("Tondix.app").path, "/Applications/Tondix.app");
  EXPECT_EQ(mover::destino("Tondix Beta.app").path, "/Applications/Tondix Beta.app");
  EXPECT_TRUE(mover::destino("Tondix.app").isFileURL());
}

TEST(TextosDoMover, OsTextosNasDuasLinguas) {
  const TextosDoMover pt{true}, en{false};
  EXPECT_EQ(pt.titulo("Tondix"), "Mover o Tondix para Aplicativos?");
  EXPECT_EQ(en.titulo("Tondix"), "Move Tondix to Applications?");
  EXPECT_EQ(pt.explicacao("Tondix"),
            "O Tondix está abrindo direto do instalador. Na pasta Aplicativos ele fica instalado "
            "de vez e recebe as atualizações.");
  // The English explanation starts with the name itself.
  EXPECT_EQ(en.explicacao("Tondix"),
            "Tondix is running from the installer. In the Applications folder it stays installed "
            "and gets updates.");
  EXPECT_EQ(pt.explicacaoDaFalha("Tondix"),
            "Arraste o Tondix para a pasta Aplicativos na janela do instalador e abra de lá.");
  EXPECT_EQ(en.explicacaoDaFalha("Tondix"),
            "Drag Tondix to the Applications folder in the installer window and open it from "
            "there.");
  EXPECT_EQ(pt.botaoMover(), "Mover para Aplicativos");
  EXPECT_EQ(en.botaoMover(), "Move to Applications");
  EXPECT_EQ(pt.botaoAgoraNao(), "Agora não");
  EXPECT_EQ(en.botaoAgoraNao(), "Not Now");
  EXPECT_EQ(pt.tituloDaFalha(), "Não deu para mover sozinho");
  EXPECT_EQ(en.tituloDaFalha(), "Couldn't move it automatically");
  // The name goes in unchanged, with no formatting of its own.
  EXPECT_EQ(en.titulo("%@ 100%"), "Move %@ 100% to Applications?");
}

TEST_F(Kit, OsTextosSeguemAPrimeiraLocalizacaoPreferida) {
  mac_simulado::usarBundlePrincipal(TONDIX_APP);
  struct Caso {
    std::vector<std::string> idiomas;
    bool portugues;
  };
  const Caso casos[] = {
      {{"pt-BR"}, true},       {{"pt-PT", "en"}, true}, {{"en"}, false},
      {{"fr", "pt-BR"}, true}, {{"de"}, true},  // the bundle has no German: its development
                                                // language, Portuguese
  };
  for (const auto& c : casos) {
    mac_simulado::definirIdiomasDoMac(c.idiomas);
    auto preferidas = NSBundle::mainBundle().preferredLocalizations();
    EXPECT_EQ(TextosDoMover::atual().portugues, c.portugues)
        << c.idiomas.front() << " -> " << (preferidas.empty() ? "nada" : preferidas.front());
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
