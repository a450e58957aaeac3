#pragma once
// A fresh simulated Mac for every test; its temporary disk goes away afterwards.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "MacSimulado/Mac.h"
#include "MacSimulado/Relogio.h"
#include "MacSimulado/Transcricao.h"

namespace teste_enderecos {

// Input for the run loop in a test: each turn lets a quarter of a second pass, so that tasks
// (an answer to an alert, say) fall due; after `turnos` turns the input ends.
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

class MacLimpo : public ::testing::Test {
 protected:
  void SetUp() override {
    mac_simulado::reiniciarMac();
    mac_simulado::guardarTranscricaoEmMemoria();
    mac_simulado::limparTranscricaoEmMemoria();
  }
  void TearDown() override {
    mac_simulado::usarEntrada(nullptr);
    std::error_code erro;
    std::filesystem::remove_all(mac_simulado::raizDoDisco(), erro);
    mac_simulado::reiniciarMac();
  }
  static bool transcreveu(const std::string& trecho) { return mac_simulado::transcreveu(trecho); }
};

}  // namespace teste_enderecos
