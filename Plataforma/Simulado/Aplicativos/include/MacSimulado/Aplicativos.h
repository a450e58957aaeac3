#pragma once
// The simulated Mac's running applications: which one is in front, which one owns the
// keyboard (a panel of another process may take it while the Finder stays in front), and the
// text an ordinary application has selected (its ⌘C and ⌘X put it on the pasteboard).
//
// The Finder always runs (name "Finder", bundle identifier "com.apple.finder", pid 350) and is
// in front when the Mac starts.
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "Plataforma/QuartzEvents.h"

using namespace mac;

namespace mac_simulado {

inline constexpr int32_t pidDoFinder = 350;
inline constexpr const char* nomeDoFinder = "Finder";

// Bad requests about applications (an unknown name, a taken pid, ...). Nothing has changed
// when it is thrown.
struct ErroDeAplicativo : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Starts an application that receives keys (a text editor, say). Without a pid the next free
// one from 600 up is used. Returns its pid. Throws for an empty or taken name, a taken pid.
int32_t abrirAplicativo(const std::string& nome, std::optional<std::string> bundleIdentifier,
                        std::optional<int32_t> pid = std::nullopt);
// Ends an application; it leaves the front and the keyboard. The Finder cannot be ended. Secure
// event input it had on stays on after it (as some programs leave it).
void fecharAplicativo(const std::string& nome);

// Secure event input (TN2150): while any process has it on, the session's event taps receive
// no key-down or key-up at all, nothing tells them, and they still read as enabled; keys reach
// the application that owns the keyboard as always, and events posted to a process are not
// touched. IsSecureEventInputEnabled() reads it. An application switches it on (a password
// field of its takes focus, its Secure Keyboard Entry is switched on) and off; one that ends
// with it on leaves it on until the user logs out and in again. Throws ErroDeAplicativo for an
// unknown application, the program under test, or a change that changes nothing.
void ligarEntradaSegura(const std::string& nome);
void desligarEntradaSegura(const std::string& nome);
// What ended applications left on goes away (the user logged out and in again). Throws when
// nothing was left on.
void soltarEntradaSeguraDeixada();
bool entradaSeguraLigada();
// Who holds it, for the transcript: the running applications, then those that left it on.
std::string descreverEntradaSegura();
// Brings the application to the front; the keyboard follows it.
void trazerParaFrente(const std::string& nome);
// No application in front, and nobody owns the keyboard.
void nenhumAplicativoNaFrente();
// A panel of `nome` takes the keyboard; the application in front stays in front.
void darTecladoA(const std::string& nome);
// The keyboard belongs to nobody (the focused application cannot be read).
void tecladoSemDono();

std::optional<int32_t> pidDoAplicativo(const std::string& nome);
std::optional<std::string> nomeDoAplicativo(int32_t pid);
std::optional<int32_t> aplicativoNaFrente();
// The applications' processes in the order they last came to the front, least recent first.
std::vector<int32_t> ordemDeAtivacao();
std::optional<int32_t> donoDoTeclado();

// The text the application has selected: its ⌘C and ⌘X replace the pasteboard's contents
// with it. Empty: nothing selected.
void definirTextoSelecionado(const std::string& nome, const std::string& texto);

// The process under test joins the running applications the first time it comes forward
// (under its bundle's name); the keys it then receives go to its key window, through this
// receiver (set by the windows of the simulated Mac).
using RecebedorDeTeclas = void (*)(const CGEventRef& evento);
void definirRecebedorDoProprioProcesso(RecebedorDeTeclas recebedor);
void entregarAoProprioProcesso(const CGEventRef& evento);
// Whether the process under test is hidden (its windows are off the screen).
bool processoProprioEscondido();
// What the process under test's application object asks of the system: to come to the front
// (and out of hiding), to hide (the application that was in front before it comes back), to
// yield its activation to another application.
//
// From macOS 14 on (`sistema()`), coming to the front is a request: it is granted when the user
// has just interacted with the program (within `kDuracaoDaInteracao` seconds of the virtual
// clock, and before bringing another application forward), or when the application in front
// has yielded to it. Otherwise the program stays behind, and its windows and alerts open behind
// the application in front until it is activated. Before 14 it is always granted.
void ativarProprioProcesso();
void esconderProprioProcesso();
void cederAtivacaoDoProprioProcesso(int32_t pid);
bool proprioProcessoAtivo();

// How long a user's interaction with the program lets it come to the front, in seconds.
inline constexpr double kDuracaoDaInteracao = 1.0;
// The user interacted with the program under test: launched it, opened it again, clicked one of
// its windows or answered its alert. From macOS 14 on a click on its status item or a choice in
// its menu is none: the system lets an accessory application come forward for neither.
void usuarioInteragiuComOPrograma();
// The program's process has finished launching, by the user's hand (which lets it come forward)
// or by the system's (a login item); nothing of its windows is behind.
void programaLancado(bool peloUsuario);
// Whether the program's windows and alerts lie behind the application in front (its request to
// come forward was refused); the name of that application, when there is one.
bool programaAtras();
// Another application is in front of the program under test.
bool outroAppNaFrente();
// How many times the program has come to the front in this process's life on the Mac: a window
// ordered in (not regardless) while another application is in front opens behind it, and stays
// so until the program comes forward again.
int64_t vezesQueOProgramaVeioAFrente();
std::string nomeDaFrente();
// The application in front yields its activation to `nome` (`yieldActivationToApplication:`).
void frenteCedeA(const std::string& nome);

// Names of the running applications, with their pids and bundle identifiers, one per line.
std::vector<std::string> descreverAplicativos();

}  // namespace mac_simulado
