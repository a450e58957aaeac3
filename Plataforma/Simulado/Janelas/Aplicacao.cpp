// The shared application on the simulated Mac: `run` hands the main run loop to the scenario or
// the console; launching finishes when the scenario opens the app (at once in the console).
#include <cstdlib>
#include <iostream>
#include <optional>

#include "MacSimulado/Cenario.h"
#include "MacSimulado/Execucao.h"
#include "MacSimulado/Mac.h"
#include "MacSimulado/Relogio.h"
#include "MacSimulado/Transcricao.h"
#include "Plataforma/AppKit/NSApplication.h"
#include "Plataforma/Dispatch.h"
#include "Plataforma/Foundation.h"

namespace {

// What the console says first, when the program under test runs in it.
const char* const kGuiaDoConsole =
    "O Tondix já está aberto, ainda sem a permissão de Acessibilidade: até ela chegar (ele\n"
    "confere a cada 2 s), ⌘X e ⌘V chegam ao Finder como sempre. O caminho mais curto até um\n"
    "corte:\n"
    "  acessibilidade permite\n"
    "  espera 2s\n"
    "  arquivo escreve /Users/ana/Desktop/nota.txt uma nota\n"
    "  finder janela /Users/ana/Desktop\n"
    "  finder seleciona nota.txt\n"
    "  tecla cmd+x            # o som, e o aviso \"1 item cortado\"\n"
    "  espera 100ms\n"
    "  finder janela /Users/ana/Documents\n"
    "  tecla cmd+v            # a nota muda de pasta\n"
    "  espera 100ms\n"
    "  pasta lista /Users/ana/Documents\n";

std::optional<mac_simulado::OpcoesDeExecucao>& opcoesDoPrograma() {
  static std::optional<mac_simulado::OpcoesDeExecucao> opcoes;
  return opcoes;
}

// Reads the options and sets the Mac up as they ask (disk, clock, transcript), once.
void prepararOPrograma() {
  if (opcoesDoPrograma()) return;
  auto nome = mac_simulado::nomeDoPrograma();
  opcoesDoPrograma() = mac_simulado::lerOpcoes(
      mac_simulado::argumentosDoPrograma(),
      nome + ": o aplicativo " + nome + " num Mac simulado (recortar e colar arquivos no Finder).");
  mac_simulado::prepararMac(*opcoesDoPrograma());
}

}  // namespace

NSApplication& NSApplication::sharedApplication() {
  // The application program reads its options and sets its Mac up as soon as it makes its
  // application, before anything of it shows: --help and a bad option start nothing, and the
  // first transcript line already goes where the options say. A test that makes the shared
  // application is not inside a bundle, and its options are its own.
  static const bool opcoesLidas = [] {
    if (mac_simulado::bundleDoExecutavel()) prepararOPrograma();
    return true;
  }();
  (void)opcoesLidas;
  static NSApplication aplicacao;
  return aplicacao;
}

bool NSApplication::setActivationPolicy(NSApplicationActivationPolicy politica) {
  politica_ = politica;
  static const char* const nomes[] = {"regular", "acessório (sem ícone no Dock)", "proibida"};
  if (politica >= 0 && politica <= 2) {
    mac_simulado::transcrever("app", std::string("política de ativação ") + nomes[politica]);
  }
  return true;
}

void NSApplication::run() {
  prepararOPrograma();
  const auto& opcoes = *opcoesDoPrograma();
  if (opcoes.console) {
    DispatchQueue::main().async([] { NSApplication::sharedApplication().terminarLancamento(); });
  }
  int codigo = mac_simulado::executarEntrada(opcoes, kGuiaDoConsole);
  std::cout.flush();
  std::exit(codigo);
}

void NSApplication::terminarLancamento() {
  if (lancada_) return;
  lancada_ = true;
  mac_simulado::transcrever("app", "aberto: " + NSBundle::mainBundle().bundleIdentifier().value_or(
                                                    NSProcessInfo::processInfo().processName()));
  if (auto d = delegate()) d->applicationDidFinishLaunching();
}

void NSApplication::terminate() {
  mac_simulado::transcrever("app", "termina");
  mac_simulado::terminarExecucao(0);
}

void NSApplication::activate() {
  if (!ativo_) mac_simulado::transcrever("app", "vem para a frente");
  ativo_ = true;
}

void NSApplication::activateIgnoringOtherApps(bool) {
  activate();
}

namespace {

void appVerbo(const mac_simulado::Argumentos& a) {
  const char* uso = "programa abre | reabre";
  const auto& acao = a.em(0, "a ação (abre, reabre)");
  a.exigir(1, 1, uso);
  auto& app = NSApplication::sharedApplication();
  if (acao == "abre") {
    if (app.lancada()) throw mac_simulado::ErroDeCenario("o app já está aberto");
    app.terminarLancamento();
  } else if (acao == "reabre") {
    if (!app.lancada()) throw mac_simulado::ErroDeCenario("o app não está aberto");
    mac_simulado::transcrever("app", "aberto de novo pelo usuário");
    if (auto d = app.delegate()) d->applicationShouldHandleReopen(false);
  } else {
    throw mac_simulado::ErroDeCenario(std::string("uso: ") + uso);
  }
}

mac_simulado::Registro rPrograma{
    {"programa", "programa abre|reabre",
     "abre o programa sob teste (o lançamento termina) ou o abre de novo", appVerbo}};

}  // namespace
