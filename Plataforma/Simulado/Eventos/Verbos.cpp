// Scenario verbs for keys, taps, applications, Accessibility, the pasteboard and the Finder.
#include <algorithm>
#include <cstdio>

#include "Eventos.h"
#include "MacSimulado/AreaDeTransferencia.h"
#include "MacSimulado/Cenario.h"
#include "MacSimulado/Mac.h"
#include "MacSimulado/Relogio.h"
#include "MacSimulado/Teclados.h"
#include "MacSimulado/Transcricao.h"

namespace mac_simulado {

// Turns words of a scenario line into calls on the simulated Mac's keyboard, event taps,
// applications, Accessibility, pasteboard and Finder. The Registro objects at the end bind a
// verb's name and help text to its function, which receives the words after the verb. The key verb
// reads a combination, while the other verbs choose an action by their first word, check the word
// count and call the simulation. Bad input becomes ErroDeCenario, directly or through comoCenario.
// The state lives outside these functions, so one verb sees what an earlier one left, until
// reiniciarEventos puts it all back to its starting values.
void reiniciarAplicativos();

// Runs f and rethrows application and Finder errors as ErroDeCenario with the same message, so a
// verb body can call those parts without catching their errors itself. Other exceptions pass
// through unchanged.
void comoCenario(const std::function<void()>& f) {
  try {
    f();
  } catch (const ErroDeAplicativo& e) {
    throw ErroDeCenario(e.what());
  } catch (const ErroDoFinder& e) {
    throw ErroDeCenario(e.what());
  }
}

void reiniciarEventos() {
  auto& e = eventos();
  // This loop must come before the assignment below, which drops the list. Marking each port first
  // means that code still holding one sees it as neither valid nor active.
  for (const auto& porta : e.escutas) {
    porta->valida = false;
    porta->ativa = false;
    // The port holds its source weakly, so lock() gives null when the source is already gone and
    // there is nothing to invalidate.
    if (auto fonte = porta->fonte.lock()) fonte->invalidate();
  }
  // Assigning a new object resets all fields at once, so a field added to Eventos needs only a
  // proper default initializer to be covered here.
  e = Eventos{};
  reiniciarAplicativos();
  acessibilidade() = EstadoDaAcessibilidade{};
  area() = Area{};
  reiniciarFinder();
}

namespace {

// A fresh Mac comes with its Finder, applications, pasteboard and Accessibility as at start.
RegistroDeReinicio reinicioDosEventos([] { reiniciarEventos(); });

// Accepts "nao" with or without the accent. The match is exact, so "Sim" or an empty word is an
// error and not a silent false.
bool simOuNao(const std::string& v) {
  if (v == "sim") return true;
  if (v == "nao" || v == "não") return false;
  throw ErroDeCenario("esperava sim ou nao: \"" + v + "\"");
}

// A key press ready for apertarTecla: a key code and the kCGEventFlagMask bits joined by OR. Zero
// flags mean that no modifier is held.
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
    // A '+' separates only when something precedes it in the current piece; otherwise it is itself
    // the key. "cmd++" gives "cmd" and then "+", and a lone "+" is the plus key.
    if (c == '+' && !atual.empty()) {
      partes.push_back(atual);
      atual.clear();
    } else {
      atual += c;
    }
  }
  // Pushed even when empty, so partes has at least one element and back() below is valid.
  partes.push_back(atual);
  Combinacao r;
  // Stops before the last piece, which is the key. For "alt+cmd+v" it reads "alt" and "cmd" and
  // leaves "v".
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
  // "cmd+" ends here: the '+' closes "cmd" and leaves an empty last piece.
  if (tecla.empty()) throw ErroDeCenario("falta a tecla em \"" + texto + "\"");
  for (const char* prefixo : {"código:", "codigo:"}) {
    std::string p = prefixo;
    // The size must exceed the prefix, so a bare "código:" is not read as a code and goes on to
    // the layout lookup.
    if (tecla.size() <= p.size() || tecla.compare(0, p.size(), p) != 0) continue;
    auto codigo = lerInteiro(tecla.substr(p.size()), "código de tecla");
    // Checked on the wide integer before the cast to uint16_t, which would otherwise wrap a
    // negative or large number into some other code.
    if (codigo < 0 || codigo > 127) throw ErroDeCenario("código de tecla fora de 0..127");
    r.codigo = static_cast<uint16_t>(codigo);
    // A key code skips the layout, so its flags are just the modifiers written. "cmd+código:7"
    // gives code 7 with the command flag, whatever the current keyboard.
    return r;
  }
  bool comando = (r.flags & kCGEventFlagMaskCommand) != 0;
  auto achada = teclaQueDigita(tecla, comando);
  if (!achada) {
    throw ErroDeCenario("nenhuma tecla digita \"" + tecla + "\" no teclado " + tecladoAtual());
  }
  r.codigo = achada->codigo;
  // Adds the modifiers the layout needs to produce the character. They are joined by OR, so
  // writing shift explicitly as well changes nothing.
  if (achada->shift) r.flags |= kCGEventFlagMaskShift;
  if (achada->option) r.flags |= kCGEventFlagMaskAlternate;
  return r;
}

