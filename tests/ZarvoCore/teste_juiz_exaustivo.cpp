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

// Pasteboard counts shared by keys, finished copies and pasteboard changes. Because they all draw
// on the same few values, a count kept in the state can both match and differ from the count in
// the next event, and the set of states stays small.
constexpr std::array<int64_t, 4> contagens{0, 1, 2, 3};
// Files found after a copy: 0, 1 and 2, and also a negative value, which the judge must treat
// like 0.
constexpr std::array<int64_t, 4> arquivosPossiveis{-1, 0, 1, 2};
constexpr std::array<Atalho, 2> atalhos{Atalho::recortar, Atalho::colar};
constexpr std::array<Foco, 3> focos{Foco::campoDeTexto, Foco::outro, Foco::desconhecido};

// Builds the full cross product of the domain: 2·2·2·3·4 = 96 key events, 4·4 = 16 finished
// copies, 4·5·2 = 40 pasteboard changes and 3 events without data, 155 in total. A value added to
// one of the arrays multiplies the number of transitions checked.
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
  for (int64_t k : contagens) {
    for (int64_t f : arquivosPossiveis) eventos.push_back(apoio::copia(k, f));
  }
  // Pasteboard changes while late copies are counted: files alone, files with another item,
  // another kind alone; with the Finder in front or not.
  for (int64_t k : contagens) {
    for (int64_t f : {0, 1, 2}) {
      for (int64_t outros : {0, 1}) {
        for (bool finder : {false, true}) {
          // Skips the change that brings no item at all. With f = 2 and outros = 1 the event
          // carries 2 files among 3 items, which is the mixed case that must not be taken for the
          // files of the cut.
          if (f + outros > 0) eventos.push_back(apoio::mudou(k, f, f + outros, finder));
        }
      }
    }
  }
  eventos.push_back(Evento::copiaDoUsuario());
  eventos.push_back(Evento::atrasoEsgotado());
  eventos.push_back(Evento::desligou());
  return eventos;
}

// Hash for the visited set. Collisions cost only time, since the set still compares states with
// ==, but equal states must hash alike, so nothing that == ignores may be mixed in here.
struct HashDeEstado {
  std::size_t operator()(const Estado& e) const {
    std::size_t h = 0;
    // Multiplies before the xor, so the order of the calls matters: a cut with (1, 2) is mixed
    // differently from one with (2, 1).
    auto juntar = [&h](std::size_t v) { h = h * 1000003U ^ v; };
    juntar(e.corte.has_value());
    if (e.corte) {
      juntar(std::hash<int64_t>{}(e.corte->contagem));
      juntar(std::hash<int64_t>{}(e.corte->quantidade));
    }
    juntar(std::hash<std::optional<int64_t>>{}(e.contagemAntesDaCopia));
    juntar(std::hash<std::optional<Atalho>>{}(e.repeticaoEngolida));
    juntar(std::hash<std::optional<int64_t>>{}(e.contagemJaMovida));
    juntar(std::hash<int64_t>{}(e.copiasAtrasadas));
    return h;
  }
};

