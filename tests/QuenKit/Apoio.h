#pragma once
// The kit runs on a fresh simulated Mac, outside any bundle, as the program "teste-kit".
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ApoioDosTestes/MacLimpo.h"
#include "MacSimulado/Mac.h"

using namespace mac;

namespace teste_kit {

inline constexpr const char* kDominio = "teste-kit";

class MacNovo : public teste_comum::MacLimpo {
 protected:
  void SetUp() override {
    MacLimpo::SetUp();
    mac_simulado::semBundlePrincipal();
    mac_simulado::definirNomeDoProcesso(kDominio);
    // A Mac before 14, which brings the application forward when it asks: the kit's pieces are
    // tested without the user's clicks that macOS 14 wants first (the application's scenarios
    // show those).
    mac_simulado::sistema().maior = 13;
  }
};

using mac_simulado::linhasDaTranscricao;

}  // namespace teste_kit
