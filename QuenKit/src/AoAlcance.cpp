#include "QuenKit/AoAlcance.h"

#include <algorithm>
#include <vector>

#include "Plataforma/AppKit/NSApplication.h"
#include "Plataforma/AppKit/NSWindow.h"
#include "Plataforma/Dispatch.h"

using namespace mac;

namespace quenkit::AoAlcance {

namespace {

std::vector<std::weak_ptr<NSWindow>> janelasNaTela() {
  std::vector<std::weak_ptr<NSWindow>> lista;
  for (const auto& janela : NSApp().windows()) {
    if (janela->isVisible()) lista.push_back(janela);
  }
  return lista;
}

}  // namespace

NSModalResponse rodar(NSAlert& alerta) {
  // The block may run after runModal has returned (an alert nobody could answer): it then
  // finds the alert gone and does nothing.
  auto aberto = std::make_shared<NSAlert*>(&alerta);
  DispatchQueue::main().async([aberto] {
    // In front already with its application: nothing to do.
    if (!*aberto || NSApp().isActive()) return;
    const auto& janela = (*aberto)->window();
    if (janela && janela->isVisible()) janela->orderFrontRegardless();
  });
  const NSModalResponse resposta = alerta.runModal();
  *aberto = nullptr;
  return resposta;
}

void trazerOQueAbrir() {
  auto antes = janelasNaTela();
  DispatchQueue::main().async([antes = std::move(antes)] {
    if (NSApp().isActive()) return;
    for (const auto& janela : NSApp().windows()) {
      if (!janela->isVisible()) continue;
      const bool jaEstava = std::any_of(antes.begin(), antes.end(),
                                        [&janela](const auto& w) { return w.lock() == janela; });
      if (!jaEstava) janela->orderFrontRegardless();
    }
  });
}

void trazerJanelas() {
  if (NSApp().isActive()) return;
  for (const auto& janela : NSApp().windows()) {
    if (janela->isVisible() && janela->canBecomeKeyWindow()) janela->orderFrontRegardless();
  }
}

}  // namespace quenkit::AoAlcance
