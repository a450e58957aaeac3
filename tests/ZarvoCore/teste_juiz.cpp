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
using apoio::repeticao;
using apoio::tecla;

// Serves both as the key pressed and as the value of repeticaoEngolida, where it means that
// auto-repeats of ⌘X are still to be swallowed.
constexpr Atalho X = Atalho::recortar;
// As a key, ⌘V is judged by count: at the cut's count it moves, at the last move's count it is
// swallowed, and elsewhere it passes as a plain paste. These three outcomes are for the focus
// outro, with no copy awaited and no repeat.
constexpr Atalho V = Atalho::colar;
// The focus that stands for the file list. It is the only one with which the tables expect an
// order to copy or to move, and even then the Finder must be in front, as
// T1_focoOutroMasForaDoFinder shows.
constexpr Foco outro = Foco::outro;
// A first press in a text field passes and clears repeticaoEngolida, but leaves the cut alone so
// that it can still be moved later. An awaited copy (T2) and a repeat of the swallowed shortcut
// (T3) come first, and they swallow the key even here.
constexpr Foco texto = Foco::campoDeTexto;
// With the focus unknown nothing is copied or moved. ⌘V is swallowed at the count of the cut or of
// the last move, where a plain paste would copy files that were meant to move. At another count it
// passes, and unlike T8 it keeps the cut: with a cut at 42 and ⌘V at 45 the cut at 42 remains.
constexpr Foco desc = Foco::desconhecido;
// Also the expected value for events that are not keys, such as the end of a copy, a pasteboard
// change or switching off. In those rows there is no key to decide about, and the value carries no
// meaning of its own.
constexpr DestinoDaTecla passar = DestinoDaTecla::passar;
// A swallowed first press normally records its shortcut in repeticaoEngolida, so that holding the
// key down goes on being swallowed. The press swallowed because a copy is in progress (T2) is the
// exception: it leaves the state untouched.
constexpr DestinoDaTecla engolir = DestinoDaTecla::engolir;

// Expecting the empty list is a real check: a row that uses it fails if the judge gives even one
// order, for instance a second move at the same count.
const std::vector<Ordem> nenhuma{};
// Given only when a copy starts (T6). A further ⌘X during the wait gives no second order, so one
// cut posts one ⌘C however long the key is held.
const std::vector<Ordem> copiar{Ordem::apertarCopiar()};
// Given only when the pasteboard's count equals the cut's (T7). The same transition removes the
// cut and records the count as moved, which is why the order cannot come twice for one cut.
const std::vector<Ordem> mover{Ordem::apertarMover()};
// The two orders that go with a newly recorded cut (K4). A cut that merely follows a late copy to
// a new count (L2) gives neither, so the user is told once per cut.
std::vector<Ordem> somEAviso(int64_t quantidade) {
  // The lists are compared in order, so the sound has to come before the notice. The quantity is
  // that of the new cut: copia(43, 1) over an older cut of 2 files announces 1.
  return {Ordem::tocarSom(), Ordem::avisarCorte(quantidade)};
}

// A state with every field set, to show which fields a row keeps.
const Estado cheio{.corte = Corte{.contagem = 30, .quantidade = 2},
                   .contagemAntesDaCopia = 41,
                   .repeticaoEngolida = X,
                   .contagemJaMovida = 7};

// ---- one row of the table per case ----

