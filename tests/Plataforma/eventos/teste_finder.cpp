// The simulated Finder: its answer to ⌘C, ⌘V, ⌥⌘V and ⌘X, and copies and moves on the disk
// that never overwrite a file nor lose a source.
#include <filesystem>
#include <fstream>
#include <iterator>

#include "Apoio.h"
#include "MacSimulado/AreaDeTransferencia.h"
#include "MacSimulado/Finder.h"
#include "Plataforma/AppKit/NSPasteboard.h"
#include "Plataforma/QuartzEvents.h"

namespace teste_eventos {
namespace {

namespace fs = std::filesystem;
using mac_simulado::caminhoReal;

constexpr uint16_t teclaC = 8, teclaV = 9, teclaX = 7;
constexpr CGEventFlags cmd = kCGEventFlagMaskCommand;

class Finder : public MacLimpo {
 protected:
  static void escrever(const std::string& caminho, const std::string& texto) {
    fs::create_directories(caminhoReal(caminho).parent_path());
    std::ofstream(caminhoReal(caminho)) << texto;
  }
  static std::string ler(const std::string& caminho) {
    std::ifstream f(caminhoReal(caminho));
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
  }
  static bool existe(const std::string& caminho) { return fs::exists(caminhoReal(caminho)); }

  void SetUp() override {
    MacLimpo::SetUp();
    escrever("/Users/ana/Desktop/nota.txt", "nota");
    escrever("/Users/ana/Desktop/foto.jpg", "foto");
    fs::create_directories(caminhoReal("/Users/ana/Documents"));
    mac_simulado::abrirJanelaDoFinder("/Users/ana/Desktop");
    mac_simulado::selecionarNoFinder({"nota.txt", "foto.jpg"});
  }

