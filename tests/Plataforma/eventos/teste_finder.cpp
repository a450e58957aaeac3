// The simulated Finder: its answer to ⌘C, ⌘V, ⌥⌘V and ⌘X, its question when a name is taken,
// and copies and moves on the disk that never overwrite a file nor lose a source.
#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "Apoio.h"
#include "MacSimulado/AreaDeTransferencia.h"
#include "MacSimulado/Finder.h"
#include "Plataforma/AppKit/NSPasteboard.h"
#include "Plataforma/QuartzEvents.h"

using namespace mac;

namespace teste_eventos {
namespace {

namespace fs = std::filesystem;
using mac_simulado::caminhoReal;

// These are the key codes of the physical C, V and X keys, not characters, so they go to
// apertarTecla together with the modifier flags.
constexpr uint16_t teclaC = 8, teclaV = 9, teclaX = 7;
constexpr CGEventFlags cmd = kCGEventFlagMaskCommand;

// Fixture for the tests below: they start with a window on the Desktop, nota.txt and foto.jpg both
// selected in it, and an existing Documents folder without files. Paths are written as the Mac
// sees them and pass through caminhoReal before they touch the real disk.
class Finder : public MacLimpo {
 protected:
  // Creates the missing parent folders, so a test can name a deep path directly. Opening the
  // stream truncates, so writing to a path that exists replaces its text.
  static void escrever(const std::string& caminho, const std::string& texto) {
    fs::create_directories(caminhoReal(caminho).parent_path());
    std::ofstream(caminhoReal(caminho)) << texto;
  }
  // A file that cannot be opened reads as an empty string, so comparing with a non-empty text also
  // proves that the file exists.
  static std::string ler(const std::string& caminho) {
    std::ifstream f(caminhoReal(caminho));
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
  }
  static bool existe(const std::string& caminho) { return fs::exists(caminhoReal(caminho)); }

  // The order matters: opening a window on a missing folder and selecting a missing name both
  // throw, so the files and their folder must be on the disk before the window opens and the
  // selection is made.
  void SetUp() override {
    MacLimpo::SetUp();
    escrever("/Users/ana/Desktop/nota.txt", "nota");
    escrever("/Users/ana/Desktop/foto.jpg", "foto");
    fs::create_directories(caminhoReal("/Users/ana/Documents"));
    mac_simulado::abrirJanelaDoFinder("/Users/ana/Desktop");
    mac_simulado::selecionarNoFinder({"nota.txt", "foto.jpg"});
  }

