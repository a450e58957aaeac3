#pragma once
// Quartz event services as the application sees them: event taps on the login session with
// their run-loop source, keyboard events with their flags and fields, event sources, and
// events posted straight to one process.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "Plataforma/CoreFoundation.h"

namespace mac {

// ---- Events ---------------------------------------------------------------------------------

using CGEventType = uint32_t;
inline constexpr CGEventType kCGEventNull = 0;
inline constexpr CGEventType kCGEventKeyDown = 10;
inline constexpr CGEventType kCGEventKeyUp = 11;
inline constexpr CGEventType kCGEventFlagsChanged = 12;
// Notices that reach a tap's callback in place of an event: the system disabled the tap
// because a callback took too long, or because of user input.
inline constexpr CGEventType kCGEventTapDisabledByTimeout = 0xFFFFFFFEu;
inline constexpr CGEventType kCGEventTapDisabledByUserInput = 0xFFFFFFFFu;

using CGEventFlags = uint64_t;
inline constexpr CGEventFlags kCGEventFlagMaskAlphaShift = 0x10000;  // Caps Lock
inline constexpr CGEventFlags kCGEventFlagMaskShift = 0x20000;
inline constexpr CGEventFlags kCGEventFlagMaskControl = 0x40000;
inline constexpr CGEventFlags kCGEventFlagMaskAlternate = 0x80000;
inline constexpr CGEventFlags kCGEventFlagMaskCommand = 0x100000;
inline constexpr CGEventFlags kCGEventFlagMaskSecondaryFn = 0x800000;

using CGEventField = uint32_t;
inline constexpr CGEventField kCGKeyboardEventAutorepeat = 8;  // non-zero for an auto-repeat
inline constexpr CGEventField kCGKeyboardEventKeycode = 9;     // the virtual key code

using CGKeyCode = uint16_t;
using pid_t = int32_t;

// One event. Keyboard events carry their type, flags, fields and the characters the key gives
// on the layout that was current when the event was made (what a platform event made from it
// reports). Opaque; one kind of reference for every event, as on a Mac: an event the program
// makes is its own (Create) and held with adotar; a tap's callback sees the event it is handed
// without owning it.
class CGEvent;
using CGEventRef = CGEvent*;

// Each reads or changes the event; a null event reads as nothing.
CGEventType CGEventGetType(CGEventRef event);
CGEventFlags CGEventGetFlags(CGEventRef event);
void CGEventSetFlags(CGEventRef event, CGEventFlags flags);
int64_t CGEventGetIntegerValueField(CGEventRef event, CGEventField field);
void CGEventSetIntegerValueField(CGEventRef event, CGEventField field, int64_t value);

// ---- Event sources and posting --------------------------------------------------------------

using CGEventSourceStateID = int32_t;
inline constexpr CGEventSourceStateID kCGEventSourceStatePrivate = -1;
inline constexpr CGEventSourceStateID kCGEventSourceStateCombinedSessionState = 0;
inline constexpr CGEventSourceStateID kCGEventSourceStateHIDSystemState = 1;

class CGEventSource;
using CGEventSourceRef = CGEventSource*;

// A source for synthetic events (Create), or null when the system cannot make one.
CGEventSourceRef CGEventSourceCreate(CGEventSourceStateID stateID);
// A key-down (keyDown true) or key-up event for the key code, with no flags (Create); null when
// it cannot be made. The source may be null.
CGEventRef CGEventCreateKeyboardEvent(CGEventSourceRef source, CGKeyCode virtualKey, bool keyDown);
// Delivers the event straight to the process, past every session tap. Nothing happens when the
// event is null or no such process runs.
void CGEventPostToPid(pid_t pid, CGEventRef event);

// ---- Event taps -----------------------------------------------------------------------------

using CGEventTapLocation = uint32_t;
inline constexpr CGEventTapLocation kCGHIDEventTap = 0;
inline constexpr CGEventTapLocation kCGSessionEventTap = 1;
inline constexpr CGEventTapLocation kCGAnnotatedSessionEventTap = 2;

using CGEventTapPlacement = uint32_t;
inline constexpr CGEventTapPlacement kCGHeadInsertEventTap = 0;
inline constexpr CGEventTapPlacement kCGTailAppendEventTap = 1;

using CGEventTapOptions = uint32_t;
inline constexpr CGEventTapOptions kCGEventTapOptionDefault = 0;     // may discard events
inline constexpr CGEventTapOptions kCGEventTapOptionListenOnly = 1;  // only watches

using CGEventMask = uint64_t;
// On a Mac CGEventMaskBit is a function-like macro; the parenthesized name is never expanded by
// it, so a backend that includes the Mac's header beside this one still compiles.
constexpr CGEventMask(CGEventMaskBit)(CGEventType type) {
  return type < 64 ? CGEventMask{1} << type : 0;
}

// Opaque: where in the chain of taps the event is now.
class CGEventTapProxyObjeto;
using CGEventTapProxy = CGEventTapProxyObjeto*;

// The tap's callback. It gets the event without owning it (the tap keeps it alive for the length
// of the call), and answers with the event to let go on, or null to discard it. The answer is
// normally the event it got; another event must be one the program still holds when the callback
// returns (the tap then takes its own share of it). For the disable notices the answer is
// ignored.
using CGEventTapCallBack = CGEventRef (*)(CGEventTapProxy proxy, CGEventType type, CGEventRef event,
                                          void* userInfo);

// The port of an event tap. Invalidated, it never receives anything again.
class CFMachPort;
using CFMachPortRef = CFMachPort*;

// Creates an active tap (Create), enabled at once; it sees events only while its run-loop source is
// on the main run loop. Null when the process is not trusted for Accessibility or the system
// refuses. `userInfo` is handed to the callback as it is, never owned.
CFMachPortRef CGEventTapCreate(CGEventTapLocation tap, CGEventTapPlacement place,
                               CGEventTapOptions options, CGEventMask eventsOfInterest,
                               CGEventTapCallBack callback, void* userInfo);
void CGEventTapEnable(CFMachPortRef tap, bool enable);
bool CGEventTapIsEnabled(CFMachPortRef tap);

// The run-loop source that delivers the port's messages (Create); null for a null or invalid
// port. Invalidating the port invalidates its source.
CFRunLoopSourceRef CFMachPortCreateRunLoopSource(CFAllocatorRef allocator, CFMachPortRef port,
                                                 CFIndex order);
void CFMachPortInvalidate(CFMachPortRef port);
bool CFMachPortIsValid(CFMachPortRef port);

}  // namespace mac
