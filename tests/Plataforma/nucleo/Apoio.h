#pragma once
// Each test starts on a fresh simulated Mac (a new temporary disk, a virtual clock at zero, no
// pending task, an empty transcript) and leaves no disk behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "MacSimulado/Mac.h"
#include "MacSimulado/Relogio.h"
#include "MacSimulado/Transcricao.h"

namespace teste_nucleo {

class MacNovo : public ::testing::Test {
 protected:
  void SetUp() override {
    mac_simulado::reiniciarMac();
    mac_simulado::limparTranscricaoEmMemoria();
  }
  void TearDown() override {
    std::error_code erro;
    std::filesystem::remove_all(mac_simulado::raizDoDisco(), erro);
  }
};

// The transcript's lines without their clock stamp: "pref: x: y = 1 (integer)".
inline std::vector<std::string> linhasDaTranscricao() {
  std::vector<std::string> linhas;
  std::string texto = mac_simulado::transcricaoEmMemoria();
  std::size_t inicio = 0;
  while (inicio < texto.size()) {
    auto fim = texto.find('\n', inicio);
    if (fim == std::string::npos) fim = texto.size();
    std::string linha = texto.substr(inicio, fim - inicio);
    auto fecho = linha.find("] ");
    linhas.push_back(fecho == std::string::npos ? linha : linha.substr(fecho + 2));
    inicio = fim + 1;
  }
  return linhas;
}

inline std::string lerArquivo(const std::filesystem::path& caminho) {
  std::ifstream entrada(caminho, std::ios::binary);
  return {std::istreambuf_iterator<char>(entrada), std::istreambuf_iterator<char>()};
}

inline void escreverArquivo(const std::filesystem::path& caminho, const std::string& bytes) {
  std::filesystem::create_directories(caminho.parent_path());
  std::ofstream saida(caminho, std::ios::binary | std::ios::trunc);
  saida << bytes;
}

}  // namespace teste_nucleo
