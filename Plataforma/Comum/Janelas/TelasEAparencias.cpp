// What screens and appearances only keep and give back, the same on every backend that keeps
// their state itself; which screens and appearances there are is each backend's.
#include "Comum/AppKit/NSAppearance.h"
#include "Comum/AppKit/NSScreen.h"

using namespace mac;

// ---- Screens --------------------------------------------------------------------------------

NSScreen::NSScreen() : dados_(std::make_shared<Dados>()) {}

CGRect NSScreen::frame() const {
  return dados_->frame;
}
CGRect NSScreen::visibleFrame() const {
  return dados_->visivel;
}

// ---- Appearances ----------------------------------------------------------------------------

NSAppearance::NSAppearance() : dados_(std::make_shared<Dados>()) {}

const NSAppearanceName& NSAppearance::name() const {
  return dados_->nome;
}
