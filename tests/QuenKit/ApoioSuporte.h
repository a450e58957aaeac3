#pragma once
// The kit's problem reports on a fresh simulated Mac with the Tondix bundle as the main bundle,
// an input that lets time pass inside modal loops, and helpers to answer alerts.
#include <string>

#include "ApoioDosTestes/MacLimpo.h"
#include "MacSimulado/Alertas.h"
#include "MacSimulado/Mac.h"

using namespace mac;

namespace teste_suporte {

using teste_comum::EntradaQueEspera;

class MacComTondix : public teste_comum::MacLimpo {
 protected:
  void SetUp() override {
    MacLimpo::SetUp();
    mac_simulado::usarBundlePrincipal(TONDIX_APP);
    mac_simulado::usarEntrada(&entrada_);
    // A Mac before 14, which brings the application forward when it asks: the support pieces
    // are tested without the user's clicks that macOS 14 wants first.
    mac_simulado::sistema().maior = 13;
  }

  // The next alert that opens is answered with this button, a second later.
  static void responderDepois(const std::string& botao) {
    mac_simulado::agendar(mac_simulado::agora() + 1,
                          [botao] { mac_simulado::responderAlerta(botao); });
  }

  EntradaQueEspera entrada_;
};

}  // namespace teste_suporte
