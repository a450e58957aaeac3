// Alerts: the answer codes, Return and Escape, time going on inside the modal loop, nested
// alerts, an alert nobody answers, and its picture.
#include <functional>
#include <string>

#include "ApoioDosTestes/MacLimpo.h"
#include "MacSimulado/Alertas.h"
#include "Plataforma/AppKit/NSAlert.h"
#include "Plataforma/Dispatch.h"
#include "Plataforma/Foundation.h"

using namespace mac;

namespace teste_enderecos {
namespace {

using teste_comum::EntradaQueEspera;
using teste_comum::MacLimpo;

using mac_simulado::agendar;
using mac_simulado::agora;

class Alertas : public MacLimpo {
 protected:
  void SetUp() override {
    MacLimpo::SetUp();
    mac_simulado::usarEntrada(&entrada_);
  }
  EntradaQueEspera entrada_;

  // Runs an alert with these buttons; `resposta` is carried out one second into its modal loop.
  static NSModalResponse rodar(const std::vector<std::string>& botoes,
                               const std::function<void()>& resposta) {
    NSAlert alerta;
    alerta.setMessageText("Mensagem");
    alerta.setInformativeText("Texto");
    for (const auto& b : botoes) alerta.addButtonWithTitle(b);
    agendar(agora() + 1, resposta);
    return alerta.runModal();
  }
};

TEST_F(Alertas, CadaJeitoDeResponderDaOCodigoDoBotao) {
  struct Caso {
    std::vector<std::string> botoes;
    std::function<void()> resposta;
    NSModalResponse esperado;
  };
  const Caso casos[] = {
      {{"Abrir no Gmail", "Copiar texto", "Cancelar"},
       [] { mac_simulado::responderAlerta("Copiar texto"); },
       NSAlertSecondButtonReturn},
      {{"Abrir no Gmail", "Copiar texto", "Cancelar"},
       [] { mac_simulado::responderAlerta("Cancelar"); },
       NSAlertThirdButtonReturn},
      {{"Enviar relatório", "Agora não"},
       [] { mac_simulado::apertarReturnNoAlerta(); },
       NSAlertFirstButtonReturn},
      {{"Open in Gmail", "Copy Text", "Cancel"},
       [] { mac_simulado::apertarEscapeNoAlerta(); },
       NSAlertThirdButtonReturn},
      // No button added: the one "OK" button.
      {{}, [] { mac_simulado::responderAlerta("OK"); }, NSAlertFirstButtonReturn},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(rodar(c.botoes, c.resposta), c.esperado);
    EXPECT_FALSE(mac_simulado::alertaAberto());
  }
}

TEST_F(Alertas, EscapeSemBotaoDeCancelarNaoFecha) {
  bool depois = false;
  auto r = rodar({"Abrir Ajustes", "Agora não"}, [&depois] {
    EXPECT_FALSE(mac_simulado::apertarEscapeNoAlerta());
    ASSERT_TRUE(mac_simulado::alertaAberto());
    agendar(agora() + 1, [&depois] {
      depois = true;
      mac_simulado::responderAlerta("Agora não");
    });
  });
  EXPECT_TRUE(depois);
  EXPECT_EQ(r, NSAlertSecondButtonReturn);
}

TEST_F(Alertas, NoLacoModalOTempoSegueEOsTimersDoModoPadraoEsperam) {
  int padrao = 0, comuns = 0, fila = 0;
  auto scheduled = NSTimer::scheduledTimerWithTimeInterval(0.5, true, [&](NSTimer&) { ++padrao; });
  auto emTodos = NSTimer::timerWithTimeInterval(0.5, true, [&](NSTimer&) { ++comuns; });
  NSRunLoop::mainRunLoop().addTimer(emTodos, NSRunLoopCommonModes);
  DispatchQueue::main().asyncAfter(DispatchTime::now() + 1.0, [&fila] { ++fila; });
  std::string modo;
  agendar(agora() + 1, [&modo] { modo = NSRunLoop::mainRunLoop().currentMode(); });
  NSAlert alerta;
  alerta.addButtonWithTitle("OK");
  agendar(agora() + 3, [] { mac_simulado::apertarReturnNoAlerta(); });
  EXPECT_EQ(alerta.runModal(), NSAlertFirstButtonReturn);
  EXPECT_EQ(modo, NSModalPanelRunLoopMode);
  EXPECT_EQ(NSRunLoop::mainRunLoop().currentMode(), NSDefaultRunLoopMode);
  // The common-modes timer fired from 0.5 s to 2.5 s (the firing due at 3 s was scheduled after
  // the answer, which ends the loop); the main queue ran; the default-mode timer waited.
  EXPECT_EQ(comuns, 5);
  EXPECT_EQ(fila, 1);
  EXPECT_EQ(padrao, 0);
  EXPECT_DOUBLE_EQ(agora(), 3);
  // Back in the default mode, the held timer fires once, late, and skips what it missed.
  mac_simulado::correrPor(0.25);
  EXPECT_EQ(padrao, 1);
  mac_simulado::correrPor(0.5);
  EXPECT_EQ(padrao, 2);
  scheduled->invalidate();
  emTodos->invalidate();
}

TEST_F(Alertas, UmAlertaDentroDeOutroRespondeOMaisInterno) {
  NSModalResponse interna = 0;
  auto externa = rodar({"Fora", "Cancelar"}, [&interna] {
    NSAlert dentro;
    dentro.setMessageText("Dentro");
    dentro.addButtonWithTitle("Sim");
    dentro.addButtonWithTitle("Não");
    agendar(agora() + 1, [] {
      EXPECT_EQ(mac_simulado::alertaAberto()->mensagem, "Dentro");
      mac_simulado::responderAlerta("Não");
    });
    interna = dentro.runModal();
    EXPECT_EQ(mac_simulado::alertaAberto()->mensagem, "Mensagem");
    mac_simulado::responderAlerta("Fora");
  });
  EXPECT_EQ(interna, NSAlertSecondButtonReturn);
  EXPECT_EQ(externa, NSAlertFirstButtonReturn);
}

TEST_F(Alertas, SemRespostaAteOFimDevolveAbortar) {
  NSAlert alerta;
  alerta.setMessageText("Ninguém responde");
  mac_simulado::usarEntrada(nullptr);
  // No input and nothing due: the run is over while the alert is open.
  EXPECT_EQ(alerta.runModal(), NSModalResponseAbort);
  EXPECT_TRUE(transcreveu("sem resposta"));
  EXPECT_FALSE(mac_simulado::alertaAberto());
}

TEST_F(Alertas, RespostasSemAlertaOuComTituloErradoSaoRecusadas) {
  EXPECT_THROW(mac_simulado::responderAlerta("OK"), mac_simulado::ErroDeAlerta);
  EXPECT_THROW(mac_simulado::apertarReturnNoAlerta(), mac_simulado::ErroDeAlerta);
  bool recusou = false;
  rodar({"Sim"}, [&recusou] {
    try {
      mac_simulado::responderAlerta("sim");
    } catch (const mac_simulado::ErroDeAlerta&) {
      recusou = true;
    }
    mac_simulado::responderAlerta("Sim");
  });
  EXPECT_TRUE(recusou);
}

TEST_F(Alertas, AImagemTemOPainelEOsBotoes) {
  auto arquivo = (mac_simulado::raizDoDisco() / "alerta.png").string();
  rodar({"Enviar relatório", "Agora não"}, [&arquivo] {
    std::string erro;
    EXPECT_TRUE(mac_simulado::capturarAlerta(arquivo, 1, &erro)) << erro;
    mac_simulado::apertarReturnNoAlerta();
  });
  EXPECT_TRUE(std::filesystem::file_size(arquivo) > 1000);
  std::string erro;
  EXPECT_FALSE(mac_simulado::capturarAlerta(arquivo, 1, &erro));
  EXPECT_EQ(erro, "nenhum alerta aberto");
}

}  // namespace
}  // namespace teste_enderecos
