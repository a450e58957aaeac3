// Running the simulated Mac: the program's options, the Mac they set up, and a run of a scenario
// file or of the console until the input ends.
#include "MacSimulado/Execucao.h"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>

#include "MacSimulado/Cenario.h"
#include "MacSimulado/Mac.h"
#include "MacSimulado/Programa.h"
#include "MacSimulado/Relogio.h"
#include "MacSimulado/Transcricao.h"
#include "Nucleo/Simulado.h"

using namespace mac;

namespace fs = std::filesystem;

namespace mac_simulado {
namespace {

// Both values outlive a single call and tie the functions below together. A nonzero saida records
// failure and is never set back to zero here, while pedidoDeSaida is a request to stop that leaves
// the status alone. The scenario reader tests both before taking another line, and executarEntrada
// clears only the request before it starts.
int saida = 0;
bool pedidoDeSaida = false;

std::string uso(const std::string& programa) {
  return "uso: " + programa +
         " [--disco PASTA | --manter-disco] [--fotos PASTA] [--transcricao ARQUIVO]\n"
         "       [--bundle PASTA.app] [CENARIO | --console]";
}

std::string ajudaCompleta(const std::string& programa, std::string_view descricao) {
  std::string texto = uso(programa) + "\n\n";
  if (!descricao.empty()) texto.append(descricao).append("\n");
  texto +=
      "Com um CENARIO, roda suas linhas num Mac simulado de relógio virtual e escreve a\n"
      "transcrição; sem ele, abre o console (relógio real; digite \"ajuda\").\n"
      "\n"
      "  --disco PASTA          a pasta que é o \"/\" do Mac; fica depois da execução.\n"
      "                         Sem ela, um cenário usa um disco temporário, apagado no fim,\n"
      "                         e o console usa ~/.mac-simulado/disco.\n"
      "  --manter-disco         guarda o disco temporário no fim e diz onde ficou\n"
      "  --fotos PASTA          onde \"tela captura\" salva as imagens (padrão: a pasta fotos\n"
      "                         ao lado do disco)\n"
      "  --transcricao ARQUIVO  a transcrição vai para o arquivo (padrão: a saída padrão)\n"
      "  --bundle PASTA.app     o bundle principal (padrão: o do próprio programa)\n"
      "  --console              abre o console\n"
      "  --ajuda, -h, --help    mostra esta ajuda e sai\n";
  return texto;
}

// Ends the process with status 2. Callers count on it not returning: the valor lambda in lerOpcoes
// would otherwise read past the last argument.
[[noreturn]] void erroDeOpcao(const std::string& programa, const std::string& motivo) {
  std::cerr << programa << ": " << motivo << "\n" << uso(programa) << "\n";
  std::exit(2);
}

// ---- Scenario files -------------------------------------------------------------------------

// Lines of a scenario file, one at a time.
class EntradaDeArquivo : public Entrada {
 public:
  EntradaDeArquivo(std::string nome, std::istream& fluxo) : nome_(std::move(nome)), fluxo_(fluxo) {}

  // The wait argument is ignored, since a file has its next line ready at once. False means there
  // is no more input: end of file, a stop request, a nonzero status or a line that threw.
  bool executarProxima(std::optional<double>) override {
    std::string linha;
    // The state is tested before getline, so nothing more is consumed once a line has failed or
    // asked to leave.
    if (saida != 0 || pedidoDeSaida || !std::getline(fluxo_, linha)) return false;
    // Blank lines count too, so the number in an error message matches the line in the file.
    ++numero_;
    try {
      executarLinha(linha);
    } catch (const std::exception& erro) {
      std::cerr << nome_ << ":" << numero_ << ": " << erro.what() << "\n";
      terminarExecucao(2);
      return false;
    }
    return !pedidoDeSaida;
  }

