// The runner against the simulated Finder: the copy it posts and waits for, the move, the
// callbacks, the cases where the keyboard is not in the Finder, and copy waits that outlive
// their reason.
#include <fstream>
#include <memory>
#include <vector>

#include "Apoio.h"
#include "MacSimulado/AreaDeTransferencia.h"
#include "MacSimulado/Finder.h"
#include "Plataforma/AppKit/NSPasteboard.h"
#include "Zarvo/Recortador.h"

using namespace mac;

namespace teste_motor {
namespace {

using mac_simulado::EventoPostado;
using zarvo::Recortador;
using zarvo_core::Atalho;
using zarvo_core::Corte;
using zarvo_core::DestinoDaTecla;
using zarvo_core::Estado;
using zarvo_core::Evento;

// The posted events are compared with this process id, so a key sent to any other process fails
// the test.
constexpr int32_t finder = mac_simulado::pidDoFinder;
// Finder takes ⌥⌘V as "move items here", so the expected move carries both modifier flags, unlike
// the copy, which carries ⌘ alone.
constexpr CGEventFlags altCmd = kCGEventFlagMaskCommand | kCGEventFlagMaskAlternate;

// Holds one runner over the simulated Mac and records what its two callbacks report, so a test can
// check the sound and the notice as well as the state.
class RecortadorNoMac : public NoMac {
 protected:
  void SetUp() override {
    // The simulated Mac is set up before the runner is created on top of it.
    NoMac::SetUp();
    // Both callbacks write to this fixture through a captured pointer, so the fixture has to
    // outlive any callback. The first counts sounds, the second keeps the number of files in each
    // notice.
    recortador = Recortador::criar([this] { ++sons; },
                                   [this](int64_t quantidade) { avisos.push_back(quantidade); });
    // Starts the list empty, so that a test can compare it exactly with what its own key presses
    // post.
    mac_simulado::limparEventosPostados();
  }
  void TearDown() override {
    // The runner is let go before the simulated Mac under it is torn down.
    recortador.reset();
    NoMac::TearDown();
  }

  // The pasteboard's change count rises when its contents are replaced. The rules compare this
  // number to tell whether the pasteboard still holds the cut.
  static int64_t contagem() { return NSPasteboard::generalPasteboard().changeCount(); }