struct Linha {
  // Becomes the last part of the GoogleTest name, so it must be unique within the table and hold
  // only ASCII letters, digits and underscores. A duplicate or a space stops the test program at
  // registration.
  const char* nomeDoCaso;  // the row's label first
  // Fields left out of the braces take the defaults of Estado, so {} is the initial state. A row
  // names only the fields that matter to it; cheio is used where the row should show that the
  // other fields survive.
  Estado antes;
  // The count inside the event is the pasteboard's at that moment. A rule compares it with the
  // counts held in the state, so the same key gives different results: with a cut at 42, ⌘V at 42
  // moves and ⌘V at 45 drops the cut.
  Evento evento;
  // The whole state is compared, so a field that the rule should keep must be written again here.
  // T8_areaMudou starts with a cut, a swallowed repeat and a move at 10, and only the 10 is left;
  // leaving it out would make the row fail.
  Estado depois;
  // Independent of the state: T7 and T9 both swallow ⌘V and end in the same state, and only the
  // orders tell them apart. T10 passes the key at a count that is neither the cut's nor the last
  // move's.
  DestinoDaTecla tecla;
  // What the caller has to carry out, in order. The judge only returns these values, so the rows
  // need no Finder, no pasteboard and no clock.
  std::vector<Ordem> ordens;
};

// One test per row. A row brings its own starting state and the judge keeps none between calls, so
// the rows can run alone or in any order.
class RegraDoJuiz : public ::testing::TestWithParam<Linha> {};

// Applies one event to one state and checks the three parts of the answer. A new rule needs a row
// here and no new test code.
TEST_P(RegraDoJuiz, daATransicaoDaTabela) {
  const Linha& l = GetParam();
  // The event comes first and the state second. The row is read through a const reference, so the
  // starting state printed in a failure is the one that was given to the judge.
  const Transicao t = Juiz::aplicar(l.evento, l.antes);
  // The parts are checked one by one with EXPECT, which does not stop the test. A wrong rule
  // therefore shows all its differences at once, each with the event and the state that led to it.
  EXPECT_EQ(t.estado, l.depois) << l.evento << " em " << l.antes;
  // Checked apart from the state because they can differ on their own: T3 and T4 both leave the
  // state unchanged, but the first swallows the repeat and the second lets it through.
  EXPECT_EQ(t.tecla, l.tecla) << l.evento << " em " << l.antes;
  // Vectors are equal only with the same orders, the same quantities and the same sequence, so a
  // missing, extra or swapped order fails the row.
  EXPECT_EQ(t.ordens, l.ordens) << l.evento << " em " << l.antes;
}

