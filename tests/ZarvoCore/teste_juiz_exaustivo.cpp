// An exhaustive check of the judge over a small domain: from the initial state, every reachable
// state is visited once (breadth first), every event of the domain is applied to it, and every
// transition is checked against the properties the rest of the application relies on.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <deque>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <unordered_set>

#include "Apoio.h"
#include "ZarvoCore/Juiz.h"

namespace zarvo_core {
namespace {

// Counts 0 to 3 are enough to put two counts at the same value, one apart, further apart, or in
// reverse order. Those are the differences the rows test, for example k - A equal to 0, 1, 2 or
// -2.
constexpr std::array<int64_t, 4> contagens{0, 1, 2, 3};
// Files found after a copy: 0, 1 and 2, and also a negative value, which the judge must treat
// like 0.
constexpr std::array<int64_t, 4> arquivosPossiveis{-1, 0, 1, 2};
constexpr std::array<Atalho, 2> atalhos{Atalho::recortar, Atalho::colar};
constexpr std::array<Foco, 3> focos{Foco::campoDeTexto, Foco::outro, Foco::desconhecido};

// The domain is a plain product of small ranges, so each value added multiplies the work of the
// whole exploration. The key events alone are 2 shortcuts x 2 x 2 x 3 focuses x 4 counts = 96.
std::vector<Evento> todosOsEventos() {
  std::vector<Evento> eventos;
  for (Atalho s : atalhos) {
    for (bool repetida : {false, true}) {
      for (bool finder : {false, true}) {
        for (Foco foco : focos) {
          for (int64_t n : contagens) {
            eventos.push_back(Evento::tecla(
                s, {.repetida = repetida, .finderNaFrente = finder, .foco = foco, .contagem = n}));
          }
        }
      }
    }
  }
  // ⌘X with the Finder's selection read.
  for (int64_t n : contagens) {
    eventos.push_back(apoio::recorte(n, 0));
    eventos.push_back(apoio::recorte(n, 1));
  }
  for (int64_t k : contagens) {
    for (int64_t f : arquivosPossiveis) eventos.push_back(apoio::copia(k, f));
    eventos.push_back(apoio::copia(k, 1, 1));
    eventos.push_back(apoio::copia(k, 1, 2));
  }
  // Pasteboard changes while a ⌘C is on its way: files alone, files with another item, another
  // kind alone; with the Finder in front or not; one change or two.
  for (int64_t k : contagens) {
    for (int64_t f : {0, 1, 2}) {
      for (int64_t outros : {0, 1}) {
        for (bool finder : {false, true}) {
          for (int64_t mudancas : {1, 2}) {
            // An event with no files and no other items is left out. With f = 1, outros = 0 gives
            // 1 file of 1 item, which can be a cut, and outros = 1 gives 1 file of 2 items, which
            // cannot.
            if (f + outros > 0) eventos.push_back(apoio::mudou(k, f, f + outros, finder, mudancas));
          }
        }
      }
    }
  }
  // A user copy comes in three forms, because the selection may be unread, hold one file or be
  // known to be empty.
  eventos.push_back(Evento::copiaDoUsuario());
  eventos.push_back(Evento::copiaDoUsuario({.finderNaFrente = true, .selecionados = 1}));
  eventos.push_back(Evento::copiaDoUsuario({.finderNaFrente = true, .selecionados = 0}));
  eventos.push_back(Evento::atrasoEsgotado());
  eventos.push_back(Evento::desligou());
  return eventos;
}

// Lets Estado be the key of the visited set. Equal states must hash alike, so a field may be mixed
// in only if Estado's == compares it too. Leaving a field out would only add collisions, which the
// set resolves with ==.
struct HashDeEstado {
  std::size_t operator()(const Estado& e) const {
    std::size_t h = 0;
    // Multiplication binds tighter than ^, so this is (h * 1000003) ^ v. The order of the calls
    // therefore matters, and the unsigned product wraps without harm.
    auto juntar = [&h](std::size_t v) { h = h * 1000003U ^ v; };
    // The presence flag goes in first, so that a missing cut is mixed differently from a cut whose
    // fields are present.
    juntar(e.corte.has_value());
    if (e.corte) {
      juntar(std::hash<int64_t>{}(e.corte->contagem));
      juntar(std::hash<int64_t>{}(e.corte->quantidade));
    }
    juntar(std::hash<std::optional<int64_t>>{}(e.contagemAntesDaCopia));
    juntar(std::hash<std::optional<Atalho>>{}(e.repeticaoEngolida));
    juntar(std::hash<std::optional<int64_t>>{}(e.contagemJaMovida));
    juntar(std::hash<int64_t>{}(e.copiasAFrente));
    juntar(e.nossaAtrasada);
    juntar(std::hash<int64_t>{}(e.copiasAtras));
    juntar(std::hash<std::optional<int64_t>>{}(e.selecionados));
    return h;
  }
};

// Which row of the table the event falls under, from the rows' conditions alone. Used only to
// show that the exploration reaches every row.
std::string regra(const Evento& evento, const Estado& a) {
  // The order of the returns is the priority of the rows. A repeated key during a copy is T2 and
  // never T3 or T4, because the copy in progress is tested first.
  if (const auto* t = std::get_if<Evento::Tecla>(&evento.caso)) {
    const int64_t n = t->contagem;
    const bool corteEmN = a.corte && a.corte->contagem == n;
    // An empty optional never equals a number, so with no move recorded this is false even for n =
    // 0.
    const bool movidaEmN = a.contagemJaMovida == n;
    if (!t->finderNaFrente) return "T1";
    if (a.contagemAntesDaCopia) return "T2";
    // With no swallowed key recorded the comparison is false and the repeat falls to T4.
    if (t->repetida) return a.repeticaoEngolida == t->atalho ? "T3" : "T4";
    if (t->foco == Foco::campoDeTexto) return "T5";
    if (t->foco == Foco::outro) {
      if (t->atalho == Atalho::recortar) return "T6";
      if (corteEmN) return "T7";
      // The cut is there but its count is not n: a cut at count 1 and a ⌘V at count 2 give T8.
      if (a.corte) return "T8";
      return movidaEmN ? "T9" : "T10";
    }
    // Only an unknown focus gets this far, as the two known ones have returned above.
    if (t->atalho == Atalho::recortar) return "T11";
    if (corteEmN) return "T12";
    return movidaEmN ? "T13" : "T14";
  }
  if (const auto* c = std::get_if<Evento::CopiaTerminou>(&evento.caso)) {
    if (!a.contagemAntesDaCopia) return "K1";
    // The difference can be negative in this domain: A = 3 and k = 1 give -2. That is neither 0
    // nor 1, so it can end in K3 or K5 but not in K4.
    const int64_t mudancas = c->contagem - *a.contagemAntesDaCopia;
    if (mudancas == 0) return "K2";
    if (c->arquivos <= 0) return "K3";
    // Unknown item or selection counts do not block the cut; known ones must match the files. With
    // A = 1, k = 2, one file and one selected this is K4. With k = 3 there are two changes, so it
    // is K5.
    const bool daSelecao = mudancas == 1 && a.copiasAtras == 0 &&
                           (!c->itens || *c->itens == c->arquivos) &&
                           (!a.selecionados || *a.selecionados == c->arquivos);
    return daSelecao ? "K4" : "K5";
  }
  if (const auto* m = std::get_if<Evento::AreaMudou>(&evento.caso)) {
    // Nothing on its way, or no change to account for, leaves nothing to match.
    if ((a.copiasAFrente == 0 && !a.nossaAtrasada && a.copiasAtras == 0) || m->mudancas <= 0) {
      return "L1";
    }
    if (a.contagemAntesDaCopia) return "L2";
    // The changes left once the older copies ahead have taken one each. Two changes with one copy
    // ahead leave 1; one change with one ahead leaves 0. The min keeps the result from going
    // negative, and at the maximum the count ahead is treated as covering every change.
    const int64_t resto = a.copiasAFrente >= maximoDeCopiasAtrasadas
                              ? 0
                              : m->mudancas - std::min(m->mudancas, a.copiasAFrente);
    if (!a.nossaAtrasada || resto == 0) return "L3";
    // Unlike K4, this also needs the Finder in front, and the item count is not optional here.
    const bool daSelecao = m->finderNaFrente && resto == 1 && m->arquivos >= 1 &&
                           m->arquivos == m->itens &&
                           (!a.selecionados || *a.selecionados == m->arquivos);
    return daSelecao ? "L4" : "L5";
  }
  if (std::holds_alternative<Evento::Desligou>(evento.caso)) return "D1";
  if (std::holds_alternative<Evento::AtrasoEsgotado>(evento.caso)) return "U2";
  // What remains after the other cases is the user's own copy.
  return "U1";
}

// The ⌘C on their way, all of them.
int64_t aCaminho(const Estado& e) {
  // The late copy of the last cut is a flag, so it counts as one beside the two counters.
  return e.copiasAFrente + (e.nossaAtrasada ? 1 : 0) + e.copiasAtras;
}

// Collects the broken properties of one transition.
class Verificacao {
 public:
  // Only references are kept, so the event and both sides of the transition must outlive this
  // object. In verificar they are its own parameters.
  Verificacao(const Evento& evento, const Estado& a, const Transicao& t)
      : evento_(evento), a_(a), t_(t) {}

