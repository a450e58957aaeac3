// What the application shows by itself waits while another alert of the application is open:
// one alert at a time, the innermost open alert never being one the user did not finish with.
#include <memory>
#include <string>
#include <vector>

#include "Apoio.h"
#include "MacSimulado/Alertas.h"
#include "MacSimulado/Relogio.h"
#include "Plataforma/AppKit/NSAlert.h"
#include "Plataforma/AppKit/NSApplication.h"
#include "QuenKit/UmAlertaPorVez.h"

using namespace mac;

namespace teste_kit {
namespace {

class UmAlertaPorVezNoMac : public MacNovo {
 protected:
  void SetUp() override {
    MacNovo::SetUp();
    mac_simulado::usarEntrada(&entrada_);
  }

  static void alerta(const std::string& mensagem) {
    NSAlert a;
    a.setMessageText(mensagem);
    a.addButtonWithTitle("OK");
    a.runModal();
  }

  // At `quando` seconds: what the innermost open alert says ("nenhum" without one), then OK.
  void olharEResponder(double quando) {
    mac_simulado::agendar(mac_simulado::agora() + quando, [this] {
      const auto aberto = mac_simulado::alertaAberto();
      vistos.push_back(aberto ? aberto->mensagem : "nenhum");
      if (aberto) mac_simulado::responderAlerta("OK");
    });
  }

  teste_comum::EntradaQueEspera entrada_;
  std::vector<std::string> vistos;
};

TEST_F(UmAlertaPorVezNoMac, esperaQueOAlertaAbertoTermine) {
  NSApp().activate();
  // The application's own alert opens; while it waits for the user, another is asked for.
  mac_simulado::agendar(mac_simulado::agora() + 0.5, [] {
    quenkit::UmAlertaPorVez::mostrar(quenkit::UmAlertaPorVez::Tipo::alerta,
                                     [] { alerta("segundo"); });
  });
  olharEResponder(1.0);
  olharEResponder(2.0);
  olharEResponder(3.0);
  alerta("primeiro");
  mac_simulado::correrPor(3.0);
  EXPECT_EQ(vistos, (std::vector<std::string>{"primeiro", "segundo", "nenhum"}));
}

}  // namespace
}  // namespace teste_kit
