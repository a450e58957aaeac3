// The program under test hosted as the executable of its bundle: its entry point runs on the
// simulated Mac, and runs anew as a new process whenever its bundle is opened again.
//
// Each process of the program runs on a stack of its own (a ucontext), the Mac on the
// executable's. When the process ends the Mac switches back to its own stack and never returns
// to the program's, as exit() leaves a process on the Mac: nothing on that stack is destroyed,
// and code after the run loop in the program's main never runs. The ended process's stack stays
// allocated and reachable, as does whatever it alone kept alive, so that LeakSanitizer does not
// report what the Mac would simply drop with the process. Under AddressSanitizer the switches are
// annotated as fiber switches; the sanitizer still warns once, on standard error, that it does
// not fully support swapcontext.
#include <ucontext.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#define TONDIX_PILHAS_ANOTADAS 1
#endif

#include "MacSimulado/Execucao.h"
#include "MacSimulado/Mac.h"
#include "MacSimulado/Programa.h"
#include "MacSimulado/Relogio.h"
#include "Nucleo/Simulado.h"
#include "Plataforma/Foundation.h"

using namespace mac;

namespace mac_simulado {

namespace {

// What the console says first when it hosts the program under test: the program's own guide,
// from its bundle's resources. On a new Mac (nothing has run on this disk) the program starts for
// the first time, so its first-start guide is chosen when it has one.
std::string guiaDoPrograma() {
  const auto& bundle = NSBundle::mainBundle();
  std::optional<NSURL> url;
  if (discoNovo()) url = bundle.URLForResource("GuiaDoConsoleNumMacNovo", "txt");
  if (!url) url = bundle.URLForResource("GuiaDoConsole", "txt");
  if (!url) return {};
  std::ifstream arquivo(caminhoReal(url->path()), std::ios::binary);
  std::string guia((std::istreambuf_iterator<char>(arquivo)), std::istreambuf_iterator<char>());
  if (!guia.empty() && guia.back() != '\n') guia += '\n';
  return guia;
}

struct Hospedagem {
  OpcoesDeExecucao opcoes;
  std::unique_ptr<std::ifstream> arquivo;
  std::unique_ptr<Entrada> entrada;
  // Launching finishes by itself (a new process of the program, or the console's).
  bool lancarAoRodar = false;
  bool aberturaPedida = false;
};

Hospedagem* hospedagem = nullptr;

// ---- The program's stacks -------------------------------------------------------------------

// Under AddressSanitizer frames are larger: the stack grows with them.
#if defined(TONDIX_PILHAS_ANOTADAS)
constexpr std::size_t kTamanhoDaPilha = std::size_t{32} << 20;
#else
constexpr std::size_t kTamanhoDaPilha = std::size_t{8} << 20;
#endif

struct Pilhas {
  ucontext_t doMac{};
  ucontext_t doPrograma{};
  // The current process's stack, while it runs.
  char* atual = nullptr;
  bool noPrograma = false;
  // How the program's process left its stack: the input ended under it, or it ended.
  bool entradaAcabou = false;
  int argc = 0;
  char** argv = nullptr;
  int (*principal)(int, char**) = nullptr;
  // The Mac's own stack, as the sanitizer needs it to switch back.
  const void* baseDoMac = nullptr;
  std::size_t tamanhoDoMac = 0;
  void* falsaDoMac = nullptr;
};

Pilhas& pilhas() {
  static auto& p = *new Pilhas;
  return p;
}

// Every stack a process of the program has had, kept for the whole run: never freed, never
// reused.
std::vector<std::unique_ptr<char[]>>& pilhasGuardadas() {
  static auto& lista = *new std::vector<std::unique_ptr<char[]>>;
  return lista;
}

// The program's stack is left for good: the Mac goes on on its own.
[[noreturn]] void voltarAoMac() {
  auto& p = pilhas();
  p.noPrograma = false;
#if defined(TONDIX_PILHAS_ANOTADAS)
  // Null: this stack is never switched back to.
  __sanitizer_start_switch_fiber(nullptr, p.baseDoMac, p.tamanhoDoMac);
#endif
  setcontext(&p.doMac);
  std::abort();  // setcontext does not return
}

void inicioDoProcesso() {
  auto& p = pilhas();
#if defined(TONDIX_PILHAS_ANOTADAS)
  __sanitizer_finish_switch_fiber(nullptr, &p.baseDoMac, &p.tamanhoDoMac);
#endif
  comecarCodigoDoPrograma();
  p.principal(p.argc, p.argv);
  // The entry point returned without running the application: its process ends.
  encerrarPrograma();
  voltarAoMac();
}

// Runs a new process of the program on a stack of its own until it ends, or until the input
// ends under it. True when the input ended.
bool rodarProcesso() {
  auto& p = pilhas();
  pilhasGuardadas().push_back(std::make_unique_for_overwrite<char[]>(kTamanhoDaPilha));
  p.atual = pilhasGuardadas().back().get();
  p.entradaAcabou = false;
  getcontext(&p.doPrograma);
  p.doPrograma.uc_stack.ss_sp = p.atual;
  p.doPrograma.uc_stack.ss_size = kTamanhoDaPilha;
  p.doPrograma.uc_link = nullptr;
  makecontext(&p.doPrograma, inicioDoProcesso, 0);
  p.noPrograma = true;
#if defined(TONDIX_PILHAS_ANOTADAS)
  __sanitizer_start_switch_fiber(&p.falsaDoMac, p.atual, kTamanhoDaPilha);
#endif
  swapcontext(&p.doMac, &p.doPrograma);
#if defined(TONDIX_PILHAS_ANOTADAS)
  __sanitizer_finish_switch_fiber(p.falsaDoMac, nullptr, nullptr);
#endif
  p.atual = nullptr;
  return p.entradaAcabou;
}

int encerrarHospedagem(const OpcoesDeExecucao& o) {
  usarEntrada(nullptr);
  hospedagem->entrada.reset();  // a terminal goes back to how it was
  if (o.manterDisco) std::cerr << "disco do Mac simulado: " << raizDoDisco().string() << "\n";
  std::cout.flush();
  return statusDaExecucao();
}

}  // namespace

int hospedarPrograma(int argc, char** argv, int (*principal)(int, char**)) {
  static Hospedagem h;
  hospedagem = &h;
  saidaPedida() = false;
  auto nome = nomeDoPrograma();
  h.opcoes = lerOpcoes(argumentosDoPrograma(), nome + ": o aplicativo " + nome +
                                                   " num Mac simulado (recortar e colar "
                                                   "arquivos no Finder).");
  prepararMac(h.opcoes);
  if (h.opcoes.console) {
    h.entrada = abrirConsole(guiaDoPrograma());
  } else {
    h.arquivo = std::make_unique<std::ifstream>(*h.opcoes.cenario);
    if (!*h.arquivo) {
      std::cerr << *h.opcoes.cenario << ": não foi possível abrir o cenário\n";
      return 2;
    }
    h.entrada = entradaDeArquivo(*h.opcoes.cenario, *h.arquivo);
  }
  usarEntrada(h.entrada.get());
  definirProgramaHospedado(true);
  definirLancadorDoPrograma([] { hospedagem->aberturaPedida = true; });
  h.lancarAoRodar = h.opcoes.console;
  auto& p = pilhas();
  p.argc = argc;
  p.argv = argv;
  p.principal = principal;
  for (;;) {
    if (rodarProcesso()) break;
    // The program ended; the Mac goes on until someone opens the program again, or the input
    // ends.
    h.aberturaPedida = false;
    girar([] { return hospedagem->aberturaPedida; });
    if (!h.aberturaPedida || lacoEncerrado()) break;
    h.lancarAoRodar = true;
  }
  return encerrarHospedagem(h.opcoes);
}

bool lancamentoTerminaSozinho() {
  return hospedagem && hospedagem->lancarAoRodar;
}

void rodarProgramaHospedado() {
  girar(nullptr);
  // The input has ended with the program still running: the run ends without its process
  // ending, as when the Mac is switched off.
  pilhas().entradaAcabou = true;
  voltarAoMac();
}

void deixarProcessoDoPrograma() {
  if (pilhas().noPrograma) voltarAoMac();
}

bool programaNaPropriaPilha() {
  return pilhas().noPrograma;
}

}  // namespace mac_simulado
