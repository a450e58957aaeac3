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
    // A fresh Mac comes with fresh keyboards, taps, applications, pasteboard and Finder.
    mac_simulado::reiniciarMac();
    mac_simulado::guardarTranscricaoEmMemoria();
    mac_simulado::limparTranscricaoEmMemoria();
  }

  static void correr(double segundos) { mac_simulado::correrPor(segundos); }
  static bool transcreveu(const std::string& trecho) { return mac_simulado::transcreveu(trecho); }
};

}  // namespace teste_eventos