// Several rows exist to fix which rule wins when two apply. T1_copiaEmCurso puts the front
// application before an awaited copy, T2_repeticao and T2_campoDeTexto put the awaited copy before
// repeats and text fields, and T3_repeteRecortarNoCampo puts the repeat before the field.
// T8_antesDeOlharAMovida drops a cut at 42 and passes ⌘V at 45, although 45 is also the last
// move's count and T9 alone would swallow it. When rules are reordered, these rows are the ones
// that notice.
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
        // K2: the pasteboard did not change: the copy ends, the older cut stays, and the ⌘C
        // is counted as late.
        Linha{"K2_areaNaoMudou",
              cheio,
              copia(41, 0),
              {.corte = corte(30, 2),
               .repeticaoEngolida = X,
               .contagemJaMovida = 7,
               .copiasAtrasadas = 1},
              passar,
              nenhuma},
        Linha{"K2_arquivosIgnorados",
              {.contagemAntesDaCopia = 41},
              copia(41, 5),
              {.copiasAtrasadas = 1},
              passar,
              nenhuma},
        Linha{"K2_atrasadasTemLimite",
              {.contagemAntesDaCopia = 41, .copiasAtrasadas = maximoDeCopiasAtrasadas},
              copia(41, 0),
              {.copiasAtrasadas = maximoDeCopiasAtrasadas},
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
        // K4: files arrived: a new cut, sound and notice.
        Linha{"K4_corte",
              {.contagemAntesDaCopia = 41, .repeticaoEngolida = X},
              copia(42, 3),
              {.corte = corte(42, 3), .repeticaoEngolida = X},
              passar,
              somEAviso(3)},
        Linha{"K4_substituiCorte",
              cheio,
              copia(43, 1),
              {.corte = corte(43, 1), .repeticaoEngolida = X, .contagemJaMovida = 7},
              passar,
              somEAviso(1)},
        Linha{"K3_esqueceAtrasadas",
              {.corte = corte(30, 2), .contagemAntesDaCopia = 41, .copiasAtrasadas = 2},
              copia(42, 0),
              {},
              passar,
              nenhuma},
        Linha{"K4_mantemAtrasadas",
              {.contagemAntesDaCopia = 41, .copiasAtrasadas = 1},
              copia(42, 1),
              {.corte = corte(42, 1), .copiasAtrasadas = 1},
              passar,
              somEAviso(1)},
        // Late copies: kept only by a new ⌘X in the file list and by a swallowed key; forgotten
        // by every other press.
        Linha{"T1_esqueceAtrasadas",
              {.corte = corte(18, 1), .copiasAtrasadas = 1},
              foraDoFinder(X, 18),
              {.corte = corte(18, 1)},
              passar,
              nenhuma},
        Linha{"T2_mantemAtrasadas",
              {.contagemAntesDaCopia = 17, .copiasAtrasadas = 1},
              tecla(V, outro, 17),
              {.contagemAntesDaCopia = 17, .copiasAtrasadas = 1},
              engolir,
              nenhuma},
        Linha{"T5_esqueceAtrasadas",
              {.corte = corte(18, 1), .copiasAtrasadas = 1},
              tecla(X, texto, 18),
              {.corte = corte(18, 1)},
              passar,
              nenhuma},
        Linha{"T6_mantemAtrasadas",
              {.copiasAtrasadas = 1},
              tecla(X, outro, 17),
              {.contagemAntesDaCopia = 17, .repeticaoEngolida = X, .copiasAtrasadas = 1},
              engolir,
              copiar},
        Linha{"T7_esqueceAtrasadas",
              {.corte = corte(18, 1), .copiasAtrasadas = 1},
              tecla(V, outro, 18),
              {.repeticaoEngolida = V, .contagemJaMovida = 18},
              engolir,
              mover},
        Linha{"T12_esqueceAtrasadas",
              {.corte = corte(18, 1), .copiasAtrasadas = 1},
              tecla(V, desc, 18),
              {.corte = corte(18, 1), .repeticaoEngolida = V},
              engolir,
              nenhuma},
        // L1: nothing late, or a copy awaited (its wait judges the change): unchanged.
        Linha{"L1_nenhumaAtrasada",
              {.corte = corte(18, 1)},
              mudou(19, 1, 1),
              {.corte = corte(18, 1)},
              passar,
              nenhuma},
        Linha{"L1_copiaEmCurso",
              {.corte = corte(18, 1), .contagemAntesDaCopia = 18, .copiasAtrasadas = 1},
              mudou(19, 1, 1),
              {.corte = corte(18, 1), .contagemAntesDaCopia = 18, .copiasAtrasadas = 1},
              passar,
              nenhuma},
        // L2: the Finder's late answer for the cut: the cut follows it.
        Linha{"L2_mesmosItens",
              {.corte = corte(18, 2), .repeticaoEngolida = X, .copiasAtrasadas = 1},
              mudou(19, 2, 2),
              {.corte = corte(19, 2), .repeticaoEngolida = X},
              passar,
              nenhuma},
        Linha{"L2_umaDeDuas",
              {.corte = corte(18, 1), .copiasAtrasadas = 2},
              mudou(19, 1, 1),
              {.corte = corte(19, 1), .copiasAtrasadas = 1},
              passar,
              nenhuma},
        // L3: anything else forgets the late copies and leaves the cut to T8.
        Linha{"L3_outroNumeroDeArquivos",
              {.corte = corte(18, 1), .copiasAtrasadas = 1},
              mudou(19, 2, 2),
              {.corte = corte(18, 1)},
              passar,
              nenhuma},
        Linha{"L3_itensQueNaoSaoArquivos",
              {.corte = corte(18, 1), .copiasAtrasadas = 1},
              mudou(19, 1, 2),
              {.corte = corte(18, 1)},
              passar,
              nenhuma},
        Linha{"L3_texto",
              {.corte = corte(18, 1), .copiasAtrasadas = 1},
              mudou(19, 0, 1),
              {.corte = corte(18, 1)},
              passar,
              nenhuma},
        Linha{"L3_finderAtras",
              {.corte = corte(18, 1), .copiasAtrasadas = 1},
              mudou(19, 1, 1, false),
              {.corte = corte(18, 1)},
              passar,
              nenhuma},
        Linha{"L3_semCorte",
              {.contagemJaMovida = 18, .copiasAtrasadas = 1},
              mudou(19, 1, 1),
              {.contagemJaMovida = 18},
              passar,
              nenhuma},
        Linha{"L3_mesmaContagemDoCorte",
              {.corte = corte(18, 1), .copiasAtrasadas = 1},
              mudou(18, 1, 1),
              {.corte = corte(18, 1)},
              passar,
              nenhuma},
        // U1: the user's own ⌘C, or the late copy's time is up: the late copies are forgotten.
        Linha{"U1_copiaDoUsuario",
              {.corte = corte(18, 1), .repeticaoEngolida = X, .copiasAtrasadas = 2},
              Evento::copiaDoUsuario(),
              {.corte = corte(18, 1), .repeticaoEngolida = X},
              passar,
              nenhuma},
        Linha{"U1_atrasoEsgotado",
              {.corte = corte(18, 1), .copiasAtrasadas = 1},
              Evento::atrasoEsgotado(),
              {.corte = corte(18, 1)},
              passar,
              nenhuma},
        // D1: switched off: the initial state.
        Linha{"D1_deEstadoCheio", cheio, Evento::desligou(), {}, passar, nenhuma},
        Linha{"D1_esqueceAtrasadas",
              {.corte = corte(18, 1), .copiasAtrasadas = 2},
              Evento::desligou(),
              {},
              passar,
              nenhuma},
        Linha{"D1_doInicial", {}, Evento::desligou(), {}, passar, nenhuma}),
    [](const auto& info) { return std::string{info.param.nomeDoCaso}; });

