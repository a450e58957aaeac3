#pragma once
// The state of AppKit's events (`Plataforma/AppKit/NSEvent.h`) on the backends that keep it
// themselves, the simulated Mac and the null backend: each class's `Dados`.
#include <optional>

#include "Plataforma/AppKit/NSEvent.h"

using namespace mac;

struct NSEvent::Dados {
  // The Quartz event it was made from, if any.
  CGEventRef evento;
  // A mouse event the system made: its type, where it happened and its flags.
  std::optional<NSEventType> tipo;
  CGPoint local{0, 0};
  NSEventModifierFlags flags = 0;
};
