#pragma once
// Core Foundation as the application sees it: time, the main run loop and its sources, values
// of any type with their type identifiers (text, numbers), immutable data blobs, the predefined
// character sets and the distributed notification centre; the references to the platform's
// objects and who owns them.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace mac {

using CFIndex = long;
using CFTimeInterval = double;
// Seconds since the platform's reference date (1 January 2001, 00:00 UTC).
using CFAbsoluteTime = double;
using Boolean = bool;
using OSStatus = int32_t;

CFAbsoluteTime CFAbsoluteTimeGetCurrent();

// ---- Allocators -----------------------------------------------------------------------------
// The simulated Mac has one allocator; the argument is there because the platform's calls take
// one.
using CFAllocatorRef = const void*;
inline constexpr CFAllocatorRef kCFAllocatorDefault = nullptr;

// ---- References -----------------------------------------------------------------------------
// As on a Mac, a reference to one of the platform's objects (a string, a number, a data block, an
// Accessibility element, a keyboard layout, an event, a tap's port, a run-loop source) is a plain
// pointer to an object the backend keeps, of its own type for each kind (CFStringRef,
// AXUIElementRef, CGEventRef…); CFTypeRef is any of them. The Mac's naming rule says who owns
// one: a function whose name has Create or Copy gives a reference the caller owns (it must
// release it once), any other (Get) gives one the caller does not.
//
// Code written against the contract never calls CFRelease itself. It holds a reference in a
// Referencia, taken in one of two ways, said where the reference is made:
//
//   auto texto = adotar(CFStringCreateWithCString(...));                 // Create or Copy
//   auto dados = reter(static_cast<CFDataRef>(TISGetInputSourceProperty(...)));   // Get
//
// adotar takes the caller's share over; reter takes a share of its own (CFRetain). The holder
// releases its share when it goes, and a copy of it takes another share.

// Any reference, as the Mac types it.
using CFTypeRef = const void*;

// Takes a share of the object; gives the reference back.
CFTypeRef CFRetain(CFTypeRef cf);
// Lets go of a share; the object goes with the last. Null is not a reference (the Mac crashes).
void CFRelease(CFTypeRef cf);

// A share of a reference of kind `Ref`, released when it goes; a copy takes another share.
template <class Ref>
class Referencia {
 public:
  Referencia() = default;
  Referencia(std::nullptr_t) {}  // NOLINT(google-explicit-constructor): no reference
  Referencia(const Referencia& outra) : ref_(outra.ref_) {
    if (ref_) CFRetain(ref_);
  }
  Referencia(Referencia&& outra) noexcept : ref_(outra.ref_) { outra.ref_ = nullptr; }
  Referencia& operator=(Referencia outra) noexcept {
    std::swap(ref_, outra.ref_);
    return *this;
  }
  ~Referencia() {
    if (ref_) CFRelease(ref_);
  }

  // The reference itself, for a call; valid while this share lives.
  Ref get() const { return ref_; }
  Ref operator->() const { return ref_; }
  explicit operator bool() const { return ref_ != nullptr; }
  friend bool operator==(const Referencia& a, const Referencia& b) { return a.ref_ == b.ref_; }
  friend bool operator==(const Referencia& a, std::nullptr_t) { return a.ref_ == nullptr; }

  // Gives the share up: the caller owns the reference from now on, and this holds none.
  Ref soltar() {
    Ref r = ref_;
    ref_ = nullptr;
    return r;
  }

 private:
  template <class R>
  friend Referencia<R> adotar(R ref);
  explicit Referencia(Ref ref) : ref_(ref) {}
  Ref ref_ = nullptr;
};

// A reference from a Create or Copy function, whose share the holder now owns.
template <class Ref>
Referencia<Ref> adotar(Ref ref) {
  return Referencia<Ref>(ref);
}
// A reference from a Get function (or any the caller does not own): the holder takes a share.
template <class Ref>
Referencia<Ref> reter(Ref ref) {
  if (ref) CFRetain(ref);
  return adotar(ref);
}

