#pragma once
// What the parts of the simulated Mac share about its running applications and Accessibility:
// each application's state, the one in front and the owner of the keyboard, and trust.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Comum/CoreFoundation.h"
#include "MacSimulado/Acessibilidade.h"
#include "MacSimulado/Aplicativos.h"
#include "Plataforma/Accessibility.h"
#include "Plataforma/AppKit/NSRunningApplication.h"

using namespace mac;

struct NSRunningApplication::Dados {
  int32_t pid = 0;
  std::optional<std::string> bundle;
  std::string nome;
  std::optional<std::string> caminhoDoBundle;
  // Which launch of a process it stands for: a pid used again later is another application.
  uint64_t ordemDeLancamento = 0;
};

class mac::AXUIElement : public mac_comum::ObjetoCF {
 public:
  enum class Tipo { sistema, aplicativo, focado };
  CFTypeID tipo() const override { return AXUIElementGetTypeID(); }
  Tipo qual = Tipo::sistema;
  pid_t pid = 0;
  mutable float tempoLimite = 0;  // 0: the system's default
};

namespace mac_simulado {

// ---- Applications ---------------------------------------------------------------------------

struct Aplicativo {
  int32_t pid = 0;
  std::string nome;
  std::optional<std::string> bundle;
  bool responde = true;
  PapelDoFoco papel{PapelDoFoco::Tipo::papel, "AXTextArea"};
  std::string textoSelecionado;
  // The process under test itself, once it has come forward: its keys go to its key window.
  bool proprio = false;
  bool escondido = false;
  // The application it has yielded its activation to, if any.
  std::optional<int32_t> cedeuPara;
  // Where its bundle lies, if it has one.
  std::optional<std::string> caminhoDoBundle;
  // When it was launched among the Mac's processes: the platform's order of the running
  // applications.
  uint64_t ordemDeLancamento = 0;
  // How it answers a request to quit: it quits after this long, or never (nothing).
  std::optional<double> saiApos = 0.0;
  // A forced quit leaves it running.
  bool resisteAForca = false;
  // A request to quit is on its way.
  bool vaiSair = false;
  // Another copy of the program under test (a simulated process beside it).
  bool outraCopia = false;
  // A new instance of the program that Launch Services opened with activation on the program's
  // behalf: the system brings it forward when it finishes launching, and this says why.
  std::optional<std::string> ativarAoAbrir;
  // It has secure event input on (EnableSecureEventInput): a password field of its has focus,
  // or its own secure keyboard entry is switched on.
  bool entradaSegura = false;
};

struct Aplicativos {
  std::map<int32_t, Aplicativo> porPid;
  std::optional<int32_t> frente = pidDoFinder;
  std::optional<int32_t> teclado = pidDoFinder;
  // The applications that have been in front, the most recent last.
  std::vector<int32_t> ordemDeAtivacao = {pidDoFinder};
  // Another application whose menu tracks now (`app menu`), and who had the keyboard before.
  std::optional<int32_t> menuAberto;
  std::optional<int32_t> tecladoAntesDoMenu;
  // When the user last interacted with the program under test (launched it, clicked its status
  // item, chose in its menu, clicked one of its windows or alerts), on the virtual clock.
  std::optional<double> interacaoComOPrograma;
  // A request of the program to come forward was refused: its windows and alerts lie behind
  // the application in front until it is activated.
  bool programaAtras = false;
  // Secure event input left on by applications that ended while they held it, by name.
  std::vector<std::string> entradaSeguraDeixadaPor;
  // How many times the program has come to the front: a window it opened behind the front
  // application stays behind until the program comes forward again.
  int64_t vezesNaFrente = 0;
};
// Another application's menu opens: it takes the keyboard until it closes (Escape, or
// `fecharMenuDoAplicativo`).
void abrirMenuDoAplicativo(const std::string& nome);
void fecharMenuDoAplicativo();
Aplicativos& aplicativos();
// Back to the Finder alone, in front.
void reiniciarAplicativos();
Aplicativo* aplicativoPorNome(const std::string& nome);
Aplicativo* aplicativoPorPid(int32_t pid);
// The application by name, or an ErroDeAplicativo naming the known ones.
Aplicativo& exigirAplicativo(const std::string& nome);

// The process under test in the list of running applications (added on first use), and the
// entry for one of its running applications.
Aplicativo& esteProcesso();
std::shared_ptr<NSRunningApplication> aplicativoEmExecucao(const Aplicativo& app);
// Brings the application to the front, with the keyboard, and says so with `motivo` after its
// name ("Finder na frente").
void ativar(Aplicativo& app, const std::string& motivo = "");
// Launch Services opens an application on the program's behalf with activation
// (`NSWorkspaceOpenConfiguration.activates`): the request carries the program's own standing,
// so the system brings the new application forward when it finishes launching when the program
// is in front or the user has just interacted with it (within kDuracaoDaInteracao), on every
// version of macOS. Why, for the transcript; nothing when the launch brings nothing forward.
std::optional<std::string> ativacaoAoAbrirPeloPrograma();

// ---- Accessibility --------------------------------------------------------------------------

struct EstadoDaAcessibilidade {
  bool confiavel = false;
  int pedidos = 0;
  // The system asks once for an application: after its first request it is listed in System
  // Settings, and later requests show nothing.
  bool pedidoJaMostrado = false;
  // Set on the system-wide element: every element of the process without its own (0: none).
  float tempoLimiteDoProcesso = 0;
};
EstadoDaAcessibilidade& acessibilidade();

// How many items the Finder's front window has selected, for Accessibility's selected rows of
// its file list; set by the Finder (nothing: no window).
std::function<std::optional<int64_t>()>& selecionadosDoFinder();

}  // namespace mac_simulado