// Which row of the table the event falls under, from the rows' conditions alone. Used only to
// show that the exploration reaches every row.
std::string regra(const Evento& evento, const Estado& a) {
  if (const auto* t = std::get_if<Evento::Tecla>(&evento.caso)) {
    // The tests below run in order of precedence and the first match wins, so each row's condition
    // includes the failure of those above it. An empty optional compares unequal to any count, so
    // a missing cut or move needs no separate test in the two flags.
    const int64_t n = t->contagem;
    const bool corteEmN = a.corte && a.corte->contagem == n;
    const bool movidaEmN = a.contagemJaMovida == n;
    if (!t->finderNaFrente) return "T1";
    if (a.contagemAntesDaCopia) return "T2";
    if (t->repetida) return a.repeticaoEngolida == t->atalho ? "T3" : "T4";
    if (t->foco == Foco::campoDeTexto) return "T5";
    if (t->foco == Foco::outro) {
      if (t->atalho == Atalho::recortar) return "T6";
      if (corteEmN) return "T7";
      // The cut belongs to another count here. This comes before the test of the moved count, so
      // with a cut at 1, a move at 2 and a paste at 2 the row is T8, not T9.
      if (a.corte) return "T8";
      return movidaEmN ? "T9" : "T10";
    }
    // Only the unknown focus is left at this point. A cut at another count has no row of its own
    // here: it falls to T13 or T14 according to the moved count.
    if (t->atalho == Atalho::recortar) return "T11";
    if (corteEmN) return "T12";
    return movidaEmN ? "T13" : "T14";
  }
  if (const auto* c = std::get_if<Evento::CopiaTerminou>(&evento.caso)) {
    if (!a.contagemAntesDaCopia) return "K1";
    if (c->contagem == *a.contagemAntesDaCopia) return "K2";
    return c->arquivos <= 0 ? "K3" : "K4";
  }
  if (const auto* m = std::get_if<Evento::AreaMudou>(&evento.caso)) {
    if (a.copiasAtrasadas == 0 || a.contagemAntesDaCopia) return "L1";
    // The count must differ from the cut's as well: a change reported at the count the cut already
    // has falls under L3, even when the number of files agrees.
    const bool mesmos = m->finderNaFrente && a.corte && m->contagem != a.corte->contagem &&
                        m->arquivos >= 1 && m->arquivos == m->itens &&
                        m->arquivos == a.corte->quantidade;
    return mesmos ? "L2" : "L3";
  }
  if (std::holds_alternative<Evento::Desligou>(evento.caso)) return "D1";
  return "U1";
}

// Collects the broken properties of one transition.
class Verificacao {
 public:
  // Keeps references, not copies, so the event, the state and the transition must outlive this
  // object.
  Verificacao(const Evento& evento, const Estado& a, const Transicao& t)
      : evento_(evento), a_(a), t_(t) {}

