#include "ZarvoCore/Juiz.h"

#include <algorithm>

namespace zarvo_core::Juiz {

namespace {

constexpr DestinoDaTecla passar = DestinoDaTecla::passar;
constexpr DestinoDaTecla engolir = DestinoDaTecla::engolir;

// Forgets the late copies: a copy that lands from now on is not taken for the Finder's answer
// to an earlier ⌘X.
Estado semAtrasadas(Estado e) {
  e.copiasAtrasadas = 0;
  return e;
}

Transicao aplicarTecla(const Evento::Tecla& t, const Estado& a) {
  // A shortcut pressed elsewhere may copy something else (⌘X in a text) or use the pasteboard.
  if (!t.finderNaFrente) return {semAtrasadas(a), passar, {}};  // T1
  // Swallowed during a copy, the key reaches no one.
  if (a.contagemAntesDaCopia) return {a, engolir, {}};  // T2
  if (t.repetida) {                                     // T3, T4
    return {a, a.repeticaoEngolida == t.atalho ? engolir : passar, {}};
  }

  const int64_t n = t.contagem;
  const bool corteComEstaContagem = a.corte && a.corte->contagem == n;
  const bool jaMovidaNestaContagem = a.contagemJaMovida == n;
  // Only a new ⌘X in the file list keeps the late copies: it asks the Finder for the same copy
  // once more. Every other press (a paste, a move, a key in a text field) ends the allowance.
  Estado e = t.foco == Foco::outro && t.atalho == Atalho::recortar ? a : semAtrasadas(a);

  if (t.foco == Foco::campoDeTexto) {  // T5
    e.repeticaoEngolida.reset();
    return {e, passar, {}};
  }

  if (t.foco == Foco::outro) {
    if (t.atalho == Atalho::recortar) {  // T6
      e.contagemAntesDaCopia = n;
      e.repeticaoEngolida = Atalho::recortar;
      return {e, engolir, {Ordem::apertarCopiar()}};
    }
    if (corteComEstaContagem) {  // T7
      e.corte.reset();
      e.repeticaoEngolida = Atalho::colar;
      e.contagemJaMovida = n;
      return {e, engolir, {Ordem::apertarMover()}};
    }
    if (a.corte) {  // T8
      e.corte.reset();
      e.repeticaoEngolida.reset();
      return {e, passar, {}};
    }
    if (jaMovidaNestaContagem) {  // T9
      e.repeticaoEngolida = Atalho::colar;
      return {e, engolir, {}};
    }
    e.repeticaoEngolida.reset();  // T10
    return {e, passar, {}};
  }

  // desconhecido (and any value outside the enumeration): never orders anything.
  if (t.atalho == Atalho::recortar) {  // T11
    e.repeticaoEngolida.reset();
    return {e, passar, {}};
  }
  if (corteComEstaContagem || jaMovidaNestaContagem) {  // T12, T13
    e.repeticaoEngolida = Atalho::colar;
    return {e, engolir, {}};
  }
  e.repeticaoEngolida.reset();  // T14
  return {e, passar, {}};
}

Transicao aplicarCopiaTerminou(const Evento::CopiaTerminou& c, const Estado& a) {
  if (!a.contagemAntesDaCopia) return {a, passar, {}};  // K1
  Estado e = a;
  e.contagemAntesDaCopia.reset();
  if (c.contagem == *a.contagemAntesDaCopia) {  // K2
    // The ⌘C is not lost: the Finder may still answer it.
    e.copiasAtrasadas = std::min(e.copiasAtrasadas + 1, maximoDeCopiasAtrasadas);
    return {e, passar, {}};
  }
  if (c.arquivos <= 0) {  // K3
    e.corte.reset();
    e.copiasAtrasadas = 0;
    return {e, passar, {}};
  }
  e.corte = Corte{.contagem = c.contagem, .quantidade = c.arquivos};  // K4
  return {e, passar, {Ordem::tocarSom(), Ordem::avisarCorte(c.arquivos)}};
}

Transicao aplicarAreaMudou(const Evento::AreaMudou& m, const Estado& a) {
  // The copy wait in progress judges the change itself (K2 to K4).
  if (a.copiasAtrasadas <= 0 || a.contagemAntesDaCopia) return {a, passar, {}};  // L1
  // The Finder's answer to the same ⌘X: the same number of items, each a file, while the Finder
  // is in front. The cut follows it to the new count; the notice was already shown for it.
  const bool respostaDoFinder = m.finderNaFrente && a.corte && m.contagem != a.corte->contagem &&
                                m.arquivos >= 1 && m.arquivos == m.itens &&
                                m.arquivos == a.corte->quantidade;
  if (respostaDoFinder) {  // L2
    Estado e = a;
    e.corte->contagem = m.contagem;
    e.copiasAtrasadas = std::min(a.copiasAtrasadas, maximoDeCopiasAtrasadas) - 1;
    return {e, passar, {}};
  }
  return {semAtrasadas(a), passar, {}};  // L3
}

}  // namespace

Transicao aplicar(const Evento& evento, const Estado& a) {
  if (const auto* t = std::get_if<Evento::Tecla>(&evento.caso)) return aplicarTecla(*t, a);
  if (const auto* c = std::get_if<Evento::CopiaTerminou>(&evento.caso)) {
    return aplicarCopiaTerminou(*c, a);
  }
  if (const auto* m = std::get_if<Evento::AreaMudou>(&evento.caso)) return aplicarAreaMudou(*m, a);
  if (std::holds_alternative<Evento::CopiaDoUsuario>(evento.caso) ||
      std::holds_alternative<Evento::AtrasoEsgotado>(evento.caso)) {
    return {semAtrasadas(a), passar, {}};  // U1
  }
  return {Estado{}, passar, {}};  // D1
}

}  // namespace zarvo_core::Juiz
