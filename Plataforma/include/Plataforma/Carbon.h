#pragma once
// Text Input Sources and Unicode key translation: the current keyboard layout, its key layout
// data, the keyboard type, and the translation of a virtual key code into the UTF-16 text the
// key gives under a modifier state; the Carbon event manager's hot keys; secure event input.
#include <cstdint>
#include <memory>
#include <string_view>

#include "Plataforma/CoreFoundation.h"

namespace mac {

// ---- Text Input Sources ---------------------------------------------------------------------

// An input source (a keyboard layout). Opaque: only the functions below look inside.
class TISInputSource;
using TISInputSourceRef = TISInputSource*;

// The names of an input source's properties.
using TISPropertyKey = std::string_view;
// The layout's Unicode key layout data: the bytes that UCKeyTranslate reads.
inline constexpr TISPropertyKey kTISPropertyUnicodeKeyLayoutData =
    "TISPropertyUnicodeKeyLayoutData";

// The keyboard layout the user types with now (Copy), or null when there is none.
TISInputSourceRef TISCopyCurrentKeyboardLayoutInputSource();

// Posted on the distributed notification centre when the selected keyboard input source
// changes: what a layout's keys give may have changed with it.
inline constexpr CFNotificationName kTISNotifySelectedKeyboardInputSourceChanged =
    "AppleSelectedInputSourcesChangedNotification";

// A property of the source (Get: it lives as long as the source), or null when the source is
// null or has no such property. As on a Mac it comes untyped: the Unicode key layout data is a
// CFDataRef (`static_cast<CFDataRef>(…)`).
void* TISGetInputSourceProperty(TISInputSourceRef source, TISPropertyKey key);

// ---- Unicode key translation ----------------------------------------------------------------

using UniCharCount = unsigned long;

// The key layout data seen through a pointer: `reinterpret_cast<const UCKeyboardLayout*>(
// CFDataGetBytePtr(data))`. Only UCKeyTranslate reads it.
struct UCKeyboardLayout;

// The type of the keyboard attached to the Mac, for UCKeyTranslate.
uint8_t LMGetKbdType();

// Key actions. Only key-down translations are supported.
inline constexpr uint16_t kUCKeyActionDown = 0;
inline constexpr uint16_t kUCKeyActionAutoKey = 2;

// Translate options.
inline constexpr uint32_t kUCKeyTranslateNoDeadKeysBit = 0;
inline constexpr uint32_t kUCKeyTranslateNoDeadKeysMask = 1u << kUCKeyTranslateNoDeadKeysBit;

// Modifier bits of an event record; UCKeyTranslate takes them shifted right by 8, so that
// ⌘ alone is the modifier key state 1.
inline constexpr uint32_t cmdKey = 1u << 8;
inline constexpr uint32_t shiftKey = 1u << 9;
inline constexpr uint32_t alphaLock = 1u << 10;
inline constexpr uint32_t optionKey = 1u << 11;
inline constexpr uint32_t controlKey = 1u << 12;

// Results other than 0 (no error).
inline constexpr OSStatus paramErr = -50;
inline constexpr OSStatus kUCOutputBufferTooSmall = -25340;

// Translates one key press.
// - `keyLayoutPtr`: the layout's key layout data.
// - `virtualKeyCode`: 0 through 127.
// - `keyAction`: kUCKeyActionDown or kUCKeyActionAutoKey.
// - `modifierKeyState`: the modifier bits shifted right by 8 (⌘ = 1, ⇧ = 2, ⇪ = 4, ⌥ = 8).
// - `keyboardType`: usually LMGetKbdType().
// - `keyTranslateOptions`: 0, or kUCKeyTranslateNoDeadKeysMask to have dead keys give their
//   own character instead of starting a sequence.
// - `deadKeyState`: 0 at the start of a sequence. A dead key produces no text and leaves a
//   non-zero state here; the next translation with that state combines the dead key with the
//   next key and sets it back to 0.
// - `maxStringLength`, `actualStringLength`, `unicodeString`: at most `maxStringLength` units
//   are written to `unicodeString`, and their number to `actualStringLength`.
// Returns 0; paramErr for a missing argument, data that is not key layout data, a key code
// out of range, an unknown key action or dead-key state; kUCOutputBufferTooSmall when the text
// did not fit (the first `maxStringLength` units are written).
OSStatus UCKeyTranslate(const UCKeyboardLayout* keyLayoutPtr, uint16_t virtualKeyCode,
                        uint16_t keyAction, uint32_t modifierKeyState, uint32_t keyboardType,
                        uint32_t keyTranslateOptions, uint32_t* deadKeyState,
                        UniCharCount maxStringLength, UniCharCount* actualStringLength,
                        UniChar unicodeString[]);

// ---- Carbon events: the application event target and hot keys -------------------------------
//
// A hot key is a key combination registered with the system: pressed anywhere, whatever
// application is in front, it reaches the registering application's event handlers as a
// hot-key-pressed event (and not the application in front). Handlers run on the main thread.

using OSType = uint32_t;
using UInt32 = uint32_t;
using EventParamName = OSType;
using EventParamType = OSType;
using ByteCount = unsigned long;
using OptionBits = uint32_t;
using ItemCount = unsigned long;

inline constexpr OSStatus noErr = 0;
inline constexpr OSStatus eventNotHandledErr = -9874;
inline constexpr OSStatus eventParameterNotFoundErr = -9870;
inline constexpr OSStatus eventInternalErr = -9868;
// The system refused the hot key: another registration holds the combination.
inline constexpr OSStatus eventHotKeyExistsErr = -9878;
inline constexpr OSStatus eventHotKeyInvalidErr = -9879;

// Four-character codes, the first character in the most significant byte.
constexpr OSType FourCharCode(const char (&c)[5]) {
  return (static_cast<OSType>(static_cast<unsigned char>(c[0])) << 24) |
         (static_cast<OSType>(static_cast<unsigned char>(c[1])) << 16) |
         (static_cast<OSType>(static_cast<unsigned char>(c[2])) << 8) |
         static_cast<OSType>(static_cast<unsigned char>(c[3]));
}

inline constexpr OSType kEventClassKeyboard = FourCharCode("keyb");
inline constexpr UInt32 kEventHotKeyPressed = 5;
inline constexpr UInt32 kEventHotKeyReleased = 6;
// RegisterEventHotKey's options.
inline constexpr OptionBits kEventHotKeyNoOptions = 0;
inline constexpr OptionBits kEventHotKeyExclusive = 1 << 0;
inline constexpr EventParamName kEventParamDirectObject = FourCharCode("----");
inline constexpr EventParamType typeEventHotKeyID = FourCharCode("hkid");

struct EventHotKeyID {
  OSType signature = 0;
  UInt32 id = 0;
};

struct EventTypeSpec {
  OSType eventClass = 0;
  UInt32 eventKind = 0;
};

class OpaqueEventRef;
using EventRef = OpaqueEventRef*;
class OpaqueEventHandlerCallRef;
using EventHandlerCallRef = OpaqueEventHandlerCallRef*;
class OpaqueEventTargetRef;
using EventTargetRef = OpaqueEventTargetRef*;
class OpaqueEventHandlerRef;
using EventHandlerRef = OpaqueEventHandlerRef*;
class OpaqueEventHotKeyRef;
using EventHotKeyRef = OpaqueEventHotKeyRef*;

using EventHandlerProcPtr = OSStatus (*)(EventHandlerCallRef inHandlerCallRef, EventRef inEvent,
                                         void* inUserData);
using EventHandlerUPP = EventHandlerProcPtr;

// The application's own event target.
EventTargetRef GetApplicationEventTarget();

// Installs a handler for the listed event types on the target; the reference to remove it later
// goes to `outRef` when it is not null. `inUserData` is handed to the handler as it is.
OSStatus InstallEventHandler(EventTargetRef inTarget, EventHandlerUPP inHandler,
                             ItemCount inNumTypes, const EventTypeSpec* inList, void* inUserData,
                             EventHandlerRef* outRef);
OSStatus RemoveEventHandler(EventHandlerRef inHandlerRef);

// Registers a hot key: `inHotKeyCode` a virtual key code, `inHotKeyModifiers` the modifier bits
// (cmdKey, shiftKey, optionKey, controlKey), `inHotKeyID` what the pressed event will carry. On
// success the registration goes to `outRef`. With kEventHotKeyExclusive, a combination that is
// already registered is refused (eventHotKeyExistsErr); without it, the registration succeeds
// even when another application holds the same combination. A press made while a menu tracks
// reaches the application once the menu has closed.
OSStatus RegisterEventHotKey(UInt32 inHotKeyCode, UInt32 inHotKeyModifiers,
                             EventHotKeyID inHotKeyID, EventTargetRef inTarget,
                             OptionBits inOptions, EventHotKeyRef* outRef);
OSStatus UnregisterEventHotKey(EventHotKeyRef inHotKey);

// Reads a parameter of an event: for a hot-key event, the direct object of type
// typeEventHotKeyID is its EventHotKeyID.
OSStatus GetEventParameter(EventRef inEvent, EventParamName inName, EventParamType inDesiredType,
                           EventParamType* outActualType, ByteCount inBufferSize,
                           ByteCount* outActualSize, void* outData);
OSType GetEventClass(EventRef inEvent);
UInt32 GetEventKind(EventRef inEvent);

// ---- Secure event input ---------------------------------------------------------------------

// Whether any process has secure event input on (a password field has focus, a terminal's
// Secure Keyboard Entry is switched on, or a process left it on when it ended). While it is on,
// the session's event taps receive no key events: nothing tells them, and they still read as
// enabled. Which process holds it cannot be told reliably.
bool IsSecureEventInputEnabled();

}  // namespace mac
