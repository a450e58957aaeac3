// Running the simulated Mac: the program's options, scenario files and the interactive console.
#include "MacSimulado/Execucao.h"

#include <histedit.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <streambuf>

#include "MacSimulado/Cenario.h"
#include "MacSimulado/Mac.h"
#include "MacSimulado/Programa.h"
#include "MacSimulado/Relogio.h"
#include "MacSimulado/Transcricao.h"

namespace fs = std::filesystem;

namespace mac_simulado {
namespace {

// Exit status of the run, returned once the input is over. Only terminarExecucao changes it, and
// only with a nonzero code, so a failure is not erased by a later normal ending.
int saida = 0;
// Set by the verb "sair" and read by the inputs, which answer false once it is set. It outlives a
// single input, so the functions that start a run clear it first.
bool saidaPedida = false;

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

// Exit status 2 marks a usage error. Because this never returns, callers such as the value reader
// in lerOpcoes can go on as if their check had passed.
[[noreturn]] void erroDeOpcao(const std::string& programa, const std::string& motivo) {
  std::cerr << programa << ": " << motivo << "\n" << uso(programa) << "\n";
  std::exit(2);
}

// ---- Scenario files -------------------------------------------------------------------------

// Lines of a scenario file, one at a time.
class EntradaDeArquivo : public Entrada {
 public:
  // Keeps a reference to the stream, so the stream must outlive this object; the name only serves
  // the error messages.
  EntradaDeArquivo(std::string nome, std::istream& fluxo) : nome_(std::move(nome)), fluxo_(fluxo) {}

  // False means the input is over. The time limit is ignored because a file never has to be waited
  // for.
  bool executarProxima(std::optional<double>) override {
    std::string linha;
    // The two flags are tested before getline, so no further line is taken from the file once the
    // run is ending.
    if (saida != 0 || saidaPedida || !std::getline(fluxo_, linha)) return false;
    ++numero_;
    try {
      executarLinha(linha);
    } catch (const std::exception& erro) {
      // The counter has already moved, so the first line of the file reads as 1: an error there
      // prints "name:1: reason". Unlike in the console, one failing line ends the whole scenario,
      // with status 2.
      std::cerr << nome_ << ":" << numero_ << ": " << erro.what() << "\n";
      terminarExecucao(2);
      return false;
    }
    return !saidaPedida;
  }

 private:
  std::string nome_;
  std::istream& fluxo_;
  int numero_ = 0;
};

// ---- The console ----------------------------------------------------------------------------

void executarNoConsole(const std::string& linha) {
  // A mistake typed in the console is reported and forgotten: the exit status stays as it was and
  // the next line can still run.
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
    if (saidaPedida) return false;
    // Buffered lines come before poll, which knows only about bytes still in the descriptor. If
    // one read brought "a\nb\n", waiting here first could leave "b" unexecuted until more input
    // arrived.
    if (executarLinhaPendente()) return !saidaPedida;
    if (fim_) {
      if (pendente_.empty()) return false;
      std::string ultima;
      ultima.swap(pendente_);  // a last line without its newline
      executarNoConsole(ultima);
      return false;
    }
    pollfd pfd{fd_, POLLIN, 0};
    // Seconds become milliseconds, rounded up: 0.0004 s gives 1 ms, where truncation would give 0
    // and make the caller spin until the limit passed. Without a limit, -1 waits indefinitely.
    int espera = limite ? static_cast<int>(std::ceil(*limite * 1000.0)) : -1;
    // A timeout or an interrupted wait ran nothing, but the input is still open, hence true.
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
    // The line leaves the buffer before it runs, so a line that fails is not found again on the
    // next turn.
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
  // No put area is ever set, so single characters arrive here one by one. They gather until a
  // newline, which saves redrawing the prompt for each character.
  int_type overflow(int_type c) override {
    if (c == traits_type::eof()) return traits_type::not_eof(c);
    pendente_ += traits_type::to_char_type(c);
    if (c == '\n') despejar();
    return c;
  }
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    pendente_.append(s, static_cast<std::size_t>(n));
    // One newline anywhere sends the whole buffer, including what follows it: "a\nb" goes out as
    // three characters and nothing stays pending.
    if (pendente_.find('\n') != std::string::npos) despejar();
    return n;
  }
  // An explicit flush sends even an unfinished line.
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
  // The new buffers must exist before they are installed in std::cout and std::cerr, which the
  // order of the member declarations ensures. The old buffers are kept for the destructor to put
  // back.
  ConsoleDeTerminal()
      : saida_(*this, STDOUT_FILENO),
        erros_(*this, STDERR_FILENO),
        coutAntigo_(std::cout.rdbuf(&saida_)),
        cerrAntigo_(std::cerr.rdbuf(&erros_)) {
    std::setlocale(LC_CTYPE, "");  // typed text is UTF-8
    historico_ = history_init();
    history(historico_, &evento_, H_SETSIZE, 1000);
    history(historico_, &evento_, H_SETUNIQUE, 1);
    // The editor draws on stderr, not stdout, so standard output can be redirected without prompts
    // or echoed keys mixed into it.
    editor_ = el_init("mac-simulado", stdin, stderr, stderr);
    el_set(editor_, EL_CLIENTDATA, this);
    el_set(editor_, EL_PROMPT, &ConsoleDeTerminal::prompt);
    el_set(editor_, EL_EDITOR, "emacs");
    el_set(editor_, EL_SIGNAL, 1);
    el_set(editor_, EL_HIST, history, historico_);
    el_set(editor_, EL_ADDFN, "mac-completar", "completa verbos", &ConsoleDeTerminal::completar);
    // The binding refers to the function by name, so it has to follow the EL_ADDFN that defines
    // that name.
    el_set(editor_, EL_BIND, "^I", "mac-completar", nullptr);
    el_source(editor_, nullptr);  // the person's ~/.editrc, if any
    // Transcript lines that arrive while the person types go above the prompt.
    escreverSaidaCom([this](const std::string& linha) { mostrar(STDOUT_FILENO, linha); });
  }

