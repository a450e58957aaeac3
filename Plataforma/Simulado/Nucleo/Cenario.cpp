// The scenario language: words, verbs and their registry.
#include "MacSimulado/Cenario.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>

namespace mac_simulado {

// Splits a line of text into words, finds the verb its first word names and runs that verb's
// handler with the rest. Verbs enter one shared registry through Registro, which wraps each
// handler so that the words are counted before it runs; a verb with actions gets a handler that
// picks the action by its first word. The readers of numbers and durations turn words into checked
// values. Refusals of every kind leave as ErroDeCenario, and a verb must be registered before a
// line can name it.
const std::string& Argumentos::em(std::size_t i, const char* oQue) const {
  if (i >= palavras_.size()) throw ErroDeCenario(std::string("falta ") + oQue);
  return palavras_[i];
}

std::optional<std::string> Argumentos::opcional(std::size_t i) const {
  if (i >= palavras_.size()) return std::nullopt;
  return palavras_[i];
}

// Words are joined by one space each, whatever blanks or quotes stood between them in the line; an
// index past the end gives an empty string.
std::string Argumentos::restoDesde(std::size_t i) const {
  std::string r;
  for (std::size_t k = i; k < palavras_.size(); ++k) r += (k > i ? " " : "") + palavras_[k];
  return r;
}

double lerNumero(const std::string& texto, const char* oQue) {
  // strtod reports overflow through errno and never clears it, so an old error would otherwise
  // refuse a good number.
  errno = 0;
  char* fim = nullptr;
  double v = std::strtod(texto.c_str(), &fim);
  // The end pointer refuses trailing text such as "3x"; isfinite refuses "inf" and "nan", which
  // strtod accepts.
  if (texto.empty() || *fim != '\0' || errno != 0 || !std::isfinite(v)) {
    throw ErroDeCenario(std::string(oQue) + " inválido: \"" + texto + "\"");
  }
  return v;
}

double lerEscala(const Argumentos& a, std::size_t i) {
  // A missing word means scale 2; a given one must be above 0 and at most 8.
  const double escala = a.tamanho() > i ? lerNumero(a.palavras()[i], "escala") : 2;
  if (escala <= 0 || escala > 8) throw ErroDeCenario("escala fora de 0–8");
  return escala;
}

long long lerInteiro(const std::string& texto, const char* oQue) {
  errno = 0;
  char* fim = nullptr;
  long long v = std::strtoll(texto.c_str(), &fim, 10);
  if (texto.empty() || *fim != '\0' || errno != 0) {
    throw ErroDeCenario(std::string(oQue) + " inválido: \"" + texto + "\"");
  }
  return v;
}

double lerDuracao(const std::string& texto) {
  const char* uso = "\" (use 3s, 250ms, 1.5s ou 2m)";
  // Digits, an optional fraction, and a unit: nothing else (no sign, exponent or hexadecimal).
  std::size_t i = 0;
  // Advances the shared index and tells whether it passed at least one digit, so ".5s" and "1.s"
  // are both refused.
  auto digitos = [&texto, &i] {
    std::size_t inicio = i;
    while (i < texto.size() && texto[i] >= '0' && texto[i] <= '9') ++i;
    return i > inicio;
  };
  bool valido = digitos();
  if (valido && i < texto.size() && texto[i] == '.') {
    ++i;
    valido = digitos();
  }
  std::string numero = texto.substr(0, i), unidade = texto.substr(i);
  // A factor of 0 marks an unknown unit. "1.5m" splits into "1.5" and "m", giving 90 seconds.
  double fator = unidade == "ms" ? 0.001 : unidade == "s" ? 1.0 : unidade == "m" ? 60.0 : 0;
  if (!valido || fator == 0) throw ErroDeCenario("duração inválida: \"" + texto + uso);
  double segundos = std::strtod(numero.c_str(), nullptr) * fator;
  // Digits too many for a double become infinity, which is refused here as well.
  if (!(segundos <= kDuracaoMaxima)) {
    throw ErroDeCenario("duração longa demais: \"" + texto + "\" (no máximo um dia, 1440m)");
  }
  return segundos;
}

namespace {

std::vector<Verbo>& registro() {
  // Built on first use, so a Registro made during static initialization finds it ready; never
  // destroyed, so it stays usable while the program exits.
  static auto& lista = *new std::vector<Verbo>;
  return lista;
}

}  // namespace

// A verb "v" with actions "a" (arguments "N") and "b" gives "v a N | b".
std::string usoCompleto(const Verbo& verbo) {
  if (verbo.acoes.empty()) return verbo.uso;
  std::string uso = verbo.nome;
  for (std::size_t i = 0; i < verbo.acoes.size(); ++i) {
    const Acao& acao = verbo.acoes[i];
    uso += (i == 0 ? " " : " | ") + acao.nome;
    if (!acao.argumentos.empty()) uso += " " + acao.argumentos;
  }
  return uso;
}

namespace {

// Runs a handler once the words it takes are counted (`palavras` of them, at least `minimo`, at
// most `maximo`): a wrong count, or a refusal by the handler (ErroDeUso), gives the usage.
void executarContado(const ExecutorDeVerbo& executar, const Argumentos& a, std::size_t palavras,
                     std::size_t minimo, std::size_t maximo,
                     const std::function<std::string()>& uso) {
  // The usage comes as a function so that its text is built only when a refusal needs it.
  if (palavras < minimo || palavras > maximo) throw ErroDeCenario("uso: " + uso());
  try {
    executar(a);
  } catch (const ErroDeUso&) {
    throw ErroDeCenario("uso: " + uso());
  }
}

// Runs the action a line names; its words are those after the action's name. A line with no
// action gets the verb's whole usage; an action the verb does not have gets the names of those
// it has; wrong words for an action get that action's usage alone.
void executarAcao(const Verbo& verbo, const Argumentos& a) {
  if (a.vazio()) throw ErroDeCenario("uso: " + usoCompleto(verbo));
  const auto& nome = a.palavras()[0];
  auto acao = std::find_if(verbo.acoes.begin(), verbo.acoes.end(), [&nome](const Acao& x) {
    return x.nome == nome ||
           std::find(x.sinonimos.begin(), x.sinonimos.end(), nome) != x.sinonimos.end();
  });
  if (acao == verbo.acoes.end()) {
    std::string nomes;
    for (const auto& x : verbo.acoes) nomes += (nomes.empty() ? "" : ", ") + x.nome;
    throw ErroDeCenario(verbo.nome + " não tem a ação \"" + nome + "\" (tem " + nomes + ")");
  }
  auto uso = [&verbo, &acao] {
    return verbo.nome + " " + acao->nome + (acao->argumentos.empty() ? "" : " " + acao->argumentos);
  };
  // The action's name is left out of the count but stays at index 0 for the handler, whose own
  // words start at 1.
  executarContado(acao->executar, a, a.tamanho() - 1, acao->minimo, acao->maximo, uso);
}

}  // namespace

Registro::Registro(Verbo verbo) {
  if (!verbo.acoes.empty()) {
    // "area texto|arquivos|limpa ...": the actions, and "..." when some take words.
    std::string nomes;
    bool comArgumentos = false;
    for (const auto& acao : verbo.acoes) {
      nomes += (nomes.empty() ? "" : "|") + acao.nome;
      comArgumentos = comArgumentos || acao.maximo > 0;
    }
    if (verbo.uso.empty()) verbo.uso = verbo.nome + " " + nomes + (comArgumentos ? " ..." : "");
    // Captures the name, not the verb: the verb is about to move into a vector that can reallocate
    // and be sorted, so it is looked up at each run.
    verbo.executar = [nome = verbo.nome](const Argumentos& a) {
      executarAcao(*acharVerbo(nome), a);
    };
  } else {
    // The original handler moves into the wrapper that replaces it; the usage is copied because
    // the verb keeps its own.
    verbo.executar = [uso = verbo.uso, minimo = verbo.minimo, maximo = verbo.maximo,
                      executar = std::move(verbo.executar)](const Argumentos& a) {
      executarContado(executar, a, a.tamanho(), minimo, maximo, [&uso] { return uso; });
    };
  }
  registro().push_back(std::move(verbo));
}

const std::vector<Verbo>& verbos() {
  auto& lista = registro();
  // Sorts the registry itself on each call, so verbs registered since the last one fall into place
  // too.
  std::sort(lista.begin(), lista.end(),
            [](const Verbo& a, const Verbo& b) { return a.nome < b.nome; });
  return lista;
}

const Verbo* acharVerbo(const std::string& nome) {
  for (const auto& v : registro()) {
    if (v.nome == nome) return &v;
  }
  return nullptr;
}

// Quotes join a word rather than delimit it: `diz "a b"c #x` gives "diz" and "a bc". temPalavra is
// kept apart from the text so that "" counts as an empty word.
std::vector<std::string> separarPalavras(const std::string& linha) {
  std::vector<std::string> palavras;
  std::string atual;
  bool temPalavra = false;
  bool entreAspas = false;
  for (std::size_t i = 0; i < linha.size(); ++i) {
    char c = linha[i];
    if (entreAspas) {
      if (c == '\\' && i + 1 < linha.size()) {
        char e = linha[++i];
        atual += e == 'n' ? '\n' : e == 't' ? '\t' : e == 'r' ? '\r' : e;
      } else if (c == '"') {
        entreAspas = false;
      } else {
        atual += c;
      }
      continue;
    }
    // Outside quotes a # ends the line even in the middle of a word.
    if (c == '#') break;
    if (c == '"') {
      entreAspas = true;
      temPalavra = true;
    } else if (c == ' ' || c == '\t' || c == '\r') {
      if (temPalavra) palavras.push_back(atual);
      atual.clear();
      temPalavra = false;
    } else {
      atual += c;
      temPalavra = true;
    }
  }
  if (entreAspas) throw ErroDeCenario("aspas sem fecho");
  if (temPalavra) palavras.push_back(atual);
  return palavras;
}

void executarLinha(const std::string& linha) {
  auto palavras = separarPalavras(linha);
  // A blank line, or one with only a comment, does nothing.
  if (palavras.empty()) return;
  const Verbo* verbo = acharVerbo(palavras.front());
  if (!verbo) throw ErroDeCenario("verbo desconhecido \"" + palavras.front() + "\" (veja: ajuda)");
  // The verb's name goes, so handlers count and index only what follows it.
  palavras.erase(palavras.begin());
  verbo->executar(Argumentos(std::move(palavras)));
}

}  // namespace mac_simulado
