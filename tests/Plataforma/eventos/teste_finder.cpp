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

TEST_F(Finder, umaJanelaCujaPastaSumiuFechaEOColarNaoFalha) {
  fs::create_directories(caminhoReal("/Users/ana/Documents/Vazia"));
  mac_simulado::abrirJanelaDoFinder("/Users/ana/Documents/Vazia");
  fs::remove(caminhoReal("/Users/ana/Documents/Vazia"));
  mac_simulado::escreverArquivosNaArea({"/Users/ana/Desktop/nota.txt"});

  // ⌘V, then ⌥⌘V, as a scenario line and from a run-loop task.
  mac_simulado::apertarTecla(teclaV, cmd);
  EXPECT_TRUE(
      transcreveu("finder: janela em /Users/ana/Documents/Vazia fechada: a pasta não existe mais"));
  EXPECT_EQ(mac_simulado::pastaDaFrente(), "/Users/ana/Desktop");
  EXPECT_EQ(ler("/Users/ana/Desktop/nota 2.txt"), "nota");

  // With every window gone and the Desktop gone too, the key is answered, not thrown.
  fs::remove_all(caminhoReal("/Users/ana/Desktop"));
  mac_simulado::agendar(mac_simulado::agora(), [] {
    mac_simulado::apertarTecla(teclaV, cmd | kCGEventFlagMaskAlternate);
  });
  correr(0.1);
  EXPECT_EQ(mac_simulado::pastaDaFrente(), std::nullopt);
  EXPECT_TRUE(transcreveu("finder: ⌥⌘V não fez nada: pasta não encontrada: /Users/ana/Desktop"));
  EXPECT_FALSE(transcreveu("uma tarefa do laço principal falhou"));
}

TEST_F(Finder, nomesComNuloOuBarraSaoRecusadosEOColarTermina) {
  for (const std::string& nome :
       {std::string("nota.txt\0x", 10), std::string("a/nota.txt"), std::string("..")}) {
    SCOPED_TRACE(nome);
    EXPECT_THROW(mac_simulado::selecionarNoFinder({nome}), mac_simulado::ErroDoFinder);
  }
  // A pasteboard path cut at its NUL would name nota.txt: it is refused, not searched for.
  auto copiados = mac_simulado::copiarItens({std::string("/Users/ana/Desktop/nota.txt\0x", 29)},
                                            "/Users/ana/Desktop");
  EXPECT_TRUE(copiados.empty());
  EXPECT_TRUE(transcreveu("byte nulo"));
}

TEST_F(Finder, aSelecaoEOsItensContamUmaVezECadaNumeracaoSegueDeOndeParou) {
  mac_simulado::selecionarNoFinder({"nota.txt", "nota.txt", "foto.jpg", "nota.txt"});
  EXPECT_EQ(mac_simulado::selecaoDoFinder(), (std::vector<std::string>{"nota.txt", "foto.jpg"}));

  escrever("/Users/ana/Documents/nota.txt", "antiga");
  escrever("/Users/ana/Outra/nota.txt", "outra");
  escrever("/Users/ana/Mais/nota.txt", "mais");
  auto copiados = mac_simulado::copiarItens(
      {"/Users/ana/Desktop/nota.txt", "/Users/ana//Desktop/./nota.txt", "/Users/ana/Outra/nota.txt",
       "/Users/ana/Desktop/nota.txt", "/Users/ana/Mais/nota.txt"},
      "/Users/ana/Documents");
  EXPECT_EQ(copiados, (std::vector<std::string>{"/Users/ana/Documents/nota 2.txt",
                                                "/Users/ana/Documents/nota 3.txt",
                                                "/Users/ana/Documents/nota 4.txt"}));
  EXPECT_EQ(ler("/Users/ana/Documents/nota 3.txt"), "outra");
  EXPECT_EQ(ler("/Users/ana/Documents/nota 4.txt"), "mais");
}

TEST_F(Finder, pastaMontadaNaoSeAbreParaEscritaPorOutraGrafia) {
  fs::path imagem = mac_simulado::raizDoDisco().parent_path() /
                    (mac_simulado::raizDoDisco().filename().string() + "-imagem");
  fs::create_directories(imagem / "Pasta");
  std::ofstream(imagem / "Pasta/instalador.pkg") << "pacote";
  mac_simulado::montar("/Volumes/Imagem", imagem);

  EXPECT_TRUE(mac_simulado::copiarItens({"/Users/ana/Desktop/nota.txt"}, "/Volumes/./Imagem/Pasta")
                  .empty());
  EXPECT_TRUE(
      mac_simulado::moverItens({"/Volumes//Imagem/./Pasta/instalador.pkg"}, "/Users/ana/Documents")
          .empty());
  mac_simulado::abrirJanelaDoFinder("/Volumes/./Imagem/Pasta");
  mac_simulado::escreverArquivosNaArea({"/Users/ana/Desktop/nota.txt"});
  mac_simulado::apertarTecla(teclaV, cmd | kCGEventFlagMaskAlternate);
  EXPECT_TRUE(transcreveu("finder: não move para /Volumes/Imagem/Pasta: só leitura"));
  EXPECT_TRUE(existe("/Users/ana/Desktop/nota.txt"));
  EXPECT_EQ(fs::directory_iterator(imagem / "Pasta")->path().filename(), "instalador.pkg");
  EXPECT_TRUE(fs::exists(imagem / "Pasta/instalador.pkg"));
  EXPECT_FALSE(existe("/Users/ana/Documents/instalador.pkg"));
  fs::remove_all(imagem);
}

TEST_F(Finder, grafiasNfcENfdSaoOMesmoNome) {
  const std::string nfc = "caf\xC3\xA9.txt", nfd = "cafe\xCC\x81.txt";
  escrever("/Users/ana/Desktop/" + nfc, "nfc");
  escrever("/Users/ana/Documents/" + nfd, "nfd");

  // Selected by the other spelling, the file is selected under its own.
  mac_simulado::selecionarNoFinder({nfd, nfc});
  EXPECT_EQ(mac_simulado::selecaoDoFinder(), std::vector<std::string>{nfc});
  // Pasted where the other spelling is taken, it gets a free name.
  auto copiados = mac_simulado::copiarItens({"/Users/ana/Desktop/" + nfd}, "/Users/ana/Documents");
  EXPECT_EQ(copiados, std::vector<std::string>{"/Users/ana/Documents/caf\xC3\xA9 2.txt"});
  EXPECT_EQ(ler("/Users/ana/Documents/" + nfd), "nfd");
  // Moved into the folder it is already in, under another spelling of the folder.
  fs::create_directories(caminhoReal("/Users/ana/Pe\xCC\x81s"));
  escrever("/Users/ana/P\xC3\xA9s/a.txt", "a");
  EXPECT_TRUE(
      mac_simulado::moverItens({"/Users/ana/P\xC3\xA9s/a.txt"}, "/Users/ana/Pe\xCC\x81s").empty());
  EXPECT_TRUE(transcreveu("já está em"));
  // A window on one spelling is the window on the other.
  mac_simulado::abrirJanelaDoFinder("/Users/ana/Pe\xCC\x81s");
  mac_simulado::abrirJanelaDoFinder("/Users/ana/Documents");
  mac_simulado::abrirJanelaDoFinder("/Users/ana/P\xC3\xA9s");
  EXPECT_EQ(mac_simulado::pastaDaFrente(), "/Users/ana/Pe\xCC\x81s");
}

}  // namespace
}  // namespace teste_eventos
