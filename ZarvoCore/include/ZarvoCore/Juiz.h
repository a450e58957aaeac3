#pragma once
// The single decision point of cut and paste: a pure, total function from an event and the
// current state to the next state, the fate of the key and the orders to carry out.
#include "ZarvoCore/Regras.h"

namespace zarvo_core::Juiz {

// Applies `evento` to the state `a`. No side effects; every input has exactly one answer.
//
// tecla (S the shortcut, n its count; C, A, R, M the fields of `a`), first matching row wins:
//   T1  Finder not in front                       unchanged        passar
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
//   K2  k == A                                    A absent
//   K3  f <= 0                                    A, C absent
//   K4  otherwise                                 A absent, C = (k, f)  [tocarSom, avisarCorte(f)]
// desligou: the initial state, passar, no orders.
[[nodiscard]] Transicao aplicar(const Evento& evento, const Estado& a);

}  // namespace zarvo_core::Juiz