// Presses the key at once and schedules the repeats on the simulated clock, so the verb returns
// before they happen. "repete 3" makes four presses in all: the first one and three repeats.
void teclaVerbo(const Argumentos& a) {
  const char* uso = "tecla <combinação> [repete <n> [cada <duração>]]";
  a.exigir(1, 5, uso);
  Combinacao c = lerCombinacao(a.palavras()[0]);
  long long repeticoes = 0;
  double intervalo = 0.1;
  if (a.tamanho() > 1) {
    // exigir lets through one to five words, but the syntax has only one, three or five. Lengths
    // two and four must be refused here, before words 2 and 4 are read.
    if (a.palavras()[1] != "repete" || a.tamanho() == 4 || a.tamanho() == 2) {
      throw ErroDeCenario(std::string("uso: ") + uso);
    }
    repeticoes = lerInteiro(a.palavras()[2], "número de repetições");
    // The upper bound also limits how many tasks one line can put in the clock's queue.
    if (repeticoes < 0 || repeticoes > 1000) throw ErroDeCenario("repetições fora de 0..1000");
    if (a.tamanho() == 5) {
      if (a.palavras()[3] != "cada") throw ErroDeCenario(std::string("uso: ") + uso);
      intervalo = lerDuracao(a.palavras()[4]);
      // A zero interval would put every repeat at the same instant as the start, and a negative
      // one would put them in the past.
      if (intervalo <= 0) throw ErroDeCenario("intervalo de repetição deve ser positivo");
    }
  }
  apertarTecla(c.codigo, c.flags);
  // Read after the first press, so the repeats are counted from the time at which that press has
  // been handled.
  double inicio = agora();
  for (long long i = 1; i <= repeticoes; ++i) {
    // Each time is computed from the same start instead of by adding to the previous one, so
    // rounding does not build up. With the default 0.1 and three repeats they fall at 0.1, 0.2 and
    // 0.3 s after inicio. The lambda copies c because this function has returned by the time it
    // runs.
    agendar(inicio + intervalo * static_cast<double>(i),
            [c] { apertarTecla(c.codigo, c.flags, true); });
  }
}

// Sets how the system side of event taps and synthetic events behaves. Each branch checks its
// exact word count before it reads a second word, and an unknown action gives the usage text.
void eventosVerbo(const Argumentos& a) {
  const char* uso =
      "eventos limite <duração> | recusa sim|nao | desliga-por-entrada | falha-fonte sim|nao | "
      "falha-evento sim|nao | escutas";
  const auto& o = a.em(0, "o que fazer");
  if (o == "limite") {
    a.exigir(2, 2, uso);
    double limite = lerDuracao(a.palavras()[1]);
    definirLimiteDasEscutas(limite);
  } else if (o == "recusa") {
    a.exigir(2, 2, uso);
    recusarEscutas(simOuNao(a.palavras()[1]));
  } else if (o == "desliga-por-entrada") {
    a.exigir(1, 1, uso);
    desligarEscutasPorEntrada();
  } else if (o == "falha-fonte") {
    a.exigir(2, 2, uso);
    falharFontesDeEventos(simOuNao(a.palavras()[1]));
  } else if (o == "falha-evento") {
    a.exigir(2, 2, uso);
    falharEventosDeTeclado(simOuNao(a.palavras()[1]));
  } else if (o == "escutas") {
    a.exigir(1, 1, uso);
    transcrever("escuta", std::to_string(escutasValidas()) + " válida(s), " +
                              std::to_string(escutasAtivas()) + " ativa(s)");
  } else {
    throw ErroDeCenario(std::string("uso: ") + uso);
  }
}