  ~ConsoleDeTerminal() override {
    // The order matters. The transcript sink captures this object, so it goes first; the terminal
    // mode is restored while the editor still exists; the standard streams get their old buffers
    // back before the members they point to are destroyed.
    escreverSaidaCom(nullptr);
    if (promptNaTela_) el_set(editor_, EL_UNBUFFERED, 0);
    el_end(editor_);
    history_end(historico_);
    std::cout.rdbuf(coutAntigo_);
    std::cerr.rdbuf(cerrAntigo_);
  }

  bool executarProxima(std::optional<double> limite) override {
    if (saidaPedida) return false;
    if (!promptNaTela_) {
      el_set(editor_, EL_UNBUFFERED, 1);  // shows the prompt; keys come one at a time
      promptNaTela_ = true;
    }
    pollfd pfd{STDIN_FILENO, POLLIN, 0};
    int espera = limite ? static_cast<int>(std::ceil(*limite * 1000.0)) : -1;
    // Waiting happens here rather than in el_gets, so the run loop gets its turn back when the
    // limit passes, even with a half-typed line on the screen.
    if (::poll(&pfd, 1, espera) <= 0) return true;
    int n = 0;
    const char* texto = el_gets(editor_, &n);
    if (!texto && !(pfd.revents & (POLLHUP | POLLERR | POLLNVAL))) {
      // A key that empties the line (Ctrl-U) ends libedit's reading with no line, the terminal
      // put back as it was: the line starts again, empty, after the prompt left on the screen.
      el_set(editor_, EL_UNBUFFERED, 1);
      return true;
    }
    // Only a negative count ends the console here; with a count of zero there is simply nothing to
    // run this turn.
    if (!texto || n <= 0) return n >= 0;
    if (n == 1 && texto[0] == '\x04') {  // Ctrl-D on an empty line
      terminarLinha();
      escreverTudo(STDERR_FILENO, "\r\033[K");  // the prompt goes, as the console does
      return false;
    }
    // In unbuffered mode el_gets returns after each key with the line so far. Until it ends in a
    // newline, libedit keeps the text and the next call continues it.
    if (texto[n - 1] != '\n') return true;  // the line goes on
    std::string linha(texto, static_cast<std::size_t>(n - 1));
    // The terminal leaves the editing mode before the line runs, so whatever the line prints goes
    // straight out through mostrar, with no prompt to erase and redraw. The next call shows the
    // prompt again.
    terminarLinha();
    // Blank lines are still executed, but they do not enter the history.
    if (linha.find_first_not_of(" \t") != std::string::npos) {
      history(historico_, &evento_, H_ENTER, linha.c_str());
    }
    executarNoConsole(linha);
    return !saidaPedida;
  }

