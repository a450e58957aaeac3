#pragma once
// The state of AppKit's events (`Plataforma/AppKit/NSEvent.h`) on the backends that keep it
// themselves, the simulated Mac and the null backend: each class's `Dados`.
#include <optional>
#include <string>

#include "Plataforma/AppKit/NSEvent.h"

using namespace mac;

struct NSEvent::Dados {
  // The Quartz event it was made from, if any: a share of it.
  Referencia<CGEventRef> evento;
  // An event the system made (a mouse event, or a key it presses itself): its type, where it
  // happened, its flags and a key's characters.
  std::optional<NSEventType> tipo;
  std::optional<std::string> caracteres;
  CGPoint local{0, 0};
  NSEventModifierFlags flags = 0;
};
