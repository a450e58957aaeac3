#pragma once
// Platform events made from Quartz events.
#include <memory>
#include <optional>
#include <string>

#include "Plataforma/CoreGraphics.h"
#include "Plataforma/QuartzEvents.h"

class NSEvent {
 public:
  // The platform event for a Quartz event; null for a null event or one it cannot represent.
  static std::shared_ptr<NSEvent> eventWithCGEvent(const CGEventRef& event);
  // The same for an event seen by a plain reference (in a tap's callback); the platform event
  // keeps its own share of it.
  static std::shared_ptr<NSEvent> eventWithCGEvent(CGEvent* event);

  // Where the mouse pointer is now, in screen coordinates (origin at the bottom-left).
  static CGPoint mouseLocation();

  // For a key event: the characters the key gives without modifiers other than ⇧ (UTF-8);
  // absent for other events.
  std::optional<std::string> charactersIgnoringModifiers() const;

  explicit NSEvent(CGEventRef evento) : evento_(std::move(evento)) {}

 private:
  CGEventRef evento_;
};
