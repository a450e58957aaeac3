#pragma once
// A fresh simulated Mac for every test, with the keyboard, the taps, the applications, the
// pasteboard and the Finder back at their start.
#include <gtest/gtest.h>

#include <string>

#include "MacSimulado/Mac.h"
#include "MacSimulado/Relogio.h"
#include "MacSimulado/Teclado.h"
#include "MacSimulado/Teclados.h"
#include "MacSimulado/Transcricao.h"

namespace teste_eventos {

class MacLimpo : public ::testing::Test {
 protected:
  void SetUp() override { reiniciar(); }
  void TearDown() override { reiniciar(); }

  static void reiniciar() {
    mac_simulado::reiniciarEventos();
    mac_simulado::reiniciarMac();
    mac_simulado::reiniciarTeclados();
    mac_simulado::limparTranscricaoEmMemoria();
  }

  // Lets the main run loop run for this long on the virtual clock.
  static void correr(double segundos) {
    double ate = mac_simulado::agora() + segundos;
    mac_simulado::girar(nullptr, ate);
  }

  static bool transcreveu(const std::string& trecho) {
    return mac_simulado::transcricaoEmMemoria().find(trecho) != std::string::npos;
  }
};

}  // namespace teste_eventos
