// A long run of what a user does with Tondix listening: cuts, copies, pastes and moves between
// folders whose names clash, each question of the Finder answered every way (keep both, stop,
// replace, with and without "apply to all"), new files now and then. After every step no file's
// contents are lost: each one is still in some folder of the user, or in the Trash, and only a
// "replace" ever puts anything in the Trash.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "Apoio.h"
#include "Zarvo/Porteiro.h"
#include "Zarvo/Recortador.h"

using namespace mac;

namespace teste_motor {
namespace {

namespace fs = std::filesystem;
using mac_simulado::RespostaDoFinder;

const std::vector<std::string> pastas = {"/Users/ana/Desktop", "/Users/ana/Documents",
                                         "/Users/ana/Arquivo"};
const std::vector<std::string> nomes = {"a.txt", "b.txt", "c.txt", "Pasta"};
// Each seed's long run; TONDIX_PASSOS_LONGOS sets another length (17000 makes the three seeds
// about 50 000 actions).
int passosDoPercursoLongo() {
  const char* passos = std::getenv("TONDIX_PASSOS_LONGOS");
  return passos ? std::atoi(passos) : 2000;
}

class NenhumArquivoSePerde : public NoMac, public ::testing::WithParamInterface<unsigned> {
 protected:
  void SetUp() override {
    NoMac::SetUp();
    fs::create_directories(mac_simulado::caminhoReal("/Users/ana/Arquivo"));
    // The fixture's two files are the first contents.
    for (const char* nome : {"nota.txt", "foto.jpg"}) conteudos.insert(nome);
    recortador = zarvo::Recortador::criar(nullptr, nullptr);
    std::weak_ptr<zarvo::Recortador> fraco = recortador;
    porteiro = std::make_shared<zarvo::Porteiro>(
        [fraco](zarvo_core::Atalho atalho, bool repetida, uint16_t tecla) {
          auto r = fraco.lock();
          return r ? r->tratar(atalho, repetida, tecla) : zarvo_core::DestinoDaTecla::passar;
        },
        [fraco] {
          if (auto r = fraco.lock()) r->copiaDoUsuario();
        });
    ASSERT_TRUE(porteiro->ligar());
  }
  void TearDown() override {
    porteiro.reset();
    recortador.reset();
    NoMac::TearDown();
  }

  // A new file (or a folder holding one) with contents no other has, under a name that may clash.
  void criar(std::mt19937& sorte) {
    const auto& pasta = pastas[sorte() % pastas.size()];
    const auto& nome = nomes[sorte() % nomes.size()];
    const auto real = mac_simulado::caminhoReal(pasta + "/" + nome);
    if (fs::exists(real)) return;
    const std::string conteudo = "conteúdo " + std::to_string(conteudos.size());
    if (nome == "Pasta") {
      fs::create_directories(real);
      std::ofstream(real / "dentro.txt") << conteudo;
    } else {
      std::ofstream(real) << conteudo;
    }
    conteudos.insert(conteudo);
  }

  // A window on one of the folders, some of its items selected.
  static void selecionar(std::mt19937& sorte) {
    const auto& pasta = pastas[sorte() % pastas.size()];
    mac_simulado::abrirJanelaDoFinder(pasta);
    std::vector<std::string> itens;
    for (const auto& e : fs::directory_iterator(mac_simulado::caminhoReal(pasta))) {
      const auto nome = e.path().filename().string();
      if (nome.front() != '.') itens.push_back(nome);
    }
    // One item or more, when there is any.
    std::shuffle(itens.begin(), itens.end(), sorte);
    if (!itens.empty()) itens.resize(1 + sorte() % itens.size());
    mac_simulado::selecionarNoFinder(itens);
  }

  static void responder(std::mt19937& sorte) {
    const auto dialogo = mac_simulado::dialogoDoFinder();
    if (!dialogo) return;
    const RespostaDoFinder respostas[] = {RespostaDoFinder::manterAmbos, RespostaDoFinder::parar,
                                          RespostaDoFinder::substituir};
    mac_simulado::responderAoFinder(respostas[sorte() % 3],
                                    dialogo->conflitos > 1 && sorte() % 2 == 0);
  }

  // What every file under the folder holds, with how many files hold it.
  static std::map<std::string, int> ler(const std::string& pasta) {
    std::map<std::string, int> achados;
    const auto real = mac_simulado::caminhoReal(pasta);
    if (!fs::exists(real)) return achados;
    for (const auto& e : fs::recursive_directory_iterator(real)) {
      if (!e.is_regular_file()) continue;
      std::ifstream f(e.path());
      ++achados[{std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()}];
    }
    return achados;
  }

