// The distributed notification centre: a notification reaches the program's observers on a later
// turn of the run loop, by name, and not an observer removed before it arrives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Apoio.h"
#include "MacSimulado/Relogio.h"
#include "Plataforma/CoreFoundation.h"

using namespace mac;

namespace {

struct Ouvinte {
  std::vector<std::string> ouvidas;
  static void ouvir(CFNotificationCenterRef centro, void* observador, CFNotificationName nome,
                    const void*, const void*) {
    EXPECT_EQ(centro, CFNotificationCenterGetDistributedCenter());
    static_cast<Ouvinte*>(observador)->ouvidas.emplace_back(nome);
  }
  void ouvirA(CFNotificationName nome) {
    CFNotificationCenterAddObserver(CFNotificationCenterGetDistributedCenter(), this, ouvir, nome,
                                    nullptr, CFNotificationSuspensionBehaviorDeliverImmediately);
  }
  ~Ouvinte() {
    CFNotificationCenterRemoveObserver(CFNotificationCenterGetDistributedCenter(), this, "",
                                       nullptr);
  }
};

using Distribuidas = teste_nucleo::MacNovo;

TEST_F(Distribuidas, chegamNaVoltaSeguinteDoLacoPorNome) {
  Ouvinte a, b;
  a.ouvirA("um");
  b.ouvirA("dois");
  auto* centro = CFNotificationCenterGetDistributedCenter();
  CFNotificationCenterPostNotification(centro, "um", nullptr, nullptr, true);
  CFNotificationCenterPostNotification(centro, "tres", nullptr, nullptr, true);
  EXPECT_TRUE(a.ouvidas.empty());  // not while it is posted
  mac_simulado::correrPor(0);
  EXPECT_EQ(a.ouvidas, std::vector<std::string>{"um"});
  EXPECT_TRUE(b.ouvidas.empty());

  // Removed before it arrives: it does not arrive.
  CFNotificationCenterPostNotification(centro, "dois", nullptr, nullptr, true);
  CFNotificationCenterRemoveObserver(centro, &b, "dois", nullptr);
  mac_simulado::correrPor(0);
  EXPECT_TRUE(b.ouvidas.empty());
}

}  // namespace