  std::shared_ptr<Recortador> recortador;
  int sons = 0;
  std::vector<int64_t> avisos;
};

TEST_F(RecortadorNoMac, recortarCopiaEsperaEColarMove) {
  // Read before the key is handled, because the copy that follows raises the count by one and the
  // cut is expected at antes + 1.
  int64_t antes = contagem();
  EXPECT_EQ(recortador->tratar(Atalho::recortar, false, teclaX), DestinoDaTecla::engolir);
  EXPECT_EQ(
      mac_simulado::eventosPostados(),
      (std::vector<EventoPostado>{{finder, teclaC, true, cmd}, {finder, teclaC, false, cmd}}));
  EXPECT_EQ(recortador->estado().contagemAntesDaCopia, antes);
  EXPECT_EQ(registros("recortar no Finder: foco outro, tecla engolir"), 1);

  // The Finder copies as soon as it gets the key; the next look, 0.02 s later, finds the files.
  correr(0.019);
  // At 0.019 s the files may already be on the pasteboard, but nobody has looked yet. The
  // remaining 0.001 s reaches the look at 0.02 s.
  EXPECT_EQ(sons, 0);
  correr(0.001);
  EXPECT_EQ(sons, 1);
  EXPECT_EQ(avisos, (std::vector<int64_t>{2}));
  EXPECT_EQ(registros("corte guardado: 2 item(ns)"), 1);
  // The cut is tied to the count after the copy, with its two files. The awaited count is cleared
  // in the same step, which ends the wait.
  EXPECT_EQ(recortador->estado().corte, (Corte{antes + 1, 2}));
  EXPECT_FALSE(recortador->estado().contagemAntesDaCopia.has_value());

  mac_simulado::irParaPasta("/Users/ana/Documents");
  // Drops the two ⌘C events, so the next comparison sees the move alone.
  mac_simulado::limparEventosPostados();
  EXPECT_EQ(recortador->tratar(Atalho::colar, false, 47), DestinoDaTecla::engolir);
  // The move is posted on the key that was pressed.
  EXPECT_EQ(mac_simulado::eventosPostados(),
            (std::vector<EventoPostado>{{finder, 47, true, altCmd}, {finder, 47, false, altCmd}}));
  EXPECT_EQ(registros("mover pedido ao Finder"), 1);
  // The count of the move is remembered, which lets a second ⌘V at the same count be swallowed
  // instead of pasting.
  EXPECT_EQ(recortador->estado().contagemJaMovida, antes + 1);
}

TEST_F(RecortadorNoMac, oMovimentoChegaAoFinderEMoveOsArquivos) {
  recortador->tratar(Atalho::recortar, false, teclaX);
  correr(0.1);
  mac_simulado::irParaPasta("/Users/ana/Documents");
  recortador->tratar(Atalho::colar, false, teclaV);
  // Advances no time; it only lets the simulated Finder act on the events just posted.
  correr(0);
  EXPECT_TRUE(existe("/Users/ana/Documents/nota.txt"));
  EXPECT_TRUE(existe("/Users/ana/Documents/foto.jpg"));
  EXPECT_FALSE(existe("/Users/ana/Desktop/nota.txt"));
  EXPECT_FALSE(existe("/Users/ana/Desktop/foto.jpg"));
  // A second ⌘V at the same count does nothing more.
  mac_simulado::limparEventosPostados();
  // The cut is already gone here. The key is swallowed because the count still equals
  // contagemJaMovida.
  EXPECT_EQ(recortador->tratar(Atalho::colar, false, teclaV), DestinoDaTecla::engolir);
  EXPECT_TRUE(mac_simulado::eventosPostados().empty());
}

TEST_F(RecortadorNoMac, foraDoFinderATeclaPassa) {
  struct Caso {
    const char* nome;
    void (*preparar)();
    // How many times the "keyboard is in another app" line is expected. It is 1 only when the
    // Finder is in front without the keyboard, and the ⌘V that follows adds no second line.
    int registrosDeOutroApp;
  };
  const Caso casos[] = {
      {"outro app na frente",
       [] {
         mac_simulado::abrirAplicativo("TextEdit", "com.apple.TextEdit");
         mac_simulado::trazerParaFrente("TextEdit");
       },
       0},
      {"app sem bundle na frente",
       [] {
         mac_simulado::abrirAplicativo("semBundle", std::nullopt);
         mac_simulado::trazerParaFrente("semBundle");
       },
       0},
      {"nenhum app na frente", [] { mac_simulado::nenhumAplicativoNaFrente(); }, 0},
      {"painel de outro app sobre o Finder",
       [] {
         mac_simulado::abrirAplicativo("Senhas", "com.apple.Passwords");
         mac_simulado::darTecladoA("Senhas");
       },
       1},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    // The fixture is rebuilt by hand for each case, so the front application, the log and the
    // runner of one case do not reach the next.
    reiniciar();
    SetUp();
    c.preparar();
    EXPECT_EQ(recortador->tratar(Atalho::recortar, false, teclaX), DestinoDaTecla::passar);
    EXPECT_EQ(recortador->tratar(Atalho::colar, false, teclaV), DestinoDaTecla::passar);
    EXPECT_TRUE(mac_simulado::eventosPostados().empty());
    EXPECT_EQ(registros("recortar com o Finder na frente, mas o teclado está em outro app; tecla "
                        "passou"),
              c.registrosDeOutroApp);
    EXPECT_EQ(registrosComecandoPor("recortar no Finder"), 0);
    // A key that passes outside the Finder leaves no trace: no wait starts and no repeat is
    // remembered.
    EXPECT_EQ(recortador->estado(), Estado{});
  }
}

// With the Finder in front and no readable keyboard owner, ⌘X still starts a copy: key down and
// key up, two events.
TEST_F(RecortadorNoMac, umDonoDoTecladoIlegivelContaComoOFinder) {
  mac_simulado::tecladoSemDono();
  EXPECT_EQ(recortador->tratar(Atalho::recortar, false, teclaX), DestinoDaTecla::engolir);
  EXPECT_EQ(mac_simulado::eventosPostados().size(), 2u);
}

TEST_F(RecortadorNoMac, oFinderIgnoraOCopiarEAEsperaAcabaEmUmSegundo) {
  recortador->tratar(Atalho::recortar, false, teclaX);
  correr(0.1);
  const auto corteAntigo = recortador->estado().corte;
  ASSERT_TRUE(corteAntigo.has_value());
  sons = 0;
  avisos.clear();
  mac_simulado::limparTranscricaoEmMemoria();

  mac_simulado::definirCopiaDoFinder(mac_simulado::CopiaDoFinder::nunca);
  EXPECT_EQ(recortador->tratar(Atalho::recortar, false, teclaX), DestinoDaTecla::engolir);
  correr(0.98);
  EXPECT_TRUE(recortador->estado().contagemAntesDaCopia.has_value());
  EXPECT_EQ(recortador->tratar(Atalho::colar, false, teclaV), DestinoDaTecla::engolir);
  correr(0.06);
  EXPECT_FALSE(recortador->estado().contagemAntesDaCopia.has_value());
  EXPECT_EQ(sons, 0);
  EXPECT_TRUE(avisos.empty());
  EXPECT_EQ(registrosComecandoPor("corte guardado"), 0);
  // The older cut is not what the user means to move any more (the user cut again, and that
  // copy may still land): the next ⌘V pastes.
  EXPECT_FALSE(recortador->estado().corte.has_value());
  EXPECT_TRUE(recortador->estado().nossaAtrasada);
}

TEST_F(RecortadorNoMac, outraCopiaSemArquivosDescartaOCorte) {
  recortador->tratar(Atalho::recortar, false, teclaX);
  correr(0.1);
  ASSERT_TRUE(recortador->estado().corte.has_value());
  // The next ⌘X finds the pasteboard taken by text: the count moves, no files, the cut goes.
  mac_simulado::definirCopiaDoFinder(mac_simulado::CopiaDoFinder::nunca);
  recortador->tratar(Atalho::recortar, false, teclaX);
  // The text has to be written after the ⌘X: the wait compares with the count taken at the key
  // press, and an earlier change would be part of that starting count.
  mac_simulado::escreverTextoNaArea("texto");
  correr(1.1);
  EXPECT_EQ(recortador->estado().corte, std::nullopt);
  // The one sound belongs to the first cut; the text added none.
  EXPECT_EQ(sons, 1);
}

TEST_F(RecortadorNoMac, oCopiarVaiNaTeclaQueDaCNoLayout) {
  mac_simulado::selecionarTeclado("dvorak");
  auto c = mac_simulado::teclaQueDigita("c", true);
  ASSERT_TRUE(c.has_value());
  ASSERT_NE(c->codigo, teclaC);
  recortador->tratar(Atalho::recortar, false, teclaX);
  ASSERT_FALSE(mac_simulado::eventosPostados().empty());
  EXPECT_EQ(mac_simulado::eventosPostados().front().codigo, c->codigo);

  // A layout where no key gives "c" with ⌘: the ANSI C key.
  mac_simulado::registrarTeclado(
      {"semC", {{mac_simulado::Camada::nenhum, {{7, {"x"}}, {9, {"v"}}}}}});
  mac_simulado::selecionarTeclado("semC");
  correr(0);  // the layout's change reaches the runner through the run loop
  recortador->aplicar(Evento::desligou());
  mac_simulado::limparEventosPostados();
  recortador->tratar(Atalho::recortar, false, teclaX);
  ASSERT_FALSE(mac_simulado::eventosPostados().empty());
  EXPECT_EQ(mac_simulado::eventosPostados().front().codigo, teclaC);
}

TEST_F(RecortadorNoMac, desligarDescartaOCorte) {
  recortador->tratar(Atalho::recortar, false, teclaX);
  correr(0.1);
  ASSERT_TRUE(recortador->estado().corte.has_value());
  recortador->aplicar(Evento::desligou());
  EXPECT_EQ(recortador->estado(), Estado{});
  mac_simulado::limparEventosPostados();
  EXPECT_EQ(recortador->tratar(Atalho::colar, false, teclaV), DestinoDaTecla::passar);
  EXPECT_TRUE(mac_simulado::eventosPostados().empty());
}

TEST_F(RecortadorNoMac, umaEsperaDeAntesDeDesligarNaoEncerraACopiaSeguinte) {
  // The Finder is slow: each copy lands 1.1 s after its ⌘C.
  mac_simulado::definirCopiaDoFinder(mac_simulado::CopiaDoFinder::atrasada, 1.1);
  recortador->tratar(Atalho::recortar, false, teclaX);
  correr(0.1);
  recortador->aplicar(Evento::desligou());
  correr(0.4);
  EXPECT_EQ(recortador->tratar(Atalho::recortar, false, teclaX), DestinoDaTecla::engolir);
  // At 1.0 s the first wait would have given up on a pasteboard that had not moved yet.
  correr(0.55);
  EXPECT_TRUE(recortador->estado().contagemAntesDaCopia.has_value());
  // The first ⌘C lands at 1.1 s: the second wait sees the files.
  correr(0.1);
  EXPECT_TRUE(recortador->estado().corte.has_value());
  EXPECT_EQ(sons, 1);
}

TEST_F(RecortadorNoMac, umRecortadorQueSeVaiDeixaAEsperaSemEfeito) {
  mac_simulado::definirCopiaDoFinder(mac_simulado::CopiaDoFinder::atrasada, 0.3);
  recortador->tratar(Atalho::recortar, false, teclaX);
  correr(0.1);
  // The test gives up its runner in the middle of the wait, before the copy lands at 0.3 s. The
  // run of 1.5 s then goes past both the landing and the one second limit.
  recortador.reset();
  correr(1.5);
  EXPECT_EQ(sons, 0);
  EXPECT_TRUE(avisos.empty());
  EXPECT_EQ(mac_simulado::tarefasPendentes(), 0u);
}

TEST_F(RecortadorNoMac, eventosQueNaoSeCriamNaoSaoPostados) {
  mac_simulado::falharFontesDeEventos(true);
  recortador->tratar(Atalho::recortar, false, teclaX);
  // Without a source the events are made without one.
  EXPECT_EQ(mac_simulado::eventosPostados().size(), 2u);
  correr(0.1);
  ASSERT_TRUE(recortador->estado().corte.has_value());

  mac_simulado::falharEventosDeTeclado(true);
  mac_simulado::limparEventosPostados();
  // The key's fate comes from the rules and not from the posting, so it is swallowed even when no
  // event could be made.
  EXPECT_EQ(recortador->tratar(Atalho::colar, false, teclaV), DestinoDaTecla::engolir);
  EXPECT_TRUE(mac_simulado::eventosPostados().empty());
  EXPECT_EQ(registros("mover pedido ao Finder"), 1);
}

// A late copy is judged before the key that follows it, however soon the key comes after the
// copy lands: the looks for late copies come only every 0.1 s. A ⌘V right after the late copy
// moves it; a ⌘C of the user's right after it does not take the cut away.
TEST_F(RecortadorNoMac, aCopiaAtrasadaEJulgadaAntesDaTeclaQueASegue) {
  const struct {
    const char* nome;
    bool copiaDoUsuario;
  } casos[] = {{"colar", false}, {"copiar e colar", true}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    recortador->aplicar(Evento::desligou());
    mac_simulado::definirCopiaDoFinder(mac_simulado::CopiaDoFinder::atrasada, 1.55);
    recortador->tratar(Atalho::recortar, false, teclaX);
    correr(1.555);  // the wait gave up at 1.0; the copy landed at 1.55; the next look is at 1.6
    ASSERT_FALSE(recortador->estado().corte.has_value());
    if (c.copiaDoUsuario) recortador->copiaDoUsuario();
    mac_simulado::limparEventosPostados();
    EXPECT_EQ(recortador->tratar(Atalho::colar, false, teclaV), DestinoDaTecla::engolir);
    EXPECT_EQ(sons, 1);
    EXPECT_EQ(mac_simulado::eventosPostados(),
              (std::vector<EventoPostado>{{finder, teclaV, true, altCmd},
                                          {finder, teclaV, false, altCmd}}));
    sons = 0;
    correr(2.0);
  }
}

// A late copy that lands while another application is in front may be that application's write:
// it is not taken for the cut, and ⌘V back in the Finder pastes.
TEST_F(RecortadorNoMac, aCopiaAtrasadaComOutroAppNaFrenteNaoEOCorte) {
  mac_simulado::definirCopiaDoFinder(mac_simulado::CopiaDoFinder::atrasada, 1.5);
  recortador->tratar(Atalho::recortar, false, teclaX);
  correr(1.2);
  mac_simulado::abrirAplicativo("TextEdit", "com.apple.TextEdit");
  mac_simulado::trazerParaFrente("TextEdit");
  correr(0.5);
  EXPECT_FALSE(recortador->estado().corte.has_value());
  EXPECT_EQ(sons, 0);
  mac_simulado::trazerParaFrente("Finder");
  mac_simulado::limparEventosPostados();
  EXPECT_EQ(recortador->tratar(Atalho::colar, false, teclaV), DestinoDaTecla::passar);
  EXPECT_TRUE(mac_simulado::eventosPostados().empty());
}

// The late copy and another application's write land between two looks: the pasteboard holds
// the other write, so neither is the cut, however alike they look.
TEST_F(RecortadorNoMac, aCopiaAtrasadaEOutraEscritaNaMesmaOlhadaNaoSaoOCorte) {
  mac_simulado::definirCopiaDoFinder(mac_simulado::CopiaDoFinder::atrasada, 1.55);
  recortador->tratar(Atalho::recortar, false, teclaX);
  correr(1.56);  // the wait gave up at 1.0, the copy landed at 1.55; the next look is at 1.6
  // As many files as the Finder has selected (the fixture's two).
  ASSERT_EQ(mac_simulado::selecaoDoFinder().size(), 2u);
  for (const char* nome : {"um.txt", "dois.txt"}) {
    std::ofstream(mac_simulado::caminhoReal(std::string("/Users/ana/Downloads/") + nome)) << nome;
  }
  mac_simulado::escreverArquivosNaArea(
      {"/Users/ana/Downloads/um.txt", "/Users/ana/Downloads/dois.txt"});
  correr(0.2);
  EXPECT_FALSE(recortador->estado().corte.has_value());
  EXPECT_EQ(sons, 0);
}

// The user's ⌘C in the Finder with nothing selected copies nothing, so nothing of it is on its
// way: a ⌘X right after, once files are selected, finds its own copy at the first look.
TEST_F(RecortadorNoMac, aCopiaDoUsuarioSemNadaSelecionadoNaoEstaACaminho) {
  mac_simulado::selecionarNoFinder({});
  recortador->copiaDoUsuario();
  EXPECT_EQ(recortador->estado().copiasAFrente, 0);
  mac_simulado::selecionarNoFinder({"nota.txt"});
  EXPECT_EQ(recortador->tratar(Atalho::recortar, false, teclaX), DestinoDaTecla::engolir);
  correr(0.02);
  EXPECT_EQ(sons, 1);
  EXPECT_EQ(avisos, (std::vector<int64_t>{1}));
}

}  // namespace
}  // namespace teste_motor