 private:
  std::string nome_;
  // Not owned: the stream must outlive this object.
  std::istream& fluxo_;
  int numero_ = 0;
};

// The handler only raises the flag, so the line that ran it finishes normally and the reader then
// reports the end of input.
Registro rSair{{"sair", "sair", "termina o cenário ou o console (como Ctrl-D)",
                [](const Argumentos&) { pedidoDeSaida = true; }, 0, 0}};

// "/usr/bin/app" gives "app"; a path with no slash comes back whole.
std::string nomeDe(const std::string& caminho) {
  auto barra = caminho.find_last_of('/');
  return barra == std::string::npos ? caminho : caminho.substr(barra + 1);
}

}  // namespace

// Returns a reference so that hospedarPrograma can clear the request before it starts its own run.
bool& saidaPedida() {
  return pedidoDeSaida;
}

int statusDaExecucao() {
  return saida;
}

std::unique_ptr<Entrada> entradaDeArquivo(std::string nome, std::istream& fluxo) {
  return std::make_unique<EntradaDeArquivo>(std::move(nome), fluxo);
}

std::vector<std::string> argumentosDoPrograma() {
  auto argumentos = linhaDeComando();
  // The check matters because erasing from an empty vector is undefined.
  if (!argumentos.empty()) argumentos.erase(argumentos.begin());
  return argumentos;
}

// Linux keeps the arguments in this file, each ended by a NUL, so splitting on NUL preserves
// spaces and empty arguments. If the file can't be opened, the result is empty.
std::vector<std::string> linhaDeComando() {
  std::ifstream cmdline("/proc/self/cmdline", std::ios::binary);
  std::vector<std::string> argumentos;
  std::string arg;
  while (std::getline(cmdline, arg, '\0')) argumentos.push_back(arg);
  return argumentos;
}

std::string nomeDoPrograma() {
  auto linha = linhaDeComando();
  return linha.empty() ? std::string("mac-simulado") : nomeDe(linha.front());
}

// Returns only for options that can be run; errors and help exit from inside. Afterwards either
// console is set or cenario has a value, which later code dereferences unchecked.
OpcoesDeExecucao lerOpcoes(const std::vector<std::string>& argumentos, std::string_view descricao) {
  const std::string programa = nomeDoPrograma();
  OpcoesDeExecucao o;
  // Takes i by reference and steps it onto the value, so the loop's own increment skips it. With
  // "--disco", "d", "a.txt", i goes from 0 to 1 here, then to 2, where "a.txt" is read as the
  // scenario.
  auto valor = [&](std::size_t& i) -> std::string {
    if (i + 1 >= argumentos.size() || argumentos[i + 1].empty()) {
      erroDeOpcao(programa, argumentos[i] + " pede um valor");
    }
    return argumentos[++i];
  };
  for (std::size_t i = 0; i < argumentos.size(); ++i) {
    const auto& a = argumentos[i];
    if (a == "--disco") {
      o.disco = valor(i);
    } else if (a == "--manter-disco") {
      o.manterDisco = true;
    } else if (a == "--fotos") {
      o.fotos = valor(i);
    } else if (a == "--transcricao") {
      o.transcricao = valor(i);
    } else if (a == "--bundle") {
      o.bundle = valor(i);
    } else if (a == "--console") {
      o.console = true;
    } else if (a == "--ajuda" || a == "-h" || a == "--help") {
      std::cout << ajudaCompleta(programa, descricao) << std::flush;
      std::exit(0);
    } else if (!a.empty() && a[0] != '-' && !o.cenario) {
      // Only the first bare word lands here; a second one falls to the next branch, where cenario
      // surely holds a value to quote.
      o.cenario = a;
    } else if (!a.empty() && a[0] != '-') {
      erroDeOpcao(programa, "um cenário só: \"" + *o.cenario + "\" e \"" + a + "\"");
    } else {
      erroDeOpcao(programa, "opção desconhecida: " + a);
    }
  }
  if (o.disco && o.manterDisco) {
    erroDeOpcao(programa, "--manter-disco vale para o disco temporário; --disco já fica");
  }
  // Checked before prepararMac sets up a disk. With --console the scenario is never opened, so it
  // isn't tested.
  if (o.cenario && !o.console && !std::ifstream(*o.cenario)) {
    erroDeOpcao(programa, *o.cenario + ": não foi possível abrir o cenário");
  }
  if (!o.cenario) o.console = true;
  return o;
}

void prepararMac(const OpcoesDeExecucao& o) {
  if (o.disco) {
    usarDisco(*o.disco);
  } else if (o.console && !o.manterDisco) {
    const char* casa = std::getenv("HOME");
    // An unset or empty HOME falls back to /tmp/.mac-simulado/disco.
    usarDisco(fs::path(casa && *casa ? casa : "/tmp") / ".mac-simulado" / "disco");
  } else {
    usarDiscoTemporario();
    if (o.manterDisco) manterDiscoTemporario();
  }
  if (o.fotos) usarPastaDeFotos(*o.fotos);
  usarRelogio(o.console ? ModoDoRelogio::real : ModoDoRelogio::virtual_);
  if (o.transcricao) {
    transcricaoParaArquivo(*o.transcricao);
  } else {
    transcricaoParaSaida();
  }
  if (o.bundle) {
    if (!fs::is_directory(*o.bundle)) {
      std::cerr << "bundle não encontrado: " << o.bundle->string() << "\n";
      std::exit(2);
    }
    // Only the last path component is kept: "/home/x/Foo.app" appears on the Mac as
    // "/Applications/Foo.app".
    usarBundlePrincipal(*o.bundle, "/Applications/" + o.bundle->filename().string());
  }
  // The process that runs scenarios is the first process under test: what the Mac keeps for it
  // on the disk is read now (a hosted program's later processes read it as they start).
  comecarCodigoDoPrograma();
}

// Expects prepararMac to have run with the same options.
int executarEntrada(const OpcoesDeExecucao& o, std::string_view guia) {
  pedidoDeSaida = false;
  if (o.console) {
    auto console = abrirConsole(guia);
    usarEntrada(console.get());
    girar(nullptr);
    // Detached before the unique_ptr destroys the console, because usarEntrada was given only a
    // raw pointer.
    usarEntrada(nullptr);
  } else {
    // Declared before entrada so that it is destroyed after it, as the reader holds a reference to
    // the stream.
    std::ifstream arquivo(*o.cenario);
    if (!arquivo) {
      std::cerr << *o.cenario << ": não foi possível abrir o cenário\n";
      return 2;
    }
    auto entrada = entradaDeArquivo(*o.cenario, arquivo);
    usarEntrada(entrada.get());
    girar(nullptr);
    usarEntrada(nullptr);
  }
  // Goes to standard error so it doesn't mix with a transcript on standard output.
  if (o.manterDisco) std::cerr << "disco do Mac simulado: " << raizDoDisco().string() << "\n";
  return saida;
}

void terminarExecucao(int codigo) {
  // Zero stops the loop without erasing an earlier failure: 2 followed by 0 still leaves 2, while
  // a later nonzero code replaces it.
  if (codigo != 0) saida = codigo;
  encerrarLaco();
}

}  // namespace mac_simulado
