/*
 * Puts the simulated Mac into a known state for each test and counts what the application logs.
 * The setup steps build on one another: the reset comes first so that it undoes none of the
 * others, the files exist before they are selected, and the transcript is emptied last, so the
 * counts leave out the setup's own lines.
 */
#pragma once
// The keyboard engine on a fresh simulated Mac: trusted for Accessibility, the Finder in front
// with a window on the Desktop and two files selected.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "ApoioDosTestes/MacLimpo.h"
#include "MacSimulado/Acessibilidade.h"
#include "MacSimulado/Aplicativos.h"
#include "MacSimulado/Finder.h"
#include "MacSimulado/Mac.h"
#include "MacSimulado/Relogio.h"
#include "MacSimulado/Teclado.h"
#include "MacSimulado/Teclados.h"
#include "MacSimulado/Transcricao.h"
#include "Plataforma/QuartzEvents.h"

using namespace mac;

namespace teste_motor {

// The macOS virtual key codes, which name a key's position on an ANSI keyboard, not the character
// that the current layout gives it.
constexpr uint16_t teclaC = 8, teclaV = 9, teclaX = 7;
constexpr CGEventFlags cmd = kCGEventFlagMaskCommand;

class NoMac : public teste_comum::MacLimpo {
 protected:
  void SetUp() override {
    reiniciar();
    mac_simulado::definirPermissaoDeAcessibilidade(true);
    for (const char* nome : {"nota.txt", "foto.jpg"}) {
      std::ofstream(mac_simulado::caminhoReal(std::string("/Users/ana/Desktop/") + nome)) << nome;
    }
    std::filesystem::create_directories(mac_simulado::caminhoReal("/Users/ana/Documents"));
    mac_simulado::abrirJanelaDoFinder("/Users/ana/Desktop");
    mac_simulado::selecionarNoFinder({"nota.txt", "foto.jpg"});
    mac_simulado::limparTranscricaoEmMemoria();
  }

  static void correr(double segundos) { mac_simulado::correrPor(segundos); }

  // How many times the application logged exactly this line.
  static int registros(const std::string& texto, const char* nivel = "default") {
    // The newline closes the match, so a longer line that merely starts with `texto` is not
    // counted.
    std::string linha = std::string("log: com.quenvo.tondix/app ") + nivel + ": " + texto + "\n";
    const std::string& t = mac_simulado::transcricaoEmMemoria();
    int n = 0;
    for (auto p = t.find(linha); p != std::string::npos; p = t.find(linha, p + 1)) ++n;
    return n;
  }
  static int registrosComecandoPor(const std::string& inicio) {
    const std::string& t = mac_simulado::transcricaoEmMemoria();
    // With no newline at the end, whatever follows `inicio` is accepted; only the default level is
    // searched.
    std::string chave = "log: com.quenvo.tondix/app default: " + inicio;
    int n = 0;
    for (auto p = t.find(chave); p != std::string::npos; p = t.find(chave, p + 1)) ++n;
    return n;
  }

  static bool existe(const std::string& caminho) {
    return std::filesystem::exists(mac_simulado::caminhoReal(caminho));
  }
};

}  // namespace teste_motor
