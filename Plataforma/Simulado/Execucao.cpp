#include "MacSimulado/Execucao.h"

#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>

#include "MacSimulado/Cenario.h"
#include "MacSimulado/Mac.h"
#include "MacSimulado/Programa.h"
#include "MacSimulado/Relogio.h"
#include "MacSimulado/Transcricao.h"

namespace fs = std::filesystem;

namespace mac_simulado {
namespace {

int saida = 0;

const char* const kUso =
    "uso: [--disco PASTA] [--transcricao ARQUIVO] [--bundle PASTA.app] [CENARIO | --console]";

// Lines of a scenario file, one at a time.
class EntradaDeArquivo : public Entrada {
 public:
  EntradaDeArquivo(std::string nome, std::istream& fluxo) : nome_(std::move(nome)), fluxo_(fluxo) {}

  bool executarProxima(std::optional<double>) override {
    std::string linha;
    if (saida != 0 || !std::getline(fluxo_, linha)) return false;
    ++numero_;
    try {
      executarLinha(linha);
    } catch (const std::exception& erro) {
      std::cerr << nome_ << ":" << numero_ << ": " << erro.what() << "\n";
      terminarExecucao(2);
      return false;
    }
    return true;
  }

 private:
  std::string nome_;
  std::istream& fluxo_;
  int numero_ = 0;
};

// Lines typed at the console; the clock is real and runs while nobody types.
class EntradaDeConsole : public Entrada {
 public:
  bool executarProxima(std::optional<double> limite) override {
    if (!prompt_) {
      std::cerr << "mac> " << std::flush;
      prompt_ = true;
    }
    pollfd pfd{STDIN_FILENO, POLLIN, 0};
    int espera = limite ? static_cast<int>(*limite * 1000.0) : -1;
    int pronto = ::poll(&pfd, 1, espera);
    if (pronto <= 0) return true;
    std::string linha;
    if (!std::getline(std::cin, linha)) return false;
    prompt_ = false;
    try {
      executarLinha(linha);
    } catch (const std::exception& erro) {
      std::cerr << "erro: " << erro.what() << "\n";
    }
    return true;
  }

 private:
  bool prompt_ = false;
};

}  // namespace

std::vector<std::string> argumentosDoPrograma() {
  std::ifstream cmdline("/proc/self/cmdline", std::ios::binary);
  std::vector<std::string> argumentos;
  std::string arg;
  while (std::getline(cmdline, arg, '\0')) argumentos.push_back(arg);
  if (!argumentos.empty()) argumentos.erase(argumentos.begin());
  return argumentos;
}

OpcoesDeExecucao lerOpcoes(const std::vector<std::string>& argumentos) {
  OpcoesDeExecucao o;
  auto valor = [&argumentos](std::size_t& i) -> std::string {
    if (i + 1 >= argumentos.size()) {
      std::cerr << argumentos[i] << " pede um valor\n" << kUso << "\n";
      std::exit(2);
    }
    return argumentos[++i];
  };
  for (std::size_t i = 0; i < argumentos.size(); ++i) {
    const auto& a = argumentos[i];
    if (a == "--disco") {
      o.disco = valor(i);
    } else if (a == "--transcricao") {
      o.transcricao = valor(i);
    } else if (a == "--bundle") {
      o.bundle = valor(i);
    } else if (a == "--console") {
      o.console = true;
    } else if (a == "--ajuda" || a == "-h" || a == "--help") {
      std::cout << kUso << "\n";
      std::exit(0);
    } else if (!a.empty() && a[0] != '-' && !o.cenario) {
      o.cenario = a;
    } else {
      std::cerr << "opção desconhecida: " << a << "\n" << kUso << "\n";
      std::exit(2);
    }
  }
  if (!o.cenario) o.console = true;
  return o;
}

void prepararMac(const OpcoesDeExecucao& o) {
  if (o.disco) {
    usarDisco(*o.disco);
  } else if (o.console) {
    usarDisco(fs::path(std::getenv("HOME") ? std::getenv("HOME") : "/tmp") / ".mac-simulado");
  } else {
    usarDiscoTemporario();
  }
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
    usarBundlePrincipal(*o.bundle, "/Applications/" + o.bundle->filename().string());
  }
}

int executarEntrada(const OpcoesDeExecucao& o) {
  if (o.console) {
    std::cerr << "Mac simulado; disco em " << raizDoDisco().string()
              << ". Digite \"ajuda\" para ver os verbos; Ctrl-D sai.\n";
    EntradaDeConsole console;
    usarEntrada(&console);
    girar(nullptr);
    usarEntrada(nullptr);
    return saida;
  }
  std::ifstream arquivo(*o.cenario);
  if (!arquivo) {
    std::cerr << *o.cenario << ": não foi possível abrir o cenário\n";
    return 2;
  }
  EntradaDeArquivo entrada(*o.cenario, arquivo);
  usarEntrada(&entrada);
  girar(nullptr);
  usarEntrada(nullptr);
  return saida;
}

namespace {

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
  if (!o.console) {
    std::cerr << "disco do Mac simulado: " << raizDoDisco().string() << "\n";
  }
  std::cout.flush();
  return saida;
}

}  // namespace

int hospedarPrograma(int argc, char** argv, int (*principal)(int, char**)) {
  static Hospedagem h;
  hospedagem = &h;
  h.opcoes = lerOpcoes(argumentosDoPrograma());
  prepararMac(h.opcoes);
  if (h.opcoes.console) {
    std::cerr << "Mac simulado; disco em " << raizDoDisco().string()
              << ". Digite \"ajuda\" para ver os verbos; Ctrl-D sai.\n";
    h.entrada = std::make_unique<EntradaDeConsole>();
  } else {
    h.arquivo = std::make_unique<std::ifstream>(*h.opcoes.cenario);
    if (!*h.arquivo) {
      std::cerr << *h.opcoes.cenario << ": não foi possível abrir o cenário\n";
      return 2;
    }
    h.entrada = std::make_unique<EntradaDeArquivo>(*h.opcoes.cenario, *h.arquivo);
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

int codigoDeSaida() {
  return saida;
}

void terminarExecucao(int codigo) {
  if (codigo != 0) saida = codigo;
  encerrarLaco();
}

}  // namespace mac_simulado
