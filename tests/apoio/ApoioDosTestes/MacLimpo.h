#pragma once
// The fixture the tests of several modules share: a fresh simulated Mac for every test, its
// transcript kept in memory and empty, and afterwards no temporary disk left behind and no
// input left on the run loop.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "MacSimulado/Mac.h"
#include "MacSimulado/Relogio.h"
#include "MacSimulado/Transcricao.h"

using namespace mac;

namespace teste_comum {

// Input for the run loop in a test: each turn lets a quarter of a second pass, so that tasks
// on the clock (an answer to an alert, say) fall due inside a modal loop; after `turnos` turns
// the input ends.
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
  void SetUp() override { reiniciar(); }
  void TearDown() override {
    mac_simulado::usarEntrada(nullptr);
    std::error_code erro;
    std::filesystem::remove_all(mac_simulado::raizDoDisco(), erro);
    reiniciar();
  }
  // A fresh Mac (with fresh keyboards, taps, applications, pasteboard, Finder and clock) and an
  // empty transcript; a table of cases calls it between two cases.
  static void reiniciar() {
    mac_simulado::reiniciarMac();
    mac_simulado::guardarTranscricaoEmMemoria();
    mac_simulado::limparTranscricaoEmMemoria();
  }
  static bool transcreveu(const std::string& trecho) { return mac_simulado::transcreveu(trecho); }
};

}  // namespace teste_comum