// The whole choice runs inside comoCenario, so an error from the application calls reaches the
// scenario as ErroDeCenario.
void appVerbo(const Argumentos& a) {
  const char* uso =
      "app abre <nome> [bundle <id>] [pid <n>] | frente <nome>|nenhum | painel <nome> | sem-dono "
      "| menu <nome>|fecha | fecha <nome> | texto <nome> <texto...> | lista";
  const auto& o = a.em(0, "o que fazer");
  comoCenario([&] {
    if (o == "abre") {
      a.exigir(2, 6, uso);
      std::optional<std::string> bundle;
      std::optional<int32_t> pid;
      // Options come in key and value pairs after the name, in either order, hence the step of
      // two. A repeated key keeps its last value, and an absent one stays nullopt in the call to
      // abrirAplicativo.
      for (std::size_t i = 2; i < a.tamanho(); i += 2) {
        const auto& chave = a.palavras()[i];
        const auto& valor = a.em(i + 1, "o valor");
        if (chave == "bundle") {
          bundle = valor;
        } else if (chave == "pid") {
          auto n = lerInteiro(valor, "pid");
          // The range is tested before narrowing to int32_t, so the cast cannot change the number.
          if (n <= 0 || n > INT32_MAX) throw ErroDeCenario("pid inválido");
          pid = static_cast<int32_t>(n);
        } else {
          throw ErroDeCenario(std::string("uso: ") + uso);
        }
      }
      abrirAplicativo(a.palavras()[1], bundle, pid);
    } else if (o == "frente") {
      a.exigir(2, 2, uso);
      // "nenhum" is reserved here, so an application with that name cannot be brought to the front
      // by this verb. "fecha" is reserved in the same way under "menu".
      if (a.palavras()[1] == "nenhum") {
        nenhumAplicativoNaFrente();
      } else {
        trazerParaFrente(a.palavras()[1]);
      }
    } else if (o == "painel") {
      a.exigir(2, 2, uso);
      darTecladoA(a.palavras()[1]);
    } else if (o == "menu") {
      a.exigir(2, 2, uso);
      if (a.palavras()[1] == "fecha") {
        fecharMenuDoAplicativo();
      } else {
        abrirMenuDoAplicativo(a.palavras()[1]);
      }
    } else if (o == "sem-dono") {
      a.exigir(1, 1, uso);
      tecladoSemDono();
    } else if (o == "fecha") {
      a.exigir(2, 2, uso);
      fecharAplicativo(a.palavras()[1]);
    } else if (o == "texto") {
      // Only a minimum is checked, because the text may run to any number of words and is taken
      // from the third word on.
      if (a.tamanho() < 2) throw ErroDeCenario(std::string("uso: ") + uso);
      definirTextoSelecionado(a.palavras()[1], a.restoDesde(2));
      transcrever("app", a.palavras()[1] + " com o texto \"" + a.restoDesde(2) + "\" selecionado");
    } else if (o == "lista") {
      a.exigir(1, 1, uso);
      for (const auto& linha : descreverAplicativos()) transcrever("app", linha);
    } else {
      throw ErroDeCenario(std::string("uso: ") + uso);
    }
  });
}

// Sets the Accessibility permission and how an application answers. The paired actions share a
// branch, and comparing the word with "permite" or "responde" gives the boolean.
void acessibilidadeVerbo(const Argumentos& a) {
  const char* uso =
      "acessibilidade permite | nega | nao-responde <app> | responde <app> | papel <app> "
      "<PAPEL>|sem-papel|nao-texto|erro|sem-foco";
  const auto& o = a.em(0, "o que fazer");
  comoCenario([&] {
    if (o == "permite" || o == "nega") {
      a.exigir(1, 1, uso);
      definirPermissaoDeAcessibilidade(o == "permite");
    } else if (o == "nao-responde" || o == "responde") {
      a.exigir(2, 2, uso);
      definirResponde(a.palavras()[1], o == "responde");
    } else if (o == "papel") {
      a.exigir(3, 3, uso);
      // Runs before the role is built, so an error it raises leaves the focus as it was.
      exigirAplicativo(a.palavras()[1]);
      const auto& v = a.palavras()[2];
      // Starts by taking the word as a literal role, and the four reserved words below then
      // replace it. Any other word is kept as the role exactly as written, with no check against
      // known roles.
      PapelDoFoco papel{PapelDoFoco::Tipo::papel, v};
      if (v == "sem-papel") papel = {PapelDoFoco::Tipo::semPapel, ""};
      if (v == "nao-texto") papel = {PapelDoFoco::Tipo::naoTexto, ""};
      if (v == "erro") papel = {PapelDoFoco::Tipo::erro, ""};
      if (v == "sem-foco") papel = {PapelDoFoco::Tipo::semFoco, ""};
      definirPapelDoFoco(a.palavras()[1], papel);
      transcrever("acessibilidade", "foco de " + a.palavras()[1] + ": " + v);
    } else {
      throw ErroDeCenario(std::string("uso: ") + uso);
    }
  });
}

