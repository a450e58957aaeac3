// The shared application on the simulated Mac, all of it here: `run` hands the main run loop to
// the scenario or the console, and launching finishes when the scenario opens the app (at once in
// the console); its windows, actions, icon and about panel.
#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <utility>

#include "Comum/AppKit/NSApplication.h"
#include "Comum/AppKit/NSImage.h"
#include "Comum/AppKit/NSWindow.h"
#include "Comum/NSObject.h"
#include "Desenho/Desenho.h"
#include "Janelas/PainelSobre.h"
#include "MacSimulado/Aplicativos.h"
#include "MacSimulado/Cenario.h"
#include "MacSimulado/Execucao.h"
#include "MacSimulado/Janelas.h"
#include "MacSimulado/Mac.h"
#include "MacSimulado/Programa.h"
#include "MacSimulado/Relogio.h"
#include "MacSimulado/Transcricao.h"
#include "Plataforma/AppKit/NSApplication.h"
#include "Plataforma/Dispatch.h"
#include "Plataforma/Foundation.h"

using namespace mac;

namespace {
// The application object of each process of the program, the current one last. Those of ended
// processes are kept, never destroyed, as the Mac drops a process's memory without running
// anything of it.
struct AplicacoesDosProcessos {
  std::vector<NSApplication*> todas;
  bool novaNoProximoPedido = true;
  bool lancada = false;  // the current one's launching has finished
};
AplicacoesDosProcessos& aplicacoes() {
  static auto& a = *new AplicacoesDosProcessos;
  return a;
}

// The next launch is the system's (a login item at the start of the session), not the user's.
bool abertoPeloSistema = false;
}  // namespace

NSApplication& NSApplication::sharedApplication() {
  auto& a = aplicacoes();
  if (a.novaNoProximoPedido) {
    a.todas.push_back(new NSApplication);
    a.novaNoProximoPedido = false;
    a.lancada = false;
  }
  return *a.todas.back();
}

bool NSApplication::setActivationPolicy(NSApplicationActivationPolicy politica) {
  dados_->politica = politica;
  static const char* const nomes[] = {"regular", "acessório (sem ícone no Dock)", "proibida"};
  if (politica >= 0 && politica <= 2) {
    mac_simulado::transcrever("app", std::string("política de ativação ") + nomes[politica]);
  }
  return true;
}

bool mac_simulado::aplicacaoLancada() {
  NSApplication::sharedApplication();  // a new process's application is made on first use
  return aplicacoes().lancada;
}

namespace {

// Launching has finished (the scenario's "programa abre", or at once in the console): the
// delegate is told, once per process.
void terminarLancamento() {
  auto& app = NSApplication::sharedApplication();
  if (std::exchange(aplicacoes().lancada, true)) return;
  mac_simulado::programaLancado(!std::exchange(abertoPeloSistema, false));
  mac_simulado::fixarIdiomasDoPrograma();
  mac_simulado::transcrever("app", "aberto: " + NSBundle::mainBundle().bundleIdentifier().value_or(
                                                    NSProcessInfo::processInfo().processName()));
  if (auto d = app.delegate()) d->applicationDidFinishLaunching();
}

}  // namespace

void NSApplication::run() {
  if (mac_simulado::programaHospedado()) {
    if (mac_simulado::lancamentoTerminaSozinho()) DispatchQueue::main().async(terminarLancamento);
    mac_simulado::rodarProgramaHospedado();
  }
  auto opcoes = mac_simulado::lerOpcoes(mac_simulado::argumentosDoPrograma());
  mac_simulado::prepararMac(opcoes);
  if (opcoes.console) DispatchQueue::main().async(terminarLancamento);
  int codigo = mac_simulado::executarEntrada(opcoes);
  std::cout.flush();
  std::exit(codigo);
}

void NSApplication::terminate() {
  if (!mac_simulado::programaRodando()) return;
  if (!mac_simulado::exigirThreadPrincipal("NSApplication terminate")) return;
  mac_simulado::transcrever("app", "termina");
  if (auto d = delegate()) d->applicationWillTerminate();
  mac_simulado::encerrarPrograma();
  // As exit() would: nothing of the program runs after this, and nothing on its stack is
  // destroyed.
  mac_simulado::deixarProcessoDoPrograma();
}

void NSApplication::activate() {
  mac_simulado::ativarProprioProcesso();
}

void NSApplication::activateIgnoringOtherApps(bool) {
  activate();
}

bool NSApplication::isActive() const {
  return mac_simulado::proprioProcessoAtivo();
}

void NSApplication::hide() {
  mac_simulado::esconderProprioProcesso();
}

