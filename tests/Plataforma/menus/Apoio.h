#pragma once
// A fresh simulated Mac for every test, and a small target that records the actions it gets.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ApoioDosTestes/MacLimpo.h"
#include "MacSimulado/Mac.h"
#include "MacSimulado/Menus.h"
#include "MacSimulado/Relogio.h"
#include "MacSimulado/Transcricao.h"
#include "Plataforma/AppKit.h"

using namespace mac;

namespace teste_menus {

class MacLimpo : public teste_comum::MacLimpo {
 protected:
  // Runs `passo` on the main loop as soon as the loop turns (inside a menu's tracking, say).
  static void logo(std::function<void()> passo) {
    mac_simulado::agendar(mac_simulado::agora(), std::move(passo));
  }
};

// Records each action it receives, with whether a menu was still open at that moment.
class Alvo : public NSObject, public NSMenuItemValidation {
 public:
  struct Recebida {
    std::string acao;
    std::shared_ptr<NSObject> remetente;
    bool comMenuAberto;
    std::shared_ptr<NSEvent> evento;
  };
  std::vector<Recebida> recebidas;
  std::vector<std::string> recusados;  // titles validation turns off

  void a(const id& r) { receber("a:", r); }
  void b(const id& r) { receber("b:", r); }
  bool validateMenuItem(const std::shared_ptr<NSMenuItem>& item) override {
    for (const auto& t : recusados)
      if (item->title() == t) return false;
    return true;
  }

 private:
  void receber(const char* acao, const id& r) {
    recebidas.push_back(
        {acao, r, mac_simulado::haMenuAberto(), NSApplication::sharedApplication().currentEvent()});
  }
};

inline SEL acaoA() {
  return seletor<&Alvo::a>("a:");
}
inline SEL acaoB() {
  return seletor<&Alvo::b>("b:");
}

// A target without validation and without the actions above.
class Estranho : public NSObject {};

}  // namespace teste_menus
