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
  // Fails unless there are between `minimo` and `maximo` words.
  void exigir(std::size_t minimo, std::size_t maximo, const char* uso) const;
  const std::vector<std::string>& palavras() const { return palavras_; }

 private:
  std::vector<std::string> palavras_;
};

// Reads a duration such as "3s", "250ms", "1.5s" or "2m"; throws ErroDeCenario otherwise.
double lerDuracao(const std::string& texto);
// Reads an integer; throws ErroDeCenario otherwise.
long long lerInteiro(const std::string& texto, const char* oQue);
// Reads a decimal number; throws ErroDeCenario otherwise.
double lerNumero(const std::string& texto, const char* oQue);

using ExecutorDeVerbo = std::function<void(const Argumentos&)>;

struct Verbo {
  std::string nome;
  std::string uso;    // "espera <duração>"
  std::string ajuda;  // one line for the console's help
  ExecutorDeVerbo executar;
};

// Registers a verb at static-initialisation time:
//   static mac_simulado::Registro r{{"espera", "espera <duração>", "...", [](auto& a) {...}}};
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
