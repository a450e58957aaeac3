// Tondix: cut and paste for files in the Finder, from the menu bar.
#include "Plataforma/AppKit/NSApplication.h"
#include "Zarvo/AppDelegate.h"

namespace {
// The application holds its delegate weakly; this keeps it for the whole run.
std::shared_ptr<zarvo::AppDelegate> delegado;
}  // namespace

int main() {
  auto& aplicacao = NSApplication::sharedApplication();
  delegado = std::make_shared<zarvo::AppDelegate>();
  aplicacao.setDelegate(delegado);
  aplicacao.setActivationPolicy(NSApplicationActivationPolicyAccessory);
  aplicacao.run();
}
