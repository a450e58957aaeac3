// The program under test hosted as the executable of its bundle: its entry point runs on the
// simulated Mac, and runs anew as a new process whenever its bundle is opened again.
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <memory>

#include "MacSimulado/Execucao.h"
#include "MacSimulado/Mac.h"
#include "MacSimulado/Programa.h"
#include "MacSimulado/Relogio.h"
#include "Nucleo/Simulado.h"
#include "Plataforma/Foundation.h"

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
  std::ifstream arquivo(caminhoReal(url->path), std::ios::binary);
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
  for (;;) {
    try {
      principal(argc, argv);
      // The entry point returned without running the application: its process ends.
      encerrarPrograma();
    } catch (const FimDoProcessoDoPrograma&) {
      // The program ended; the Mac goes on.
    }
    // Until someone opens the program again, or the input ends.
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
  std::exit(encerrarHospedagem(hospedagem->opcoes));
}

}  // namespace mac_simulado
