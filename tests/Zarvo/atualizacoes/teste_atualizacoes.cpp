// Update checking in the application: arming once and only inside a bundle, the menu row's title,
// tooltip, action and validation while a check runs, and the application brought forward when
// the framework shows a window.
#include <gtest/gtest.h>

#include "Atualizador/Atualizador.h"
#include "MacSimulado/Aplicativos.h"
#include "MacSimulado/Execucao.h"
#include "MacSimulado/Janelas.h"
#include "MacSimulado/Mac.h"
#include "MacSimulado/Relogio.h"
#include "MacSimulado/Transcricao.h"
#include "Plataforma/AppKit/NSApplication.h"
#include "Plataforma/Foundation.h"
#include "Zarvo/Atualizacoes.h"

using namespace mac;

namespace {

using zarvo::Atualizacoes;

// Input that keeps a modal loop going, a quarter second a turn, as a scenario would.
class EntradaQueEspera : public mac_simulado::Entrada {
 public:
  bool executarProxima(std::optional<double>) override {
    if (--restantes_ < 0) return false;
    mac_simulado::esperarAntesDaProximaLinha(0.25);
    return true;
  }

 private:
  int restantes_ = 400;
};

class Atualizar : public ::testing::Test {
 protected:
  void SetUp() override {
    mac_simulado::reiniciarMac();
    mac_simulado::guardarTranscricaoEmMemoria();
    mac_simulado::usarBundlePrincipal(TONDIX_APP);
    mac_simulado::usarEntrada(&entrada_);
    atualizacoes = Atualizacoes::criar();
  }
  void TearDown() override { mac_simulado::usarEntrada(nullptr); }
  EntradaQueEspera entrada_;
  std::shared_ptr<Atualizacoes> atualizacoes;
  static bool habilitada(const std::shared_ptr<NSMenuItem>& linha) {
    auto* validacao = dynamic_cast<NSMenuItemValidation*>(linha->target().get());
    EXPECT_NE(validacao, nullptr);
    return validacao && validacao->validateMenuItem(linha);
  }
  // The user's choice of the row in the menu.
  static void escolher(const std::shared_ptr<NSMenuItem>& linha) {
    mac_simulado::usuarioInteragiuComOPrograma();
    ASSERT_TRUE(
        NSApplication::sharedApplication().sendAction(linha->action(), linha->target(), linha));
  }
  static std::size_t quantas(const std::string& trecho) {
    std::size_t n = 0;
    for (const auto& l : mac_simulado::linhasDaTranscricao()) {
      if (l.find(trecho) != std::string::npos) ++n;
    }
    return n;
  }
};

TEST_F(Atualizar, ForaDeUmBundleNadaSeArmaEALinhaHabilitadaNaoFazNada) {
  mac_simulado::semBundlePrincipal();
  atualizacoes->ligar();
  EXPECT_FALSE(atualizacoes->ligado());
  auto linha = atualizacoes->item();
  EXPECT_TRUE(habilitada(linha));
  escolher(linha);
  mac_simulado::correrPor(1);
  EXPECT_EQ(quantas("atualizador:"), 0u);
}

TEST_F(Atualizar, ArmaUmaSoVezELinhaTemTituloDicaEAcao) {
  atualizacoes->ligar();
  atualizacoes->ligar();
  EXPECT_TRUE(atualizacoes->ligado());
  EXPECT_EQ(quantas("atualizador: iniciado (lembretes suaves: sim)"), 1u);
  auto linha = atualizacoes->item();
  EXPECT_EQ(linha->title(), NSBundle::mainBundle().localizedStringForKey("Procurar atualizações…"));
  EXPECT_EQ(NSStringFromSelector(linha->action()), "procurar:");
  EXPECT_EQ(linha->keyEquivalent(), "");
  // The credit names the stand-in, its publisher and its licence, which the bundle carries.
  for (const char* nome : {atualizador::kNome, atualizador::kEditor, atualizador::kLicenca}) {
    EXPECT_NE(linha->toolTip().find(nome), std::string::npos) << linha->toolTip();
  }
  EXPECT_TRUE(NSBundle::mainBundle().URLForResource("Atualizador-LICENSE", "txt"));
  // Each call gives a new row, all with the same target.
  auto outra = atualizacoes->item();
  EXPECT_NE(outra, linha);
  EXPECT_EQ(outra->target(), linha->target());
}

TEST_F(Atualizar, ALinhaFicaDesabilitadaEnquantoUmaVerificacaoCorre) {
  atualizacoes->ligar();
  auto linha = atualizacoes->item();
  EXPECT_TRUE(habilitada(linha));
  escolher(linha);
  EXPECT_FALSE(habilitada(linha));
  // A second choice starts nothing.
  escolher(linha);
  EXPECT_EQ(quantas("atualizador: procura atualizações"), 1u);
  // No appcast is published: the error alert comes, within the user's reach though a menu choice
  // lets the application activate on no version from 14 on; answering it ends the check.
  mac_simulado::agendar(mac_simulado::agora() + 1, [&] {
    EXPECT_EQ(atualizador::janelaAtual().tipo, atualizador::Janela::Tipo::erro);
    EXPECT_FALSE(habilitada(linha));
    std::size_t naTela = 0;
    for (const auto& janela : NSApp().windows()) {
      if (!janela->isVisible()) continue;
      ++naTela;
      EXPECT_FALSE(mac_simulado::janelaAtras(*janela));
    }
    EXPECT_EQ(naTela, 1u);
    atualizador::responder(atualizador::Resposta::fechar);
  });
  mac_simulado::correrPor(2);
  EXPECT_EQ(quantas("atualizador: janela: Update Error!"), 1u);
  EXPECT_TRUE(habilitada(linha));
}

}  // namespace
