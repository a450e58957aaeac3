#pragma once
// Platform events: keyboard events made from Quartz events, and the mouse events the system
// hands the application (a click on a status item).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "Plataforma/CoreGraphics.h"
#include "Plataforma/QuartzEvents.h"

namespace mac {

enum NSEventType : unsigned long {
  NSEventTypeLeftMouseDown = 1,
  NSEventTypeLeftMouseUp = 2,
  NSEventTypeRightMouseDown = 3,
  NSEventTypeRightMouseUp = 4,
  NSEventTypeMouseMoved = 5,
  NSEventTypeKeyDown = 10,
  NSEventTypeKeyUp = 11,
  NSEventTypeFlagsChanged = 12,
  NSEventTypeApplicationDefined = 15,
  NSEventTypeOtherMouseDown = 25,
  NSEventTypeOtherMouseUp = 26,
};

using NSEventMask = uint64_t;
inline constexpr NSEventMask NSEventMaskFromType(NSEventType tipo) {
  return NSEventMask{1} << tipo;
}
inline constexpr NSEventMask NSEventMaskLeftMouseDown = 1 << NSEventTypeLeftMouseDown;
inline constexpr NSEventMask NSEventMaskLeftMouseUp = 1 << NSEventTypeLeftMouseUp;
inline constexpr NSEventMask NSEventMaskRightMouseDown = 1 << NSEventTypeRightMouseDown;
inline constexpr NSEventMask NSEventMaskRightMouseUp = 1 << NSEventTypeRightMouseUp;
inline constexpr NSEventMask NSEventMaskKeyDown = 1 << NSEventTypeKeyDown;

// The same bits as the Quartz event flags.
using NSEventModifierFlags = uint64_t;
inline constexpr NSEventModifierFlags NSEventModifierFlagCapsLock = 1 << 16;
inline constexpr NSEventModifierFlags NSEventModifierFlagShift = 1 << 17;
inline constexpr NSEventModifierFlags NSEventModifierFlagControl = 1 << 18;
inline constexpr NSEventModifierFlags NSEventModifierFlagOption = 1 << 19;
inline constexpr NSEventModifierFlags NSEventModifierFlagCommand = 1 << 20;
inline constexpr NSEventModifierFlags NSEventModifierFlagFunction = 1 << 23;
inline constexpr NSEventModifierFlags NSEventModifierFlagDeviceIndependentFlagsMask = 0xffff0000UL;

class NSEvent {
 public:
  // The platform event for a Quartz event (it keeps its own share of it); null for a null event
  // or one it cannot represent.
  static std::shared_ptr<NSEvent> eventWithCGEvent(CGEventRef event);

  // Where the mouse pointer is now, in screen coordinates (origin at the bottom-left).
  static CGPoint mouseLocation();

  // Held by std::shared_ptr, as the system hands it: a copy by value is not made.
  NSEvent(const NSEvent&) = delete;
  NSEvent& operator=(const NSEvent&) = delete;

  NSEventType type() const;
  NSEventModifierFlags modifierFlags() const;
  // For a mouse event, where it happened (screen coordinates).
  CGPoint locationInWindow() const;

  // For a key event: the characters the key gives without modifiers other than ⇧ (UTF-8);
  // absent for other events.
  std::optional<std::string> charactersIgnoringModifiers() const;

  // The Quartz event it stands for, or what the system made it from, defined by the backend.
  struct Dados;

 private:
  explicit NSEvent(std::shared_ptr<Dados> dados);
  friend struct PlataformaInterna;
  std::shared_ptr<Dados> dados_;
};

}  // namespace mac