// ---- sequences from the initial state (or a given one) ----

struct Passo {
  // Applied to the state that the step before it produced, so its count has to fit the story:
  // after a copy that lands at 42, a ⌘V meant to move must carry 42.
  Evento evento;
  // The complete expected state after this step, not just what changed. Reading these down a
  // sequence shows the life of a cut from key press to move.
  Estado depois;
  // For a step that is not a key press, such as copia, this is passar, the same convention as in
  // the single rows.
  DestinoDaTecla tecla;
  // Checked at each step, so a sequence also proves where nothing is ordered. While ⌘X is held
  // down, only the first press orders a copy and the repeats order nothing.
  std::vector<Ordem> ordens;
};

// A chain of events with one running state. It catches what a single row cannot: a state that one
// rule leaves behind and the next rule does not expect.
struct Sequencia {
  // Forms the test's name under the same limits as a row's label: unique within its table, with
  // ASCII letters, digits and underscores only.
  const char* nomeDoCaso;
  // Usually {}. Some sequences begin in the middle, for instance with a cut at 42 already
  // recorded, to avoid repeating the ⌘X and the copy that lead there.
  Estado inicio;
  // Must not be left empty: the loop would then run no check at all and the case would succeed
  // without testing anything.
  std::vector<Passo> passos;
};

// Shared by two tables, the general sequences and those with a late copy. Both run the same test
// body, and the prefix of the table tells them apart in the test's name.
class SequenciaDoJuiz : public ::testing::TestWithParam<Sequencia> {};

