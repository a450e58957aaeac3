// The interactive console of the simulated Mac: libedit in a terminal (editing, history, Tab
// completion of verbs), plain lines from a pipe or a file otherwise, and the program's output
// kept clear of the line being typed.
#include <histedit.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <streambuf>

#include "MacSimulado/Cenario.h"
#include "MacSimulado/Execucao.h"
#include "MacSimulado/Mac.h"
#include "MacSimulado/Relogio.h"
#include "MacSimulado/Transcricao.h"
#include "Nucleo/Simulado.h"

using namespace mac;

namespace mac_simulado {
namespace {

void executarNoConsole(const std::string& linha) {
  try {
    executarLinha(linha);
  } catch (const std::exception& erro) {
    std::cerr << "erro: " << erro.what() << "\n";
  }
}

// Lines that arrive on a descriptor that is not a terminal (a pipe, a file): every complete line
// that has arrived runs at once, one per turn of the run loop, before the descriptor is waited
// on again.
class ConsoleDeLinhas : public Entrada {
 public:
  explicit ConsoleDeLinhas(int fd) : fd_(fd) {}

  bool executarProxima(std::optional<double> limite) override {
    if (saidaPedida()) return false;
    if (executarLinhaPendente()) return !saidaPedida();
    if (fim_) {
      if (pendente_.empty()) return false;
      std::string ultima;
      ultima.swap(pendente_);  // a last line without its newline
      executarNoConsole(ultima);
      return false;
    }
    pollfd pfd{fd_, POLLIN, 0};
    int espera = limite ? static_cast<int>(std::ceil(*limite * 1000.0)) : -1;
    if (::poll(&pfd, 1, espera) <= 0) return true;
    char bloco[4096];
    ssize_t lidos = ::read(fd_, bloco, sizeof bloco);
    if (lidos > 0) {
      pendente_.append(bloco, static_cast<std::size_t>(lidos));
    } else if (lidos == 0 || errno != EINTR) {
      fim_ = true;
    }
    return true;
  }

 private:
  bool executarLinhaPendente() {
    auto fimDaLinha = pendente_.find('\n');
    if (fimDaLinha == std::string::npos) return false;
    std::string linha = pendente_.substr(0, fimDaLinha);
    pendente_.erase(0, fimDaLinha + 1);
    executarNoConsole(linha);
    return true;
  }

  int fd_;
  std::string pendente_;
  bool fim_ = false;
};

class ConsoleDeTerminal;

// While the console shows its prompt, whatever the program writes to standard output or
// standard error goes through here: the line being typed is taken off the screen, the text is
// written, and the prompt comes back with what had been typed.
class SaidaSobOPrompt : public std::streambuf {
 public:
  SaidaSobOPrompt(ConsoleDeTerminal& console, int fd) : console_(console), fd_(fd) {}

 protected:
  int_type overflow(int_type c) override {
    if (c == traits_type::eof()) return traits_type::not_eof(c);
    pendente_ += traits_type::to_char_type(c);
    if (c == '\n') despejar();
    return c;
  }
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    pendente_.append(s, static_cast<std::size_t>(n));
    if (pendente_.find('\n') != std::string::npos) despejar();
    return n;
  }
  int sync() override {
    despejar();
    return 0;
  }

 private:
  void despejar();

  ConsoleDeTerminal& console_;
  int fd_;
  std::string pendente_;
};

// The console in a terminal: line editing, history and completion of verbs by libedit.
class ConsoleDeTerminal : public Entrada {
 public:
  ConsoleDeTerminal()
      : saida_(*this, STDOUT_FILENO),
        erros_(*this, STDERR_FILENO),
        coutAntigo_(std::cout.rdbuf(&saida_)),
        cerrAntigo_(std::cerr.rdbuf(&erros_)) {
    std::setlocale(LC_CTYPE, "");  // typed text is UTF-8
    historico_ = history_init();
    history(historico_, &evento_, H_SETSIZE, 1000);
    history(historico_, &evento_, H_SETUNIQUE, 1);
    // The prompt and the line being typed go where the transcript goes, so that sending the
    // errors elsewhere (2>arquivo) keeps them on the screen.
    ::tcgetattr(STDIN_FILENO, &terminalAntes_);
    editor_ = el_init("mac-simulado", stdin, stdout, stderr);
    el_set(editor_, EL_CLIENTDATA, this);
    el_set(editor_, EL_PROMPT, &ConsoleDeTerminal::prompt);
    el_set(editor_, EL_EDITOR, "emacs");
    el_set(editor_, EL_SIGNAL, 1);
    el_set(editor_, EL_HIST, history, historico_);
    el_set(editor_, EL_ADDFN, "mac-completar", "completa verbos", &ConsoleDeTerminal::completar);
    el_set(editor_, EL_BIND, "^I", "mac-completar", nullptr);
    el_source(editor_, nullptr);  // the person's ~/.editrc, if any
    // Transcript lines that arrive while the person types go above the prompt.
    escreverSaidaCom([this](const std::string& linha) { mostrar(STDOUT_FILENO, linha); });
  }