// ---- Values of any type ---------------------------------------------------------------------
// A value may be of any type (an Accessibility attribute's, say); its type identifier tells
// which.

using CFTypeID = unsigned long;

// The type identifier of a value; 0 for null.
CFTypeID CFGetTypeID(CFTypeRef value);

// The type identifier of each kind of reference that can be a value (specialised beside each
// kind: CFStringRef here, AXUIElementRef in Accessibility.h).
template <class Ref>
CFTypeID identificadorDoTipo();

// A value as the kind `Ref`, when it is one (its type identifier says so); a null share
// otherwise. In place of a cast, which would take any value for any kind.
template <class Ref>
Referencia<Ref> comoTipo(Referencia<CFTypeRef> valor) {
  if (!valor || CFGetTypeID(valor.get()) != identificadorDoTipo<Ref>()) return nullptr;
  return adotar(static_cast<Ref>(valor.soltar()));
}

using CFStringEncoding = uint32_t;
inline constexpr CFStringEncoding kCFStringEncodingUTF8 = 0x08000100;
// A UTF-16 code unit, and a whole Unicode character.
using UniChar = char16_t;
using UTF32Char = uint32_t;
enum CFNumberType : long { kCFNumberSInt32Type = 3, kCFNumberSInt64Type = 4 };

// Text. Opaque, as every kind below: the backend defines it.
class CFString;
using CFStringRef = const CFString*;
CFTypeID CFStringGetTypeID();
template <>
inline CFTypeID identificadorDoTipo<CFStringRef>() {
  return CFStringGetTypeID();
}

// A new string with the text of a C string in the encoding (Create); null when the bytes are not
// text in it.
CFStringRef CFStringCreateWithCString(CFAllocatorRef alloc, const char* cStr,
                                      CFStringEncoding encoding);

// A new string with `numChars` UTF-16 units (Create); null when they are not UTF-16 text (a lone
// surrogate).
CFStringRef CFStringCreateWithCharacters(CFAllocatorRef alloc, const UniChar* chars,
                                         CFIndex numChars);

// The project's own, beside the Mac's: the string's text as UTF-8 (on a Mac,
// CFStringGetCString with kCFStringEncodingUTF8); empty for null.
std::string textoDaString(CFStringRef string);
// The project's own, beside the Mac's: the string's text in lower case, as UTF-8, by Unicode's
// rules for no language in particular (on a Mac, CFStringLowercase with a null locale on a
// mutable copy, then CFStringGetCString); empty for null.
std::string textoEmMinusculas(CFStringRef string);

// Sets of characters: only the system's predefined ones, which live as long as the process.
class CFCharacterSet;
using CFCharacterSetRef = const CFCharacterSet*;
enum CFCharacterSetPredefinedSet : CFIndex {
  // Unicode's decimal digits (general category Nd) of every script.
  kCFCharacterSetDecimalDigit = 4,
};
// The predefined set (Get); null for a set the backend does not have.
CFCharacterSetRef CFCharacterSetGetPredefined(CFCharacterSetPredefinedSet theSetIdentifier);
// Whether the character is in the set; false for null.
Boolean CFCharacterSetIsLongCharacterMember(CFCharacterSetRef theSet, UTF32Char theChar);

// A number.
class CFNumber;
using CFNumberRef = const CFNumber*;
CFTypeID CFNumberGetTypeID();
template <>
inline CFTypeID identificadorDoTipo<CFNumberRef>() {
  return CFNumberGetTypeID();
}

// A new number from the value `valuePtr` points at, of the type given (Create).
CFNumberRef CFNumberCreate(CFAllocatorRef allocator, CFNumberType theType, const void* valuePtr);
// Stores the number's value as the type given where `valuePtr` points; false when it does not
// fit (the stored value is then the nearest one).
bool CFNumberGetValue(CFNumberRef number, CFNumberType theType, void* valuePtr);

// An immutable block of bytes.
class CFData;
using CFDataRef = const CFData*;
CFTypeID CFDataGetTypeID();
template <>
inline CFTypeID identificadorDoTipo<CFDataRef>() {
  return CFDataGetTypeID();
}

