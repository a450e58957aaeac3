#pragma once
// Running the simulated Mac: from a scenario file (virtual clock) or from the interactive
// console (real clock, typed lines).
//
//   programa [--disco PASTA] [--transcricao ARQUIVO] [--bundle PASTA.app] [CENARIO | --console]
//
// With no scenario the console opens. A scenario error stops the run with the file, the line
// and the reason, and exit status 2.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace mac_simulado {

struct OpcoesDeExecucao {
  std::optional<std::string> cenario;
  std::optional<std::filesystem::path> disco;
  std::optional<std::string> transcricao;
  std::optional<std::filesystem::path> bundle;
  bool console = false;
};

// Reads the options; prints the usage and exits with status 2 on a bad one.
OpcoesDeExecucao lerOpcoes(const std::vector<std::string>& argumentos);
// The program's own arguments, as the platform gives them.
std::vector<std::string> argumentosDoPrograma();

// Sets the Mac up as the options ask: the disk, the clock, the transcript and the main bundle.
void prepararMac(const OpcoesDeExecucao& opcoes);
// Runs the main run loop on the chosen input until it ends. Returns the exit status.
int executarEntrada(const OpcoesDeExecucao& opcoes);

// Hosts the program under test, as the executable of its bundle: reads the options, sets the
// Mac up and runs its entry point `principal`, which runs the application. When the program
// ends (`terminate`) the Mac goes on with the input; when its bundle is opened again the entry
// point runs anew, as a new process. Returns the exit status once the input has ended.
int hospedarPrograma(int argc, char** argv, int (*principal)(int, char**));
// Whether the program's launching finishes by itself under the host (a new process of it, or
// the console), rather than at the scenario's `programa abre`.
bool lancamentoTerminaSozinho();
// The application's event loop under the host: runs the input, then ends the executable.
[[noreturn]] void rodarProgramaHospedado();

// Exit status of the run so far (0, or 2 after a scenario error).
int codigoDeSaida();
// Ends the run: the loop stops after the current line.
void terminarExecucao(int codigo);

}  // namespace mac_simulado