bool NSApplication::isHidden() const {
  return mac_simulado::processoProprioEscondido();
}

void NSApplication::yieldActivationToApplication(const NSRunningApplication& aplicativo) {
  if (aplicativo.isTerminated()) return;
  mac_simulado::cederAtivacaoDoProprioProcesso(aplicativo.processIdentifier());
}

namespace {

// "programa abre [no-login]": a new process of the program, or the end of its launching.
void abrirOPrograma(const mac_simulado::Argumentos& a) {
  const bool noLogin = a.tamanho() == 2;
  if (noLogin && a.palavras()[1] != "no-login") throw mac_simulado::ErroDeUso{};
  const bool rodando = mac_simulado::programaRodando();
  if (rodando && mac_simulado::aplicacaoLancada())
    throw mac_simulado::ErroDeCenario("o app já está aberto");
  abertoPeloSistema = noLogin;
  if (!rodando) {
    // A new process of the program; its launching finishes by itself.
    mac_simulado::abrirPrograma();
    return;
  }
  terminarLancamento();
}

mac_simulado::Registro rPrograma{
    {.nome = "programa",
     .ajuda = "abre o programa sob teste (o lançamento termina; depois de terminado, num processo "
              "novo; no-login: aberto pelo sistema como item de início, não pelo usuário), o abre "
              "de novo enquanto roda, o faz terminar, ou diz quanto um processo dele demora a "
              "acabar de sair depois de terminar",
     .acoes = {
         {"abre", "[no-login]", 0, 1, abrirOPrograma},
         {"reabre", "", 0, 0,
          [](const mac_simulado::Argumentos&) {
            if (!mac_simulado::aplicacaoLancada())
              throw mac_simulado::ErroDeCenario("o app não está aberto");
            mac_simulado::abrirPrograma();
          }},
         {"termina", "", 0, 0,
          [](const mac_simulado::Argumentos&) {
            if (!mac_simulado::programaRodando())
              throw mac_simulado::ErroDeCenario("o app não está aberto");
            NSApplication::sharedApplication().terminate();
          }},
         {"demora-a-sair", "<duração>", 1, 1,
          [](const mac_simulado::Argumentos& a) {
            mac_simulado::definirDemoraParaTerminar(mac_simulado::lerDuracao(a.palavras()[1]));
            mac_simulado::transcrever(
                "processo", "um processo do programa que termina ainda sai por " + a.palavras()[1]);
          }},
     }}};

// The user opens the program again while it runs.
void reabrirPeloUsuario() {
  auto& app = NSApplication::sharedApplication();
  mac_simulado::transcrever("app", "aberto de novo pelo usuário");
  mac_simulado::usuarioInteragiuComOPrograma();
  const auto janelas = app.windows();
  const bool algumaVisivel =
      std::any_of(janelas.begin(), janelas.end(), [](const auto& j) { return j->isVisible(); });
  if (auto d = app.delegate()) d->applicationShouldHandleReopen(algumaVisivel);
}

// The application answers for the program's process.
const bool ganchos = [] {
  mac_simulado::aplicacao().terminarLancamento = terminarLancamento;
  mac_simulado::aplicacao().reabrir = reabrirPeloUsuario;
  return true;
}();

// The program's process ends: its windows leave the screen, and the next process gets an
// application object of its own.
mac_simulado::RegistroDeFimDoPrograma fimDaAplicacao([] {
  for (const auto& janela : mac_simulado::janelasNaTela()) janela->orderOut();
  mac_simulado::esquecerJanelasDoAplicativo();
  aplicacoes().novaNoProximoPedido = true;
});

}  // namespace

std::vector<std::shared_ptr<NSWindow>> NSApplication::windows() const {
  return mac_simulado::janelasDoAplicativo();
}

std::shared_ptr<NSWindow> NSApplication::keyWindow() const {
  return mac_simulado::janelaDeTeclado();
}

bool NSApplication::sendAction(const SEL& acao, const std::shared_ptr<NSObject>& alvo,
                               const id& remetente) {
  if (!acao) return false;
  std::shared_ptr<NSObject> destino = alvo;
  if (!destino) destino = std::dynamic_pointer_cast<NSObject>(delegate());
  if (!destino || !destino->respondsToSelector(acao)) return false;
  destino->performSelector(acao, remetente);
  return true;
}

std::shared_ptr<NSImage> NSApplication::applicationIconImage() const {
  return mac_simulado::desenho::iconeDoBundlePrincipal();
}

void NSApplication::orderFrontStandardAboutPanelWithOptions(const NSAboutPanelOptions& opcoes) {
  mac_simulado::mostrarPainelSobre(opcoes);
}
