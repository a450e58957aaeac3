#pragma once
// The kit runs on a fresh simulated Mac, outside any bundle, as the program "teste-kit".
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "MacSimulado/Mac.h"
#include "MacSimulado/Transcricao.h"

namespace teste_kit {

inline constexpr const char* kDominio = "teste-kit";

class MacNovo : public ::testing::Test {
 protected:
  void SetUp() override {
    mac_simulado::reiniciarMac();
    mac_simulado::semBundlePrincipal();
    mac_simulado::definirNomeDoProcesso(kDominio);
    mac_simulado::guardarTranscricaoEmMemoria();
    mac_simulado::limparTranscricaoEmMemoria();
  }
  void TearDown() override {
    std::error_code erro;
    std::filesystem::remove_all(mac_simulado::raizDoDisco(), erro);
  }
};

using mac_simulado::linhasDaTranscricao;

}  // namespace teste_kit