  static std::vector<NSURL> naArea() {
    return NSPasteboard::generalPasteboard().readFileURLs().value_or(std::vector<NSURL>{});
  }
};

TEST_F(Finder, copiarPoeASelecaoNaAreaComoOFinderFoiMandado) {
  auto& area = NSPasteboard::generalPasteboard();
  NSInteger inicio = area.changeCount();

  mac_simulado::definirCopiaDoFinder(mac_simulado::CopiaDoFinder::nunca);
  mac_simulado::apertarTecla(teclaC, cmd);
  EXPECT_EQ(area.changeCount(), inicio);

  mac_simulado::definirCopiaDoFinder(mac_simulado::CopiaDoFinder::atrasada, 0.3);
  mac_simulado::apertarTecla(teclaC, cmd);
  correr(0.29);
  EXPECT_EQ(area.changeCount(), inicio);
  correr(0.01);
  EXPECT_EQ(area.changeCount(), inicio + 1);
  EXPECT_EQ(naArea(), (std::vector<NSURL>{NSURL::fileURLWithPath("/Users/ana/Desktop/nota.txt"),
                                          NSURL::fileURLWithPath("/Users/ana/Desktop/foto.jpg")}));

  mac_simulado::definirCopiaDoFinder(mac_simulado::CopiaDoFinder::imediata);
  mac_simulado::selecionarNoFinder({});
  mac_simulado::apertarTecla(teclaC, cmd);
  EXPECT_EQ(area.changeCount(), inicio + 1);
}

TEST_F(Finder, colarCopiaMoverMoveERecortarNaoFazNada) {
  mac_simulado::apertarTecla(teclaX, cmd);
  EXPECT_TRUE(existe("/Users/ana/Desktop/nota.txt"));
  EXPECT_TRUE(naArea().empty());

  mac_simulado::apertarTecla(teclaC, cmd);
  mac_simulado::irParaPasta("/Users/ana/Documents");
  mac_simulado::apertarTecla(teclaV, cmd);
  EXPECT_EQ(ler("/Users/ana/Documents/nota.txt"), "nota");
  EXPECT_TRUE(existe("/Users/ana/Desktop/nota.txt"));

  fs::create_directories(caminhoReal("/Users/ana/Outra"));
  mac_simulado::irParaPasta("/Users/ana/Outra");
  mac_simulado::apertarTecla(teclaV, cmd | kCGEventFlagMaskAlternate);
  EXPECT_EQ(ler("/Users/ana/Outra/nota.txt"), "nota");
  EXPECT_EQ(ler("/Users/ana/Outra/foto.jpg"), "foto");
  EXPECT_FALSE(existe("/Users/ana/Desktop/nota.txt"));
  EXPECT_FALSE(existe("/Users/ana/Desktop/foto.jpg"));
}

TEST_F(Finder, numCampoDeTextoAsTeclasVaoParaOCampo) {
  for (auto foco : {mac_simulado::FocoDoFinder::renomear, mac_simulado::FocoDoFinder::busca}) {
    mac_simulado::definirFocoDoFinder(foco);
    mac_simulado::apertarTecla(teclaC, cmd);
    EXPECT_TRUE(naArea().empty());
  }
  mac_simulado::escreverArquivosNaArea({"/Users/ana/Desktop/nota.txt"});
  mac_simulado::irParaPasta("/Users/ana/Documents");
  mac_simulado::apertarTecla(teclaV, cmd | kCGEventFlagMaskAlternate);
  EXPECT_TRUE(existe("/Users/ana/Desktop/nota.txt"));
  EXPECT_FALSE(existe("/Users/ana/Documents/nota.txt"));
  EXPECT_TRUE(transcreveu("finder: ⌥⌘V vai para o campo de busca"));
}

TEST_F(Finder, nadaESobrescritoNemNaCopiaNemNoMovimento) {
  escrever("/Users/ana/Documents/nota.txt", "antiga");
  escrever("/Users/ana/Documents/nota 2.txt", "antiga 2");
  escrever("/Users/ana/Documents/LEIAME", "sem extensão");
  escrever("/Users/ana/Desktop/LEIAME", "outro");

  auto copiados = mac_simulado::copiarItens(
      {"/Users/ana/Desktop/nota.txt", "/Users/ana/Desktop/LEIAME"}, "/Users/ana/Documents");
  EXPECT_EQ(copiados, (std::vector<std::string>{"/Users/ana/Documents/nota 3.txt",
                                                "/Users/ana/Documents/LEIAME 2"}));
  auto movidos = mac_simulado::moverItens({"/Users/ana/Desktop/nota.txt"}, "/Users/ana/Documents");
  EXPECT_EQ(movidos, (std::vector<std::string>{"/Users/ana/Documents/nota 4.txt"}));
  EXPECT_EQ(ler("/Users/ana/Documents/nota.txt"), "antiga");
  EXPECT_EQ(ler("/Users/ana/Documents/nota 2.txt"), "antiga 2");
  EXPECT_EQ(ler("/Users/ana/Documents/LEIAME"), "sem extensão");
  EXPECT_FALSE(existe("/Users/ana/Desktop/nota.txt"));

  // Pasting a copy where the original is keeps both.
  EXPECT_EQ(mac_simulado::copiarItens({"/Users/ana/Desktop/foto.jpg"}, "/Users/ana/Desktop"),
            (std::vector<std::string>{"/Users/ana/Desktop/foto 2.jpg"}));
}

TEST_F(Finder, pastasInteirasEItensQueNaoPodemIr) {
  escrever("/Users/ana/Desktop/Projeto/a/b.txt", "fundo");
  auto copiados = mac_simulado::copiarItens({"/Users/ana/Desktop/Projeto"}, "/Users/ana/Documents");
  EXPECT_EQ(copiados, (std::vector<std::string>{"/Users/ana/Documents/Projeto"}));
  EXPECT_EQ(ler("/Users/ana/Documents/Projeto/a/b.txt"), "fundo");

  // Into itself, from nowhere, or a move within the same folder: nothing happens.
  EXPECT_TRUE(
      mac_simulado::moverItens({"/Users/ana/Desktop/Projeto"}, "/Users/ana/Desktop/Projeto/a")
          .empty());
  EXPECT_TRUE(mac_simulado::copiarItens({"/Users/ana/Desktop/sumiu.txt", "/Users/ana/../etc"},
                                        "/Users/ana/Documents")
                  .empty());
  EXPECT_TRUE(
      mac_simulado::moverItens({"/Users/ana/Desktop/nota.txt"}, "/Users/ana/Desktop").empty());
  EXPECT_EQ(ler("/Users/ana/Desktop/Projeto/a/b.txt"), "fundo");
  EXPECT_EQ(ler("/Users/ana/Desktop/nota.txt"), "nota");
  EXPECT_THROW(mac_simulado::copiarItens({"/Users/ana/Desktop/nota.txt"}, "/Users/ana/Nada"),
               mac_simulado::ErroDoFinder);
}

TEST_F(Finder, pastaMontadaESoDeLeitura) {
  fs::path imagem = mac_simulado::raizDoDisco().parent_path() /
                    (mac_simulado::raizDoDisco().filename().string() + "-imagem");
  fs::create_directories(imagem);
  std::ofstream(imagem / "instalador.pkg") << "pacote";
  mac_simulado::montar("/Volumes/Imagem", imagem);

  auto movidos =
      mac_simulado::moverItens({"/Volumes/Imagem/instalador.pkg"}, "/Users/ana/Documents");
  EXPECT_TRUE(movidos.empty());
  EXPECT_TRUE(fs::exists(imagem / "instalador.pkg"));
  EXPECT_FALSE(existe("/Users/ana/Documents/instalador.pkg"));
  EXPECT_TRUE(
      mac_simulado::copiarItens({"/Users/ana/Desktop/nota.txt"}, "/Volumes/Imagem").empty());
  EXPECT_FALSE(fs::exists(imagem / "nota.txt"));
  fs::remove_all(imagem);
}

TEST_F(Finder, pedidosInvalidosNaoMudamNada) {
  EXPECT_THROW(mac_simulado::selecionarNoFinder({"nota.txt", "nada.txt"}),
               mac_simulado::ErroDoFinder);
  EXPECT_THROW(mac_simulado::selecionarNoFinder({"../Documents"}), mac_simulado::ErroDoFinder);
  EXPECT_EQ(mac_simulado::selecaoDoFinder(), (std::vector<std::string>{"nota.txt", "foto.jpg"}));
  EXPECT_THROW(mac_simulado::abrirJanelaDoFinder("/Users/ana/Nada"), mac_simulado::ErroDoFinder);
  EXPECT_EQ(mac_simulado::pastaDaFrente(), "/Users/ana/Desktop");
}

}  // namespace
}  // namespace teste_eventos
