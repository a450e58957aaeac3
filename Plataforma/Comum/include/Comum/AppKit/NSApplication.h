#pragma once
// The state of the application object (`Plataforma/AppKit/NSApplication.h`) on the backends that
// keep it themselves, the simulated Mac and the null backend: each class's `Dados`.
#include <memory>

#include "Plataforma/AppKit/NSApplication.h"

using namespace mac;

struct NSApplication::Dados {
  std::weak_ptr<NSApplicationDelegate> delegado;
  NSApplicationActivationPolicy politica = NSApplicationActivationPolicyRegular;
  // The event being handled, set by the backend while it hands one to the application.
  std::shared_ptr<NSEvent> eventoAtual;
};