// Has no comoCenario around it, so the disk error that path checking can raise is translated in
// place.
void areaVerbo(const Argumentos& a) {
  const char* uso = "area texto <texto...> | arquivos <caminho>... | limpa | mostra";
  const auto& o = a.em(0, "o que fazer");
  if (o == "texto") {
    if (a.tamanho() < 2) throw ErroDeCenario(std::string("uso: ") + uso);
    escreverTextoNaArea(a.restoDesde(1));
  } else if (o == "arquivos") {
    if (a.tamanho() < 2) throw ErroDeCenario(std::string("uso: ") + uso);
    std::vector<std::string> caminhos(a.palavras().begin() + 1, a.palavras().end());
    // Checks every path before the write below, so a bad one in any position leaves the pasteboard
    // untouched.
    for (const auto& c : caminhos) {
      if (c.empty() || c[0] != '/') throw ErroDeCenario("caminho não absoluto: \"" + c + "\"");
      try {
        // Called for its exception alone. The result is dropped, and the paths reach the
        // pasteboard as the scenario wrote them.
        normalizarCaminhoMac(c);  // no NUL byte, no "..", not too long
      } catch (const ErroDeDisco& e) {
        throw ErroDeCenario(e.what());
      }
    }
    escreverArquivosNaArea(caminhos);
  } else if (o == "limpa") {
    a.exigir(1, 1, uso);
    limparArea();
  } else if (o == "mostra") {
    a.exigir(1, 1, uso);
    transcrever("area", descreverArea());
  } else {
    throw ErroDeCenario(std::string("uso: ") + uso);
  }
}

std::string numero(CGFloat v) {
  char texto[32];
  // %g drops trailing zeros and keeps six significant digits, so 640 prints as "640" and 12.5 as
  // "12.5". From a million on it turns to exponent form.
  std::snprintf(texto, sizeof texto, "%g", v);
  return texto;
}

// The Finder's windows as the screen shows them, from the back to the front: the title, the
// folder, the frame and each row of the list (the dates depend on the host's clock, so they
// stay out of the transcript).
void descreverJanelasDoFinder() {
  const auto janelas = janelasDoFinder();
  transcrever("finder", std::to_string(janelas.size()) + " janela(s), de trás para a frente");
  for (std::size_t i = 0; i < janelas.size(); ++i) {
    const auto& j = janelas[i];
    const CGRect& m = j.moldura;
    // The list runs from back to front, so the last index is the front window. With no windows the
    // loop does not run and the transcript has just the count.
    transcrever("finder", "janela \"" + nomeParaMostrar(j.pasta) + "\" em " + j.pasta +
                              (i + 1 == janelas.size() ? " (na frente)" : "") + ", moldura " +
                              numero(m.origin.x) + "," + numero(m.origin.y) + " " +
                              numero(m.size.width) + "×" + numero(m.size.height));
    for (const auto& item : itensDaJanela(j)) {
      transcrever("finder", "  " + item.nome + ": " + item.tipo + ", " + item.tamanho +
                                (item.selecionado ? " [selecionado]" : ""));
    }
  }
}

