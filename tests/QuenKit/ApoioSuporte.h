#pragma once
// The kit's problem reports on a fresh simulated Mac with the Tondix bundle as the main bundle,
// an input that lets time pass inside modal loops, and helpers to answer alerts.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "MacSimulado/Alertas.h"
#include "MacSimulado/Mac.h"
#include "MacSimulado/Relogio.h"
#include "MacSimulado/Transcricao.h"

namespace teste_suporte {

// Each turn lets a quarter of a second pass, so that answers scheduled on the clock fall due
// inside a modal loop; after `turnos` turns the input ends.
class EntradaQueEspera : public mac_simulado::Entrada {
 public:
  explicit EntradaQueEspera(int turnos = 4000) : restantes_(turnos) {}
  bool executarProxima(std::optional<double>) override {
    if (--restantes_ < 0) return false;
    mac_simulado::esperarAntesDaProximaLinha(0.25);
    return true;
  }

 private:
  int restantes_;
};

class MacComTondix : public ::testing::Test {
 protected:
  void SetUp() override {
    mac_simulado::reiniciarMac();
    mac_simulado::usarBundlePrincipal(TONDIX_APP);
    mac_simulado::guardarTranscricaoEmMemoria();
    mac_simulado::limparTranscricaoEmMemoria();
    mac_simulado::usarEntrada(&entrada_);
  }
  void TearDown() override {
    mac_simulado::usarEntrada(nullptr);
    std::error_code erro;
    std::filesystem::remove_all(mac_simulado::raizDoDisco(), erro);
    mac_simulado::reiniciarMac();
  }

  // The next alert that opens is answered with this button, a second later.
  static void responderDepois(const std::string& botao) {
    mac_simulado::agendar(mac_simulado::agora() + 1,
                          [botao] { mac_simulado::responderAlerta(botao); });
  }
  static bool transcreveu(const std::string& trecho) { return mac_simulado::transcreveu(trecho); }

  EntradaQueEspera entrada_;
};

}  // namespace teste_suporte
