// The console in a terminal, as a person uses it: each program runs on a pseudo-terminal and
// the test types keys into it and reads the screen's bytes back.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Relogio = std::chrono::steady_clock;

// A program on a pseudo-terminal of 100 × 24, with a disk of its own in a temporary folder.
class Terminal {
 public:
  Terminal(const std::string& programa, const fs::path& pasta) {
    winsize tamanho{24, 100, 0, 0};
    pid_ = ::forkpty(&mestre_, nullptr, nullptr, &tamanho);
    if (pid_ == 0) {
      ::setenv("TERM", "xterm", 1);
      ::setenv("HOME", pasta.c_str(), 1);  // no ~/.editrc of the person running the tests
      std::string disco = (pasta / "disco").string();
      ::execl(programa.c_str(), programa.c_str(), "--disco", disco.c_str(),
              static_cast<char*>(nullptr));
      ::_exit(127);
    }
  }
  ~Terminal() {
    if (pid_ > 0 && !terminou_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    if (mestre_ >= 0) ::close(mestre_);
  }
  bool abriu() const { return pid_ > 0 && mestre_ >= 0; }

  void digitar(const std::string& teclas) {
    ASSERT_EQ(::write(mestre_, teclas.data(), teclas.size()), static_cast<ssize_t>(teclas.size()));
  }

  // Reads until `trecho` shows after what was already looked at (at most 20 s). The next
  // look starts after it.
  bool esperar(const std::string& trecho) {
    auto prazo = Relogio::now() + std::chrono::seconds(20);
    for (;;) {
      auto onde = tela_.find(trecho, visto_);
      if (onde != std::string::npos) {
        visto_ = onde + trecho.size();
        return true;
      }
      if (Relogio::now() > prazo || !ler(50)) return false;
    }
  }
  // Waits (at most 20 s) until the line editor has the terminal key by key. Between lines the
  // terminal is back in its line mode for a moment (the prompt may already show), and keys
  // typed then would be taken as ordinary text or dropped when the editor takes it back.
  bool esperarEditor() {
    auto prazo = Relogio::now() + std::chrono::seconds(20);
    for (;;) {
      termios modo{};
      if (::tcgetattr(mestre_, &modo) == 0 && !(modo.c_lflag & ICANON)) return true;
      if (Relogio::now() > prazo) return false;
      ler(10);
    }
  }
  // Reads whatever comes for this long.
  void ler(std::chrono::milliseconds quanto) {
    auto prazo = Relogio::now() + quanto;
    while (Relogio::now() < prazo) ler(20);
  }

  // Waits for the program to end (at most 20 s): its exit status, or -1.
  int saida() {
    auto prazo = Relogio::now() + std::chrono::seconds(20);
    while (Relogio::now() < prazo) {
      ler(20);
      int estado = 0;
      if (::waitpid(pid_, &estado, WNOHANG) == pid_) {
        terminou_ = true;
        return WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
      }
    }
    return -1;
  }

  const std::string& tela() const { return tela_; }
  std::size_t contar(const std::string& trecho) const {
    std::size_t n = 0;
    for (auto i = tela_.find(trecho); i != std::string::npos; i = tela_.find(trecho, i + 1)) ++n;
    return n;
  }

 private:
  // False once the terminal has closed.
  bool ler(int milissegundos) {
    pollfd pfd{mestre_, POLLIN, 0};
    if (::poll(&pfd, 1, milissegundos) <= 0) return true;
    char bloco[4096];
    ssize_t n = ::read(mestre_, bloco, sizeof bloco);
    if (n <= 0) return false;
    tela_.append(bloco, static_cast<std::size_t>(n));
    return true;
  }

  pid_t pid_ = -1;
  int mestre_ = -1;
  bool terminou_ = false;
  std::string tela_;
  std::size_t visto_ = 0;
};

class ConsoleNoTerminal : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string modelo = (fs::temp_directory_path() / "console-XXXXXX").string();
    std::vector<char> nome(modelo.begin(), modelo.end());
    nome.push_back('\0');
    ASSERT_NE(::mkdtemp(nome.data()), nullptr);
    pasta_ = nome.data();
  }
  void TearDown() override {
    std::error_code erro;
    fs::remove_all(pasta_, erro);
  }
  fs::path pasta_;
};