  // Writes text from the program, keeping the prompt below it.
  void mostrar(int fd, const std::string& texto) {
    if (!promptNaTela_) {
      escreverTudo(fd, texto);
      return;
    }
    // The editor writes through the stderr stream while escreverTudo writes to the descriptor, so
    // anything the stream still holds must go out first to keep the screen in order.
    std::fflush(stderr);
    // Back to the first column and erase to the end of the line, which takes the prompt and the
    // typed text off the screen. The refresh below draws both again from the editor's own copy.
    escreverTudo(STDERR_FILENO, "\r\033[K");
    escreverTudo(fd, texto);
    el_set(editor_, EL_REFRESH);
  }

 private:
  // Writes to the descriptor directly, because std::cout and std::cerr lead back to mostrar while
  // this console exists. Partial writes are continued and interrupted ones repeated; on another
  // error the rest of the text is dropped.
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
  }

  static char* prompt(EditLine*) {
    // Static because libedit uses the returned pointer after this function has ended.
    static char texto[] = "mac> ";
    return texto;
  }

  // Tab: the verb, or the verb's action, that begins with what was typed.
  static unsigned char completar(EditLine* editor, int) {
    const LineInfo* linha = el_line(editor);
    // Only the text up to the cursor counts. With "tela ca" the prefix is "ca" and the words
    // before it are just "tela", so the candidates are the actions of that verb.
    std::string antes(linha->buffer, static_cast<std::size_t>(linha->cursor - linha->buffer));
    auto inicio = antes.find_last_of(" \t");
    std::string prefixo = inicio == std::string::npos ? antes : antes.substr(inicio + 1);
    auto palavras = inicio == std::string::npos ? std::vector<std::string>{}
                                                : separarPalavras(antes.substr(0, inicio));
    std::vector<std::string> opcoes;
    // The first word is completed from the verbs and the second from the verb's actions. From the
    // third word on, or after an unknown verb, there are no candidates and Tab answers with an
    // error.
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
      // A single match is completed with a space after it, ready for the next word: "ca" with only
      // "captura" matching inserts "ptura ".
      el_insertstr(editor, (cabem[0].substr(prefixo.size()) + " ").c_str());
      return CC_REFRESH;
    }
    // With several matches, the part they share is worked out by cutting the first one down
    // against each of them. For "define" and "desliga" it ends as "de", so a typed "d" gains an
    // "e" and no space; if "de" was already typed, the matches are listed instead.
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
    escreverTudo(STDERR_FILENO, lista);
    // The list has pushed the cursor below the old prompt, so the whole input line has to be drawn
    // again, not just its changed part.
    return CC_REDISPLAY;
  }

  // The actions a verb's usage names: "tela define|adiciona|captura ..." gives define,
  // adiciona, captura; "preferencia escreve <d> ... | le <d> <k>" gives escreve and le.
  static std::vector<std::string> acoesDe(const Verbo& verbo) {
    std::vector<std::string> acoes;
    std::vector<std::string> palavras;
    try {
      palavras = separarPalavras(verbo.uso);
    } catch (const ErroDeCenario&) {
      // A usage text that cannot be split into words just offers no completions; Tab must not fail
      // because of it.
      return acoes;
    }
    // Splits one word at its bars and keeps the pieces made only of lower-case letters, digits and
    // hyphens, each once. Placeholders such as "<d>" and the "..." fall out this way.
    auto juntar = [&acoes](const std::string& palavra) {
      std::size_t inicio = 0;
      // The comparison includes the size so that the piece after the last bar is visited too.
      // After a trailing bar that piece is empty and is discarded.
      while (inicio <= palavra.size()) {
        auto fim = palavra.find('|', inicio);
        if (fim == std::string::npos) fim = palavra.size();
        auto a = palavra.substr(inicio, fim - inicio);
        bool nome = !a.empty() && std::all_of(a.begin(), a.end(), [](char c) {
          return (c >= 'a' && c <= 'z') || c == '-' || (c >= '0' && c <= '9');
        });
        if (nome && std::find(acoes.begin(), acoes.end(), a) == acoes.end()) acoes.push_back(a);
        inicio = fim + 1;
      }
    };
    // True when the next word may name an action: right after the verb, after a lone bar, or after
    // a word ending in one. In "preferencia escreve <d> ... | le <d> <k>", "escreve" is read,
    // "<d>" and "..." are passed over, and the lone bar lets "le" in.
    bool depoisDeBarra = true;
    for (std::size_t i = 1; i < palavras.size(); ++i) {
      if (palavras[i] == "|") {
        depoisDeBarra = true;
        continue;
      }
      if (depoisDeBarra) juntar(palavras[i]);
      depoisDeBarra = palavras[i].back() == '|';
    }
    return acoes;
  }

  SaidaSobOPrompt saida_;
  SaidaSobOPrompt erros_;
  std::streambuf* coutAntigo_;
  std::streambuf* cerrAntigo_;
  EditLine* editor_ = nullptr;
  History* historico_ = nullptr;
  HistEvent evento_{};
  bool promptNaTela_ = false;
};

