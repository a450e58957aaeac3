#pragma once
// Each test starts on a fresh simulated Mac (a new temporary disk, a virtual clock at zero, no
// pending task, an empty transcript) and leaves no disk behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "ApoioDosTestes/MacLimpo.h"

using namespace mac;

namespace teste_nucleo {

class MacNovo : public teste_comum::MacLimpo {};

using mac_simulado::linhasDaTranscricao;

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
