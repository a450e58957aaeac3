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
    mac_simulado::limparTranscricaoEmMemoria();
  }
  void TearDown() override {
    std::error_code erro;
    std::filesystem::remove_all(mac_simulado::raizDoDisco(), erro);
  }
};

// The transcript's lines without their clock stamp.
inline std::vector<std::string> linhasDaTranscricao() {
  std::vector<std::string> linhas;
  const std::string& texto = mac_simulado::transcricaoEmMemoria();
  std::size_t inicio = 0;
  while (inicio < texto.size()) {
    auto fim = texto.find('\n', inicio);
    if (fim == std::string::npos) fim = texto.size();
    auto linha = texto.substr(inicio, fim - inicio);
    auto fecho = linha.find("] ");
    linhas.push_back(fecho == std::string::npos ? linha : linha.substr(fecho + 2));
    inicio = fim + 1;
  }
  return linhas;
}

}  // namespace teste_kit
