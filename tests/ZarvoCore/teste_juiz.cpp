// The judge, row by row, and in the sequences a user goes through.
#include <gtest/gtest.h>

#include "Apoio.h"
#include "ZarvoCore/Juiz.h"

namespace zarvo_core {
namespace {

using apoio::copia;
using apoio::corte;
using apoio::foraDoFinder;
using apoio::mudou;
using apoio::recorte;
using apoio::repeticao;
using apoio::tecla;

// X and V stand for the two shortcuts in the tables, so that a row reads like the key the user
// presses.
constexpr Atalho X = Atalho::recortar;
constexpr Atalho V = Atalho::colar;
// The focus of the file list, where ⌘X may start a copy and ⌘V may move. The other two kinds of
// focus never lead to an order in these tables.
constexpr Foco outro = Foco::outro;
// In a text field the shortcut belongs to the typing: with a cut at count 42, ⌘V at 42 passes and
// the cut stays for a later ⌘V in the list. A copy in progress or a repeat of the swallowed key is
// looked at first, and is swallowed here too.
constexpr Foco texto = Foco::campoDeTexto;
// With the focus unknown, ⌘X passes, and ⌘V is swallowed if its count is that of the cut or of the
// last move. For a cut at 42, ⌘V at 42 does nothing and at 45 passes. The cut survives both,
// whereas in the file list the one at 45 would drop it.
constexpr Foco desc = Foco::desconhecido;
// Also the expected destination for events that are not keys, such as the end of a copy, where
// there is nothing to swallow. A fresh press that passes in the Finder clears repeticaoEngolida,
// so its auto-repeats pass as well; a press outside the Finder leaves that field alone.
constexpr DestinoDaTecla passar = DestinoDaTecla::passar;
// Swallowing a fresh press normally records it in repeticaoEngolida, which is how its auto-repeats
// get swallowed later. A press during a copy wait is the exception: it is swallowed and the field
// stays as it was.
constexpr DestinoDaTecla engolir = DestinoDaTecla::engolir;

// An empty list is a real expectation: a row with it fails if the judge gives any order.
// Swallowing a key and acting on it are separate, as in a second ⌘V after a move, which is
// swallowed with no order.
const Ordens nenhuma{};
// Expected where ⌘X starts a wait (T6). A second ⌘X during that wait must not bring it again, or
// one cut would send two copies to the Finder.
const Ordens copiar{Ordem::apertarCopiar()};
// Expected just in the T7 rows, where ⌘V comes from the file list at the very count of the cut.
// The same step removes the cut, so a second press cannot order the move twice.
const Ordens mover{Ordem::apertarMover()};
// The orders of a new cut, whether its copy landed during the wait (K4) or late (L4). The number
// is the files that landed, so copia(42, 3) expects a notice of 3.
Ordens somEAviso(int64_t quantidade) {
  return {Ordem::tocarSom(), Ordem::avisarCorte(quantidade)};
}

// A state with every field set, to show which fields a row keeps.
const Estado cheio{.corte = Corte{.contagem = 30, .quantidade = 2},
                   .contagemAntesDaCopia = 41,
                   .repeticaoEngolida = X,
                   .contagemJaMovida = 7};

// ---- one row of the table per case ----

struct Linha {
  // The part before the first underscore must be the name of the rule that decides the row, since
  // the test compares it with the judge's answer. The whole label also becomes the GoogleTest
  // name, so it must be unique in the table and hold just ASCII letters, digits and underscores.
  const char* nomeDoCaso;  // the row's label first
  // Fields left out keep their defaults, so a row shows just what matters to its rule. A value in
  // contagemAntesDaCopia means that a copy is being waited for, and this alone changes the answer
  // to most keys pressed in the Finder.
  Estado antes;
  // Its count is what the judge holds against the counts in the state. With a cut at 42, ⌘V at 42
  // finds the pasteboard as the cut left it and moves; at 45 something else was copied since, and
  // the cut is dropped.
  Evento evento;
  // The whole state is compared, so a field left out here is expected to be back at its default.
  // In T5_colarNoCampo the cut (42, 3) and the moved count 7 are repeated and repeticaoEngolida is
  // not: the row fails if the judge keeps that one or loses either of the others.
  Estado depois;
  // Checked apart from the state, because rules can leave the same state and differ here: T3 and
  // T4 both change nothing, yet the first swallows the repeat and the second lets it through.
  DestinoDaTecla tecla;
  // The full list in its order, so a missing, extra or swapped order fails the row.
  Ordens ordens;
};

// Holds no data of its own: the judge takes the state as an argument and returns the next one, so
// rows need no set-up and cannot affect each other.
class RegraDoJuiz : public ::testing::TestWithParam<Linha> {};

// Runs once per row, so a failing rule is reported under its own label and the other rows still
// run.
TEST_P(RegraDoJuiz, daATransicaoDaTabela) {
  const Linha& l = GetParam();
  // The event comes first and the state second. The judge leaves l.antes as it was, which lets the
  // messages below print the state before the event.
  const Transicao t = Juiz::aplicar(l.evento, l.antes);
  // EXPECT is used instead of ASSERT so that one run shows every part of the answer that differs,
  // and not just the state.
  EXPECT_EQ(t.estado, l.depois) << l.evento << " em " << l.antes;
  EXPECT_EQ(t.tecla, l.tecla) << l.evento << " em " << l.antes;
  EXPECT_EQ(t.ordens, l.ordens) << l.evento << " em " << l.antes;
  // The answer names the row the case is about.
  const std::string_view caso = l.nomeDoCaso;
  // Several rules can give equal answers: T2 and T3 both keep the state, swallow the key and order
  // nothing. Without this check a row could succeed through the wrong rule. For "T2_repeticao" the
  // underscore is at 2, so "T2" is compared; a label with no underscore would be compared whole,
  // because find then gives npos.
  EXPECT_EQ(nome(t.regra), caso.substr(0, caso.find('_'))) << l.evento << " em " << l.antes;
}

// Rules are tried in order, and some rows exist to pin that order. T8_antesDeOlharAMovida has a
// cut at 42, a move at 45 and ⌘V at 45: the stale cut is dropped and the key passes, though T9
// alone would swallow it. In L2_anteriorEANossaNumaOlhada two changes arrive at once with one
// earlier copy due, so the wait restarts at 17 + 1 = 18 and not at 19, which leaves one change for
// the awaited copy. At maximoDeCopiasAtrasadas the number due is no longer exact: T6 does not
// raise it, L3 does not lower it and U2 clears it whole.
INSTANTIATE_TEST_SUITE_P(
    Tabela, RegraDoJuiz,
    ::testing::Values(
        // T1: Finder not in front: unchanged, passar.
        Linha{"T1_repouso", {}, foraDoFinder(X, 5), {}, passar, nenhuma},
        Linha{"T1_copiaEmCurso", cheio, foraDoFinder(V, 41), cheio, passar, nenhuma},
        Linha{"T1_repeticaoDoEngolido",
              {.repeticaoEngolida = V},
              foraDoFinder(V, 1, true),
              {.repeticaoEngolida = V},
              passar,
              nenhuma},
        Linha{"T1_focoOutroMasForaDoFinder",
              {.corte = corte(42, 3)},
              Evento::tecla(V, {.finderNaFrente = false, .foco = outro, .contagem = 42}),
              {.corte = corte(42, 3)},
              passar,
              nenhuma},
        // T2: a copy is in progress: unchanged, engolir.
        Linha{"T2_segundoCorte",
              {.contagemAntesDaCopia = 41, .repeticaoEngolida = X},
              tecla(X, outro, 41),
              {.contagemAntesDaCopia = 41, .repeticaoEngolida = X},
              engolir,
              nenhuma},
        Linha{"T2_colarComCorteDaMesmaContagem",
              {.corte = corte(42, 3), .contagemAntesDaCopia = 41},
              tecla(V, outro, 42),
              {.corte = corte(42, 3), .contagemAntesDaCopia = 41},
              engolir,
              nenhuma},
        Linha{"T2_repeticao", cheio, repeticao(V, outro, 41), cheio, engolir, nenhuma},
        Linha{"T2_campoDeTexto", cheio, tecla(V, texto, 41), cheio, engolir, nenhuma},
        Linha{"T2_desconhecido", cheio, tecla(X, desc, 41), cheio, engolir, nenhuma},
        // T3: a repeat of the swallowed shortcut: unchanged, engolir.
        Linha{"T3_repeteColar",
              {.repeticaoEngolida = V, .contagemJaMovida = 42},
              repeticao(V, outro, 42),
              {.repeticaoEngolida = V, .contagemJaMovida = 42},
              engolir,
              nenhuma},
        Linha{"T3_repeteRecortarNoCampo",
              {.repeticaoEngolida = X},
              repeticao(X, texto, 3),
              {.repeticaoEngolida = X},
              engolir,
              nenhuma},
        Linha{"T3_naoMoveComCorteDaMesmaContagem",
              {.corte = corte(42, 3), .repeticaoEngolida = V},
              repeticao(V, outro, 42),
              {.corte = corte(42, 3), .repeticaoEngolida = V},
              engolir,
              nenhuma},
        // T4: any other repeat: unchanged, passar.
        Linha{"T4_semRepeticaoEngolida", {}, repeticao(X, outro, 5), {}, passar, nenhuma},
        Linha{"T4_repeticaoDeOutroAtalho",
              {.corte = corte(42, 3), .repeticaoEngolida = X},
              repeticao(V, outro, 42),
              {.corte = corte(42, 3), .repeticaoEngolida = X},
              passar,
              nenhuma},
        // T5: typing in a text field: R absent, passar.
        Linha{"T5_colarNoCampo",
              {.corte = corte(42, 3), .repeticaoEngolida = V, .contagemJaMovida = 7},
              tecla(V, texto, 42),
              {.corte = corte(42, 3), .contagemJaMovida = 7},
              passar,
              nenhuma},
        Linha{"T5_recortarNoCampo",
              {.repeticaoEngolida = X},
              tecla(X, texto, 1),
              {},
              passar,
              nenhuma},
        // T6: ⌘X on the file list: the copy starts.
        Linha{"T6_corte",
              {},
              tecla(X, outro, 41),
              {.contagemAntesDaCopia = 41, .repeticaoEngolida = X},
              engolir,
              copiar},
        Linha{"T6_mantemCorteEMovida",
              {.corte = corte(30, 2), .repeticaoEngolida = V, .contagemJaMovida = 20},
              tecla(X, outro, 41),
              {.corte = corte(30, 2),
               .contagemAntesDaCopia = 41,
               .repeticaoEngolida = X,
               .contagemJaMovida = 20},
              engolir,
              copiar},
        // T7: ⌘V while the pasteboard holds the cut: the move.
        Linha{"T7_move",
              {.corte = corte(42, 3)},
              tecla(V, outro, 42),
              {.repeticaoEngolida = V, .contagemJaMovida = 42},
              engolir,
              mover},
        Linha{"T7_substituiMovida",
              {.corte = corte(42, 3), .repeticaoEngolida = X, .contagemJaMovida = 10},
              tecla(V, outro, 42),
              {.repeticaoEngolida = V, .contagemJaMovida = 42},
              engolir,
              mover},
        // T8: the pasteboard changed since the cut: the cut is dropped, passar.
        Linha{"T8_areaMudou",
              {.corte = corte(42, 3), .repeticaoEngolida = X, .contagemJaMovida = 10},
              tecla(V, outro, 45),
              {.contagemJaMovida = 10},
              passar,
              nenhuma},
        Linha{"T8_antesDeOlharAMovida",
              {.corte = corte(42, 3), .contagemJaMovida = 45},
              tecla(V, outro, 45),
              {.contagemJaMovida = 45},
              passar,
              nenhuma},
        // T9: ⌘V again at the count of the last move: swallowed, nothing done.
        Linha{"T9_jaMovida",
              {.contagemJaMovida = 42},
              tecla(V, outro, 42),
              {.repeticaoEngolida = V, .contagemJaMovida = 42},
              engolir,
              nenhuma},
        // T10: a plain paste.
        Linha{"T10_semNada", {.repeticaoEngolida = X}, tecla(V, outro, 5), {}, passar, nenhuma},
        Linha{"T10_movidaEmOutraContagem",
              {.repeticaoEngolida = V, .contagemJaMovida = 42},
              tecla(V, outro, 43),
              {.contagemJaMovida = 42},
              passar,
              nenhuma},
        // T11: ⌘X with the focus unknown passes.
        Linha{"T11_recortarDesconhecido",
              {.corte = corte(42, 3), .repeticaoEngolida = V, .contagemJaMovida = 1},
              tecla(X, desc, 42),
              {.corte = corte(42, 3), .contagemJaMovida = 1},
              passar,
              nenhuma},
        // T12: ⌘V with the focus unknown at the cut's count: swallowed, the cut stays.
        Linha{"T12_corteFica",
              {.corte = corte(42, 3)},
              tecla(V, desc, 42),
              {.corte = corte(42, 3), .repeticaoEngolida = V},
              engolir,
              nenhuma},
        // T13: ⌘V with the focus unknown at the last move's count: swallowed.
        Linha{"T13_semCorte",
              {.contagemJaMovida = 42},
              tecla(V, desc, 42),
              {.repeticaoEngolida = V, .contagemJaMovida = 42},
              engolir,
              nenhuma},
        Linha{"T13_corteDeOutraContagem",
              {.corte = corte(40, 1), .contagemJaMovida = 42},
              tecla(V, desc, 42),
              {.corte = corte(40, 1), .repeticaoEngolida = V, .contagemJaMovida = 42},
              engolir,
              nenhuma},
        // T14: any other ⌘V with the focus unknown passes; the cut stays.
        Linha{"T14_corteDeOutraContagem",
              {.corte = corte(42, 3), .repeticaoEngolida = V},
              tecla(V, desc, 45),
              {.corte = corte(42, 3)},
              passar,
              nenhuma},
        Linha{"T14_movidaEmOutraContagem",
              {.repeticaoEngolida = X, .contagemJaMovida = 42},
              tecla(V, desc, 43),
              {.contagemJaMovida = 42},
              passar,
              nenhuma},
        // K1: no copy awaited: unchanged.
        Linha{"K1_nenhumaCopiaEsperada",
              {.corte = corte(42, 3), .repeticaoEngolida = X, .contagemJaMovida = 7},
              copia(50, 2),
              {.corte = corte(42, 3), .repeticaoEngolida = X, .contagemJaMovida = 7},
              passar,
              nenhuma},
        // K2: the pasteboard did not change: the copy ends and the ⌘C may still land; the
        // older cut is not what the user means to move any more.
        Linha{"K2_areaNaoMudou",
              cheio,
              copia(41, 0),
              {.repeticaoEngolida = X, .contagemJaMovida = 7, .nossaAtrasada = true},
              passar,
              nenhuma},
        // With nothing selected the Finder copies nothing: the older cut stays.
        Linha{"K2_nadaSelecionado",
              {.corte = corte(30, 2), .contagemAntesDaCopia = 41, .selecionados = 0},
              copia(41, 0),
              {.corte = corte(30, 2)},
              passar,
              nenhuma},
        Linha{"K2_arquivosIgnorados",
              {.contagemAntesDaCopia = 41, .selecionados = 2},
              copia(41, 5),
              {.nossaAtrasada = true, .selecionados = 2},
              passar,
              nenhuma},
        // The user copied during the wait: the late ⌘C and the user's are two more on their
        // way, neither of them the cut.
        Linha{"K2_copiaDoUsuarioDuranteAEspera",
              {.contagemAntesDaCopia = 41, .copiasAtras = 1},
              copia(41, 0),
              {.copiasAFrente = 2},
              passar,
              nenhuma},
        // K3: the pasteboard changed without files: the older cut is dropped.
        Linha{"K3_semArquivos",
              cheio,
              copia(42, 0),
              {.repeticaoEngolida = X, .contagemJaMovida = 7},
              passar,
              nenhuma},
        Linha{"K3_arquivosNegativos",
              {.contagemAntesDaCopia = 41},
              copia(42, -1),
              {},
              passar,
              nenhuma},
        // K4: files arrived, the latest ⌘X's own: a new cut, sound and notice.
        Linha{"K4_corte",
              {.contagemAntesDaCopia = 41, .repeticaoEngolida = X},
              copia(42, 3),
              {.corte = corte(42, 3), .repeticaoEngolida = X},
              passar,
              somEAviso(3)},
        Linha{"K4_substituiCorte",
              cheio,
              copia(42, 1),
              {.corte = corte(42, 1), .repeticaoEngolida = X, .contagemJaMovida = 7},
              passar,
              somEAviso(1)},
        Linha{"K4_comoASelecao",
              {.contagemAntesDaCopia = 41, .selecionados = 3},
              copia(42, 3, 3),
              {.corte = corte(42, 3)},
              passar,
              somEAviso(3)},
        // K5: what landed is not the selection's copy alone: no cut, and the older one goes.
        Linha{"K5_duasMudancas",
              cheio,
              copia(43, 1),
              {.repeticaoEngolida = X, .contagemJaMovida = 7},
              passar,
              nenhuma},
        Linha{"K5_outroNumeroQueASelecao",
              {.contagemAntesDaCopia = 41, .selecionados = 2},
              copia(42, 1, 1),
              {},
              passar,
              nenhuma},
        Linha{"K5_itensQueNaoSaoArquivos",
              {.contagemAntesDaCopia = 41},
              copia(42, 1, 2),
              {},
              passar,
              nenhuma},
        Linha{"K5_copiaDoUsuarioDuranteAEspera",
              {.contagemAntesDaCopia = 41, .copiasAtras = 1},
              copia(42, 1),
              {.copiasAFrente = 1},
              passar,
              nenhuma},
        // A late ⌘C stays the latest ⌘X's only until another press: then it is one more copy
        // on its way.
        Linha{"T1_terminaAReivindicacao",
              {.corte = corte(18, 1), .nossaAtrasada = true, .selecionados = 1},
              foraDoFinder(X, 18),
              {.corte = corte(18, 1), .copiasAFrente = 1},
              passar,
              nenhuma},
        Linha{"T2_mantemTudo",
              {.contagemAntesDaCopia = 17, .copiasAFrente = 1, .selecionados = 1},
              tecla(V, outro, 17),
              {.contagemAntesDaCopia = 17, .copiasAFrente = 1, .selecionados = 1},
              engolir,
              nenhuma},
        Linha{"T5_terminaAReivindicacao",
              {.corte = corte(18, 1), .nossaAtrasada = true},
              tecla(X, texto, 18),
              {.corte = corte(18, 1), .copiasAFrente = 1},
              passar,
              nenhuma},
        Linha{"T6_anterioresFicamAFrente",
              {.copiasAFrente = 1, .nossaAtrasada = true, .selecionados = 1},
              recorte(17, 2),
              {.contagemAntesDaCopia = 17,
               .repeticaoEngolida = X,
               .copiasAFrente = 2,
               .selecionados = 2},
              engolir,
              copiar},
        Linha{"T6_limiteDasACaminho",
              {.copiasAFrente = maximoDeCopiasAtrasadas, .nossaAtrasada = true},
              tecla(X, outro, 17),
              {.contagemAntesDaCopia = 17,
               .repeticaoEngolida = X,
               .copiasAFrente = maximoDeCopiasAtrasadas},
              engolir,
              copiar},
        Linha{"T7_terminaAReivindicacao",
              {.corte = corte(18, 1), .nossaAtrasada = true},
              tecla(V, outro, 18),
              {.repeticaoEngolida = V, .contagemJaMovida = 18, .copiasAFrente = 1},
              engolir,
              mover},
        // L1: nothing on its way: unchanged.
        Linha{"L1_nadaACaminho",
              {.corte = corte(18, 1)},
              mudou(19, 1, 1),
              {.corte = corte(18, 1)},
              passar,
              nenhuma},
        // L2: during a wait, the earlier ⌘C take the first changes and the wait starts after.
        Linha{"L2_anteriorDuranteAEspera",
              {.contagemAntesDaCopia = 17, .copiasAFrente = 1, .selecionados = 1},
              mudou(18, 1, 1),
              {.contagemAntesDaCopia = 18, .selecionados = 1},
              passar,
              nenhuma},
        Linha{"L2_anteriorEANossaNumaOlhada",
              {.contagemAntesDaCopia = 17, .copiasAFrente = 1},
              mudou(19, 1, 1, true, 2),
              {.contagemAntesDaCopia = 18},
              passar,
              nenhuma},
        // L3: the earlier ⌘C take their changes; the latest ⌘X's is not reached.
        Linha{"L3_anteriorSemEspera",
              {.corte = corte(18, 1), .copiasAFrente = 2},
              mudou(19, 1, 1),
              {.corte = corte(18, 1), .copiasAFrente = 1},
              passar,
              nenhuma},
        Linha{"L3_antesDaNossa",
              {.copiasAFrente = 1, .nossaAtrasada = true, .selecionados = 1},
              mudou(18, 1, 1),
              {.nossaAtrasada = true, .selecionados = 1},
              passar,
              nenhuma},
        Linha{"L3_demaisParaContar",
              {.copiasAFrente = maximoDeCopiasAtrasadas, .nossaAtrasada = true},
              mudou(25, 1, 1, true, 5),
              {.copiasAFrente = maximoDeCopiasAtrasadas, .nossaAtrasada = true},
              passar,
              nenhuma},
        // L4: the latest ⌘X's late ⌘C landed as its selection: the cut, sound and notice.
        Linha{"L4_nossaAtrasada",
              {.repeticaoEngolida = X, .nossaAtrasada = true, .selecionados = 1},
              mudou(18, 1, 1),
              {.corte = corte(18, 1), .repeticaoEngolida = X},
              passar,
              somEAviso(1)},
        Linha{"L4_depoisDaAnterior",
              {.copiasAFrente = 1, .nossaAtrasada = true},
              mudou(19, 2, 2, true, 2),
              {.corte = corte(19, 2)},
              passar,
              somEAviso(2)},
        // L5: it landed, but not as its selection alone: no cut.
        Linha{"L5_outroNumeroQueASelecao",
              {.corte = corte(10, 1), .nossaAtrasada = true, .selecionados = 2},
              mudou(18, 1, 1),
              {},
              passar,
              nenhuma},
        Linha{"L5_itensQueNaoSaoArquivos",
              {.nossaAtrasada = true},
              mudou(18, 1, 2),
              {},
              passar,
              nenhuma},
        Linha{"L5_texto", {.nossaAtrasada = true}, mudou(18, 0, 1), {}, passar, nenhuma},
        Linha{
            "L5_finderAtras", {.nossaAtrasada = true}, mudou(18, 1, 1, false), {}, passar, nenhuma},
        Linha{"L5_maisDeUmaMudanca",
              {.nossaAtrasada = true},
              mudou(19, 1, 1, true, 2),
              {},
              passar,
              nenhuma},
        // U1: the user's own ⌘C.
        Linha{"U1_duranteAEspera",
              {.contagemAntesDaCopia = 17},
              Evento::copiaDoUsuario(),
              {.contagemAntesDaCopia = 17, .copiasAtras = 1},
              passar,
              nenhuma},
        Linha{"U1_noFinderComSelecao",
              {.nossaAtrasada = true, .selecionados = 1},
              Evento::copiaDoUsuario({.finderNaFrente = true, .selecionados = 1}),
              {.copiasAFrente = 2},
              passar,
              nenhuma},
        Linha{"U1_noFinderSemSelecao",
              {.corte = corte(18, 1)},
              Evento::copiaDoUsuario({.finderNaFrente = true, .selecionados = 0}),
              {.corte = corte(18, 1)},
              passar,
              nenhuma},
        Linha{"U1_foraDoFinder",
              {.nossaAtrasada = true},
              Evento::copiaDoUsuario({.finderNaFrente = false}),
              {.copiasAFrente = 1},
              passar,
              nenhuma},
        // U2: the time the oldest ⌘C on its way may take is up: it is given up.
        Linha{"U2_aMaisAntiga",
              {.corte = corte(18, 1), .copiasAFrente = 1, .nossaAtrasada = true, .selecionados = 1},
              Evento::atrasoEsgotado(),
              {.corte = corte(18, 1), .nossaAtrasada = true, .selecionados = 1},
              passar,
              nenhuma},
        Linha{"U2_aNossa",
              {.nossaAtrasada = true, .selecionados = 1},
              Evento::atrasoEsgotado(),
              {},
              passar,
              nenhuma},
        Linha{"U2_demaisParaContar",
              {.copiasAFrente = maximoDeCopiasAtrasadas, .nossaAtrasada = true},
              Evento::atrasoEsgotado(),
              {.nossaAtrasada = true},
              passar,
              nenhuma},
        // D1: switched off: the initial state.
        Linha{"D1_deEstadoCheio", cheio, Evento::desligou(), {}, passar, nenhuma},
        Linha{"D1_esqueceAsACaminho",
              {.corte = corte(18, 1), .copiasAFrente = 2, .nossaAtrasada = true},
              Evento::desligou(),
              {},
              passar,
              nenhuma},
        Linha{"D1_doInicial", {}, Evento::desligou(), {}, passar, nenhuma}),
    [](const auto& info) { return std::string{info.param.nomeDoCaso}; });

// ---- sequences from the initial state (or a given one) ----

struct Passo {
  // There is no state before the event here: it is what the previous step left, or the start of
  // the sequence for the first one.
  Evento evento;
  // Written out in full at each step, as in the rows above, so a field that wrongly survives is
  // caught at the step where it should have gone, and not later when it changes some answer.
  Estado depois;
  DestinoDaTecla tecla;
  // Expected at this step alone and not summed over the sequence. In recortarSegurado the first
  // press expects the copy and its repeats expect nothing, which shows that holding ⌘X copies
  // once.
  Ordens ordens;
};

// A story made of steps, for what single rows cannot show: that the state one rule leaves is the
// one the next rule needs.
struct Sequencia {
  // Carries no rule prefix, unlike the rows, because the sequences do not check which rule
  // answered. It is still a GoogleTest name, with the same limits on characters and repetition.
  const char* nomeDoCaso;
  // Mostly the initial state. A few stories begin in the middle, such as
  // segundoCorteDuranteACopia, which starts with a wait from count 41 so that it needs no first
  // ⌘X.
  Estado inicio;
  // The order is part of the case: the counts go up as the pasteboard changes, and a step makes
  // sense only after those before it.
  std::vector<Passo> passos;
};

class SequenciaDoJuiz : public ::testing::TestWithParam<Sequencia> {};

// Feeds the judge one event after another and checks the answer to each, carrying the state along
// by hand as a caller of the judge has to.
TEST_P(SequenciaDoJuiz, segueOsPassos) {
  const Sequencia& s = GetParam();
  // A copy, since the parameter is const and the state changes from step to step.
  Estado estado = s.inicio;
  for (std::size_t i = 0; i < s.passos.size(); ++i) {
    const Passo& p = s.passos[i];
    const Transicao t = Juiz::aplicar(p.evento, estado);
    // The rule is copied from the answer into the expected value, so it always matches and the
    // comparison rests on the state, the key and the orders. The rows above are where rule names
    // are checked. The step number in the message counts from 1.
    EXPECT_EQ(t, (Transicao{p.depois, p.tecla, p.ordens, t.regra}))
        << "passo " << i + 1 << ": " << p.evento << " em " << estado;
    // Goes on from the judge's real answer and not from p.depois. After a failure the next steps
    // therefore start from the wrong state and may fail too, so the first failed step is the one
    // to read.
    estado = t.estado;
  }
}

// In recortarEColar, ⌘X at 41 starts the wait, three files at 42 become the cut (42, 3), and ⌘V at
// 42 moves them and leaves contagemJaMovida at 42. From then on a held or repeated ⌘V at 42 is
// swallowed, because the pasteboard still holds files already moved, and ⌘V at 43 is a plain
// paste. In novoCorteSubstituiOAntigo the old cut stays in the state during the second wait and
// gives way when the new files land. In desligouDuranteACopia the wait is forgotten, so the copy
// that lands at 42 makes no cut.
INSTANTIATE_TEST_SUITE_P(
    Tabela, SequenciaDoJuiz,
    ::testing::Values(
        Sequencia{"recortarEColar",
                  {},
                  {
                      {tecla(X, outro, 41),
                       {.contagemAntesDaCopia = 41, .repeticaoEngolida = X},
                       engolir,
                       copiar},
                      {copia(42, 3),
                       {.corte = corte(42, 3), .repeticaoEngolida = X},
                       passar,
                       somEAviso(3)},
                      {tecla(V, outro, 42),
                       {.repeticaoEngolida = V, .contagemJaMovida = 42},
                       engolir,
                       mover},
                      {repeticao(V, outro, 42),
                       {.repeticaoEngolida = V, .contagemJaMovida = 42},
                       engolir,
                       nenhuma},
                      {tecla(V, outro, 42),
                       {.repeticaoEngolida = V, .contagemJaMovida = 42},
                       engolir,
                       nenhuma},
                      {tecla(V, outro, 43), {.contagemJaMovida = 42}, passar, nenhuma},
                  }},
        Sequencia{"recortarSegurado",
                  {},
                  {
                      {tecla(X, outro, 41),
                       {.contagemAntesDaCopia = 41, .repeticaoEngolida = X},
                       engolir,
                       copiar},
                      {repeticao(X, outro, 41),
                       {.contagemAntesDaCopia = 41, .repeticaoEngolida = X},
                       engolir,
                       nenhuma},
                      {repeticao(X, outro, 41),
                       {.contagemAntesDaCopia = 41, .repeticaoEngolida = X},
                       engolir,
                       nenhuma},
                      {copia(42, 2),
                       {.corte = corte(42, 2), .repeticaoEngolida = X},
                       passar,
                       somEAviso(2)},
                      {repeticao(X, outro, 42),
                       {.corte = corte(42, 2), .repeticaoEngolida = X},
                       engolir,
                       nenhuma},
                  }},
        Sequencia{"segundoCorteDuranteACopia",
                  {.contagemAntesDaCopia = 41},
                  {
                      {tecla(X, outro, 41), {.contagemAntesDaCopia = 41}, engolir, nenhuma},
                  }},
        Sequencia{"copiaQueNaoMudouAArea",
                  {.corte = corte(30, 2), .contagemAntesDaCopia = 41},
                  {
                      {copia(41, 0), {.nossaAtrasada = true}, passar, nenhuma},
                  }},
        Sequencia{"copiaDeAlgoQueNaoEArquivo",
                  {.corte = corte(30, 2), .contagemAntesDaCopia = 41},
                  {
                      {copia(42, 0), {}, passar, nenhuma},
                  }},
        Sequencia{"areaMudouDepoisDoCorte",
                  {.corte = corte(42, 3)},
                  {
                      {tecla(V, outro, 45), {}, passar, nenhuma},
                  }},
        Sequencia{"digitandoNumCampo",
                  {.corte = corte(42, 3)},
                  {
                      {tecla(V, texto, 42), {.corte = corte(42, 3)}, passar, nenhuma},
                      {tecla(V, outro, 42),
                       {.repeticaoEngolida = V, .contagemJaMovida = 42},
                       engolir,
                       mover},
                  }},
        Sequencia{"focoDesconhecido",
                  {.corte = corte(42, 3)},
                  {
                      {tecla(V, desc, 42),
                       {.corte = corte(42, 3), .repeticaoEngolida = V},
                       engolir,
                       nenhuma},
                      {tecla(X, desc, 42), {.corte = corte(42, 3)}, passar, nenhuma},
                  }},
        Sequencia{"outroAppNaFrente",
                  {.corte = corte(30, 2), .contagemAntesDaCopia = 41},
                  {
                      {foraDoFinder(X, 41),
                       {.corte = corte(30, 2), .contagemAntesDaCopia = 41},
                       passar,
                       nenhuma},
                      {foraDoFinder(V, 30),
                       {.corte = corte(30, 2), .contagemAntesDaCopia = 41},
                       passar,
                       nenhuma},
                  }},
        Sequencia{"copiaNaoEsperada",
                  {},
                  {
                      {copia(5, 2), {}, passar, nenhuma},
                  }},
        Sequencia{"desligouComCortePendente",
                  {.corte = corte(42, 3), .repeticaoEngolida = X, .contagemJaMovida = 7},
                  {
                      {Evento::desligou(), {}, passar, nenhuma},
                      {tecla(V, outro, 42), {}, passar, nenhuma},
                  }},
        Sequencia{"desligouDuranteACopia",
                  {},
                  {
                      {tecla(X, outro, 41),
                       {.contagemAntesDaCopia = 41, .repeticaoEngolida = X},
                       engolir,
                       copiar},
                      {Evento::desligou(), {}, passar, nenhuma},
                      {copia(42, 3), {}, passar, nenhuma},
                  }},
        Sequencia{"novoCorteSubstituiOAntigo",
                  {},
                  {
                      {tecla(X, outro, 41),
                       {.contagemAntesDaCopia = 41, .repeticaoEngolida = X},
                       engolir,
                       copiar},
                      {copia(42, 3),
                       {.corte = corte(42, 3), .repeticaoEngolida = X},
                       passar,
                       somEAviso(3)},
                      {tecla(X, outro, 42),
                       {.corte = corte(42, 3), .contagemAntesDaCopia = 42, .repeticaoEngolida = X},
                       engolir,
                       copiar},
                      {copia(43, 1),
                       {.corte = corte(43, 1), .repeticaoEngolida = X},
                       passar,
                       somEAviso(1)},
                      {tecla(V, outro, 43),
                       {.repeticaoEngolida = V, .contagemJaMovida = 43},
                       engolir,
                       mover},
                  }},
        Sequencia{"colarNoCampoDepoisDoMover",
                  {},
                  {
                      {tecla(X, outro, 10),
                       {.contagemAntesDaCopia = 10, .repeticaoEngolida = X},
                       engolir,
                       copiar},
                      {copia(11, 1),
                       {.corte = corte(11, 1), .repeticaoEngolida = X},
                       passar,
                       somEAviso(1)},
                      {tecla(V, outro, 11),
                       {.repeticaoEngolida = V, .contagemJaMovida = 11},
                       engolir,
                       mover},
                      {tecla(V, texto, 11), {.contagemJaMovida = 11}, passar, nenhuma},
                      {tecla(V, desc, 11),
                       {.repeticaoEngolida = V, .contagemJaMovida = 11},
                       engolir,
                       nenhuma},
                      {foraDoFinder(V, 11),
                       {.repeticaoEngolida = V, .contagemJaMovida = 11},
                       passar,
                       nenhuma},
                  }}),
    [](const auto& info) { return std::string{info.param.nomeDoCaso}; });

// ---- a Finder slower than the copy wait, and ⌘X or ⌘C pressed again meanwhile ----

// ⌘X at count 17 with one item selected, and the wait ends with nothing: its ⌘C is late.
std::vector<Passo> umCorteAtrasado() {
  // The wait ends at the same count 17 it began with, so nothing landed: contagemAntesDaCopia is
  // cleared and nossaAtrasada is set in its place. The selection of 1 is kept, because the late
  // copy must still be held against it. repeticaoEngolida stays too, as the end of a wait says
  // nothing about whether the key is still down.
  return {
      {recorte(17, 1),
       {.contagemAntesDaCopia = 17, .repeticaoEngolida = X, .selecionados = 1},
       engolir,
       copiar},
      {copia(17, 0),
       {.repeticaoEngolida = X, .nossaAtrasada = true, .selecionados = 1},
       passar,
       nenhuma},
  };
}

// Then ⌘X again (another item, or the same: the judge cannot tell), and the first ⌘C lands
// during the second wait: it is the first's, and the second wait goes on after it.
std::vector<Passo> doisCortesComFinderLento() {
  // Begins with the late first cut, so its last state, nothing awaited and one copy of ours
  // overdue, is where the next press finds the judge.
  std::vector<Passo> passos = umCorteAtrasado();
  // The count is still 17, as the first copy has not landed. The new press takes over the claim:
  // the overdue copy turns from nossaAtrasada into one in copiasAFrente, and whatever lands first
  // will be counted as that one.
  passos.push_back(
      {recorte(17, 1),
       {.contagemAntesDaCopia = 17, .repeticaoEngolida = X, .copiasAFrente = 1, .selecionados = 1},
       engolir,
       copiar});
  // The change to 18 uses up the one copy ahead and moves the start of the wait from 17 to 18,
  // with no cut, sound or notice. Without the new start, the second copy at 19 would look like two
  // changes since 17, and a wait that ends with two changes makes no cut.
  passos.push_back({mudou(18, 1, 1),
                    {.contagemAntesDaCopia = 18, .repeticaoEngolida = X, .selecionados = 1},
                    passar,
                    nenhuma});
  // The stories built on this go on from a wait that starts at 18, with one item selected and no
  // earlier copy due.
  return passos;
}

// Joins a shared beginning to the steps of one story. Both lists are taken by value, so a
// beginning can be extended here without touching what another story uses.
Sequencia depois(const char* nomeDoCaso, std::vector<Passo> inicio, std::vector<Passo> resto) {
  // The added steps must continue from the last state of the beginning, since the test carries a
  // single state through the joined list.
  inicio.insert(inicio.end(), resto.begin(), resto.end());
  // The start is always the initial state, so the first step of the beginning has to be written
  // for it. The list is moved because it is not needed here any more, which is why the joining
  // comes first.
  return Sequencia{nomeDoCaso, {}, std::move(inicio)};
}

// Here the question is whose copy a change is. In segundaNaSuaEspera the wait starts at 18 and one
// item lands at 19, a single change that matches the selection, so it is the cut and ⌘V moves it.
// In soAPrimeiraChegou the wait ends still at 18; ⌘V then finds no cut, passes, and turns the
// overdue copy into an ordinary one ahead, so its later arrival cannot become a cut. In
// copiaDoUsuarioDepoisDoCorteAtrasado the user's ⌘C ends the claim as well: two copies are due,
// and the change to 18 leaves one. The prefix keeps these names apart from the first set of
// sequences.
INSTANTIATE_TEST_SUITE_P(
    CopiaAtrasada, SequenciaDoJuiz,
    ::testing::Values(
        // The second ⌘C lands in its own wait: the cut is the second selection's.
        depois("segundaNaSuaEspera", doisCortesComFinderLento(),
               {
                   {copia(19, 1, 1),
                    {.corte = corte(19, 1), .repeticaoEngolida = X},
                    passar,
                    somEAviso(1)},
                   {tecla(V, outro, 19),
                    {.repeticaoEngolida = V, .contagemJaMovida = 19},
                    engolir,
                    mover},
               }),
        // Only the first landed when the second wait gave up: ⌘V pastes the first selection,
        // and moves nothing.
        depois("soAPrimeiraChegou", doisCortesComFinderLento(),
               {
                   {copia(18, 0),
                    {.repeticaoEngolida = X, .nossaAtrasada = true, .selecionados = 1},
                    passar,
                    nenhuma},
                   {tecla(V, outro, 18), {.copiasAFrente = 1}, passar, nenhuma},
               }),
        // The second lands after its wait: it is the cut then, with its sound and notice.
        depois("segundaDepoisDaEspera", doisCortesComFinderLento(),
               {
                   {copia(18, 0),
                    {.repeticaoEngolida = X, .nossaAtrasada = true, .selecionados = 1},
                    passar,
                    nenhuma},
                   {mudou(19, 1, 1),
                    {.corte = corte(19, 1), .repeticaoEngolida = X},
                    passar,
                    somEAviso(1)},
                   {tecla(V, outro, 19),
                    {.repeticaoEngolida = V, .contagemJaMovida = 19},
                    engolir,
                    mover},
               }),
        // A single ⌘X whose copy lands late is the cut when it lands.
        depois("umCorteQueChegaTarde", umCorteAtrasado(),
               {
                   {mudou(18, 1, 1),
                    {.corte = corte(18, 1), .repeticaoEngolida = X},
                    passar,
                    somEAviso(1)},
               }),
        // The user's own ⌘C in the Finder before the ⌘X lands first: it is the user's.
        depois("copiaDoUsuarioAntesDoCorte",
               {{Evento::copiaDoUsuario({.finderNaFrente = true, .selecionados = 2}),
                 {.copiasAFrente = 1},
                 passar,
                 nenhuma}},
               {
                   {recorte(17, 1),
                    {.contagemAntesDaCopia = 17,
                     .repeticaoEngolida = X,
                     .copiasAFrente = 1,
                     .selecionados = 1},
                    engolir,
                    copiar},
                   {mudou(18, 2, 2),
                    {.contagemAntesDaCopia = 18, .repeticaoEngolida = X, .selecionados = 1},
                    passar,
                    nenhuma},
                   {copia(18, 0),
                    {.repeticaoEngolida = X, .nossaAtrasada = true, .selecionados = 1},
                    passar,
                    nenhuma},
                   {tecla(V, outro, 18), {.copiasAFrente = 1}, passar, nenhuma},
               }),
        // The user copies by hand after the late ⌘X: what lands is no cut.
        depois("copiaDoUsuarioDepoisDoCorteAtrasado", umCorteAtrasado(),
               {
                   {Evento::copiaDoUsuario({.finderNaFrente = true, .selecionados = 1}),
                    {.repeticaoEngolida = X, .copiasAFrente = 2},
                    passar,
                    nenhuma},
                   {mudou(18, 1, 1), {.repeticaoEngolida = X, .copiasAFrente = 1}, passar, nenhuma},
                   {tecla(V, outro, 18), {.copiasAFrente = 1}, passar, nenhuma},
               }),
        // The late copy's time ran out: what lands later is a plain copy.
        depois("atrasoEsgotadoColaSemMover", umCorteAtrasado(),
               {
                   {Evento::atrasoEsgotado(), {.repeticaoEngolida = X}, passar, nenhuma},
                   {mudou(18, 1, 1), {.repeticaoEngolida = X}, passar, nenhuma},
                   {tecla(V, outro, 18), {}, passar, nenhuma},
               })),
    [](const auto& info) { return std::string{info.param.nomeDoCaso}; });

}  // namespace
}  // namespace zarvo_core