  // Records a broken property and carries on, so one transition can report several. The text is
  // built only on failure, which keeps the many passing checks cheap.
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

// Accepts three shapes: no order, a single key press, or the sound followed by the notice of a cut
// of at least one file. The order counts: the notice before the sound is rejected.
bool ordensPermitidas(const std::vector<Ordem>& ordens) {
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

bool contem(const std::vector<Ordem>& ordens, const Ordem& ordem) {
  return std::find(ordens.begin(), ordens.end(), ordem) != ordens.end();
}

// Checks the properties common to all events first, then those of the event's kind, with an early
// return for each kind; key events come last. The returns need std::move because falhas is a
// member of a local object and would otherwise be copied.
std::vector<std::string> verificar(const Evento& evento, const Estado& a, const Transicao& t) {
  Verificacao v(evento, a, t);
  const Estado& e = t.estado;
  const bool engoliu = t.tecla == DestinoDaTecla::engolir;
  const bool copiar = contem(t.ordens, Ordem::apertarCopiar());
  const bool mover = contem(t.ordens, Ordem::apertarMover());

  v.exigir(ordensPermitidas(t.ordens), "só listas de ordens permitidas");
  // Applies the judge a second time to the same input, which exposes any dependence on something
  // outside the event and the state.
  v.exigir(t == Juiz::aplicar(evento, a), "a mesma resposta para a mesma entrada");
  v.exigir(!e.corte || e.corte->quantidade >= 1, "um corte tem pelo menos um arquivo");
  // This bound also keeps the exploration finite, since the counter is part of the state.
  v.exigir(e.copiasAtrasadas >= 0 && e.copiasAtrasadas <= maximoDeCopiasAtrasadas,
           "as cópias atrasadas ficam entre 0 e o máximo");
  // The old state with only the late copies forgotten. It is the exact result expected from a user
  // copy, from the end of the delay and from a key pressed outside the Finder.
  Estado semAtrasadas = a;
  semAtrasadas.copiasAtrasadas = 0;

  if (std::holds_alternative<Evento::Desligou>(evento.caso)) {
    v.exigir(t == Transicao{Estado{}, DestinoDaTecla::passar, {}},
             "desligou dá o estado inicial, passar, nenhuma ordem");
    return std::move(v.falhas);
  }

  if (std::holds_alternative<Evento::CopiaDoUsuario>(evento.caso) ||
      std::holds_alternative<Evento::AtrasoEsgotado>(evento.caso)) {
    v.exigir(t == Transicao{semAtrasadas, DestinoDaTecla::passar, {}},
             "a cópia do usuário e o fim do atraso só esquecem as cópias atrasadas");
    return std::move(v.falhas);
  }

  if (const auto* m = std::get_if<Evento::AreaMudou>(&evento.caso)) {
    v.exigir(!engoliu && t.ordens.empty(), "a área que muda não aperta teclas nem avisa");
    // The new state with the old cut and the old counter put back. If it equals the old state, no
    // other field was touched.
    Estado semCorte = e;
    semCorte.corte = a.corte;
    semCorte.copiasAtrasadas = a.copiasAtrasadas;
    v.exigir(semCorte == a, "a área que muda só toca no corte e nas cópias atrasadas");
    v.exigir(e.corte.has_value() == a.corte.has_value(),
             "a área que muda não cria nem descarta um corte");
    if (a.copiasAtrasadas == 0 || a.contagemAntesDaCopia) {
      v.exigir(e == a, "sem cópia atrasada, ou com uma cópia esperada, nada muda");
    } else if (e.corte != a.corte) {
      // Example: with a cut (1, 2) and one late copy, a change to count 2 with 2 files in 2 items
      // and the Finder in front must give the cut (2, 2) and no late copy left.
      v.exigir(m->finderNaFrente && m->arquivos == m->itens && m->arquivos == a.corte->quantidade &&
                   e.corte->contagem == m->contagem && e.corte->quantidade == a.corte->quantidade,
               "o corte só segue uma mudança com o Finder na frente, só de arquivos, tantos "
               "quanto os do corte");
      v.exigir(e.copiasAtrasadas == a.copiasAtrasadas - 1, "o corte seguido gasta uma atrasada");
    } else {
      // An unchanged cut lands here too when the change carries the cut's own count, so the
      // counter must drop to 0 in that case as well.
      v.exigir(e.copiasAtrasadas == 0, "qualquer outra mudança esquece as cópias atrasadas");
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
    // Without an expected copy there is no count to compare with, so this must return before the
    // lines below dereference it.
    if (!a.contagemAntesDaCopia) {
      v.exigir(e == a && t.ordens.empty(), "sem cópia esperada, copiaTerminou não muda nada");
      return std::move(v.falhas);
    }
    v.exigir(!e.contagemAntesDaCopia, "copiaTerminou sempre termina a cópia em curso");
    // An equal count means the pasteboard had not changed when the wait ended. The copy may still
    // arrive, so it is added to the late ones, up to the maximum, whatever number of files was
    // reported.
    if (k == *a.contagemAntesDaCopia) {
      v.exigir(e.copiasAtrasadas == std::min(a.copiasAtrasadas + 1, maximoDeCopiasAtrasadas),
               "um ⌘C que não chegou a tempo conta como atrasado");
    } else {
      v.exigir(e.copiasAtrasadas == (f >= 1 ? a.copiasAtrasadas : 0),
               "uma cópia com arquivos mantém as atrasadas; sem arquivos, esquece-as");
    }
    // Example: with 1 expected as the old count, (k, f) = (2, 2) makes the cut (2, 2), (2, 0) and
    // (2, -1) drop the old cut, and (1, 2) leaves it as it was.
    const bool cortou = k != *a.contagemAntesDaCopia && f >= 1;
    if (cortou) {
      v.exigir(e.corte == Corte{.contagem = k, .quantidade = f}, "um corte novo tem (k, f)");
      v.exigir(t.ordens == (std::vector<Ordem>{Ordem::tocarSom(), Ordem::avisarCorte(f)}),
               "um corte novo toca o som e avisa com f");
    } else {
      v.exigir(t.ordens.empty(), "sem corte novo, nenhuma ordem");
      if (k == *a.contagemAntesDaCopia) {
        v.exigir(e.corte == a.corte, "cópia que não mudou a área mantém o corte antigo");
      } else {
        v.exigir(!e.corte, "cópia sem arquivos descarta o corte antigo");
      }
    }
    return std::move(v.falhas);
  }

  // The other kinds have all returned by now. An event kind added without its own branch above
  // would make std::get throw here.
  const auto& tec = std::get<Evento::Tecla>(evento.caso);
  const Atalho s = tec.atalho;
  const int64_t n = tec.contagem;

  // Properties of every key event.
  v.exigir(t.ordens.size() <= 1, "uma tecla dá no máximo uma ordem");
  v.exigir(tec.foco != Foco::desconhecido || t.ordens.empty(),
           "com o foco desconhecido nada é ordenado");
  // A key may keep the cut or drop it. New cuts come from a finished copy, and moved ones from a
  // pasteboard change.
  v.exigir(!e.corte || e.corte == a.corte, "uma tecla nunca cria um corte");
  v.exigir(e.contagemJaMovida == a.contagemJaMovida || (mover && e.contagemJaMovida == n),
           "M só muda com o mover, para n");
  v.exigir(e.contagemAntesDaCopia == a.contagemAntesDaCopia ||
               (copiar && !a.contagemAntesDaCopia && e.contagemAntesDaCopia == n),
           "A só nasce com o copiar, com n");

  const bool naFrenteForaDaCopia = tec.finderNaFrente && !a.contagemAntesDaCopia;
  const bool primeira = naFrenteForaDaCopia && !tec.repetida;
  // An equality, not an implication: the order is required when the condition holds and forbidden
  // when it does not. The same goes for the move below.
  v.exigir(copiar == (primeira && tec.foco == Foco::outro && s == Atalho::recortar),
           "copiar só para ⌘X não repetido, no Finder, fora de cópia, foco outro");
  v.exigir(mover == (primeira && tec.foco == Foco::outro && s == Atalho::colar && a.corte &&
                     a.corte->contagem == n),
           "mover só para ⌘V não repetido, no Finder, foco outro, na contagem do corte");
  // The old cut has to survive the press, because the copy may end without changing the
  // pasteboard, and in that case the old cut must still be there.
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
    v.exigir(mover || !engoliu, "o corte que cai sem mover deixa a tecla passar");
  }

  // Example: with one late copy, a first ⌘V in the Finder outside a copy brings the counter to 0,
  // while a repeated ⌘V leaves it at 1.
  const bool mantemAtrasadas =
      tec.finderNaFrente && (a.contagemAntesDaCopia || tec.repetida ||
                             (tec.foco == Foco::outro && s == Atalho::recortar));
  v.exigir(e.copiasAtrasadas == (mantemAtrasadas ? a.copiasAtrasadas : 0),
           "só um ⌘X na lista, uma tecla engolida na cópia ou uma repetição mantêm as atrasadas");

  if (!tec.finderNaFrente) {
    v.exigir(t == Transicao{semAtrasadas, DestinoDaTecla::passar, {}},
             "fora do Finder: passar, nada muda além das atrasadas, nada é ordenado");
    return std::move(v.falhas);
  }
  // Comes before the test for repetition: during a copy even a repeated key, or one in a text
  // field, is swallowed, and the swallowed shortcut on record stays as it was.
  if (a.contagemAntesDaCopia) {
    v.exigir(t == Transicao{a, DestinoDaTecla::engolir, {}},
             "durante a cópia: engolir, nada muda, nada é ordenado");
    return std::move(v.falhas);
  }
  // The state stays equal, so the record of the swallowed shortcut also serves the next
  // repetition. With no record the comparison is false and the repetition passes.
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
      // Swallowed without an order and with the cut kept, so a later press can still move the
      // files. The moved count suffices by itself, even when there is a cut at another count.
      const bool esperado =
          s == Atalho::colar && ((a.corte && a.corte->contagem == n) || a.contagemJaMovida == n);
      v.exigir(engoliu == esperado,
               "com foco desconhecido só se engole ⌘V na contagem do corte ou do mover");
      v.exigir(e.corte == a.corte, "com foco desconhecido o corte fica");
      break;
    }
    case Foco::outro:
      // The ⌘X and the ⌘V at the cut's count are already settled by the checks on copiar and
      // mover, so two paste cases remain: no cut, and a cut at another count.
      if (s == Atalho::colar && !a.corte) {
        v.exigir(engoliu == (a.contagemJaMovida == n),
                 "sem corte, ⌘V é engolido sse a área ainda tem a contagem do mover");
      }
      // Example: a cut at count 1 and a paste at count 2. The key passes even if 2 is also the
      // moved count.
      if (s == Atalho::colar && a.corte && a.corte->contagem != n) {
        v.exigir(!engoliu && !e.corte, "área mudada depois do corte: passa e descarta o corte");
      }
      break;
  }
  return std::move(v.falhas);
}