// Walks through the steps and feeds each answer into the next question, the way a caller that
// holds the state between events uses the judge.
TEST_P(SequenciaDoJuiz, segueOsPassos) {
  const Sequencia& s = GetParam();
  // A copy, since the parameter is const and the state has to advance from step to step.
  Estado estado = s.inicio;
  // Goes through all the steps even after a failure, because EXPECT does not end the test. When
  // several steps fail, begin with the first: the later ones may only be consequences.
  for (std::size_t i = 0; i < s.passos.size(); ++i) {
    const Passo& p = s.passos[i];
    // estado still holds the state from before this step here, and the failure message below
    // relies on that.
    const Transicao t = Juiz::aplicar(p.evento, estado);
    // Compares state, key and orders as one Transicao, so a failure prints all three on both
    // sides. Steps are numbered from 1 in the message: "passo 3" is the third entry of the list.
    EXPECT_EQ(t, (Transicao{p.depois, p.tecla, p.ordens}))
        << "passo " << i + 1 << ": " << p.evento << " em " << estado;
    // Carries on with the state the judge really gave, not with p.depois. The sequence thus tests
    // true chaining, at the price that one wrong state can make the steps after it fail too.
    estado = t.estado;
  }
}

// recortarEColar shows the usual path: ⌘X at 41 starts the wait, 3 files at 42 become the cut, and
// ⌘V at 42 moves them. The repeat and the second ⌘V at 42 are swallowed, and ⌘V at 43 passes
// because the pasteboard has new contents. Other sequences fix what must not leak between steps:
// in desligouDuranteACopia the copy that ends after switching off records no cut, and in
// digitandoNumCampo a paste into a text field leaves the cut ready for the move that follows.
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
        Sequencia{
            "copiaQueNaoMudouAArea",
            {.corte = corte(30, 2), .contagemAntesDaCopia = 41},
            {
                {copia(41, 0), {.corte = corte(30, 2), .copiasAtrasadas = 1}, passar, nenhuma},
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

// ---- a Finder slower than the copy wait, and ⌘X pressed again meanwhile ----

// The start every case shares: ⌘X at count 17, the wait ends with nothing (the ⌘C is late),
// ⌘X again, and the first ⌘C lands during the second wait: the cut is recorded at 18 and one
// ⌘C is still to land.
std::vector<Passo> doisCortesComFinderLento() {
  // Two copies are ordered and only one lands, which is what copiasAtrasadas follows. The wait
  // that ends at the unchanged count 17 raises it to 1, the second ⌘X keeps it, and the files at
  // 18 keep it too, since one answer is still on its way. The ⌘X must not reset it, or the change
  // to 19 would look like a copy of the user's and the cut would be lost.
  return {
      {tecla(X, outro, 17), {.contagemAntesDaCopia = 17, .repeticaoEngolida = X}, engolir, copiar},
      {copia(17, 0), {.repeticaoEngolida = X, .copiasAtrasadas = 1}, passar, nenhuma},
      {tecla(X, outro, 17),
       {.contagemAntesDaCopia = 17, .repeticaoEngolida = X, .copiasAtrasadas = 1},
       engolir,
       copiar},
      {copia(18, 1),
       {.corte = corte(18, 1), .repeticaoEngolida = X, .copiasAtrasadas = 1},
       passar,
       somEAviso(1)},
  };
}

// Puts the shared beginning before a case's own steps, so each case states only what happens after
// the cut at 18 with one copy still late. The name is kept as a pointer and must stay valid until
// the tests are registered; the string literals passed here do.
Sequencia depoisDeDoisCortes(const char* nomeDoCaso, std::vector<Passo> resto) {
  // A fresh list on each call, so the steps added for one case do not show up in another.
  std::vector<Passo> passos = doisCortesComFinderLento();
  // The beginning has four steps, so in a failure message the case's own first step is "passo 5".
  passos.insert(passos.end(), resto.begin(), resto.end());
  // Starts from the initial state, which the first shared step expects. The finished list is moved
  // because it is not used again here.
  return Sequencia{nomeDoCaso, {}, std::move(passos)};
}

// The cases vary one thing: whether the change to 19 counts as the Finder's late answer. It does
// while a copy is late, the Finder is in front, and the items are all files, as many as in the
// cut; the cut then goes from 18 to 19 and ⌘V at 19 moves. After a copy by the user or a timeout
// the same change leaves the cut at 18, so ⌘V at 19 drops it and pastes. In outroTipoColaSemMover
// the text at 19 ends the waiting, so even a matching file at 20 is not followed.
INSTANTIATE_TEST_SUITE_P(
    CopiaAtrasada, SequenciaDoJuiz,
    ::testing::Values(
        // The second ⌘C lands with the same files: still a cut, and ⌘V moves.
        depoisDeDoisCortes(
            "mesmosArquivosAindaCorte",
            {
                {mudou(19, 1, 1), {.corte = corte(19, 1), .repeticaoEngolida = X}, passar, nenhuma},
                {tecla(V, outro, 19),
                 {.repeticaoEngolida = V, .contagemJaMovida = 19},
                 engolir,
                 mover},
            }),
        // The late copy lands, then the user copies by hand: the count moves on, ⌘V pastes.
        depoisDeDoisCortes(
            "atrasadaEDepoisCopiaDoUsuario",
            {
                {mudou(19, 1, 1), {.corte = corte(19, 1), .repeticaoEngolida = X}, passar, nenhuma},
                {Evento::copiaDoUsuario(),
                 {.corte = corte(19, 1), .repeticaoEngolida = X},
                 passar,
                 nenhuma},
                {mudou(20, 1, 1), {.corte = corte(19, 1), .repeticaoEngolida = X}, passar, nenhuma},
                {tecla(V, outro, 20), {}, passar, nenhuma},
            }),
        // The user copies by hand before the late copy lands: neither change keeps the cut.
        depoisDeDoisCortes(
            "copiaDoUsuarioAntesDaAtrasada",
            {
                {Evento::copiaDoUsuario(),
                 {.corte = corte(18, 1), .repeticaoEngolida = X},
                 passar,
                 nenhuma},
                {mudou(19, 1, 1), {.corte = corte(18, 1), .repeticaoEngolida = X}, passar, nenhuma},
                {tecla(V, outro, 19), {}, passar, nenhuma},
            }),
        // What lands is of another kind (another application's text): ⌘V pastes it.
        depoisDeDoisCortes(
            "outroTipoColaSemMover",
            {
                {mudou(19, 0, 1), {.corte = corte(18, 1), .repeticaoEngolida = X}, passar, nenhuma},
                {mudou(20, 1, 1), {.corte = corte(18, 1), .repeticaoEngolida = X}, passar, nenhuma},
                {tecla(V, outro, 20), {}, passar, nenhuma},
            }),
        // ⌘V moved the files before the late copy landed: the late copy moves nothing again.
        depoisDeDoisCortes("atrasadaDepoisDoMoverNaoMoveDeNovo",
                           {
                               {tecla(V, outro, 18),
                                {.repeticaoEngolida = V, .contagemJaMovida = 18},
                                engolir,
                                mover},
                               {mudou(19, 1, 1),
                                {.repeticaoEngolida = V, .contagemJaMovida = 18},
                                passar,
                                nenhuma},
                               {tecla(V, outro, 19), {.contagemJaMovida = 18}, passar, nenhuma},
                           }),
        // The late copy's time ran out: what lands later is a plain copy.
        depoisDeDoisCortes(
            "atrasoEsgotadoColaSemMover",
            {
                {Evento::atrasoEsgotado(),
                 {.corte = corte(18, 1), .repeticaoEngolida = X},
                 passar,
                 nenhuma},
                {mudou(19, 1, 1), {.corte = corte(18, 1), .repeticaoEngolida = X}, passar, nenhuma},
                {tecla(V, outro, 19), {}, passar, nenhuma},
            })),
    [](const auto& info) { return std::string{info.param.nomeDoCaso}; });

}  // namespace
}  // namespace zarvo_core
