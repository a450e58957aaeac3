#pragma once
// Running the simulated Mac: from a scenario file (virtual clock) or from the interactive
// console (real clock, typed lines).
//
//   programa [--disco PASTA | --manter-disco] [--fotos PASTA] [--transcricao ARQUIVO]
//            [--bundle PASTA.app] [CENARIO | --console]
//
// With no scenario the console opens. A scenario error stops the run with the file, the line
// and the reason, and exit status 2. A run on a temporary disk leaves nothing behind unless
// --manter-disco asks for it.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "MacSimulado/Relogio.h"

namespace mac_simulado {

struct OpcoesDeExecucao {
  std::optional<std::string> cenario;
  std::optional<std::filesystem::path> disco;
  std::optional<std::filesystem::path> fotos;
  std::optional<std::string> transcricao;
  std::optional<std::filesystem::path> bundle;
  bool console = false;
  bool manterDisco = false;
};

// Reads the options. --help prints the usage, the program's name and `descricao` (one line on
// what the program does) on standard output and exits with status 0; a bad option prints the
// reason and the usage on standard error and exits with status 2. Either way, before anything
// of the Mac has started.
OpcoesDeExecucao lerOpcoes(const std::vector<std::string>& argumentos,
                           std::string_view descricao = {});
// The program's own arguments, as the platform gives them (without the program's path), the
// whole command line, and the program's name.
std::vector<std::string> argumentosDoPrograma();
std::vector<std::string> linhaDeComando();
std::string nomeDoPrograma();

// Sets the Mac up as the options ask: the disk, the pictures folder, the clock, the transcript
// and the main bundle.
void prepararMac(const OpcoesDeExecucao& opcoes);
// Runs the main run loop on the chosen input until it ends. Returns the exit status. The
// console opens with a banner; `guia` (lines ending in "\n") says there what to type first.
// Each "{nota}" in it becomes the name of a note no earlier session left on this disk
// ("nota.txt", then "nota-2.txt", ...: in neither the Desktop nor Documents), so that a path
// which writes a note and moves it between the two works on every start on the same disk.
int executarEntrada(const OpcoesDeExecucao& opcoes, std::string_view guia = {});

// The console's input when it is not a terminal: lines read from `fd` (a pipe, a file). Every
// complete line that has arrived runs without waiting for more input.
std::unique_ptr<Entrada> entradaDeLinhas(int fd);

// Hosts the program under test, as the executable of its bundle: reads the options, sets the
// Mac up and runs its entry point `principal`, which runs the application. When the program
// ends (`terminate`) the Mac goes on with the input; when its bundle is opened again the entry
// point runs anew, as a new process. Returns the exit status once the input has ended.
int hospedarPrograma(int argc, char** argv, int (*principal)(int, char**));
// Whether the program's launching finishes by itself under the host (a new process of it, or
// the console), rather than at the scenario's `programa abre`.
bool lancamentoTerminaSozinho();
// The application's event loop under the host: runs the input; once it has ended, the Mac
// leaves the program's stack (as a Mac switched off leaves its processes) and ends the
// executable.
[[noreturn]] void rodarProgramaHospedado();

// Ends the run: the loop stops after the current line.
void terminarExecucao(int codigo);

}  // namespace mac_simulado
