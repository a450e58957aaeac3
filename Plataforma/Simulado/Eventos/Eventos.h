#pragma once
// What the files of this part of the simulated Mac share: the running applications, the
// pasteboard's contents, the taps, the events and the Finder's state.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "MacSimulado/Acessibilidade.h"
#include "MacSimulado/Aplicativos.h"
#include "MacSimulado/Finder.h"
#include "MacSimulado/Teclado.h"
#include "Plataforma/Accessibility.h"
#include "Plataforma/AppKit/NSPasteboard.h"
#include "Plataforma/AppKit/NSRunningApplication.h"
#include "Plataforma/Foundation.h"
#include "Plataforma/QuartzEvents.h"

// Every event is made shared, so that one seen by a plain reference can be shared again.
class CGEvent : public std::enable_shared_from_this<CGEvent> {
 public:
  CGEventType tipo = kCGEventNull;
  CGEventFlags flags = 0;
  int64_t codigo = 0;     // kCGKeyboardEventKeycode
  int64_t repeticao = 0;  // kCGKeyboardEventAutorepeat
  std::map<CGEventField, int64_t> outrosCampos;
  // What a platform event made from this one gives as its characters ignoring modifiers.
  std::optional<std::string> caracteres;
};

struct NSRunningApplication::Dados {
  int32_t pid = 0;
  std::optional<std::string> bundle;
  std::string nome;
  std::optional<std::string> caminhoDoBundle;
  // Which launch of a process it stands for: a pid used again later is another application.
  uint64_t ordemDeLancamento = 0;
};

class CGEventSource {
 public:
  CGEventSourceStateID estado = kCGEventSourceStateHIDSystemState;
};

class CGEventTapProxyObjeto {};

class CFMachPort {
 public:
  CGEventTapLocation local = kCGSessionEventTap;
  CGEventTapOptions opcoes = kCGEventTapOptionDefault;
  CGEventMask mascara = 0;
  CGEventTapCallBack chamada = nullptr;
  void* informacao = nullptr;
  bool ativa = true;
  bool valida = true;
  uint64_t numero = 0;
  std::weak_ptr<CFRunLoopSource> fonte;
};

struct AXUIElement::Dados {
  enum class Tipo { sistema, aplicativo, focado };
  Tipo tipo = Tipo::sistema;
  pid_t pid = 0;
  float tempoLimite = 0;  // 0: the system's default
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
};
// Another application's menu opens: it takes the keyboard until it closes (Escape, or
// `fecharMenuDoAplicativo`).
void abrirMenuDoAplicativo(const std::string& nome);
void fecharMenuDoAplicativo();
Aplicativos& aplicativos();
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

// The name the Finder gives an item put into the folder: the name itself when it is free there,
// otherwise "nota 2.txt", "nota 3.txt", ...
std::string nomeLivreNaPasta(const std::filesystem::path& pastaReal, const std::string& nome);

// ---- Accessibility --------------------------------------------------------------------------

struct EstadoDaAcessibilidade {
  bool confiavel = false;
  int pedidos = 0;
};
EstadoDaAcessibilidade& acessibilidade();

// ---- The pasteboard -------------------------------------------------------------------------

struct Area {
  NSInteger contagem = 17;
  std::vector<NSURL> arquivos;
  std::optional<std::string> texto;
};
Area& area();

// ---- Events ---------------------------------------------------------------------------------

struct Eventos {
  std::vector<CFMachPortRef> escutas;  // in the order they see events
  uint64_t proximaEscuta = 1;
  double limite = 1.0;
  bool recusar = false;
  bool falhaFonte = false;
  bool falhaEvento = false;
  std::vector<EventoPostado> postados;
};
Eventos& eventos();

// A keyboard event as the keyboard makes it (characters from the current layout).
CGEventRef novoEventoDeTeclado(uint16_t codigo, bool desce, CGEventFlags flags, bool repetida);
// Hands a key event to the process (the Finder, or an ordinary application).
void entregarAoProcesso(int32_t pid, const CGEventRef& evento);

// ---- The Finder -----------------------------------------------------------------------------

void finderRecebe(const CGEventRef& evento);
void reiniciarFinder();
// Whether a key event is ⌘ (with exactly these other modifiers among ⇧⌥⌃) on the key that gives
// `letra` with ⌘ on the current layout.
bool eAtalho(const CGEventRef& evento, const char* letra, CGEventFlags outros = 0);

// A scenario-facing wrapper: runs `f`, turning the control interface's errors into scenario
// errors.
void comoCenario(const std::function<void()>& f);

}  // namespace mac_simulado