  // How many lines of the transcript hold `texto`, from the position `desde` on.
  static int vezes(const std::string& texto, std::size_t desde = 0) {
    const std::string& t = mac_simulado::transcricaoEmMemoria();
    int n = 0;
    for (auto p = t.find(texto, desde); p != std::string::npos; p = t.find(texto, p + 1)) ++n;
    return n;
  }
  static std::size_t fimDaTranscricao() { return mac_simulado::transcricaoEmMemoria().size(); }
  // Items replaced so far, counted as the transcript grows.
  int substituidos() {
    substituidosAte += vezes("finder: substituído: ", lidoAte);
    lidoAte = fimDaTranscricao();
    return substituidosAte;
  }

  void verificar(int passo) {
    SCOPED_TRACE("passo " + std::to_string(passo));
    auto naPasta = ler("/Users/ana");  // the Trash included
    for (const auto& c : conteudos) EXPECT_GT(naPasta[c], 0) << "perdido: " << c;
    // Only a replace puts an item in the Trash, and each replaced item is there.
    std::size_t noLixo = 0;
    const auto lixo = mac_simulado::caminhoReal("/Users/ana/.Trash");
    if (fs::exists(lixo)) noLixo = std::distance(fs::directory_iterator(lixo), {});
    EXPECT_EQ(noLixo, static_cast<std::size_t>(substituidos()));
  }

  // A Finder that now copies at once, now after a while: within the copy wait, past it, or
  // well past it (the late copies Tondix still counts, and past the time it gives them).
  static void mudarOFinder(std::mt19937& sorte) {
    const double atrasos[] = {0.0, 0.4, 1.5, 1.8, 2.5, 6.0};
    const double atraso = atrasos[sorte() % std::size(atrasos)];
    using mac_simulado::CopiaDoFinder;
    mac_simulado::definirCopiaDoFinder(
        atraso > 0 ? CopiaDoFinder::atrasada : CopiaDoFinder::imediata, atraso);
  }

  // `passos` steps of what a user does; with `finderLento` the Finder's copies take their time
  // and the user presses ⌘X again now and then while nothing seems to happen.
  void percorrer(std::mt19937& sorte, int passos, bool finderLento) {
    constexpr CGEventFlags altCmd = cmd | kCGEventFlagMaskAlternate;
    for (int passo = 0; passo < passos; ++passo) {
      switch (sorte() % 8) {
        case 0:
          criar(sorte);
          break;
        case 1:
          selecionar(sorte);
          break;
        case 2:  // ⌘X: Tondix copies and keeps a cut
          selecionar(sorte);
          if (finderLento) mudarOFinder(sorte);
          recortar();
          correr(1.1);
          if (finderLento && sorte() % 3 != 0) {
            // Nothing seemed to happen: the user cuts again, now and then other items, or
            // copies some first.
            if (sorte() % 2 == 0) selecionar(sorte);
            if (sorte() % 4 == 0) {
              mac_simulado::apertarTecla(teclaC, cmd);
              selecionar(sorte);
            }
            recortar();
            // Now and then the user waits until both copies have landed.
            correr(sorte() % 2 == 0 ? 3.0 : 0.1 + (sorte() % 20) / 10.0);
          }
          break;
        case 3:
          selecionar(sorte);
          mac_simulado::apertarTecla(teclaC, cmd);
          break;
        case 4:  // ⌘V somewhere: a move after a cut, a copy otherwise
        case 5:
          mac_simulado::abrirJanelaDoFinder(pastas[sorte() % pastas.size()]);
          colar();
          break;
        case 6:
          mac_simulado::abrirJanelaDoFinder(pastas[sorte() % pastas.size()]);
          mac_simulado::apertarTecla(teclaV, altCmd);
          break;
        case 7:
          responder(sorte);
          break;
      }
      // The user answers a question most of the time before doing anything else.
      if (sorte() % 4 != 0) responder(sorte);
      correr(0.05);
      verificar(passo);
      if (HasFailure()) return;
      // Pastes multiply the files; a long run starts over with a few, now and then.
      if (passos > 1000 && passo % 200 == 199) recomecar(sorte);
    }
  }

