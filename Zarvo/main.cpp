// Tondix: cut and paste for files in the Finder, from the menu bar.
#include "Plataforma/AppKit/NSApplication.h"
#include "Zarvo/AppDelegate.h"

using namespace mac;

int main() {
  auto& aplicacao = NSApplication::sharedApplication();
  // The application holds its delegate weakly; main's frame keeps it for the whole process, since
  // `run` never returns and quitting ends the process without unwinding this frame.
  auto delegado = std::make_shared<zarvo::AppDelegate>();
  aplicacao.setDelegate(delegado);
  aplicacao.setActivationPolicy(NSApplicationActivationPolicyAccessory);
  aplicacao.run();
}
