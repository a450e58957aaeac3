#pragma once
// The single decision point of cut and paste: a pure, total function from an event and the
// current state to the next state, the fate of the key and the orders to carry out.
#include "ZarvoCore/Regras.h"

namespace zarvo_core::Juiz {

// Applies `evento` to the state `a`. No side effects; every input has exactly one answer.
//
// tecla (S the shortcut, n its count; C, A, R, M, L the fields of `a`), first matching row
// wins; every row except T2, T3, T4 and T6 also forgets the late copies (L = 0):
//   T1  Finder not in front                       L = 0            passar
//   T2  A present (copy in progress)              unchanged        engolir
//   T3  repeated and R == S                       unchanged        engolir
//   T4  repeated                                  unchanged        passar
//   T5  campoDeTexto                              R absent         passar
//   T6  outro, recortar                           A = n, R = S     engolir  [apertarCopiar]
//   T7  outro, colar, C.contagem == n             C absent, R = S, M = n    engolir [apertarMover]
//   T8  outro, colar, C present                   C, R absent      passar
//   T9  outro, colar, M == n                      R = S            engolir
//   T10 outro, colar                              R absent         passar
//   T11 desconhecido, recortar                    R absent         passar
//   T12 desconhecido, colar, C.contagem == n      R = S            engolir
//   T13 desconhecido, colar, M == n               R = S            engolir
//   T14 desconhecido, colar                       R absent         passar
// copiaTerminou (k the count, f the files), key always passar:
//   K1  A absent                                  unchanged
//   K2  k == A                                    A absent, L + 1 (at most maximoDeCopiasAtrasadas)
//   K3  f <= 0                                    A, C absent, L = 0
//   K4  otherwise                                 A absent, C = (k, f)  [tocarSom, avisarCorte(f)]
// desligou: the initial state, passar, no orders.
//
// A late copy. The Finder may answer a posted ⌘C after the wait has given up on it (K2): a large
// selection, a slow volume. A user who sees nothing happen presses ⌘X again; the late ⌘C then
// lands during the second wait and is taken for it (K4), and the second ⌘C lands after it with
// the same files, moving the count away from the cut. Without more, T8 would turn the cut the
// user was shown into a plain paste. So the judge counts, in L, the ⌘C whose wait ended without
// them, and the runner reports each pasteboard change it sees while L > 0 and no copy is awaited
// (areaMudou: count k, file items f, items i, Finder in front). A change that looks exactly like
// the Finder's late answer for the pending cut moves the cut to the new count; anything else,
// and everything the user does that shows another copy, forgets L, and T8 keeps its meaning.
// Key always passar, no orders:
//   L1  L == 0 or A present                       unchanged
//   L2  Finder in front, C present, k != C.contagem, 1 <= f == i == C.quantidade
//                                                 C.contagem = k, L - 1
//   L3  otherwise                                 L = 0
// copiaDoUsuario (the user's own ⌘C, anywhere), atrasoEsgotado (the late copy's time is up):
//   U1  always                                    L = 0
[[nodiscard]] Transicao aplicar(const Evento& evento, const Estado& a);

}  // namespace zarvo_core::Juiz
