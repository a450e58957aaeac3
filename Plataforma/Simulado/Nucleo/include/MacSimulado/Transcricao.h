#pragma once
// The transcript: everything observable on the simulated Mac, one line per fact, stamped with
// the simulated clock. Scenario tests compare it with their expected file.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace mac_simulado {

// Appends "[   t.ttt] categoria: texto" to the transcript. Categories are short lower-case
// words ("log", "pref", "tecla", "finder", "som", "painel", ...).
void transcrever(std::string_view categoria, std::string_view texto);

// A text between double quotes, on one line, as a scenario would write it: \", \\, \n, \r and
// \t escaped, other control bytes as \xHH; every other byte as it is.
std::string entreAspas(std::string_view texto);

// Where the transcript goes: standard output by default, or a file (created or emptied). Each
// line goes out with one system call as soon as it is made; lines made before a destination is
// chosen also go first into the file.
void transcricaoParaArquivo(const std::string& caminho);
void transcricaoParaSaida();
// Whether it goes to standard output. Log lines and the Mac's own notices show on standard error
// only when it does not, so that each shows once in a terminal.
bool transcricaoNaSaida();
// While set, lines bound for standard output are handed to `escritor` instead of being written
// (the console at a terminal keeps its prompt below them); an empty function writes again.
void escreverSaidaCom(std::function<void(const std::string& linha)> escritor);

// Tests that read the transcript back ask for its lines to be kept in memory too; nothing is
// kept otherwise, so a long run does not grow. Switching it off drops what was kept.
void guardarTranscricaoEmMemoria(bool guardar = true);
// The lines kept since the last clearing. Each reader throws std::logic_error while the
// transcript is not being kept.
const std::string& transcricaoEmMemoria();
void limparTranscricaoEmMemoria();
// The lines in memory without their clock stamp ("pref: x: y = 1 (integer)").
std::vector<std::string> linhasDaTranscricao();
// Whether any line in memory holds this text.
bool transcreveu(std::string_view trecho);

}  // namespace mac_simulado