TEST_F(ConsoleNoTerminal, TabCompletaVerbosEAcoes) {
  Terminal t(MAC_SIMULADO, pasta_);
  ASSERT_TRUE(t.abriu());
  ASSERT_TRUE(t.esperar("mac> "));
  ASSERT_TRUE(t.esperarEditor()) << t.tela();
  t.digitar("relo\t\r");
  EXPECT_TRUE(t.esperar("relogio: ")) << t.tela();
  ASSERT_TRUE(t.esperarEditor()) << t.tela();
  // The verb's actions, from its table.
  t.digitar("preferencia es\tapp tondix.som bool sim\r");
  EXPECT_TRUE(t.esperar("pref: ")) << t.tela();
  EXPECT_TRUE(t.esperar("tondix.som = true (boolean)")) << t.tela();
  ASSERT_TRUE(t.esperarEditor()) << t.tela();
  // Several verbs begin alike: Tab lists them and the line stays as it was.
  t.digitar("p\t");
  EXPECT_TRUE(t.esperar("pasta")) << t.tela();
  EXPECT_TRUE(t.esperar("preferencia")) << t.tela();
  // Ctrl-U empties the line and the console goes on.
  t.digitar("\x15nota depois\r");
  EXPECT_TRUE(t.esperar("nota: depois")) << t.tela();
  ASSERT_TRUE(t.esperarEditor()) << t.tela();
  t.digitar("sair\r");
  EXPECT_EQ(t.saida(), 0) << t.tela();
}

TEST_F(ConsoleNoTerminal, SetaParaCimaTrazALinhaAnterior) {
  Terminal t(MAC_SIMULADO, pasta_);
  ASSERT_TRUE(t.abriu());
  ASSERT_TRUE(t.esperarEditor()) << t.tela();
  t.digitar("nota primeira\r");
  ASSERT_TRUE(t.esperar("nota: primeira")) << t.tela();
  ASSERT_TRUE(t.esperar("mac> ")) << t.tela();
  ASSERT_TRUE(t.esperarEditor()) << t.tela();
  t.digitar("nota segunda\r");
  ASSERT_TRUE(t.esperar("nota: segunda")) << t.tela();
  // Keys typed before the prompt is back would meet the terminal in its ordinary mode.
  ASSERT_TRUE(t.esperar("mac> ")) << t.tela();
  ASSERT_TRUE(t.esperarEditor()) << t.tela();
  t.digitar("\x1b[A\x1b[A\r");  // ↑ ↑ Return
  EXPECT_TRUE(t.esperar("nota: primeira")) << t.tela();
  ASSERT_TRUE(t.esperarEditor()) << t.tela();
  t.digitar("\x04");  // Ctrl-D on an empty line
  EXPECT_EQ(t.saida(), 0) << t.tela();
}

TEST_F(ConsoleNoTerminal, OQueChegaEnquantoSeDigitaDeixaOPromptEmbaixo) {
  Terminal t(MAC_SIMULADO, pasta_);
  ASSERT_TRUE(t.abriu());
  // Key repeats arrive on the clock, while the next line is being typed.
  ASSERT_TRUE(t.esperarEditor()) << t.tela();
  t.digitar("tecla a repete 2 cada 400ms\r");
  ASSERT_TRUE(t.esperar("passou para Finder")) << t.tela();
  t.digitar("nota meio");
  ASSERT_TRUE(t.esperar("repetida) passou para Finder")) << t.tela();
  ASSERT_TRUE(t.esperar("repetida) passou para Finder")) << t.tela();
  // After the last repeat, the prompt comes back with what had been typed.
  EXPECT_TRUE(t.esperar("mac> nota meio")) << t.tela();
  t.digitar("\r");
  EXPECT_TRUE(t.esperar("nota: meio")) << t.tela();
  ASSERT_TRUE(t.esperarEditor()) << t.tela();
  t.digitar("sair\r");
  EXPECT_EQ(t.saida(), 0) << t.tela();
}

TEST_F(ConsoleNoTerminal, UmaLinhaDoDiarioApareceUmaVez) {
  Terminal t(TONDIX, pasta_);
  ASSERT_TRUE(t.abriu());
  ASSERT_TRUE(t.esperarEditor()) << t.tela();
  t.digitar("acessibilidade permite\r");
  ASSERT_TRUE(t.esperar("recorte ligado")) << t.tela();
  t.ler(std::chrono::milliseconds(300));
  EXPECT_EQ(t.contar("recorte ligado"), 1u) << t.tela();
  EXPECT_EQ(t.contar("log: com.quenvo.tondix/app default: recorte ligado"), 1u) << t.tela();
  ASSERT_TRUE(t.esperarEditor()) << t.tela();
  t.digitar("sair\r");
  EXPECT_EQ(t.saida(), 0) << t.tela();
}

}  // namespace