  // The message is built only on failure, since this runs many times per transition. The condition
  // is evaluated by the caller beforehand, so an optional read inside it must be guarded there by
  // a short-circuit test.
  void exigir(bool condicao, const char* propriedade) {
    if (condicao) return;
    std::ostringstream s;
    s << propriedade << ": " << evento_ << " em " << a_ << " deu " << t_;
    falhas.push_back(s.str());
  }

  std::vector<std::string> falhas;

 private:
  const Evento& evento_;
  const Estado& a_;
  const Transicao& t_;
};

// Accepts no order, a lone copy or move, or the sound followed by a notice of at least one file. A
// sound without its notice, or the two swapped, is refused.
bool ordensPermitidas(const Ordens& ordens) {
  if (ordens.empty()) return true;
  if (ordens.size() == 1) {
    return ordens[0] == Ordem::apertarCopiar() || ordens[0] == Ordem::apertarMover();
  }
  if (ordens.size() == 2) {
    const auto* aviso = std::get_if<Ordem::AvisarCorte>(&ordens[1].caso);
    return ordens[0] == Ordem::tocarSom() && aviso && aviso->quantidade >= 1;
  }
  return false;
}

bool contem(const Ordens& ordens, const Ordem& ordem) {
  return std::find(ordens.begin(), ordens.end(), ordem) != ordens.end();
}

// Returns the broken properties of one transition, empty when all hold. Properties common to every
// event come first; then each kind of event has its own branch that returns early, which leaves
// the keys for the end. Expected results are worked out from the event and the old state, not from
// the row the judge names.
std::vector<std::string> verificar(const Evento& evento, const Estado& a, const Transicao& t) {
  Verificacao v(evento, a, t);
  const Estado& e = t.estado;
  const bool engoliu = t.tecla == DestinoDaTecla::engolir;
  const bool copiar = contem(t.ordens, Ordem::apertarCopiar());
  const bool mover = contem(t.ordens, Ordem::apertarMover());

  v.exigir(ordensPermitidas(t.ordens), "só listas de ordens permitidas");
  // A second call with the same input would expose a result that depends on anything besides its
  // arguments.
  v.exigir(t == Juiz::aplicar(evento, a), "a mesma resposta para a mesma entrada");
  v.exigir(!e.corte || e.corte->quantidade >= 1, "um corte tem pelo menos um arquivo");
  v.exigir(e.copiasAFrente >= 0 && e.copiasAFrente <= maximoDeCopiasAtrasadas &&
               e.copiasAtras >= 0 && e.copiasAtras <= maximoDeCopiasAtrasadas,
           "as cópias a caminho ficam entre 0 e o máximo");
  v.exigir(!e.nossaAtrasada || (!e.contagemAntesDaCopia && e.copiasAtras == 0),
           "a cópia atrasada do último recorte só existe fora da espera, sem ⌘C do usuário depois");
  v.exigir(e.copiasAtras == 0 || e.contagemAntesDaCopia,
           "⌘C do usuário depois da nossa só contam durante a espera");
  // The stored selection may stay or be cleared by any event, but a new value may appear only
  // together with the copy order.
  v.exigir(e.selecionados == a.selecionados || !e.selecionados || copiar,
           "a seleção só é guardada pelo copiar");
  // The row is chosen from the state before the event, so regra gets a and not e.
  v.exigir(nome(t.regra) == regra(evento, a), "a resposta nomeia a linha que decidiu");
  // The new state with the four fields about copies on their way put back to their old values.
  // Comparing it with a then asks whether every other field is unchanged.
  Estado mesmosCampos = e;
  mesmosCampos.copiasAFrente = a.copiasAFrente;
  mesmosCampos.nossaAtrasada = a.nossaAtrasada;
  mesmosCampos.copiasAtras = a.copiasAtras;
  mesmosCampos.selecionados = a.selecionados;

  if (std::holds_alternative<Evento::Desligou>(evento.caso)) {
    v.exigir(t == Transicao{Estado{}, DestinoDaTecla::passar, {}, Regra::D1},
             "desligou dá o estado inicial, passar, nenhuma ordem");
    // The list is a member of v, not a local variable, so without std::move the return would copy
    // it.
    return std::move(v.falhas);
  }

  if (std::holds_alternative<Evento::CopiaDoUsuario>(evento.caso) ||
      std::holds_alternative<Evento::AtrasoEsgotado>(evento.caso)) {
    v.exigir(!engoliu && t.ordens.empty(), "a cópia do usuário e o fim do atraso não ordenam");
    v.exigir(mesmosCampos == a, "a cópia do usuário e o fim do atraso só mudam as a caminho");
    if (std::holds_alternative<Evento::CopiaDoUsuario>(evento.caso)) {
      v.exigir(!e.nossaAtrasada, "depois da cópia do usuário, nada que chegue é o corte");
      v.exigir(e.contagemAntesDaCopia || e.copiasAtras == 0, "fora da espera, nada vem depois");
    } else {
      // Two on their way become one, and none stays none. The second alternative covers a count
      // ahead that was at the maximum, where it may drop to 0 in one step.
      v.exigir(aCaminho(e) == aCaminho(a) - (aCaminho(a) > 0 ? 1 : 0) ||
                   (a.copiasAFrente == maximoDeCopiasAtrasadas && e.copiasAFrente == 0),
               "o fim do atraso desiste da cópia a caminho mais antiga");
    }
    return std::move(v.falhas);
  }

  if (const auto* m = std::get_if<Evento::AreaMudou>(&evento.caso)) {
    v.exigir(!engoliu, "a área que muda passa");
    v.exigir(aCaminho(e) <= aCaminho(a), "a área que muda não põe cópias a caminho");
    v.exigir(e.repeticaoEngolida == a.repeticaoEngolida && e.contagemJaMovida == a.contagemJaMovida,
             "a área que muda mantém R e M");
    if (e.corte != a.corte) {
      v.exigir(a.nossaAtrasada && !a.contagemAntesDaCopia,
               "só a cópia atrasada do último recorte mexe no corte");
    }
    if (!t.ordens.empty()) {
      // A late cut is recognised from the raw numbers: with one older copy ahead, two changes
      // leave exactly one for the cut. The new cut must carry the count and files of this very
      // event.
      v.exigir(m->finderNaFrente && m->arquivos >= 1 && m->arquivos == m->itens &&
                   a.copiasAFrente < maximoDeCopiasAtrasadas &&
                   m->mudancas - a.copiasAFrente == 1 &&
                   (!a.selecionados || *a.selecionados == m->arquivos) &&
                   e.corte == Corte{.contagem = m->contagem, .quantidade = m->arquivos} &&
                   t.ordens == (Ordens{Ordem::tocarSom(), Ordem::avisarCorte(m->arquivos)}),
               "um corte que chega tarde é uma mudança só, a sua, só de arquivos, tantos quanto "
               "a seleção, com som e aviso");
    }
    if (a.contagemAntesDaCopia) {
      v.exigir(e.contagemAntesDaCopia && *e.contagemAntesDaCopia >= *a.contagemAntesDaCopia,
               "durante a espera, A só avança");
    }
    return std::move(v.falhas);
  }

  if (const auto* c = std::get_if<Evento::CopiaTerminou>(&evento.caso)) {
    const int64_t k = c->contagem;
    const int64_t f = c->arquivos;
    v.exigir(!engoliu, "copiaTerminou sempre passa");
    v.exigir(!copiar && !mover, "copiaTerminou não aperta teclas");
    v.exigir(e.repeticaoEngolida == a.repeticaoEngolida, "copiaTerminou mantém R");
    v.exigir(e.contagemJaMovida == a.contagemJaMovida, "copiaTerminou mantém M");
    if (!a.contagemAntesDaCopia) {
      v.exigir(e == a && t.ordens.empty(), "sem cópia esperada, copiaTerminou não muda nada");
      return std::move(v.falhas);
    }
    v.exigir(!e.contagemAntesDaCopia, "copiaTerminou sempre termina a cópia em curso");
    // An unchanged count means the copy has not landed yet. An unknown selection also counts as
    // something to copy, because an empty optional differs from 0; only a known 0 rules it out.
    const bool segueACaminho = k == *a.contagemAntesDaCopia && a.selecionados != 0;
    // With A = 2, k = 2 and one file selected, the total rises by one. At the maximum the counter
    // can rise no further, so the sum is not required to match.
    v.exigir(aCaminho(e) == aCaminho(a) + (segueACaminho ? 1 : 0) ||
                 e.copiasAFrente == maximoDeCopiasAtrasadas,
             "um ⌘C que não chegou a tempo segue a caminho, se havia o que copiar");
    // The same conditions as K4, written again from the event and the old state, so the effects
    // are checked and not just the row's name.
    const bool cortou = k - *a.contagemAntesDaCopia == 1 && f >= 1 && a.copiasAtras == 0 &&
                        (!c->itens || *c->itens == f) && (!a.selecionados || *a.selecionados == f);
    if (cortou) {
      v.exigir(e.corte == Corte{.contagem = k, .quantidade = f}, "um corte novo tem (k, f)");
      v.exigir(t.ordens == (Ordens{Ordem::tocarSom(), Ordem::avisarCorte(f)}),
               "um corte novo toca o som e avisa com f");
    } else {
      v.exigir(t.ordens.empty(), "sem corte novo, nenhuma ordem");
      if (k == *a.contagemAntesDaCopia) {
        // The old cut survives only when the selection is known to be empty. If it is unknown, the
        // copy may still land, so the cut must go.
        v.exigir(e.corte == (a.selecionados == 0 ? a.corte : std::nullopt),
                 "cópia que não mudou a área só mantém o corte antigo sem nada selecionado");
      } else {
        v.exigir(!e.corte, "o que chegou e não é o corte descarta o corte antigo");
      }
    }
    return std::move(v.falhas);
  }

  // Every other kind of event has returned by now; std::get would throw on one that had not.
  const auto& tec = std::get<Evento::Tecla>(evento.caso);
  const Atalho s = tec.atalho;
  const int64_t n = tec.contagem;

  // Properties of every key event.
  v.exigir(t.ordens.size() <= 1, "uma tecla dá no máximo uma ordem");
  v.exigir(tec.foco != Foco::desconhecido || t.ordens.empty(),
           "com o foco desconhecido nada é ordenado");
  v.exigir(!e.corte || e.corte == a.corte, "uma tecla nunca cria um corte");
  v.exigir(e.contagemJaMovida == a.contagemJaMovida || (mover && e.contagemJaMovida == n),
           "M só muda com o mover, para n");
  // A key may set A only when there was none, so a copy in progress cannot have its starting count
  // replaced.
  v.exigir(e.contagemAntesDaCopia == a.contagemAntesDaCopia ||
               (copiar && !a.contagemAntesDaCopia && e.contagemAntesDaCopia == n),
           "A só nasce com o copiar, com n");

  const bool naFrenteForaDaCopia = tec.finderNaFrente && !a.contagemAntesDaCopia;
  const bool primeira = naFrenteForaDaCopia && !tec.repetida;
  // An equality and not an implication: the order must be given whenever the conditions hold, and
  // never otherwise. The same goes for the move below.
  v.exigir(copiar == (primeira && tec.foco == Foco::outro && s == Atalho::recortar),
           "copiar só para ⌘X não repetido, no Finder, fora de cópia, foco outro");
  v.exigir(mover == (primeira && tec.foco == Foco::outro && s == Atalho::colar && a.corte &&
                     a.corte->contagem == n),
           "mover só para ⌘V não repetido, no Finder, foco outro, na contagem do corte");
  if (copiar) {
    v.exigir(engoliu && e.repeticaoEngolida == Atalho::recortar && e.corte == a.corte,
             "o copiar engole, guarda R = recortar e mantém o corte");
  }
  if (mover) {
    v.exigir(engoliu && !e.corte && e.repeticaoEngolida == Atalho::colar,
             "o mover engole, consome o corte e guarda R = colar");
  }
  if (e.corte != a.corte) {
    v.exigir(primeira && tec.foco == Foco::outro && s == Atalho::colar,
             "o corte só cai por um ⌘V no Finder com foco outro");
    // Covers T8: a ⌘V at another count drops the cut and still reaches the Finder.
    v.exigir(mover || !engoliu, "o corte que cai sem mover deixa a tecla passar");
  }

  // These are rows T2, T3 and T4, the keys that must leave the copies on their way exactly as they
  // were.
  const bool mantem = tec.finderNaFrente && (a.contagemAntesDaCopia || tec.repetida);
  if (mantem) {
    // The total alone is not enough, since a late copy turned into a counted one would leave the
    // sum the same.
    v.exigir(aCaminho(e) == aCaminho(a) && e.nossaAtrasada == a.nossaAtrasada,
             "uma tecla engolida na cópia ou uma repetição mantêm as cópias a caminho");
  } else {
    // Together with the next check this means the late copy is reclassified, not lost: the flag
    // falls, so a counter must rise by one to keep the total, unless the count ahead is at its
    // maximum.
    v.exigir(!e.nossaAtrasada, "qualquer outra tecla tira do último recorte a sua cópia atrasada");
    v.exigir(aCaminho(e) == aCaminho(a) || e.copiasAFrente == maximoDeCopiasAtrasadas,
             "uma tecla não esquece cópias a caminho");
  }

  if (!tec.finderNaFrente) {
    v.exigir(!engoliu && t.ordens.empty() && mesmosCampos == a,
             "fora do Finder: passar, nada muda além das a caminho, nada é ordenado");
    return std::move(v.falhas);
  }
  if (a.contagemAntesDaCopia) {
    // Comparing the whole transition also fixes the state, the row and the empty order list in one
    // check.
    v.exigir(t == Transicao{a, DestinoDaTecla::engolir, {}, Regra::T2},
             "durante a cópia: engolir, nada muda, nada é ordenado");
    return std::move(v.falhas);
  }
  if (tec.repetida) {
    v.exigir(e == a && t.ordens.empty(), "uma repetição não muda nada nem ordena");
    v.exigir(engoliu == (a.repeticaoEngolida == s), "repetição engolida sse repete R");
    return std::move(v.falhas);
  }

  // A non-repeated press with the Finder in front and no copy in progress.
  v.exigir(engoliu ? e.repeticaoEngolida == s : !e.repeticaoEngolida,
           "R segue a primeira tecla: S se engolida, ausente se passou");
  switch (tec.foco) {
    case Foco::campoDeTexto:
      v.exigir(!engoliu && t.ordens.empty(), "num campo de texto a tecla passa");
      v.exigir(e.corte == a.corte, "num campo de texto o corte fica");
      break;
    case Foco::desconhecido: {
      // Without a known focus no move can be ordered, but a ⌘V at the count of the cut or of the
      // last move must still not reach the Finder.
      const bool esperado =
          s == Atalho::colar && ((a.corte && a.corte->contagem == n) || a.contagemJaMovida == n);
      v.exigir(engoliu == esperado,
               "com foco desconhecido só se engole ⌘V na contagem do corte ou do mover");
      v.exigir(e.corte == a.corte, "com foco desconhecido o corte fica");
      break;
    }
    // ⌘X and the ⌘V that moves are already settled by the copy and move checks above, so only the
    // two ⌘V cases without a move are left.
    case Foco::outro:
      if (s == Atalho::colar && !a.corte) {
        v.exigir(engoliu == (a.contagemJaMovida == n),
                 "sem corte, ⌘V é engolido sse a área ainda tem a contagem do mover");
      }
      if (s == Atalho::colar && a.corte && a.corte->contagem != n) {
        // For example, a cut at count 1 and a ⌘V at count 2.
        v.exigir(!engoliu && !e.corte, "área mudada depois do corte: passa e descarta o corte");
      }
      break;
  }
  return std::move(v.falhas);
}

TEST(JuizExaustivo, todosOsEstadosAlcancaveis) {
  const std::vector<Evento> eventos = todosOsEventos();
  // A state is marked when it is queued, not when it is taken out, so it cannot enter the queue
  // twice.
  std::unordered_set<Estado, HashDeEstado> visitados{Estado{}};
  std::deque<Estado> fila{Estado{}};
  std::map<std::string, int64_t> porRegra;
  int64_t transicoes = 0;
  int64_t falhas = 0;
  std::vector<std::string> primeirasFalhas;

  while (!fila.empty()) {
    // A copy, because pop_front destroys the element that a reference would point to.
    const Estado a = fila.front();
    fila.pop_front();
    for (const Evento& evento : eventos) {
      const Transicao t = Juiz::aplicar(evento, a);
      ++transicoes;
      ++porRegra[regra(evento, a)];
      for (std::string& falha : verificar(evento, a, t)) {
        ++falhas;
        // All failures are counted, but only the first 20 are kept, so that one broken rule does
        // not flood the output.
        if (primeirasFalhas.size() < 20) primeirasFalhas.push_back(std::move(falha));
      }
      // Past three ⌘C on their way nothing new happens but the counting: the exploration stops
      // there (the rows at the limit have their own cases in the judge's table).
      const bool dentro = t.estado.copiasAFrente <= 3 && t.estado.copiasAtras <= 3;
      // A transition that leaves the bound has already been checked above; only its target state
      // is not explored. The second member of insert's result is true just for a state not seen
      // before.
      if (dentro && visitados.insert(t.estado).second) fila.push_back(t.estado);
    }
  }

  std::ostringstream regras;
  // The map sorts the names as text, so T10 is printed before T2.
  for (const auto& [nomeDaRegra, vezes] : porRegra) regras << " " << nomeDaRegra << "=" << vezes;
  std::cout << "juiz exaustivo: " << visitados.size() << " estados, " << eventos.size()
            << " eventos, " << transicoes << " transições verificadas\n"
            << "transições por regra:" << regras.str() << "\n";
  RecordProperty("estados", static_cast<int>(visitados.size()));
  RecordProperty("transicoes", static_cast<int>(transicoes));

  for (const std::string& falha : primeirasFalhas) ADD_FAILURE() << falha;
  EXPECT_EQ(falhas, 0);
  // Each visited state is taken from the queue once and given every event, so the product must
  // match exactly.
  EXPECT_EQ(transicoes, static_cast<int64_t>(visitados.size() * eventos.size()));
  // The 3 repeats the bound used in the loop, so the two must be changed together.
  EXPECT_LT(3, maximoDeCopiasAtrasadas) << "the bound of the exploration is below the limit";
  for (const char* r :
       {"T1", "T2", "T3", "T4", "T5", "T6", "T7", "T8", "T9", "T10", "T11", "T12", "T13", "T14",
        "K1", "K2", "K3", "K4", "K5", "L1", "L2", "L3", "L4", "L5",  "U1",  "U2",  "D1"}) {
    // Indexing creates a missing row with 0, so a row never reached fails here instead of being
    // skipped. A row added to regra must be added to this list too.
    EXPECT_GT(porRegra[r], 0) << "a exploração não chegou à regra " << r;
  }
}

}  // namespace
}  // namespace zarvo_core