// A new block with a copy of `length` bytes from `bytes` (Create).
CFDataRef CFDataCreate(CFAllocatorRef allocator, const uint8_t* bytes, CFIndex length);
// The block's bytes, valid as long as it lives; null for null.
const uint8_t* CFDataGetBytePtr(CFDataRef data);
// The number of bytes; 0 for null.
CFIndex CFDataGetLength(CFDataRef data);

// Run loops. There is one: the main run loop. A source is something that delivers work to it
// (an event tap's port, say); the simulated Mac calls a source's handler from the loop.
class CFRunLoop;
using CFRunLoopRef = CFRunLoop*;
using CFRunLoopMode = std::string;
extern const CFRunLoopMode kCFRunLoopCommonModes;
extern const CFRunLoopMode kCFRunLoopDefaultMode;

// A source of the run loop. Each kind of source is made by its own function
// (CFMachPortCreateRunLoopSource); once invalidated, it delivers nothing more and leaves every
// run loop. A run loop holds a share of each source added to it, as on a Mac.
class CFRunLoopSource;
using CFRunLoopSourceRef = CFRunLoopSource*;

// Whether the source is valid; false for null.
bool CFRunLoopSourceIsValid(CFRunLoopSourceRef source);
// Makes the source invalid for good.
void CFRunLoopSourceInvalidate(CFRunLoopSourceRef source);

CFRunLoopRef CFRunLoopGetMain();
void CFRunLoopAddSource(CFRunLoopRef loop, CFRunLoopSourceRef source, const CFRunLoopMode& mode);
void CFRunLoopRemoveSource(CFRunLoopRef loop, CFRunLoopSourceRef source, const CFRunLoopMode& mode);
bool CFRunLoopContainsSource(CFRunLoopRef loop, CFRunLoopSourceRef source,
                             const CFRunLoopMode& mode);

// ---- The distributed notification centre ----------------------------------------------------
// Notifications between processes: another process (the system's text input server, say) posts
// one, and the centre delivers it to each process's observers later, on the main run loop.
// An observer is known by the pointer it registers with, and the centre holds it without
// owning it: an observer removes itself before it goes away.

class CFNotificationCenter;
using CFNotificationCenterRef = CFNotificationCenter*;
// A notification's name (on a Mac, a CFStringRef).
using CFNotificationName = std::string_view;
// Called on the main thread with the observer's own pointer; `object` and `userInfo` are
// null here.
using CFNotificationCallback = void (*)(CFNotificationCenterRef center, void* observer,
                                        CFNotificationName name, const void* object,
                                        const void* userInfo);

// What becomes of a notification while delivery to the process is suspended: on a Mac, an
// AppKit application's distributed notifications are suspended while it is not the active
// application, which a menu-bar application hardly ever is.
enum CFNotificationSuspensionBehavior : CFIndex {
  CFNotificationSuspensionBehaviorDrop = 1,
  CFNotificationSuspensionBehaviorCoalesce = 2,
  CFNotificationSuspensionBehaviorHold = 3,
  CFNotificationSuspensionBehaviorDeliverImmediately = 4,
};

CFNotificationCenterRef CFNotificationCenterGetDistributedCenter();
// Calls `callBack` for each notification named `name` (any object when `object` is null).
void CFNotificationCenterAddObserver(CFNotificationCenterRef center, const void* observer,
                                     CFNotificationCallback callBack, CFNotificationName name,
                                     const void* object,
                                     CFNotificationSuspensionBehavior suspensionBehavior);
// Removes the observer's registrations for that name (every name when empty) and object; a
// notification already on its way to it is not delivered.
void CFNotificationCenterRemoveObserver(CFNotificationCenterRef center, const void* observer,
                                        CFNotificationName name, const void* object);
// Posts to every process's observers (this one's too, later, on the main run loop).
void CFNotificationCenterPostNotification(CFNotificationCenterRef center, CFNotificationName name,
                                          const void* object, const void* userInfo,
                                          Boolean deliverImmediately);

}  // namespace mac