  ~ConsoleDeTerminal() override {
    escreverSaidaCom(nullptr);
    if (promptNaTela_) el_set(editor_, EL_UNBUFFERED, 0);
    el_end(editor_);
    history_end(historico_);
    ::tcsetattr(STDIN_FILENO, TCSADRAIN, &terminalAntes_);
    std::cout.rdbuf(coutAntigo_);
    std::cerr.rdbuf(cerrAntigo_);
  }

  bool executarProxima(std::optional<double> limite) override {
    if (saidaPedida()) return false;
    if (!promptNaTela_) {
      el_set(editor_, EL_UNBUFFERED, 1);  // shows the prompt; keys come one at a time
      promptNaTela_ = true;
    }
    pollfd pfd{STDIN_FILENO, POLLIN, 0};
    int espera = limite ? static_cast<int>(std::ceil(*limite * 1000.0)) : -1;
    if (::poll(&pfd, 1, espera) <= 0) return true;
    int n = 0;
    const char* texto = el_gets(editor_, &n);
    if (!texto && !(pfd.revents & (POLLHUP | POLLERR | POLLNVAL))) {
      // A key that empties the line (Ctrl-U) ends libedit's reading with no line, the terminal
      // put back as it was: the line starts again, empty, after the prompt left on the screen.
      el_set(editor_, EL_UNBUFFERED, 1);
      return true;
    }
    if (!texto || n <= 0) return n >= 0;
    if (n == 1 && texto[0] == '\x04') {  // Ctrl-D on an empty line
      terminarLinha();
      escreverTudo(STDOUT_FILENO, "\r\033[K");  // the prompt goes, as the console does
      return false;
    }
    if (texto[n - 1] != '\n') return true;  // the line goes on
    std::string linha(texto, static_cast<std::size_t>(n - 1));
    terminarLinha();
    if (linha.find_first_not_of(" \t") != std::string::npos) {
      history(historico_, &evento_, H_ENTER, linha.c_str());
    }
    executarNoConsole(linha);
    return !saidaPedida();
  }

  // Writes text from the program, keeping the prompt below it.
  void mostrar(int fd, const std::string& texto) {
    if (!promptNaTela_) {
      escreverTudo(fd, texto);
      return;
    }
    std::fflush(stdout);
    escreverTudo(STDOUT_FILENO, "\r\033[K");
    escreverTudo(fd, texto);
    el_set(editor_, EL_REFRESH);
  }

 private:
  static void escreverTudo(int fd, const std::string& texto) {
    std::size_t feito = 0;
    while (feito < texto.size()) {
      ssize_t n = ::write(fd, texto.data() + feito, texto.size() - feito);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return;
      feito += static_cast<std::size_t>(n);
    }
  }

  void terminarLinha() {
    el_set(editor_, EL_UNBUFFERED, 0);  // the terminal as it was, for what the line writes
    promptNaTela_ = false;
    // ...but without its echo: what is typed while the line runs (an "espera", output arriving)
    // waits in the terminal, unseen, and shows once, after the prompt, when it is read.
    termios semEco{};
    if (::tcgetattr(STDIN_FILENO, &semEco) == 0) {
      semEco.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL);
      ::tcsetattr(STDIN_FILENO, TCSANOW, &semEco);
    }
  }

  static char* prompt(EditLine*) {
    static char texto[] = "mac> ";
    return texto;
  }

