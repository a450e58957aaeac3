#include "ZarvoCore/Juiz.h"

#include <algorithm>

#include "ZarvoCore/Sobrecarga.h"

namespace zarvo_core::Juiz {

namespace {

constexpr DestinoDaTecla passar = DestinoDaTecla::passar;
constexpr DestinoDaTecla engolir = DestinoDaTecla::engolir;

int64_t limitado(int64_t copias) {
  return std::clamp<int64_t>(copias, 0, maximoDeCopiasAtrasadas);
}

// The user's ⌘C sent after the latest ⌘X's are the next on their way.
Estado atrasAFrente(Estado e) {
  e.copiasAFrente = limitado(e.copiasAFrente + e.copiasAtras);
  e.copiasAtras = 0;
  return e;
}

// The latest ⌘X's late ⌘C is no longer taken for the cut: when it lands it is one more copy
// on its way, like any other.
Estado semANossa(Estado e) {
  if (e.nossaAtrasada) {
    e.copiasAFrente = limitado(e.copiasAFrente + 1);
    e = atrasAFrente(e);
  }
  e.nossaAtrasada = false;
  if (!e.contagemAntesDaCopia) e.selecionados.reset();
  return e;
}

// Whether what landed for the latest ⌘X can be its cut: one change, its own (`mudancas` 1 and
// no ⌘C of the user's since), files only (when the items were counted), as many as the Finder
// had selected (when that was read).
bool eOCorte(const Estado& a, int64_t mudancas, int64_t arquivos, std::optional<int64_t> itens) {
  return mudancas == 1 && a.copiasAtras == 0 && arquivos >= 1 && (!itens || *itens == arquivos) &&
         (!a.selecionados || *a.selecionados == arquivos);
}

Transicao aplicarTecla(const Evento::Tecla& t, const Estado& a) {
  // A shortcut pressed elsewhere may copy something else (⌘X in a text) or use the pasteboard.
  if (!t.finderNaFrente) return {semANossa(a), passar, {}, Regra::T1};
  // Swallowed during a copy, the key reaches no one.
  if (a.contagemAntesDaCopia) return {a, engolir, {}, Regra::T2};
  if (t.repetida) {
    if (a.repeticaoEngolida == t.atalho) return {a, engolir, {}, Regra::T3};
    return {a, passar, {}, Regra::T4};
  }

  const int64_t n = t.contagem;
  const bool corteComEstaContagem = a.corte && a.corte->contagem == n;
  const bool jaMovidaNestaContagem = a.contagemJaMovida == n;
  // Every press but a new ⌘X in the file list ends the latest ⌘X's claim on its late ⌘C.
  Estado e = semANossa(a);

  if (t.foco == Foco::campoDeTexto) {
    e.repeticaoEngolida.reset();
    return {e, passar, {}, Regra::T5};
  }

  if (t.foco == Foco::outro) {
    if (t.atalho == Atalho::recortar) {
      // The ⌘C on their way land before this one.
      e.contagemAntesDaCopia = n;
      e.repeticaoEngolida = Atalho::recortar;
      e.selecionados = t.selecionados;
      return {e, engolir, {Ordem::apertarCopiar()}, Regra::T6};
    }
    if (corteComEstaContagem) {
      e.corte.reset();
      e.repeticaoEngolida = Atalho::colar;
      e.contagemJaMovida = n;
      return {e, engolir, {Ordem::apertarMover()}, Regra::T7};
    }
    if (a.corte) {
      e.corte.reset();
      e.repeticaoEngolida.reset();
      return {e, passar, {}, Regra::T8};
    }
    if (jaMovidaNestaContagem) {
      e.repeticaoEngolida = Atalho::colar;
      return {e, engolir, {}, Regra::T9};
    }
    e.repeticaoEngolida.reset();
    return {e, passar, {}, Regra::T10};
  }

  // desconhecido (and any value outside the enumeration): never orders anything.
  if (t.atalho == Atalho::recortar) {
    e.repeticaoEngolida.reset();
    return {e, passar, {}, Regra::T11};
  }
  if (corteComEstaContagem) {
    e.repeticaoEngolida = Atalho::colar;
    return {e, engolir, {}, Regra::T12};
  }
  if (jaMovidaNestaContagem) {
    e.repeticaoEngolida = Atalho::colar;
    return {e, engolir, {}, Regra::T13};
  }
  e.repeticaoEngolida.reset();
  return {e, passar, {}, Regra::T14};
}

Transicao aplicarCopiaTerminou(const Evento::CopiaTerminou& c, const Estado& a) {
  if (!a.contagemAntesDaCopia) return {a, passar, {}, Regra::K1};
  const int64_t mudancas = c.contagem - *a.contagemAntesDaCopia;
  Estado e = a;
  e.contagemAntesDaCopia.reset();
  if (mudancas == 0) {
    // The ⌘C is not lost: the Finder may still answer it, and that answer is the cut, unless
    // the user copied something since. With nothing selected the Finder copies nothing.
    if (a.selecionados == 0) {
      e = atrasAFrente(semANossa(e));
      return {e, passar, {}, Regra::K2};
    }
    // An older cut is no longer what the user means to move: the user cut again.
    e.nossaAtrasada = true;
    e.corte.reset();
    if (e.copiasAtras > 0) e = semANossa(e);
    return {e, passar, {}, Regra::K2};
  }
  // The ⌘C has landed, or something else has: the user's ⌘C sent after it are the next on
  // their way.
  e = atrasAFrente(e);
  e.selecionados.reset();
  if (c.arquivos <= 0) {
    e.corte.reset();
    return {e, passar, {}, Regra::K3};
  }
  if (!eOCorte(a, mudancas, c.arquivos, c.itens)) {
    e.corte.reset();
    return {e, passar, {}, Regra::K5};
  }
  e.corte = Corte{.contagem = c.contagem, .quantidade = c.arquivos};
  return {e, passar, {Ordem::tocarSom(), Ordem::avisarCorte(c.arquivos)}, Regra::K4};
}

Transicao aplicarAreaMudou(const Evento::AreaMudou& m, const Estado& a) {
  if (copiasACaminho(a) == 0 || m.mudancas <= 0) return {a, passar, {}, Regra::L1};
  // The oldest ⌘C on their way take the first changes.
  Estado e = a;
  // As many as the limit are too many to count: every change is theirs until their time is up.
  const bool demais = a.copiasAFrente >= maximoDeCopiasAtrasadas;
  const int64_t dasDeAntes = demais ? m.mudancas : std::min(m.mudancas, a.copiasAFrente);
  if (!demais) e.copiasAFrente -= dasDeAntes;
  const int64_t resto = m.mudancas - dasDeAntes;
  if (a.contagemAntesDaCopia) {
    // The wait in progress starts after them; what is left is the wait's to judge (nothing,
    // when they are too many to count).
    e.contagemAntesDaCopia = demais ? std::max(*a.contagemAntesDaCopia, m.contagem)
                                    : *a.contagemAntesDaCopia + dasDeAntes;
    return {e, passar, {}, Regra::L2};
  }
  if (!a.nossaAtrasada || resto == 0) return {e, passar, {}, Regra::L3};
  // The latest ⌘X's late ⌘C landed with the first change left.
  e.nossaAtrasada = false;
  e.selecionados.reset();
  if (m.finderNaFrente && eOCorte(a, resto, m.arquivos, m.itens)) {
    e.corte = Corte{.contagem = m.contagem, .quantidade = m.arquivos};
    return {e, passar, {Ordem::tocarSom(), Ordem::avisarCorte(m.arquivos)}, Regra::L4};
  }
  e.corte.reset();
  return {e, passar, {}, Regra::L5};
}

Transicao aplicarCopiaDoUsuario(const Evento::CopiaDoUsuario& u, const Estado& a) {
  // Whatever lands from now on may be the user's copy: the late ⌘C is not taken for the cut,
  // and a wait in progress takes no cut.
  Estado e = a;
  if (a.contagemAntesDaCopia) {
    e.copiasAtras = limitado(e.copiasAtras + 1);
    return {e, passar, {}, Regra::U1};
  }
  e = semANossa(e);
  // Only the Finder's answer may come late; with nothing selected it copies nothing.
  if (u.finderNaFrente && u.selecionados != 0) e.copiasAFrente = limitado(e.copiasAFrente + 1);
  return {e, passar, {}, Regra::U1};
}

Transicao aplicarAtrasoEsgotado(const Estado& a) {
  // The oldest ⌘C on its way is given up (all of those ahead, when they were too many to count).
  Estado e = a;
  if (e.copiasAFrente >= maximoDeCopiasAtrasadas) {
    e.copiasAFrente = 0;
  } else if (e.copiasAFrente > 0) {
    --e.copiasAFrente;
  } else if (e.nossaAtrasada) {
    e.nossaAtrasada = false;
    e.selecionados.reset();
  } else if (e.copiasAtras > 0) {
    --e.copiasAtras;
  }
  return {e, passar, {}, Regra::U2};
}

}  // namespace

Transicao aplicar(const Evento& evento, const Estado& a) {
  return std::visit(
      Sobrecarga{
          [&a](const Evento::Tecla& t) { return aplicarTecla(t, a); },
          [&a](const Evento::CopiaTerminou& c) { return aplicarCopiaTerminou(c, a); },
          [&a](const Evento::AreaMudou& m) { return aplicarAreaMudou(m, a); },
          [&a](const Evento::CopiaDoUsuario& u) { return aplicarCopiaDoUsuario(u, a); },
          [&a](const Evento::AtrasoEsgotado&) { return aplicarAtrasoEsgotado(a); },
          [](const Evento::Desligou&) {
            return Transicao{Estado{}, passar, {}, Regra::D1};
          },
      },
      evento.caso);
}

}  // namespace zarvo_core::Juiz
