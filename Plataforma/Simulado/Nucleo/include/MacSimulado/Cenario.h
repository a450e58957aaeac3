#pragma once
// Scenarios: a small line-oriented language that sets up and drives the simulated Mac.
// Each verb is registered by the part of the simulated Mac it drives, with a static Registro.
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace mac_simulado {

// A scenario line that cannot be carried out. The runner stops with the file, the line and
// this reason, and exits with status 2. A verb throws it before changing anything.
struct ErroDeCenario : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The words of one line, after the verb. Double quotes group words; \" and \\ escape.
class Argumentos {
 public:
  explicit Argumentos(std::vector<std::string> palavras) : palavras_(std::move(palavras)) {}
  std::size_t tamanho() const { return palavras_.size(); }
  bool vazio() const { return palavras_.empty(); }
  // The word at i, or an ErroDeCenario naming what was expected there.
  const std::string& em(std::size_t i, const char* oQue) const;
  std::optional<std::string> opcional(std::size_t i) const;
  // All words from i on, joined with single spaces.
  std::string restoDesde(std::size_t i) const;
  const std::vector<std::string>& palavras() const { return palavras_; }

 private:
  std::vector<std::string> palavras_;
};

// The longest duration a scenario may ask for: a day, in seconds. Every timer still fires
// while the clock runs (an application's 2-second check fires 43 200 times a day), so a longer
// wait would cost minutes to hours of processor time.
constexpr double kDuracaoMaxima = 24.0 * 60 * 60;
// Reads a duration written as digits with an optional fraction, then "ms", "s" or "m" ("3s",
// "250ms", "1.5s", "2m"), of at most a day; throws ErroDeCenario otherwise.
double lerDuracao(const std::string& texto);
// Reads an integer; throws ErroDeCenario otherwise.
long long lerInteiro(const std::string& texto, const char* oQue);
// Reads a decimal number; throws ErroDeCenario otherwise.
double lerNumero(const std::string& texto, const char* oQue);
// The scale of a picture, given as word i of a "captura" line: 2 when the line ends before it,
// otherwise a number above 0 and at most 8; throws ErroDeCenario otherwise.
double lerEscala(const Argumentos& a, std::size_t i);

using ExecutorDeVerbo = std::function<void(const Argumentos&)>;

// An action's handler, run with a part's own errors (each of `Erros`) as scenario errors.
template <class... Erros>
ExecutorDeVerbo comErrosDe(ExecutorDeVerbo f) {
  return [f = std::move(f)](const Argumentos& a) {
    try {
      f(a);
    } catch (const std::runtime_error& e) {
      if ((... || dynamic_cast<const Erros*>(&e))) throw ErroDeCenario(e.what());
      throw;
    }
  };
}

// A handler that finds its words wrong in a way the counts do not show ("foco perto") throws
// this; the verb's runner turns it into "uso: " and the usage of the action the line named (of
// the verb, for a verb without actions).
struct ErroDeUso {};

// One action of a verb ("finder janela <pasta>"). Its handler gets every word after the verb,
// the action's own name first, so its arguments start at 1; before it runs, the number of
// words after the action has been checked against `minimo` and `maximo`.
struct Acao {
  std::string nome;        // "janela"
  std::string argumentos;  // "<pasta>": the usage of the words after the action
  std::size_t minimo = 0;
  std::size_t maximo = 0;
  ExecutorDeVerbo executar;
  // Other spellings the line may use ("lança" for "lanca"); the usage and the console's
  // completion show only `nome`.
  std::vector<std::string> sinonimos = {};
};

// "no upper bound" for Acao::maximo ("seleciona <nome>...").
constexpr std::size_t kSemLimite = static_cast<std::size_t>(-1);

// A verb is described once. A verb with actions lists them; from that list come its usage
// ("finder janela|vai|..." in the help, "finder janela <pasta> | vai <pasta> | ..." for a line
// that names no action, "finder janela <pasta>" for wrong words after an action), the checks of
// the number of words, the error for an unknown action (which names the actions there are), and
// the console's completion of the action. A verb without actions gives its usage
// and handler itself, and the number of words it takes; its handler may still throw ErroDeUso.
struct Verbo {
  std::string nome;
  std::string uso = {};           // "espera <duração>"; for a verb with actions, made from them
  std::string ajuda;              // one line for the console's help
  ExecutorDeVerbo executar = {};  // for a verb with actions, runs the action named
  // For a verb without actions, the number of words after the verb, checked before it runs.
  std::size_t minimo = 0;
  std::size_t maximo = kSemLimite;
  std::vector<Acao> acoes = {};
};

// The usage of every action of a verb, joined: "finder janela <pasta> | vai <pasta> | ...".
std::string usoCompleto(const Verbo& verbo);

// Registers a verb at static-initialisation time:
//   static mac_simulado::Registro r{{"espera", "espera <duração>", "...", [](auto& a) {...}, 1,
//   1}};
// or, with actions:
//   static mac_simulado::Registro r{{.nome = "finder", .ajuda = "...", .acoes = {
//       {"janela", "<pasta>", 1, 1, [](const Argumentos& a) {...}}, ...}}};
struct Registro {
  explicit Registro(Verbo verbo);
};

const std::vector<Verbo>& verbos();
const Verbo* acharVerbo(const std::string& nome);

// Splits a line into words (the verb first). Comments start with # outside quotes.
std::vector<std::string> separarPalavras(const std::string& linha);

// Executes one line (empty lines and comments do nothing). Throws ErroDeCenario.
void executarLinha(const std::string& linha);

}  // namespace mac_simulado