  // Tab: the verb, or the verb's action, that begins with what was typed.
  static unsigned char completar(EditLine* editor, int) {
    const LineInfo* linha = el_line(editor);
    std::string antes(linha->buffer, static_cast<std::size_t>(linha->cursor - linha->buffer));
    auto inicio = antes.find_last_of(" \t");
    std::string prefixo = inicio == std::string::npos ? antes : antes.substr(inicio + 1);
    auto palavras = inicio == std::string::npos ? std::vector<std::string>{}
                                                : separarPalavras(antes.substr(0, inicio));
    std::vector<std::string> opcoes;
    if (palavras.empty()) {
      for (const auto& v : verbos()) opcoes.push_back(v.nome);
    } else if (palavras.size() == 1) {
      if (const Verbo* v = acharVerbo(palavras[0])) opcoes = acoesDe(*v);
    }
    std::vector<std::string> cabem;
    for (const auto& o : opcoes) {
      if (o.compare(0, prefixo.size(), prefixo) == 0) cabem.push_back(o);
    }
    if (cabem.empty()) return CC_ERROR;
    if (cabem.size() == 1) {
      el_insertstr(editor, (cabem[0].substr(prefixo.size()) + " ").c_str());
      return CC_REFRESH;
    }
    std::string comum = cabem[0];
    for (const auto& c : cabem) {
      std::size_t i = 0;
      while (i < comum.size() && i < c.size() && comum[i] == c[i]) ++i;
      comum.resize(i);
    }
    if (comum.size() > prefixo.size()) {
      el_insertstr(editor, comum.substr(prefixo.size()).c_str());
      return CC_REFRESH;
    }
    std::string lista = "\n";
    for (const auto& c : cabem) lista += c + "  ";
    lista += "\n";
    escreverTudo(STDOUT_FILENO, lista);
    return CC_REDISPLAY;
  }

  // The actions of a verb, from its table.
  static std::vector<std::string> acoesDe(const Verbo& verbo) {
    std::vector<std::string> acoes;
    for (const auto& acao : verbo.acoes) acoes.push_back(acao.nome);
    return acoes;
  }

  SaidaSobOPrompt saida_;
  SaidaSobOPrompt erros_;
  std::streambuf* coutAntigo_;
  std::streambuf* cerrAntigo_;
  EditLine* editor_ = nullptr;
  History* historico_ = nullptr;
  HistEvent evento_{};
  termios terminalAntes_{};
  bool promptNaTela_ = false;
};

void SaidaSobOPrompt::despejar() {
  if (pendente_.empty()) return;
  std::string texto;
  texto.swap(pendente_);
  console_.mostrar(fd_, texto);
}

}  // namespace

namespace {

// The first of "nota.txt", "nota-2.txt", ... that is in neither the Desktop nor Documents.
std::string notaLivre() {
  const std::string pessoal = pastaPessoal();
  for (int n = 1;; ++n) {
    const std::string nome = n == 1 ? "nota.txt" : "nota-" + std::to_string(n) + ".txt";
    std::error_code erro;
    if (!std::filesystem::exists(caminhoReal(pessoal + "/Desktop/" + nome), erro) &&
        !std::filesystem::exists(caminhoReal(pessoal + "/Documents/" + nome), erro)) {
      return nome;
    }
  }
}

// The guide with each "{nota}" named for this disk.
std::string guiaNoDisco(std::string_view guia) {
  static constexpr std::string_view kNota = "{nota}";
  std::string texto(guia);
  if (texto.find(kNota) == std::string::npos) return texto;
  const std::string nota = notaLivre();
  for (auto i = texto.find(kNota); i != std::string::npos; i = texto.find(kNota, i + nota.size())) {
    texto.replace(i, kNota.size(), nota);
  }
  return texto;
}

}  // namespace

// The console's banner, then the console itself: libedit in a terminal, plain lines otherwise.
// In a terminal the banner and the prompt go with the transcript, to standard output; fed by a
// pipe or a file, the banner goes to standard error and standard output is the transcript alone.
std::unique_ptr<Entrada> abrirConsole(std::string_view guia) {
  const bool terminal = ::isatty(STDIN_FILENO) && ::isatty(STDOUT_FILENO);
  std::ostream& banner = terminal ? std::cout : std::cerr;
  banner << "Mac simulado; disco em " << raizDoDisco().string() << (discoNovo() ? " (novo)" : "")
         << ".\n";
  if (!guia.empty()) banner << guiaNoDisco(guia);
  banner << "\"ajuda\" lista os verbos; Tab completa; \"sair\" ou Ctrl-D sai.\n" << std::flush;
  if (terminal) {
    saidaPedida() = false;
    return std::make_unique<ConsoleDeTerminal>();
  }
  return entradaDeLinhas(STDIN_FILENO);
}

std::unique_ptr<Entrada> entradaDeLinhas(int fd) {
  saidaPedida() = false;
  return std::make_unique<ConsoleDeLinhas>(fd);
}

}  // namespace mac_simulado