// Defined after ConsoleDeTerminal because it needs the complete class. The text is moved out
// first, so the buffer is already empty while mostrar runs.
void SaidaSobOPrompt::despejar() {
  if (pendente_.empty()) return;
  std::string texto;
  texto.swap(pendente_);
  console_.mostrar(fd_, texto);
}

// Registered as a static object, before main runs. The verb itself stops nothing: it sets the
// flag, and the input that ran the line answers false when the line returns.
Registro rSair{
    {"sair", "sair", "termina o cenário ou o console (como Ctrl-D)", [](const Argumentos& a) {
       a.exigir(0, 0, "sair");
       saidaPedida = true;
     }}};

std::string nomeDe(const std::string& caminho) {
  auto barra = caminho.find_last_of('/');
  return barra == std::string::npos ? caminho : caminho.substr(barra + 1);
}

}  // namespace

namespace {

// The console's banner, then the console itself: libedit in a terminal, plain lines otherwise.
std::unique_ptr<Entrada> abrirConsole(std::string_view guia) {
  // The banner goes to standard error, leaving standard output to the transcript. It names the
  // disk, so the disk must already have been chosen by prepararMac.
  std::cerr << "Mac simulado; disco em " << raizDoDisco().string() << ".\n";
  if (!guia.empty()) std::cerr << guia;
  std::cerr << "\"ajuda\" lista os verbos; Tab completa; \"sair\" ou Ctrl-D sai.\n";
  // Both ends must be terminals, since keys are read from standard input and the editor draws on
  // standard error. With either one redirected, the plain line reader is used.
  if (::isatty(STDIN_FILENO) && ::isatty(STDERR_FILENO)) {
    saidaPedida = false;
    return std::make_unique<ConsoleDeTerminal>();
  }
  return entradaDeLinhas(STDIN_FILENO);
}

}  // namespace

std::vector<std::string> argumentosDoPrograma() {
  auto argumentos = linhaDeComando();
  if (!argumentos.empty()) argumentos.erase(argumentos.begin());
  return argumentos;
}

