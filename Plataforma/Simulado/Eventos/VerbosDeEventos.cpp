// Scenario verbs for keys and taps.
#include <algorithm>
#include <cstdio>

#include "Aplicativos/AplicativosEmExecucao.h"
#include "Eventos/EventosDeQuartz.h"
#include "MacSimulado/Cenario.h"
#include "MacSimulado/Mac.h"
#include "MacSimulado/Relogio.h"
#include "MacSimulado/Teclados.h"
#include "MacSimulado/Transcricao.h"

using namespace mac;

namespace mac_simulado {

namespace {

// The accent is optional in "não"; any other spelling, "Sim" or an empty word included, ends in a
// scenario error.
bool simOuNao(const std::string& v) {
  if (v == "sim") return true;
  if (v == "nao" || v == "não") return false;
  throw ErroDeCenario("esperava sim ou nao: \"" + v + "\"");
}

struct Combinacao {
  uint16_t codigo = 0;
  uint64_t flags = 0;
};

// "cmd+x", "alt+cmd+v", "caps+cmd+x", "cmd+código:7", "x": modifiers, then a character on the
// current layout or a key code.
Combinacao lerCombinacao(const std::string& texto) {
  std::vector<std::string> partes;
  std::string atual;
  for (char c : texto) {
    // A "+" separates only when some text precedes it, so "cmd++" splits into "cmd" and "+", and
    // the plus key can still be written.
    if (c == '+' && !atual.empty()) {
      partes.push_back(atual);
      atual.clear();
    } else {
      atual += c;
    }
  }
  // Pushed even when empty, so `partes` always has a last element; "cmd+" leaves "" there, which
  // is refused below as a missing key.
  partes.push_back(atual);
  Combinacao r;
  // Stops before the last part, which is the key: a lone "x" skips the loop, and a repeated
  // modifier just sets the same bit again.
  for (std::size_t i = 0; i + 1 < partes.size(); ++i) {
    const auto& m = partes[i];
    if (m == "cmd") {
      r.flags |= kCGEventFlagMaskCommand;
    } else if (m == "shift") {
      r.flags |= kCGEventFlagMaskShift;
    } else if (m == "alt" || m == "opt") {
      r.flags |= kCGEventFlagMaskAlternate;
    } else if (m == "ctrl") {
      r.flags |= kCGEventFlagMaskControl;
    } else if (m == "caps") {
      r.flags |= kCGEventFlagMaskAlphaShift;
    } else if (m == "fn") {
      r.flags |= kCGEventFlagMaskSecondaryFn;
    } else {
      throw ErroDeCenario("modificador desconhecido \"" + m +
                          "\" (cmd, shift, alt, ctrl, caps, fn)");
    }
  }
  const std::string& tecla = partes.back();
  if (tecla.empty()) throw ErroDeCenario("falta a tecla em \"" + texto + "\"");
  for (const char* prefixo : {"código:", "codigo:"}) {
    std::string p = prefixo;
    if (tecla.size() <= p.size() || tecla.compare(0, p.size(), p) != 0) continue;
    auto codigo = lerInteiro(tecla.substr(p.size()), "código de tecla");
    // Checked before the narrowing cast, which would otherwise turn 65543 into key 7.
    if (codigo < 0 || codigo > 127) throw ErroDeCenario("código de tecla fora de 0..127");
    r.codigo = static_cast<uint16_t>(codigo);
    // An explicit code bypasses the layout, so "cmd+código:7" yields code 7 with the ⌘ flag and
    // nothing added.
    return r;
  }
  // Read after all modifiers are known, because a key may give another character while ⌘ is held.
  bool comando = (r.flags & kCGEventFlagMaskCommand) != 0;
  auto achada = teclaQueDigita(tecla, comando);
  if (!achada) {
    throw ErroDeCenario("nenhuma tecla digita \"" + tecla + "\" no teclado " + tecladoAtual());
  }
  r.codigo = achada->codigo;
  // Modifiers the layout needs to produce the character join the written ones, so the event can
  // carry ⇧ or ⌥ that the scenario never named.
  if (achada->shift) r.flags |= kCGEventFlagMaskShift;
  if (achada->option) r.flags |= kCGEventFlagMaskAlternate;
  return r;
}

// "tecla <combinação> [repete <n> [cada <duração>]]": one, three or five words.
void teclaVerbo(const Argumentos& a) {
  Combinacao c = lerCombinacao(a.palavras()[0]);
  long long repeticoes = 0;
  double intervalo = 0.1;
  if (a.tamanho() > 1) {
    // Two or four words mean a value is missing after "repete" or "cada"; refusing them here keeps
    // the indexing below in range.
    if (a.palavras()[1] != "repete" || a.tamanho() == 4 || a.tamanho() == 2) throw ErroDeUso();
    repeticoes = lerInteiro(a.palavras()[2], "número de repetições");
    if (repeticoes < 0 || repeticoes > 1000) throw ErroDeCenario("repetições fora de 0..1000");
    if (a.tamanho() == 5) {
      if (a.palavras()[3] != "cada") throw ErroDeUso();
      intervalo = lerDuracao(a.palavras()[4]);
      if (intervalo <= 0) throw ErroDeCenario("intervalo de repetição deve ser positivo");
    }
  }
  // The first press is immediate and not marked as a repeat. The start time is read after it
  // because a tap's callback may advance the clock during the press.
  apertarTecla(c.codigo, c.flags);
  double inicio = agora();
  for (long long i = 1; i <= repeticoes; ++i) {
    // Each time is computed from the start, so rounding does not pile up: with 0.1 s, three
    // repeats fall 0.1, 0.2 and 0.3 s later. The lambda copies `c`, since it runs after this
    // function has returned.
    agendar(inicio + intervalo * static_cast<double>(i),
            [c] { apertarTecla(c.codigo, c.flags, true); });
  }
}

const Registro rTecla{
    {"tecla", "tecla <combinação> [repete <n> [cada <duração>]]",
     "o usuário aperta uma tecla (cmd+x, alt+cmd+v, caps+cmd+x, cmd+código:7); com "
     "repete, auto-repetições a cada 100 ms",
     teclaVerbo, 1, 5}};
// In these actions word 0 is the action's own name, so its argument is `palavras()[1]`.
const Registro rEventos{
    {.nome = "eventos",
     .ajuda = "o lado do sistema das escutas de eventos e dos eventos sintéticos",
     .acoes = {
         {"limite", "<duração>", 1, 1,
          [](const Argumentos& a) { definirLimiteDasEscutas(lerDuracao(a.palavras()[1])); }},
         {"parada", "<duração>", 1, 1,
          [](const Argumentos& a) {
            double tempo = lerDuracao(a.palavras()[1]);
            // Written as a negation so that a NaN is refused too.
            if (!(tempo > 0)) throw ErroDeCenario("o tempo da parada deve ser positivo");
            // A stall already being timed keeps its old deadline; the new time applies from the
            // next one.
            definirTempoDaParada(tempo);
          }},
         {"clica", "", 0, 0, [](const Argumentos&) { clicarNoAppDaFrente(); }},
         {"recusa", "sim|nao", 1, 1,
          [](const Argumentos& a) { recusarEscutas(simOuNao(a.palavras()[1])); }},
         {"desliga-por-entrada", "", 0, 0, [](const Argumentos&) { desligarEscutasPorEntrada(); }},
         {"para-sem-aviso", "[<escuta>]", 0, 1,
          [](const Argumentos& a) {
            std::optional<uint64_t> numero;
            if (a.tamanho() == 2) {
              auto n = lerInteiro(a.palavras()[1], "número da escuta");
              // Taps are numbered from 1, and a negative value would become a huge one in the
              // unsigned cast.
              if (n < 1) throw ErroDeCenario("número da escuta deve ser positivo");
              numero = static_cast<uint64_t>(n);
            }
            // Without a number every active tap stops. A tap that is already disabled does not
            // count as found, so stopping the same one twice fails the scenario.
            if (!pararEscutaSemAviso(numero)) {
              throw ErroDeCenario(numero ? "nenhuma escuta ativa com o número " + a.palavras()[1]
                                         : std::string("nenhuma escuta ativa"));
            }
          }},
         {"falha-fonte", "sim|nao", 1, 1,
          [](const Argumentos& a) { falharFontesDeEventos(simOuNao(a.palavras()[1])); }},
         {"falha-evento", "sim|nao", 1, 1,
          [](const Argumentos& a) { falharEventosDeTeclado(simOuNao(a.palavras()[1])); }},
         {"escutas", "", 0, 0,
          [](const Argumentos&) {
            // A disabled tap stays valid until it is invalidated, so the two counts can differ.
            transcrever("escuta", std::to_string(escutasValidas()) + " válida(s), " +
                                      std::to_string(escutasAtivas()) + " ativa(s)");
          }},
     }}};

}  // namespace
}  // namespace mac_simulado