  // A pasteboard that offers no file URLs gives an empty vector, so callers can test with empty()
  // without first checking the optional.
  static std::vector<NSURL> naArea() {
    return NSPasteboard::generalPasteboard().readFileURLs().value_or(std::vector<NSURL>{});
  }
};

TEST_F(Finder, copiarPoeASelecaoNaAreaComoOFinderFoiMandado) {
  auto& area = NSPasteboard::generalPasteboard();
  // The checks are relative to this count, so they hold whatever the fixture did to the pasteboard
  // earlier.
  NSInteger inicio = area.changeCount();

  mac_simulado::definirCopiaDoFinder(mac_simulado::CopiaDoFinder::nunca);
  mac_simulado::apertarTecla(teclaC, cmd);
  EXPECT_EQ(area.changeCount(), inicio);

  // The copy is due 0.3 s after the key: at 0.29 s the count must still be the old one, and the
  // last 0.01 s brings exactly one change.
  mac_simulado::definirCopiaDoFinder(mac_simulado::CopiaDoFinder::atrasada, 0.3);
  mac_simulado::apertarTecla(teclaC, cmd);
  correr(0.29);
  EXPECT_EQ(area.changeCount(), inicio);
  correr(0.01);
  EXPECT_EQ(area.changeCount(), inicio + 1);
  EXPECT_EQ(naArea(), (std::vector<NSURL>{NSURL::fileURLWithPath("/Users/ana/Desktop/nota.txt"),
                                          NSURL::fileURLWithPath("/Users/ana/Desktop/foto.jpg")}));

  // With an immediate copy, an unchanged count cannot be blamed on the delay. An empty selection
  // must leave the pasteboard alone rather than clear it, since clearing would also raise the
  // count.
  mac_simulado::definirCopiaDoFinder(mac_simulado::CopiaDoFinder::imediata);
  mac_simulado::selecionarNoFinder({});
  mac_simulado::apertarTecla(teclaC, cmd);
  EXPECT_EQ(area.changeCount(), inicio + 1);
}

TEST_F(Finder, colarCopiaMoverMoveERecortarNaoFazNada) {
  // ⌘X comes before any ⌘C, while the pasteboard is still empty, so the check on naArea shows that
  // cutting put nothing there.
  mac_simulado::apertarTecla(teclaX, cmd);
  EXPECT_TRUE(existe("/Users/ana/Desktop/nota.txt"));
  EXPECT_TRUE(naArea().empty());

  // The paste goes to the folder of the front window, so the copy must happen before irParaPasta
  // leaves the folder that holds the selection. The pasteboard keeps the two files through both
  // pastes: ⌘V leaves the originals on the Desktop, and ⌥⌘V later takes those same originals away.
  mac_simulado::apertarTecla(teclaC, cmd);
  mac_simulado::irParaPasta("/Users/ana/Documents");
  mac_simulado::apertarTecla(teclaV, cmd);
  EXPECT_EQ(ler("/Users/ana/Documents/nota.txt"), "nota");
  EXPECT_TRUE(existe("/Users/ana/Desktop/nota.txt"));

  // A fresh folder keeps the names free. Moving into Documents would clash with the copies just
  // pasted there and wait for an answer.
  fs::create_directories(caminhoReal("/Users/ana/Outra"));
  mac_simulado::irParaPasta("/Users/ana/Outra");
  mac_simulado::apertarTecla(teclaV, cmd | kCGEventFlagMaskAlternate);
  EXPECT_EQ(ler("/Users/ana/Outra/nota.txt"), "nota");
  EXPECT_EQ(ler("/Users/ana/Outra/foto.jpg"), "foto");
  EXPECT_FALSE(existe("/Users/ana/Desktop/nota.txt"));
  EXPECT_FALSE(existe("/Users/ana/Desktop/foto.jpg"));
}

TEST_F(Finder, numCampoDeTextoAsTeclasVaoParaOCampo) {
  // Both files are still selected here, so an empty pasteboard shows that the key went to the text
  // field and not to the selection.
  for (auto foco : {mac_simulado::FocoDoFinder::renomear, mac_simulado::FocoDoFinder::busca}) {
    mac_simulado::definirFocoDoFinder(foco);
    mac_simulado::apertarTecla(teclaC, cmd);
    EXPECT_TRUE(naArea().empty());
  }
  // The files are put on the pasteboard directly because ⌘C does not reach the selection in this
  // state. The focus is still the loop's last value, busca, which is why the expected line names
  // the search field; reordering the loop would change that text.
  mac_simulado::escreverArquivosNaArea({"/Users/ana/Desktop/nota.txt"});
  mac_simulado::irParaPasta("/Users/ana/Documents");
  mac_simulado::apertarTecla(teclaV, cmd | kCGEventFlagMaskAlternate);
  EXPECT_TRUE(existe("/Users/ana/Desktop/nota.txt"));
  EXPECT_FALSE(existe("/Users/ana/Documents/nota.txt"));
  EXPECT_TRUE(transcreveu("finder: ⌥⌘V vai para o campo de busca"));
}

TEST_F(Finder, umNomeTomadoEsperaAResposta_ManterAmbosNumeraEOsOutrosVaoJa) {
  // With nota.txt and nota 2.txt both taken, the first free number is 3, so numbering has to check
  // the disk instead of just adding 2. LEIAME covers a name without an extension, where the number
  // goes at the end.
  escrever("/Users/ana/Documents/nota.txt", "antiga");
  escrever("/Users/ana/Documents/nota 2.txt", "antiga 2");
  escrever("/Users/ana/Documents/LEIAME", "sem extensão");
  escrever("/Users/ana/Desktop/LEIAME", "outro");

  // The free name goes at once; the two clashes wait for the dialog, nothing done to them.
  auto copiados = mac_simulado::copiarItens(
      {"/Users/ana/Desktop/nota.txt", "/Users/ana/Desktop/foto.jpg", "/Users/ana/Desktop/LEIAME"},
      "/Users/ana/Documents");
  // The call returns the paths it created so far, here one of the three. The clashing items are
  // reported later, by the answer that settles them.
  EXPECT_EQ(copiados, std::vector<std::string>{"/Users/ana/Documents/foto.jpg"});
  // The dialog describes the first clash in the order of the request, and its count of 2 includes
  // that one.
  EXPECT_EQ(mac_simulado::dialogoDoFinder(),
            (mac_simulado::DialogoDoFinder{false, "/Users/ana/Desktop/nota.txt",
                                           "/Users/ana/Documents", "nota.txt", 2}));
  EXPECT_FALSE(existe("/Users/ana/Documents/nota 3.txt"));
  // While it waits, the Finder starts nothing else.
  EXPECT_THROW(mac_simulado::moverItens({"/Users/ana/Desktop/nota.txt"}, "/Users/ana/Documents"),
               mac_simulado::ErroDoFinder);
  // The same open dialog is met in two ways: a direct request throws, while a key press is
  // absorbed and noted in the transcript.
  mac_simulado::apertarTecla(teclaV, cmd);
  EXPECT_TRUE(transcreveu("finder: ⌘V foi para o diálogo, que espera a resposta"));

  // The second argument applies the answer to the remaining clashes too, so one call settles both
  // and returns their new paths in request order.
  EXPECT_EQ(mac_simulado::responderAoFinder(mac_simulado::RespostaDoFinder::manterAmbos, true),
            (std::vector<std::string>{"/Users/ana/Documents/nota 3.txt",
                                      "/Users/ana/Documents/LEIAME 2"}));
  // The dialog has to be gone before the next request, which would otherwise throw. The move that
  // follows clashes again on nota.txt, and as 2 and 3 are now taken it becomes nota 4.txt.
  EXPECT_FALSE(mac_simulado::dialogoDoFinder());
  EXPECT_TRUE(
      mac_simulado::moverItens({"/Users/ana/Desktop/nota.txt"}, "/Users/ana/Documents").empty());
  EXPECT_EQ(mac_simulado::responderAoFinder(mac_simulado::RespostaDoFinder::manterAmbos),
            std::vector<std::string>{"/Users/ana/Documents/nota 4.txt"});
  // Keeping both leaves the files that were already there untouched, and the moved item's source
  // disappears once the answer is given. With no question pending, a further answer is an error.
  EXPECT_EQ(ler("/Users/ana/Documents/nota.txt"), "antiga");
  EXPECT_EQ(ler("/Users/ana/Documents/nota 2.txt"), "antiga 2");
  EXPECT_EQ(ler("/Users/ana/Documents/LEIAME"), "sem extensão");
  EXPECT_EQ(ler("/Users/ana/Documents/nota 4.txt"), "nota");
  EXPECT_FALSE(existe("/Users/ana/Desktop/nota.txt"));
  EXPECT_THROW(mac_simulado::responderAoFinder(mac_simulado::RespostaDoFinder::parar),
               mac_simulado::ErroDoFinder);
}

TEST_F(Finder, substituirPoeOAntigoNoLixoEPararDeixaTudoOndeEstava) {
  // Both names are taken in Documents, so the move does nothing until it is answered. The nota.txt
  // already in the Trash makes the replaced file take the name nota 2.txt there, so nothing in the
  // Trash is overwritten either.
  escrever("/Users/ana/Documents/nota.txt", "antiga");
  escrever("/Users/ana/Documents/foto.jpg", "foto antiga");
  escrever("/Users/ana/.Trash/nota.txt", "já no Lixo");

  EXPECT_TRUE(
      mac_simulado::moverItens({"/Users/ana/Desktop/nota.txt", "/Users/ana/Desktop/foto.jpg"},
                               "/Users/ana/Documents")
          .empty());
  // "Apply to all" is offered only while more than one clash is left.
  EXPECT_EQ(mac_simulado::responderAoFinder(mac_simulado::RespostaDoFinder::substituir),
            std::vector<std::string>{"/Users/ana/Documents/nota.txt"});
  // One clash is left, so applying to all is refused, and the refusal must not use up the
  // question: the dialog still asks about foto.jpg and can be answered properly afterwards.
  EXPECT_THROW(mac_simulado::responderAoFinder(mac_simulado::RespostaDoFinder::parar, true),
               mac_simulado::ErroDoFinder);
  EXPECT_EQ(mac_simulado::dialogoDoFinder()->nome, "foto.jpg");
  EXPECT_TRUE(mac_simulado::responderAoFinder(mac_simulado::RespostaDoFinder::parar).empty());

  // Stopping does not undo what was already settled: nota.txt stays replaced, with the old text in
  // the Trash, while foto.jpg keeps its source and its destination as they were.
  EXPECT_EQ(ler("/Users/ana/Documents/nota.txt"), "nota");
  EXPECT_EQ(ler("/Users/ana/.Trash/nota.txt"), "já no Lixo");
  EXPECT_EQ(ler("/Users/ana/.Trash/nota 2.txt"), "antiga");
  EXPECT_TRUE(
      transcreveu("substituído: /Users/ana/Documents/nota.txt foi para o Lixo: "
                  "/Users/ana/.Trash/nota 2.txt"));
  EXPECT_EQ(ler("/Users/ana/Desktop/foto.jpg"), "foto");
  EXPECT_EQ(ler("/Users/ana/Documents/foto.jpg"), "foto antiga");

  // An item is not replaced by one that lies inside it.
  escrever("/Users/ana/Documents/Projeto/Projeto/a.txt", "dentro");
  // The inner Projeto clashes with the outer one, its own parent. Sending the outer folder to the
  // Trash first would carry the source along with it, so the replacement is turned down and a.txt
  // stays at its path.
  EXPECT_TRUE(
      mac_simulado::moverItens({"/Users/ana/Documents/Projeto/Projeto"}, "/Users/ana/Documents")
          .empty());
  EXPECT_TRUE(mac_simulado::responderAoFinder(mac_simulado::RespostaDoFinder::substituir).empty());
  EXPECT_EQ(ler("/Users/ana/Documents/Projeto/Projeto/a.txt"), "dentro");
}

// A copy into the item's own folder is not a clash: it gets a new name at once and no dialog
// opens.
TEST_F(Finder, umaCopiaNaPropriaPastaLevaAPalavraDoMacParaCopia) {
  const std::vector<std::pair<std::string, std::vector<std::string>>> casos = {
      {"en", {"/Users/ana/Desktop/foto copy.jpg", "/Users/ana/Desktop/foto copy 2.jpg"}},
      {"pt-BR", {"/Users/ana/Desktop/foto cópia.jpg", "/Users/ana/Desktop/foto cópia 2.jpg"}},
  };
  // Both languages work in the same folder without resetting it. The English copies do not affect
  // the Portuguese numbering, because the search for a free name starts from a different word: the
  // first copy is unnumbered and the second gets 2.
  for (const auto& [idioma, esperados] : casos) {
    SCOPED_TRACE(idioma);
    mac_simulado::definirIdiomasDoMac({idioma});
    for (const auto& esperado : esperados) {
      EXPECT_EQ(mac_simulado::copiarItens({"/Users/ana/Desktop/foto.jpg"}, "/Users/ana/Desktop"),
                std::vector<std::string>{esperado});
    }
    EXPECT_FALSE(mac_simulado::dialogoDoFinder());
  }
}

TEST_F(Finder, pastasInteirasEItensQueNaoPodemIr) {
  escrever("/Users/ana/Desktop/Projeto/a/b.txt", "fundo");
  // One path comes back for the whole folder, not one for each file inside it.
  auto copiados = mac_simulado::copiarItens({"/Users/ana/Desktop/Projeto"}, "/Users/ana/Documents");
  EXPECT_EQ(copiados, (std::vector<std::string>{"/Users/ana/Documents/Projeto"}));
  EXPECT_EQ(ler("/Users/ana/Documents/Projeto/a/b.txt"), "fundo");

  // Into itself, from nowhere, or a move within the same folder: nothing happens.
  EXPECT_TRUE(
      mac_simulado::moverItens({"/Users/ana/Desktop/Projeto"}, "/Users/ana/Desktop/Projeto/a")
          .empty());
  // A source that is missing or whose path contains \"..\" is skipped with an empty result, unlike
  // a missing destination, which throws further down.
  EXPECT_TRUE(mac_simulado::copiarItens({"/Users/ana/Desktop/sumiu.txt", "/Users/ana/../etc"},
                                        "/Users/ana/Documents")
                  .empty());
  // Moving an item to where it already is does nothing, whereas copying it there makes a second
  // file.
  EXPECT_TRUE(
      mac_simulado::moverItens({"/Users/ana/Desktop/nota.txt"}, "/Users/ana/Desktop").empty());
  EXPECT_EQ(ler("/Users/ana/Desktop/Projeto/a/b.txt"), "fundo");
  EXPECT_EQ(ler("/Users/ana/Desktop/nota.txt"), "nota");
  EXPECT_THROW(mac_simulado::copiarItens({"/Users/ana/Desktop/nota.txt"}, "/Users/ana/Nada"),
               mac_simulado::ErroDoFinder);
}

TEST_F(Finder, pastaMontadaESoDeLeitura) {
  // The image's folder stands beside the simulated disk's root and takes its name from it, so Mac
  // paths reach it through the mount and not as part of the disk itself.
  fs::path imagem = mac_simulado::raizDoDisco().parent_path() /
                    (mac_simulado::raizDoDisco().filename().string() + "-imagem");
  fs::create_directories(imagem);
  std::ofstream(imagem / "instalador.pkg") << "pacote";
  mac_simulado::montar("/Volumes/Imagem", imagem);

  // A move has to remove its source, which a read-only volume does not allow. The request is
  // refused as a whole: it does not fall back to a copy, so nothing appears in Documents.
  auto movidos =
      mac_simulado::moverItens({"/Volumes/Imagem/instalador.pkg"}, "/Users/ana/Documents");
  EXPECT_TRUE(movidos.empty());
  EXPECT_TRUE(fs::exists(imagem / "instalador.pkg"));
  EXPECT_FALSE(existe("/Users/ana/Documents/instalador.pkg"));
  EXPECT_TRUE(
      mac_simulado::copiarItens({"/Users/ana/Desktop/nota.txt"}, "/Volumes/Imagem").empty());
  EXPECT_FALSE(fs::exists(imagem / "nota.txt"));
  // The folder lies outside the simulated disk's root, so the test removes it itself.
  fs::remove_all(imagem);
}

TEST_F(Finder, pedidosInvalidosNaoMudamNada) {
  // One bad name refuses the entire request, and the earlier selection stays in place instead of
  // shrinking to the names that were found.
  EXPECT_THROW(mac_simulado::selecionarNoFinder({"nota.txt", "nada.txt"}),
               mac_simulado::ErroDoFinder);
  // The path would lead to a real folder, but a selection takes names of items in the window's
  // folder, not paths.
  EXPECT_THROW(mac_simulado::selecionarNoFinder({"../Documents"}), mac_simulado::ErroDoFinder);
  EXPECT_EQ(mac_simulado::selecaoDoFinder(), (std::vector<std::string>{"nota.txt", "foto.jpg"}));
  EXPECT_THROW(mac_simulado::abrirJanelaDoFinder("/Users/ana/Nada"), mac_simulado::ErroDoFinder);
  EXPECT_EQ(mac_simulado::pastaDaFrente(), "/Users/ana/Desktop");
}

// A key checks only the window it acts in, so its cost does not grow with the windows open; a
// window behind whose folder is gone closes when it comes to the front, or when the windows are
// listed.
TEST_F(Finder, janelaDeTrasSemPastaFechaAoVirParaAFrenteOuNaLista) {
  for (const char* p : {"A", "B", "C"}) {
    fs::create_directories(caminhoReal(std::string("/Users/ana/Documents/") + p));
  }
  // The order of opening sets the stack. The Desktop's window already exists from SetUp, so it is
  // brought forward instead of opened twice, leaving from back to front: A, B, Desktop, C.
  for (const char* p : {"/Users/ana/Documents/A", "/Users/ana/Documents/B", "/Users/ana/Desktop",
                        "/Users/ana/Documents/C"}) {
    mac_simulado::abrirJanelaDoFinder(p);
  }
  auto fechada = [](const char* p) {
    return transcreveu(std::string("finder: janela em /Users/ana/Documents/") + p +
                       " fechada: a pasta não existe mais");
  };
  // The front window, C, is intact, so the key has no reason to look at B. It is the call to
  // janelasDoFinder that closes B, so the order of these checks matters: listing the windows
  // earlier would make the first fechada(\"B\") true.
  fs::remove(caminhoReal("/Users/ana/Documents/B"));
  mac_simulado::apertarTecla(teclaC, cmd);
  EXPECT_FALSE(fechada("B"));
  EXPECT_EQ(mac_simulado::janelasDoFinder().size(), 3u);
  EXPECT_TRUE(fechada("B"));

  // Now the front window's folder is gone: the key closes C, finds the Desktop behind it valid and
  // stops there. A, at the back, stays unnoticed until the windows are listed.
  fs::remove(caminhoReal("/Users/ana/Documents/A"));
  fs::remove(caminhoReal("/Users/ana/Documents/C"));
  mac_simulado::apertarTecla(teclaC, cmd);
  EXPECT_TRUE(fechada("C"));
  EXPECT_FALSE(fechada("A"));
  EXPECT_EQ(mac_simulado::pastaDaFrente(), "/Users/ana/Desktop");
  EXPECT_EQ(mac_simulado::janelasDoFinder().size(), 1u);
  EXPECT_TRUE(fechada("A"));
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
  // A new Mac speaks Portuguese: the duplicate is a "cópia".
  EXPECT_EQ(ler("/Users/ana/Desktop/nota cópia.txt"), "nota");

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
  // The length 10 is given explicitly: 8 characters of nota.txt, the NUL and the x. Without it the
  // string would end at the NUL and name a file that exists, and the selection would succeed.
  for (const std::string& nome :
       {std::string("nota.txt\0x", 10), std::string("a/nota.txt"), std::string("..")}) {
    SCOPED_TRACE(nome);
    EXPECT_THROW(mac_simulado::selecionarNoFinder({nome}), mac_simulado::ErroDoFinder);
  }
  // A pasteboard path cut at its NUL would name nota.txt: it is refused, not searched for.
  auto copiados = mac_simulado::copiarItens({std::string("/Users/ana/Desktop/nota.txt\0x", 29)},
                                            "/Users/ana/Desktop");
  // A path cut at the NUL would have copied nota.txt within its own folder and returned a new
  // path, so an empty result rules that out.
  EXPECT_TRUE(copiados.empty());
  EXPECT_TRUE(transcreveu("byte nulo"));
}

TEST_F(Finder, aSelecaoEOsItensContamUmaVezECadaNumeracaoSegueDeOndeParou) {
  // Repeated names count once, in the order of their first appearance.
  mac_simulado::selecionarNoFinder({"nota.txt", "nota.txt", "foto.jpg", "nota.txt"});
  EXPECT_EQ(mac_simulado::selecaoDoFinder(), (std::vector<std::string>{"nota.txt", "foto.jpg"}));

  // Three different files share one name, each with its own text, so the contents can later show
  // which source received which number.
  escrever("/Users/ana/Documents/nota.txt", "antiga");
  escrever("/Users/ana/Outra/nota.txt", "outra");
  escrever("/Users/ana/Mais/nota.txt", "mais");
  auto copiados = mac_simulado::copiarItens(
      {"/Users/ana/Desktop/nota.txt", "/Users/ana//Desktop/./nota.txt", "/Users/ana/Outra/nota.txt",
       "/Users/ana/Desktop/nota.txt", "/Users/ana/Mais/nota.txt"},
      "/Users/ana/Documents");
  EXPECT_TRUE(copiados.empty());
  // Five paths make three items: the second, once its \"//\" and \"/./\" are normalized, and the
  // fourth are the same file as the first.
  EXPECT_EQ(mac_simulado::dialogoDoFinder()->conflitos, 3);
  copiados = mac_simulado::responderAoFinder(mac_simulado::RespostaDoFinder::manterAmbos, true);
  EXPECT_EQ(copiados, (std::vector<std::string>{"/Users/ana/Documents/nota 2.txt",
                                                "/Users/ana/Documents/nota 3.txt",
                                                "/Users/ana/Documents/nota 4.txt"}));
  // With nota.txt taken, the numbers follow the request order: 2 for the Desktop's file, 3 for
  // Outra's and 4 for Mais's.
  EXPECT_EQ(ler("/Users/ana/Documents/nota 3.txt"), "outra");
  EXPECT_EQ(ler("/Users/ana/Documents/nota 4.txt"), "mais");
}

TEST_F(Finder, pastaMontadaNaoSeAbreParaEscritaPorOutraGrafia) {
  fs::path imagem = mac_simulado::raizDoDisco().parent_path() /
                    (mac_simulado::raizDoDisco().filename().string() + "-imagem");
  fs::create_directories(imagem / "Pasta");
  std::ofstream(imagem / "Pasta/instalador.pkg") << "pacote";
  mac_simulado::montar("/Volumes/Imagem", imagem);

  // The extra \"/./\" and \"//\" must be normalized before the path is compared with the mount
  // point; a plain text comparison would miss the read-only mount.
  EXPECT_TRUE(mac_simulado::copiarItens({"/Users/ana/Desktop/nota.txt"}, "/Volumes/./Imagem/Pasta")
                  .empty());
  EXPECT_TRUE(
      mac_simulado::moverItens({"/Volumes//Imagem/./Pasta/instalador.pkg"}, "/Users/ana/Documents")
          .empty());
  mac_simulado::abrirJanelaDoFinder("/Volumes/./Imagem/Pasta");
  mac_simulado::escreverArquivosNaArea({"/Users/ana/Desktop/nota.txt"});
  // A window opened by the odd spelling reports the normalized path in the transcript. As the
  // paste is a move, the refusal must come before the source is touched.
  mac_simulado::apertarTecla(teclaV, cmd | kCGEventFlagMaskAlternate);
  EXPECT_TRUE(transcreveu("finder: não move para /Volumes/Imagem/Pasta: só leitura"));
  EXPECT_TRUE(existe("/Users/ana/Desktop/nota.txt"));
  EXPECT_EQ(fs::directory_iterator(imagem / "Pasta")->path().filename(), "instalador.pkg");
  EXPECT_TRUE(fs::exists(imagem / "Pasta/instalador.pkg"));
  EXPECT_FALSE(existe("/Users/ana/Documents/instalador.pkg"));
  fs::remove_all(imagem);
}

TEST_F(Finder, grafiasNfcENfdSaoOMesmoNome) {
  // Both strings read café.txt: the first holds é as one code point (C3 A9), the second as e plus
  // a combining accent (CC 81). In these literals a hex escape takes in any hex digits that
  // follow, so the character after it must not be one.
  const std::string nfc = "caf\xC3\xA9.txt", nfd = "cafe\xCC\x81.txt";
  escrever("/Users/ana/Desktop/" + nfc, "nfc");
  escrever("/Users/ana/Documents/" + nfd, "nfd");

  // Selected by the other spelling, the file is selected under its own.
  mac_simulado::selecionarNoFinder({nfd, nfc});
  // Both spellings lead to the one file on the Desktop, so it is selected once.
  EXPECT_EQ(mac_simulado::selecaoDoFinder(), std::vector<std::string>{nfc});
  // Pasted where the other spelling is taken, the name clashes; kept beside, it gets a free one.
  EXPECT_TRUE(
      mac_simulado::copiarItens({"/Users/ana/Desktop/" + nfd}, "/Users/ana/Documents").empty());
  // The new name is built from the source's spelling on the disk, the composed one, although the
  // request used the decomposed one.
  auto copiados = mac_simulado::responderAoFinder(mac_simulado::RespostaDoFinder::manterAmbos);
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
  // Another window is put in front first, so that reopening the folder visibly brings its window
  // forward. That window keeps the spelling it was first opened with.
  mac_simulado::abrirJanelaDoFinder("/Users/ana/Documents");
  mac_simulado::abrirJanelaDoFinder("/Users/ana/P\xC3\xA9s");
  EXPECT_EQ(mac_simulado::pastaDaFrente(), "/Users/ana/Pe\xCC\x81s");
}

// Each new window opens a step right of and below the front one, inside the screen's free area
// (0, 70, 1440 × 806 on a fresh Mac), and starts over at the top-left when the next step would
// leave it; a window keeps its frame when it goes to another folder or comes to the front.
TEST_F(Finder, janelasEmCascataGuardamAMoldura) {
  for (const char* p : {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L"}) {
    fs::create_directories(caminhoReal(std::string("/Users/ana/Documents/") + p));
  }
  // The frames come in the order of janelasDoFinder, from back to front, so back() is the front
  // window's.
  auto molduras = [] {
    std::vector<CGRect> m;
    for (const auto& j : mac_simulado::janelasDoFinder()) m.push_back(j.moldura);
    return m;
  };
  const CGRect primeira = molduras().at(0);  // the Desktop's, from SetUp
  EXPECT_EQ(primeira.size.width, 760);
  EXPECT_EQ(primeira.size.height, 440);
  EXPECT_EQ(primeira.origin.x, 96);
  // The y axis grows upwards, so the top edge is CGRectGetMaxY and a step down subtracts. The
  // first window's top is 876 - 48 = 828, which puts its origin at y = 828 - 440 = 388.
  EXPECT_EQ(CGRectGetMaxY(primeira), 876 - 48);

  mac_simulado::abrirJanelaDoFinder("/Users/ana/Documents/A");
  const CGRect segunda = molduras().back();
  EXPECT_EQ(segunda.origin.x, primeira.origin.x + 32);
  EXPECT_EQ(CGRectGetMaxY(segunda), CGRectGetMaxY(primeira) - 32);
  EXPECT_EQ(segunda.size.width, 760);

  // Going elsewhere and coming back to the front keep the frames.
  mac_simulado::irParaPasta("/Users/ana/Documents/B");
  // This window already exists, so it comes to the front without a new one opening: there are
  // still two, with their positions in the list swapped.
  mac_simulado::abrirJanelaDoFinder("/Users/ana/Desktop");
  auto m = molduras();
  ASSERT_EQ(m.size(), 2u);
  EXPECT_EQ(mac_simulado::janelasDoFinder().front().pasta, "/Users/ana/Documents/B");
  EXPECT_EQ(m[0].origin.x, segunda.origin.x);
  EXPECT_EQ(m[0].origin.y, segunda.origin.y);
  EXPECT_EQ(m[1].origin.x, primeira.origin.x);
  EXPECT_EQ(m[1].origin.y, primeira.origin.y);

  // Many windows: every one stays in the free area, and the cascade starts over.
  for (const char* p : {"C", "D", "E", "F", "G", "H", "I", "J", "K", "L"}) {
    // The cascade steps from the Desktop's window, now in front at y = 388. C to K take nine steps
    // of 32, down to y = 100; a tenth would give 68, below the limit of 70, so L starts over. With
    // fewer windows the restart would not be reached.
    mac_simulado::abrirJanelaDoFinder(std::string("/Users/ana/Documents/") + p);
  }
  const auto todas = molduras();
  for (const auto& f : todas) {
    EXPECT_GE(f.origin.x, 0);
    EXPECT_GE(f.origin.y, 70);
    EXPECT_LE(CGRectGetMaxX(f), 1440);
    EXPECT_LE(CGRectGetMaxY(f), 876);
  }
  // The search skips the first two windows, which were open before this loop: the Desktop's own x
  // would satisfy the condition without any restart.
  const bool recomecou = std::any_of(todas.begin() + 2, todas.end(), [&primeira](const CGRect& f) {
    return f.origin.x == primeira.origin.x;
  });
  EXPECT_TRUE(recomecou);
}

// A disk image's window opens at its layout's size, room for its icons in a row, in the cascade
// like any other; a folder inside the image opens as the Finder's own window.
TEST_F(Finder, aJanelaDeUmaImagemDeDiscoTemOTamanhoDoSeuLeiaute) {
  fs::create_directories(caminhoReal("/Volumes/Tondix/Extras"));
  const CGRect mesa = mac_simulado::janelasDoFinder().at(0).moldura;
  mac_simulado::abrirJanelaDoFinder("/Volumes/Tondix");
  const CGRect imagem = mac_simulado::janelasDoFinder().back().moldura;
  EXPECT_EQ(imagem.size.width, 540);
  EXPECT_EQ(imagem.size.height, 320);
  EXPECT_EQ(imagem.origin.x, mesa.origin.x + 32);
  EXPECT_EQ(CGRectGetMaxY(imagem), CGRectGetMaxY(mesa) - 32);
  mac_simulado::abrirJanelaDoFinder("/Volumes/Tondix/Extras");
  EXPECT_EQ(mac_simulado::janelasDoFinder().back().moldura.size.width, 760);
}

// The list as the Finder shows it: sorted by name with numbers by value, hidden items left out,
// known folders under their local names, applications without their extension, mounted folders
// among the others, and each item's kind and size in the Mac's language.
TEST_F(Finder, aListaDaJanelaComoOFinderAMostra) {
  // Growing an empty file with resize_file gives it the wanted size without writing its content,
  // which matters for the 2.5 GB one.
  auto tamanho = [](const std::string& nome, std::uintmax_t bytes) {
    escrever("/Users/ana/Documents/" + nome, "");
    fs::resize_file(caminhoReal("/Users/ana/Documents/" + nome), bytes);
  };
  // The sizes sit around the rounding rules: 999 stays in bytes and 1000 becomes 1 KB, as units
  // are decimal; 4499 rounds to 4 KB without decimals, while 1234567 shows one, as 1.2 MB.
  tamanho("vazio.txt", 0);
  tamanho("nota 10.txt", 999);
  tamanho("nota 2.txt", 1000);
  tamanho("Foto.JPG", 4499);
  tamanho("filme.mov", 1234567);
  tamanho("disco.dmg", 2500000000);
  tamanho("sem-extensao", 12);
  escrever("/Users/ana/Documents/.oculto", "x");
  fs::create_directories(caminhoReal("/Users/ana/Documents/Pasta"));
  fs::create_directories(caminhoReal("/Users/ana/Documents/Editor.app/Contents"));
  // An application is shown with a size although it is a folder: the 3000 bytes inside it give 3
  // KB, while a plain folder shows \"--\".
  escrever("/Users/ana/Documents/Editor.app/Contents/Info.plist", std::string(3000, 'x'));
  // A folder mounted in the folder shows among its items.
  fs::create_directories(caminhoReal("/Users/ana/Documents/.fonte/Contents"));
  // The source folder's name starts with a dot, so it stays out of the list and just the mounted
  // name appears. It holds no file, hence Zero bytes.
  mac_simulado::montar("/Users/ana/Documents/Montada.app",
                       caminhoReal("/Users/ana/Documents/.fonte"));

  struct Esperado {
    const char* nome;
    const char* tipo;
    const char* tamanho;
  };
  // Items are listed in the expected order: upper and lower case sort together, so filme.mov comes
  // before Foto.JPG, and nota 2 comes before nota 10 although 1 sorts before 2 as text.
  struct Caso {
    std::vector<std::string> idiomas;
    std::vector<Esperado> itens;
  } casos[] = {
      {{"pt-BR"},
       {{"disco.dmg", "Imagem de Disco", "2,5 GB"},
        {"Editor", "Aplicativo", "3 KB"},
        {"filme.mov", "Filme QuickTime", "1,2 MB"},
        {"Foto.JPG", "Imagem JPEG", "4 KB"},
        {"Montada", "Aplicativo", "Zero bytes"},
        {"nota 2.txt", "Documento de Texto Simples", "1 KB"},
        {"nota 10.txt", "Documento de Texto Simples", "999 bytes"},
        {"Pasta", "Pasta", "--"},
        {"sem-extensao", "Documento", "12 bytes"},
        {"vazio.txt", "Documento de Texto Simples", "Zero bytes"}}},
      {{"en"},
       {{"disco.dmg", "Disk Image", "2.5 GB"},
        {"Editor", "Application", "3 KB"},
        {"filme.mov", "QuickTime movie", "1.2 MB"},
        {"Foto.JPG", "JPEG image", "4 KB"},
        {"Montada", "Application", "Zero bytes"},
        {"nota 2.txt", "Plain Text Document", "1 KB"},
        {"nota 10.txt", "Plain Text Document", "999 bytes"},
        {"Pasta", "Folder", "--"},
        {"sem-extensao", "Document", "12 bytes"},
        {"vazio.txt", "Plain Text Document", "Zero bytes"}}},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.idiomas.front());
    mac_simulado::definirIdiomasDoMac(caso.idiomas);
    const auto itens = mac_simulado::itensDaPasta("/Users/ana/Documents");
    // Fatal on purpose: the loop below indexes both lists with the same i.
    ASSERT_EQ(itens.size(), caso.itens.size());
    for (std::size_t i = 0; i < itens.size(); ++i) {
      EXPECT_EQ(itens[i].nome, caso.itens[i].nome);
      EXPECT_EQ(itens[i].tipo, caso.itens[i].tipo) << itens[i].nome;
      EXPECT_EQ(itens[i].tamanho, caso.itens[i].tamanho) << itens[i].nome;
    }
  }

  // The user's folder shows its known folders by their local names, without the Library; the
  // top of the disk, without the system's folders.
  struct Pasta {
    const char* idioma;
    const char* pasta;
    std::vector<std::string> nomes;
  } pastas[] = {
      {"pt-BR", "/Users/ana", {"Documentos", "Mesa", "Transferências"}},
      {"en", "/Users/ana", {"Desktop", "Documents", "Downloads"}},
      {"pt-BR", "/", {"Aplicativos", "Library", "System", "Usuários"}},
  };
  // Sorting uses the displayed names: the Desktop comes first in English but, as Mesa, after
  // Documentos in Portuguese.
  for (const auto& p : pastas) {
    SCOPED_TRACE(std::string(p.idioma) + " " + p.pasta);
    mac_simulado::definirIdiomasDoMac({p.idioma});
    std::vector<std::string> nomes;
    for (const auto& item : mac_simulado::itensDaPasta(p.pasta)) nomes.push_back(item.nome);
    EXPECT_EQ(nomes, p.nomes);
  }

  // The selection marks its items.
  mac_simulado::abrirJanelaDoFinder("/Users/ana/Documents");
  mac_simulado::selecionarNoFinder({"Pasta", "Foto.JPG"});
  std::vector<std::string> marcados;
  for (const auto& item : mac_simulado::itensDaJanela(mac_simulado::janelasDoFinder().back())) {
    if (item.selecionado) marcados.push_back(item.nomeNoDisco);
  }
  // The marked items come in the list's order, not in the order they were selected.
  EXPECT_EQ(marcados, (std::vector<std::string>{"Foto.JPG", "Pasta"}));
}

// Dates by the Mac's calendar: today and yesterday by name, older ones in full; the time on the
// 24-hour clock and the day before the month in both languages, as the menu bar's clock.
TEST_F(Finder, datasComoOFinderAsEscreve) {
  const double agora = CFAbsoluteTimeGetCurrent();
  std::tm hoje{};
  const auto t = static_cast<std::time_t>(agora + 978307200.0);
  gmtime_r(&t, &hoje);
  // 14:05 today, 23:59 yesterday and 8 March 2024 at 07:30, all UTC like the Mac's clock.
  const double meiaNoite = agora - (hoje.tm_hour * 3600 + hoje.tm_min * 60 + hoje.tm_sec);
  const double antigo = 731575800.0;  // 2024-03-08 07:30:00 UTC
  struct Caso {
    const char* idioma;
    double quando;
    const char* texto;
  } casos[] = {
      {"pt-BR", meiaNoite + 14 * 3600 + 5 * 60, "Hoje às 14:05"},
      {"en", meiaNoite + 14 * 3600 + 5 * 60, "Today at 14:05"},
      {"pt-BR", meiaNoite - 60, "Ontem às 23:59"},
      {"en", meiaNoite - 60, "Yesterday at 23:59"},
      {"pt-BR", antigo, "8 de mar. de 2024 07:30"},
      {"en", antigo, "8 Mar 2024 at 07:30"},
      {"en", antigo - 7 * 3600 - 30 * 60 + 30, "8 Mar 2024 at 00:00"},
  };
  for (const auto& c : casos) {
    mac_simulado::definirIdiomasDoMac({c.idioma});
    EXPECT_EQ(mac_simulado::dataParaMostrar(c.quando), c.texto);
  }
}

}  // namespace
}  // namespace teste_eventos