// Drives the Finder's windows, selection, focus and copy behaviour, and reports them to the
// transcript. It runs inside comoCenario because the Finder calls can raise ErroDoFinder.
void finderVerbo(const Argumentos& a) {
  const char* uso =
      "finder janela <pasta> | vai <pasta> | seleciona <nome>... | seleciona-nada | foco "
      "lista|renomear|busca|desconhecido | copia imediata|nunca|apos <duração> | mostra | "
      "janelas";
  const auto& o = a.em(0, "o que fazer");
  comoCenario([&] {
    if (o == "janela") {
      a.exigir(2, 2, uso);
      abrirJanelaDoFinder(a.palavras()[1]);
    } else if (o == "vai") {
      a.exigir(2, 2, uso);
      irParaPasta(a.palavras()[1]);
    } else if (o == "seleciona") {
      if (a.tamanho() < 2) throw ErroDeCenario(std::string("uso: ") + uso);
      // Builds the list from the words after the action, one name per word. The empty list passed
      // by "seleciona-nada" clears the selection.
      selecionarNoFinder({a.palavras().begin() + 1, a.palavras().end()});
    } else if (o == "seleciona-nada") {
      a.exigir(1, 1, uso);
      selecionarNoFinder({});
    } else if (o == "foco") {
      a.exigir(2, 2, uso);
      const auto& f = a.palavras()[1];
      if (f == "lista") {
        definirFocoDoFinder(FocoDoFinder::lista);
      } else if (f == "renomear") {
        definirFocoDoFinder(FocoDoFinder::renomear);
      } else if (f == "busca") {
        definirFocoDoFinder(FocoDoFinder::busca);
      } else if (f == "desconhecido") {
        definirFocoDoFinder(FocoDoFinder::desconhecido);
      } else {
        throw ErroDeCenario(std::string("uso: ") + uso);
      }
    } else if (o == "copia") {
      a.exigir(2, 3, uso);
      const auto& c = a.palavras()[1];
      // The word count is part of each condition because exigir allows two or three. "imediata"
      // with an extra word, or "apos" without its duration, falls through to the usage error.
      if (c == "imediata" && a.tamanho() == 2) {
        definirCopiaDoFinder(CopiaDoFinder::imediata);
      } else if (c == "nunca" && a.tamanho() == 2) {
        definirCopiaDoFinder(CopiaDoFinder::nunca);
      } else if (c == "apos" && a.tamanho() == 3) {
        definirCopiaDoFinder(CopiaDoFinder::atrasada, lerDuracao(a.palavras()[2]));
      } else {
        throw ErroDeCenario(std::string("uso: ") + uso);
      }
    } else if (o == "mostra") {
      a.exigir(1, 1, uso);
      auto pasta = pastaDaFrente();
      std::string selecao;
      // The separator goes in front of every name but the first, so two names read "a, b". An
      // empty result is shown as "nada" below.
      for (const auto& n : selecaoDoFinder()) selecao += (selecao.empty() ? "" : ", ") + n;
      transcrever("finder", "janela da frente: " + pasta.value_or("nenhuma") +
                                "; seleção: " + (selecao.empty() ? "nada" : selecao));
    } else if (o == "janelas") {
      a.exigir(1, 1, uso);
      descreverJanelasDoFinder();
    } else {
      throw ErroDeCenario(std::string("uso: ") + uso);
    }
  });
}

// These objects are built at program start and no code here names them again. The 100 ms in the
// help text is the default interval in teclaVerbo, so the two must change together.
const Registro rTecla{
    {"tecla", "tecla <combinação> [repete <n> [cada <duração>]]",
     "o usuário aperta uma tecla (cmd+x, alt+cmd+v, caps+cmd+x, cmd+código:7); com "
     "repete, auto-repetições a cada 100 ms",
     teclaVerbo}};
const Registro rEventos{
    {"eventos", "eventos limite|recusa|desliga-por-entrada|falha-fonte|falha-evento|escutas",
     "o lado do sistema das escutas de eventos e dos eventos sintéticos", eventosVerbo}};
const Registro rApp{{"app", "app abre|frente|painel|menu|sem-dono|fecha|texto|lista ...",
                     "apps abertos, o da frente e o dono do teclado", appVerbo}};
const Registro rAcessibilidade{
    {"acessibilidade", "acessibilidade permite|nega|nao-responde|responde|papel ...",
     "a permissão de Acessibilidade e o que cada app responde", acessibilidadeVerbo}};
const Registro rArea{{"area", "area texto|arquivos|limpa|mostra ...",
                      "outro app escreve na área de transferência, ou mostra o que ela tem",
                      areaVerbo}};
const Registro rFinder{{"finder",
                        "finder janela|vai|seleciona|seleciona-nada|foco|copia|mostra|janelas",
                        "janelas, seleção, foco e cópia do Finder simulado", finderVerbo}};

}  // namespace
}  // namespace mac_simulado
