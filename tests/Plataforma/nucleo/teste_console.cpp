// The console fed by a pipe: every line that has arrived runs at once, without waiting for the
// next one; the last line runs even without its newline; "sair" ends the input.
#include <unistd.h>

#include <string>

#include "Apoio.h"
#include "MacSimulado/Execucao.h"

using namespace mac;

namespace {

using mac_simulado::transcreveu;
using teste_nucleo::MacNovo;

class ConsoleNumCano : public MacNovo {
 protected:
  void SetUp() override {
    MacNovo::SetUp();
    ASSERT_EQ(::pipe(cano_), 0);
    mac_simulado::usarRelogio(mac_simulado::ModoDoRelogio::real);
    entrada_ = mac_simulado::entradaDeLinhas(cano_[0]);
    mac_simulado::usarEntrada(entrada_.get());
  }
  void TearDown() override {
    mac_simulado::usarEntrada(nullptr);
    fecharEscrita();
    ::close(cano_[0]);
    MacNovo::TearDown();
  }

  void escrever(const std::string& texto) {
    ASSERT_EQ(::write(cano_[1], texto.data(), texto.size()), static_cast<ssize_t>(texto.size()));
  }
  void fecharEscrita() {
    if (cano_[1] >= 0) ::close(cano_[1]);
    cano_[1] = -1;
  }
  // Runs the loop until `trecho` is in the transcript, for at most `segundos` of real time.
  bool rodarAteVer(const std::string& trecho, double segundos = 20) {
    mac_simulado::girar([&trecho] { return transcreveu(trecho); },
                        mac_simulado::agora() + segundos);
    return transcreveu(trecho);
  }

  int cano_[2] = {-1, -1};
  std::unique_ptr<mac_simulado::Entrada> entrada_;
};

TEST_F(ConsoleNumCano, CadaLinhaQueChegouRodaSemEsperarAProxima) {
  // Three lines arrive together and the pipe stays open: all three run now, not when a fourth
  // line comes.
  escrever("nota um\nnota dois\nnota tres\n");
  EXPECT_TRUE(rodarAteVer("nota: tres"));
  EXPECT_TRUE(transcreveu("nota: um"));
  EXPECT_TRUE(transcreveu("nota: dois"));

  // A line that arrives in pieces runs once it is whole.
  escrever("nota qua");
  EXPECT_FALSE(rodarAteVer("nota: qua", 0.2));
  escrever("tro\nnota cinco\n");
  EXPECT_TRUE(rodarAteVer("nota: cinco"));
  EXPECT_TRUE(transcreveu("nota: quatro"));
}

TEST_F(ConsoleNumCano, AUltimaLinhaSemFimDeLinhaRodaQuandoOCanoFecha) {
  escrever("nota penultima\nnota ultima");
  fecharEscrita();
  EXPECT_FALSE(mac_simulado::girar(nullptr));
  EXPECT_TRUE(transcreveu("nota: penultima"));
  EXPECT_TRUE(transcreveu("nota: ultima"));
}

TEST_F(ConsoleNumCano, SairTerminaAEntradaComoOFimDoCano) {
  escrever("nota antes\nsair\nnota depois\n");  // the pipe stays open
  EXPECT_FALSE(mac_simulado::girar(nullptr));
  EXPECT_TRUE(transcreveu("nota: antes"));
  EXPECT_FALSE(transcreveu("nota: depois"));
}

TEST_F(ConsoleNumCano, UmaLinhaErradaNaoParaAsSeguintes) {
  escrever("verbo-que-nao-existe\nnota segue\n");
  EXPECT_TRUE(rodarAteVer("nota: segue"));
}

}  // namespace
