/*
 * Turns the judge's values into one-line text for a failed check, and builds its events from the
 * few fields that a case is about. The printers lean on each other: a Transicao prints its Estado,
 * key destination and Ordens, which in turn print their own parts through the same operators. They
 * stand in zarvo_core itself, not in apoio, because argument-dependent lookup from GoogleTest's
 * templates searches the namespace of the printed type. A printer used by another is declared
 * above it. The builders keep no state, and a field they don't name takes the default of the
 * event's own type.
 */
#pragma once
// Short builders for events and states, and readable printing of the rule values in
// GoogleTest's failure messages.
#include <ostream>
#include <string>

#include "ZarvoCore/Politicas.h"
#include "ZarvoCore/Regras.h"

namespace zarvo_core {

inline std::ostream& operator<<(std::ostream& s, Atalho v) {
  return s << nome(v);
}
inline std::ostream& operator<<(std::ostream& s, Foco v) {
  return s << nome(v);
}
inline std::ostream& operator<<(std::ostream& s, DestinoDaTecla v) {
  return s << nome(v);
}
inline std::ostream& operator<<(std::ostream& s, CliqueNaBarra v) {
  return s << nome(v);
}

// An optional over a built-in number names no type of this namespace, so argument-dependent lookup
// would not reach this template. The Estado printer finds it because it is declared earlier in the
// same namespace.
template <class T>
std::ostream& operator<<(std::ostream& s, const std::optional<T>& v) {
  if (!v) return s << "-";
  return s << *v;
}

inline std::ostream& operator<<(std::ostream& s, const Corte& c) {
  return s << "(" << c.contagem << ", " << c.quantidade << ")";
}

inline std::ostream& operator<<(std::ostream& s, const Ordem& o) {
  s << nome(o);
  if (const auto* a = std::get_if<Ordem::AvisarCorte>(&o.caso)) s << "(" << a->quantidade << ")";
  return s;
}

inline std::ostream& operator<<(std::ostream& s, const Ordens& ordens) {
  s << "[";
  // The separator goes before an item, except the first, so an empty list prints as "[]".
  for (std::size_t i = 0; i < ordens.size(); ++i) s << (i ? ", " : "") << ordens[i];
  return s << "]";
}

inline std::ostream& operator<<(std::ostream& s, const Evento& e) {
  s << nome(e);
  if (const auto* t = std::get_if<Evento::Tecla>(&e.caso)) {
    // Flags are written just when they depart from the usual case: a first press with the Finder
    // in front shows the shortcut, focus and count alone.
    s << "(" << t->atalho << (t->repetida ? ", repetida" : "")
      << (t->finderNaFrente ? "" : ", fora do Finder") << ", " << t->foco << ", " << t->contagem
      << ")";
  } else if (const auto* c = std::get_if<Evento::CopiaTerminou>(&e.caso)) {
    s << "(" << c->contagem << ", " << c->arquivos << ")";
  } else if (const auto* m = std::get_if<Evento::AreaMudou>(&e.caso)) {
    s << "(" << m->contagem << ", " << m->arquivos << " de " << m->itens
      << (m->finderNaFrente ? "" : ", fora do Finder") << ")";
  }
  return s;
}

// The letters C, A, R and M are the short names that the rule tables use for these fields, and an
// absent optional shows as "-".
inline std::ostream& operator<<(std::ostream& s, const Estado& e) {
  return s << "{C=" << e.corte << " A=" << e.contagemAntesDaCopia << " R=" << e.repeticaoEngolida
           << " M=" << e.contagemJaMovida << " aFrente=" << e.copiasAFrente
           << (e.nossaAtrasada ? " nossaAtrasada" : "") << " atras=" << e.copiasAtras
           << " sel=" << e.selecionados << "}";
}

inline std::ostream& operator<<(std::ostream& s, const Transicao& t) {
  return s << t.estado << " " << t.tecla << " " << t.ordens;
}

namespace apoio {

// A press in the Finder (finderNaFrente true), not repeated.
inline Evento tecla(Atalho atalho, Foco foco, int64_t contagem) {
  return Evento::tecla(
      atalho, {.repetida = false, .finderNaFrente = true, .foco = foco, .contagem = contagem});
}
// An auto-repeat in the Finder.
inline Evento repeticao(Atalho atalho, Foco foco, int64_t contagem) {
  return Evento::tecla(
      atalho, {.repetida = true, .finderNaFrente = true, .foco = foco, .contagem = contagem});
}
// A press with another application in front.
inline Evento foraDoFinder(Atalho atalho, int64_t contagem, bool repetida = false) {
  return Evento::tecla(atalho, {.repetida = repetida,
                                .finderNaFrente = false,
                                .foco = Foco::desconhecido,
                                .contagem = contagem});
}
// Leaves the item count unset, so the judge has no number of items to hold against the files:
// copia(42, 1) can become a cut, while copia(42, 1, 2) cannot.
inline Evento copia(int64_t contagem, int64_t arquivos) {
  return Evento::copiaTerminou({.contagem = contagem, .arquivos = arquivos});
}
// ⌘X in the file list with `selecionados` items selected.
inline Evento recorte(int64_t contagem, int64_t selecionados) {
  return Evento::tecla(Atalho::recortar, {.repetida = false,
                                          .finderNaFrente = true,
                                          .foco = Foco::outro,
                                          .contagem = contagem,
                                          .selecionados = selecionados});
}
// The end of a wait whose items were counted.
inline Evento copia(int64_t contagem, int64_t arquivos, int64_t itens) {
  return Evento::copiaTerminou({.contagem = contagem, .arquivos = arquivos, .itens = itens});
}
// The pasteboard changed `mudancas` times while a ⌘C is on its way: `arquivos` file items of
// `itens`.
inline Evento mudou(int64_t contagem, int64_t arquivos, int64_t itens, bool finderNaFrente = true,
                    int64_t mudancas = 1) {
  // One call can stand for several pasteboard changes seen in a single look: mudou(19, 1, 1, true,
  // 2) says that the count went from 17 to 19.
  return Evento::areaMudou({.contagem = contagem,
                            .mudancas = mudancas,
                            .arquivos = arquivos,
                            .itens = itens,
                            .finderNaFrente = finderNaFrente});
}
inline Corte corte(int64_t contagem, int64_t quantidade) {
  return Corte{.contagem = contagem, .quantidade = quantidade};
}

}  // namespace apoio

}  // namespace zarvo_core