// Explores from the initial state with a queue, gathers failures and row counts on the way, and
// reports them after the loop. It ends because the counts come from the small domain and the late
// copies are bounded; a judge that let a value grow without limit would keep it running.
TEST(JuizExaustivo, todosOsEstadosAlcancaveis) {
  const std::vector<Evento> eventos = todosOsEventos();
  // The initial state is marked as visited when it is queued, like the later ones, so no state
  // enters the queue twice.
  std::unordered_set<Estado, HashDeEstado> visitados{Estado{}};
  std::deque<Estado> fila{Estado{}};
  std::map<std::string, int64_t> porRegra;
  int64_t transicoes = 0;
  int64_t falhas = 0;
  std::vector<std::string> primeirasFalhas;

  while (!fila.empty()) {
    // A copy, since pop_front destroys the element and a reference would dangle.
    const Estado a = fila.front();
    fila.pop_front();
    for (const Evento& evento : eventos) {
      const Transicao t = Juiz::aplicar(evento, a);
      ++transicoes;
      ++porRegra[regra(evento, a)];
      for (std::string& falha : verificar(evento, a, t)) {
        ++falhas;
        // Keeps the first 20 messages so a broad break stays readable; falhas still counts them
        // all.
        if (primeirasFalhas.size() < 20) primeirasFalhas.push_back(std::move(falha));
      }
      // insert reports true just for a state not seen before. The new state is followed even if
      // its transition broke a property.
      if (visitados.insert(t.estado).second) fila.push_back(t.estado);
    }
  }

  std::ostringstream regras;
  for (const auto& [nomeDaRegra, vezes] : porRegra) regras << " " << nomeDaRegra << "=" << vezes;
  std::cout << "juiz exaustivo: " << visitados.size() << " estados, " << eventos.size()
            << " eventos, " << transicoes << " transições verificadas\n"
            << "transições por regra:" << regras.str() << "\n";
  RecordProperty("estados", static_cast<int>(visitados.size()));
  RecordProperty("transicoes", static_cast<int>(transicoes));

  for (const std::string& falha : primeirasFalhas) ADD_FAILURE() << falha;
  EXPECT_EQ(falhas, 0);
  // Confirms that each visited state met each event exactly once: with 155 events, the total must
  // be 155 times the number of states.
  EXPECT_EQ(transicoes, static_cast<int64_t>(visitados.size() * eventos.size()));
  // These names must match the strings returned by regra; a row added there is not required to be
  // reached until it is listed here.
  for (const char* r : {"T1",  "T2",  "T3", "T4", "T5", "T6", "T7", "T8", "T9", "T10", "T11", "T12",
                        "T13", "T14", "K1", "K2", "K3", "K4", "L1", "L2", "L3", "U1",  "D1"}) {
    // For a row that was not reached, operator[] inserts 0, so the expectation fails with its
    // name.
    EXPECT_GT(porRegra[r], 0) << "a exploração não chegou à regra " << r;
  }
}

}  // namespace
}  // namespace zarvo_core