  // Once every question is answered and every copy has landed: the user's folders and the
  // Trash emptied, a few new files in them.
  void recomecar(std::mt19937& sorte) {
    while (mac_simulado::dialogoDoFinder()) responder(sorte);
    correr(12.0);
    for (const auto& pasta : pastas) {
      for (const auto& e : fs::directory_iterator(mac_simulado::caminhoReal(pasta))) {
        if (e.path().filename().string().front() != '.') fs::remove_all(e.path());
      }
    }
    const auto lixo = mac_simulado::caminhoReal("/Users/ana/.Trash");
    if (fs::exists(lixo)) {
      for (const auto& e : fs::directory_iterator(lixo)) fs::remove_all(e.path());
    }
    substituidos();
    substituidosAte = 0;
    conteudos.clear();
    for (int i = 0; i < 12; ++i) criar(sorte);
  }

  // The user cuts what the front window has selected; when Tondix posts its ⌘C for it, that
  // selection is what the user cut (with nothing selected, the cut before it stays).
  void recortar() {
    std::set<std::string> selecao;
    if (auto pasta = mac_simulado::pastaDaFrente()) {
      for (const auto& nome : mac_simulado::selecaoDoFinder()) selecao.insert(*pasta + "/" + nome);
    }
    const std::size_t antes = fimDaTranscricao();
    mac_simulado::apertarTecla(teclaX, cmd);
    if (vezes("tecla 8 desce, flags ⌘ (0x100000)", antes) > 0 && !selecao.empty()) {
      cortado = selecao;
    }
  }

  // ⌘V; when Tondix turns it into a move, every file the Finder moves is one the user cut with
  // the latest ⌘X: what the pasteboard holds when the move is asked for.
  void colar() {
    const std::size_t antes = fimDaTranscricao();
    std::vector<std::string> naArea;
    if (auto urls = NSPasteboard::generalPasteboard().readFileURLs()) {
      for (const auto& u : *urls) naArea.push_back(u.path());
    }
    mac_simulado::apertarTecla(teclaV, cmd);
    if (vezes("mover pedido ao Finder", antes) == 0) return;
    ++movimentos;
    for (const auto& item : naArea) {
      if (!cortado.count(item)) {
        ++errados;
        ADD_FAILURE() << "movido sem ter sido cortado: " << item;
      }
    }
  }

  std::shared_ptr<zarvo::Recortador> recortador;
  std::shared_ptr<zarvo::Porteiro> porteiro;
  std::set<std::string> conteudos;
  std::set<std::string> cortado;  // what the front window had selected at the latest ⌘X
  int movimentos = 0;
  int errados = 0;
  int substituidosAte = 0;
  std::size_t lidoAte = 0;
};

TEST_P(NenhumArquivoSePerde, emCortesCopiasEPerguntasRespondidasDeTodoJeito) {
  std::mt19937 sorte(GetParam());
  for (int i = 0; i < 12; ++i) criar(sorte);
  percorrer(sorte, 300, false);
  // Every kind of step happened: questions were asked and items replaced.
  EXPECT_GT(substituidos(), 0);
}

TEST_P(NenhumArquivoSePerde, comUmFinderQueCopiaDevagarECortesRepetidos) {
  std::mt19937 sorte(GetParam());
  for (int i = 0; i < 12; ++i) criar(sorte);
  percorrer(sorte, 300, true);
  // Earlier copies landed during later waits and were told apart.
  EXPECT_GT(vezes("chegou a cópia de um ⌘C anterior"), 0);
  EXPECT_EQ(errados, 0);
}

// A long run of the same, with the Finder slow and the user cutting again other items or
// copying by hand: no move of a file the user did not cut with the latest ⌘X.
TEST_P(NenhumArquivoSePerde, nenhumMovidoSemSerCortadoNumPercursoLongo) {
  std::mt19937 sorte(GetParam() + 100);
  for (int i = 0; i < 12; ++i) criar(sorte);
  percorrer(sorte, passosDoPercursoLongo(), true);
  // Late copies became cuts, and cuts were moved.
  EXPECT_GT(vezes("a cópia atrasada do Finder chegou"), 0);
  EXPECT_GT(movimentos, 0);
  EXPECT_EQ(errados, 0);
}

INSTANTIATE_TEST_SUITE_P(Sementes, NenhumArquivoSePerde, ::testing::Values(1u, 2u, 3u),
                         [](const auto& info) { return "semente" + std::to_string(info.param); });

}  // namespace
}  // namespace teste_motor