std::vector<std::string> linhaDeComando() {
  // Linux keeps the arguments here, each ended by a NUL, so they can be read without argc and
  // argv, and empty arguments survive. If the file cannot be opened the list is empty, which the
  // callers allow for.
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

OpcoesDeExecucao lerOpcoes(const std::vector<std::string>& argumentos, std::string_view descricao) {
  const std::string programa = nomeDoPrograma();
  OpcoesDeExecucao o;
  // Takes the index by reference and moves it onto the value, so the main loop does not read that
  // value again as an option. A missing or empty value ends the program.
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
  // Tries to open the scenario now, so a wrong path is reported before any disk is created. With
  // --console the scenario is not run, so it is not checked.
  if (o.cenario && !o.console && !std::ifstream(*o.cenario)) {
    erroDeOpcao(programa, *o.cenario + ": não foi possível abrir o cenário");
  }
  // From here on, console being false guarantees that a scenario is present; the code that
  // dereferences it later relies on this.
  if (!o.cenario) o.console = true;
  return o;
}

void prepararMac(const OpcoesDeExecucao& o) {
  if (o.disco) {
    usarDisco(*o.disco);
  } else if (o.console && !o.manterDisco) {
    // The console's disk persists between runs. It goes under /tmp when HOME is missing or empty.
    const char* casa = std::getenv("HOME");
    usarDisco(fs::path(casa && *casa ? casa : "/tmp") / ".mac-simulado" / "disco");
  } else {
    // Reached by scenarios, and also by a console started with --manter-disco, which therefore
    // gets a temporary disk instead of the usual one in the home folder.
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
    // Inside the Mac the bundle sits in /Applications whatever its real folder: "out/X.app"
    // appears as "/Applications/X.app".
    usarBundlePrincipal(*o.bundle, "/Applications/" + o.bundle->filename().string());
  }
}

int executarEntrada(const OpcoesDeExecucao& o, std::string_view guia) {
  saidaPedida = false;
  if (o.console) {
    auto console = abrirConsole(guia);
    usarEntrada(console.get());
    girar(nullptr);
    // The input is registered as a plain pointer and belongs to this block, so it is withdrawn
    // before it is destroyed.
    usarEntrada(nullptr);
  } else {
    std::ifstream arquivo(*o.cenario);
    if (!arquivo) {
      std::cerr << *o.cenario << ": não foi possível abrir o cenário\n";
      return 2;
    }
    EntradaDeArquivo entrada(*o.cenario, arquivo);
    usarEntrada(&entrada);
    girar(nullptr);
    usarEntrada(nullptr);
  }
  if (o.manterDisco) std::cerr << "disco do Mac simulado: " << raizDoDisco().string() << "\n";
  return saida;
}

std::unique_ptr<Entrada> entradaDeLinhas(int fd) {
  saidaPedida = false;
  return std::make_unique<ConsoleDeLinhas>(fd);
}

namespace {

// What the console says first when it hosts the program under test.
const char* const kGuiaDoProgramaHospedado =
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

// State of a hosted run. The scenario input refers to the stream, so the stream is declared first
// and destroyed last.
struct Hospedagem {
  OpcoesDeExecucao opcoes;
  std::unique_ptr<std::ifstream> arquivo;
  std::unique_ptr<Entrada> entrada;
  // Launching finishes by itself (a new process of the program, or the console's).
  bool lancarAoRodar = false;
  bool aberturaPedida = false;
};

// Null when no program is hosted, which lancamentoTerminaSozinho relies on; set once by
// hospedarPrograma.
Hospedagem* hospedagem = nullptr;

int encerrarHospedagem(const OpcoesDeExecucao& o) {
  usarEntrada(nullptr);
  // Done explicitly because this structure is static: otherwise the console would be destroyed
  // only during process exit, after the messages below. Resetting it also gives std::cout its own
  // buffer back before the flush.
  hospedagem->entrada.reset();  // a terminal goes back to how it was
  if (o.manterDisco) std::cerr << "disco do Mac simulado: " << raizDoDisco().string() << "\n";
  std::cout.flush();
  return saida;
}

}  // namespace

int hospedarPrograma(int argc, char** argv, int (*principal)(int, char**)) {
  // Static because the launcher callback and rodarProgramaHospedado use it through the pointer,
  // the latter while exiting the process from inside the entry point.
  static Hospedagem h;
  hospedagem = &h;
  saidaPedida = false;
  auto nome = nomeDoPrograma();
  h.opcoes = lerOpcoes(argumentosDoPrograma(), nome + ": o aplicativo " + nome +
                                                   " num Mac simulado (recortar e colar "
                                                   "arquivos no Finder).");
  prepararMac(h.opcoes);
  if (h.opcoes.console) {
    h.entrada = abrirConsole(kGuiaDoProgramaHospedado);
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
  // In the console the first launch completes by itself too. In a scenario it does not, and only
  // launches after the first one do.
  h.lancarAoRodar = h.opcoes.console;
  // Each turn is one life of the program inside the same real process: run its entry point, then
  // keep the Mac going until a new launch is requested.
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
    // The request is cleared just before, so one made while the program was still running does not
    // reopen it. The loop stops when the launcher sets it again or when the input is over.
    girar([] { return hospedagem->aberturaPedida; });
    // No request means the input ran out. A request that coincides with the end of the loop is
    // ignored, so the program is not started into a finished run.
    if (!h.aberturaPedida || lacoEncerrado()) break;
    h.lancarAoRodar = true;
  }
  return encerrarHospedagem(h.opcoes);
}

bool lancamentoTerminaSozinho() {
  return hospedagem && hospedagem->lancarAoRodar;
}

void rodarProgramaHospedado() {
  // Called with the program running. When the loop ends the whole real process exits, so control
  // does not return to the entry point or to the loop in hospedarPrograma.
  girar(nullptr);
  std::exit(encerrarHospedagem(hospedagem->opcoes));
}

void terminarExecucao(int codigo) {
  // Code 0 only ends the loop: after a call with 2, a later call with 0 still leaves the status at
  // 2.
  if (codigo != 0) saida = codigo;
  encerrarLaco();
}

}  // namespace mac_simulado
