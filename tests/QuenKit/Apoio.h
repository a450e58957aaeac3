#pragma once
// The kit runs on a fresh simulated Mac, outside any bundle, as the program "teste-kit".
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ApoioDosTestes/MacLimpo.h"

namespace teste_kit {

inline constexpr const char* kDominio = "teste-kit";

class MacNovo : public teste_comum::MacLimpo {
 protected:
  void SetUp() override {
    MacLimpo::SetUp();
    mac_simulado::semBundlePrincipal();
    mac_simulado::definirNomeDoProcesso(kDominio);
  }
};

using mac_simulado::linhasDaTranscricao;

}  // namespace teste_kit
