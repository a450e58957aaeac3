#pragma once
// The program under test as a process of the simulated Mac.
//
// The program runs inside the simulated Mac's own process. Ending it (`terminate`) ends its
// process as on the Mac: everything the platform keeps for it goes away (its windows, status
// items, event taps, run-loop sources, timers and queued work), while the Mac — its clock, disk,
// preferences, other applications and the scenario — goes on. Opening its bundle again starts
// a new process of the program, with a new process identifier, which launches anew.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace mac_simulado {

// Whether a process of the program exists, and its identifier.
bool programaRodando();
int32_t pidDoPrograma();

// Whether a process with this identifier exists: the program while it runs, or another
// application or process of the Mac.
bool processoExiste(int32_t pid);

// Ends the program's process: each piece of the Mac forgets what it kept for it (registered
// with RegistroDeFimDoPrograma). Does nothing when it is not running.
void encerrarPrograma();

// How long an ended process of the program takes to finish ending (0 by default: at once). Its
// code has stopped, but meanwhile it is still among the running applications (quitting), its
// pid still exists, and a new process of the program may already run beside it — as a copy
// that is still quitting when the next one starts on a Mac.
void definirDemoraParaTerminar(double segundos);
double demoraParaTerminar();
// An ended process of the program has finished ending (on its own time, or forced).
void processoDoProgramaAcabou(int32_t pid);

// Starts a new process of the program (a relaunch, the workspace or `open` opening its bundle).
// When it already runs it is opened again instead (the application's "reopen").
void abrirPrograma();

// How a new process of the program is started. The host of the program's executable sets it;
// tests may set their own. Without one, only the process exists and launching finishes with no
// delegate.
void definirLancadorDoPrograma(std::function<void()> lancar);

// Opens the bundle at a Mac path, as `open` and the workspace do: the program's bundle (the
// main bundle, or a copy of it elsewhere on the disk, which then becomes the main bundle)
// starts the program. False, with the reason, for anything else.
bool abrirBundle(const std::string& caminhoMac, std::string* erro);

// A new instance of the program from the bundle at a Mac path (the program's bundle, or a copy
// of it), as the workspace opens one even though the program runs. The simulated Mac runs one
// process of the program at a time: while the current one runs, the new process has its pid
// and its place in the launch order, and waits; it starts as soon as the current one has ended.
// Nothing, with the reason, when it cannot be opened.
struct NovaInstancia {
  int32_t pid = 0;
  uint64_t ordemDeLancamento = 0;
  std::string caminhoDoBundle;
  bool emEspera = false;  // false: it has started already
};
std::optional<NovaInstancia> abrirNovaInstancia(const std::string& caminhoMac, std::string* erro);
// The process that waits to start, if any.
std::optional<NovaInstancia> instanciaEmEspera();
// The waiting process is ended before it started.
void cancelarInstanciaEmEspera();

// Runs `bloco` on a queue of the platform's own choice, as a completion handler of the platform
// runs: on the next turn of the run loop, not on the main thread (NSThread::isMainThread is false
// meanwhile). It goes away with the program's process.
void rodarNumaFilaDoSistema(std::function<void()> bloco);
// Work that AppKit allows only on the main thread: false, with the Mac's complaint in the
// transcript, when called from elsewhere.
bool exigirThreadPrincipal(const std::string& chamada);

// ---- Programs a task can run ---------------------------------------------------------------
// The simulated Mac never hands a command to the host. It knows a few programs and runs them
// itself; a task naming any other executable fails to launch, as a missing program would.
struct ProgramaConhecido {
  // Whether it can run these arguments; a reason when it cannot (the task then fails).
  std::function<std::optional<std::string>(const std::vector<std::string>& argumentos)> aceitar;
  // Runs as process `pid`; calls terminarProcessoDoMac(pid, status) when it is done, at once or
  // later from tasks of its own on the run loop.
  std::function<void(int32_t pid, const std::vector<std::string>& argumentos)> rodar;
};
struct RegistroDePrograma {
  RegistroDePrograma(std::string executavel, ProgramaConhecido programa);
};
void terminarProcessoDoMac(int32_t pid, int status);
// Every task fails to launch with this description, as when the system cannot start one more
// process (none: tasks launch again).
void recusarTarefas(std::optional<std::string> descricao);
// The processes of the Mac that still run (a shell waiting to reopen the program, say).
std::vector<int32_t> processosDoMac();

// How the application object answers the program's process: the part of the Mac that holds
// it fills these in.
struct GanchosDaAplicacao {
  std::function<void()> terminarLancamento;  // launching has finished
  std::function<void()> reabrir;             // opened again while it runs
};
GanchosDaAplicacao& aplicacao();

// A piece of the Mac that keeps something for the program registers, with a static object, how
// it lets go of it when the program's process ends.
struct RegistroDeFimDoPrograma {
  explicit RegistroDeFimDoPrograma(std::function<void()> aoTerminar);
};
// And what it reads for a new process of the program, before its code runs (its bundle is the
// new process's own).
struct RegistroDeInicioDoPrograma {
  explicit RegistroDeInicioDoPrograma(std::function<void()> aoIniciar);
};
// A process of the program starts running its code: what is registered reads for it.
void comecarCodigoDoPrograma();

// The platform picks the program's localization when it launches and keeps it for its process:
// a language chosen meanwhile shows after a relaunch.
void fixarIdiomasDoPrograma();
void soltarIdiomasDoPrograma();

// Leaves the program's code for good once its process has ended (`terminate`, a forced quit), as
// exit() leaves a process on the Mac: under the host the program runs on a stack of its own,
// which the Mac stops using without destroying anything on it. Returns at once when the program
// is not hosted (a test calls the platform from its own stack).
void deixarProcessoDoPrograma();
// Whether the program's process runs hosted on its own stack now. While it does, the Mac's run
// loop turns on that stack too, so every modal loop, run-loop mode and queue marker open now is
// on it and ends with the process: the pieces of the Mac that keep one let it go when the
// program ends.
bool programaNaPropriaPilha();
// Whether the program's entry point runs under its host (then `terminate` leaves its code).
bool programaHospedado();
void definirProgramaHospedado(bool hospedado);

}  // namespace mac_simulado
