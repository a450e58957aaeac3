#pragma once
// The single decision point of cut and paste: a pure, total function from an event and the
// current state to the next state, the fate of the key and the orders to carry out.
#include "ZarvoCore/Regras.h"

namespace zarvo_core::Juiz {

// Applies `evento` to the state `a`. No side effects; every input has exactly one answer, and
// the answer names the row that gave it.
//
// tecla (S the shortcut, n its count; C, A, R, M the fields of `a`), first matching row wins;
// every row except T2, T3, T4 also ends the latest ⌘X's claim on a late ⌘C (it joins the ⌘C on
// their way ahead, see below):
//   T1  Finder not in front                       -                passar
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
// copiaTerminou (k the count, f the file items, i all items), key always passar:
//   K1  A absent                                  unchanged
//   K2  k == A                                    A absent; the ⌘C is late: it may still land
//   K3  f <= 0                                    A, C absent
//   K5  not the cut (below)                       A, C absent
//   K4  otherwise                                 A absent, C = (k, f)  [tocarSom, avisarCorte(f)]
//
// Which change is whose. The Finder answers ⌘C in the order it gets them, and a slow one answers
// after the wait has given up (a large selection, a slow volume): a user who sees nothing happen
// selects again and presses ⌘X once more, or presses ⌘C. Each change of the pasteboard belongs to
// the oldest ⌘C still on its way, so the state keeps them in order: copiasAFrente (earlier
// ⌘X whose wait gave up, the user's ⌘C in the Finder with something selected), then the latest
// ⌘X's own, then (during its wait) the user's ⌘C sent after it. A change is the cut only when it
// is the latest ⌘X's own, alone (no other change in the same look, no ⌘C of the user's after
// it), files only, as many as the Finder's list had selected when the ⌘X was judged (when those
// were read): otherwise K5 or L5, and the next ⌘V is a plain paste. What no count tells apart,
// another application writing as many files while the Finder's own answer is on its way, stays a
// cut of the wrong files.
//
// areaMudou (the runner looks while any ⌘C is on its way: count k after d changes, file items f,
// items i), key always passar, no orders unless said:
//   L1  nothing on its way, or d <= 0             unchanged
//   L2  A present                                 the earlier ⌘C take their changes; A moves past
//                                                 them, and the wait judges what is left
//   L3  the latest ⌘X's ⌘C not reached            the earlier ⌘C take their changes
//   L4  its ⌘C is the next change, and the cut    C = (k, f)  [tocarSom, avisarCorte(f)]
//   L5  its ⌘C is the next change, not the cut    C absent
// copiaDoUsuario: during a wait (A present) no cut is taken from it any more; otherwise the late
// claim ends and, with the Finder in front and something selected, one more ⌘C is on its way:
//   U1
// atrasoEsgotado (the time the oldest ⌘C on its way may take is up): it is given up (every one
// ahead, when they were too many to count):
//   U2
// desligou: the initial state, passar, no orders:
//   D1
[[nodiscard]] Transicao aplicar(const Evento& evento, const Estado& a);

}  // namespace zarvo_core::Juiz
