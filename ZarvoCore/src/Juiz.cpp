#include "ZarvoCore/Juiz.h"

namespace zarvo_core::Juiz {

namespace {

constexpr DestinoDaTecla passar = DestinoDaTecla::passar;
constexpr DestinoDaTecla engolir = DestinoDaTecla::engolir;

Transicao aplicarTecla(const Evento::Tecla& t, const Estado& a) {
  if (!t.finderNaFrente) return {a, passar, {}};        // T1
  if (a.contagemAntesDaCopia) return {a, engolir, {}};  // T2
  if (t.repetida) {                                     // T3, T4
    return {a, a.repeticaoEngolida == t.atalho ? engolir : passar, {}};
  }

  const int64_t n = t.contagem;
  const bool corteComEstaContagem = a.corte && a.corte->contagem == n;
  const bool jaMovidaNestaContagem = a.contagemJaMovida == n;
  Estado e = a;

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
  if (c.contagem == *a.contagemAntesDaCopia) return {e, passar, {}};  // K2
  if (c.arquivos <= 0) {                                              // K3
    e.corte.reset();
    return {e, passar, {}};
  }
  e.corte = Corte{.contagem = c.contagem, .quantidade = c.arquivos};  // K4
  return {e, passar, {Ordem::tocarSom(), Ordem::avisarCorte(c.arquivos)}};
}

}  // namespace

Transicao aplicar(const Evento& evento, const Estado& a) {
  if (const auto* t = std::get_if<Evento::Tecla>(&evento.caso)) return aplicarTecla(*t, a);
  if (const auto* c = std::get_if<Evento::CopiaTerminou>(&evento.caso)) {
    return aplicarCopiaTerminou(*c, a);
  }
  return {Estado{}, passar, {}};  // D1
}

}  // namespace zarvo_core::Juiz
