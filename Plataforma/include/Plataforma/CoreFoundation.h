#pragma once
// Core Foundation as the application sees it: time, the main run loop and its sources, values
// of any type with their type identifiers (text, numbers), and immutable data blobs.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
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
// The platform's reference types (CFString, AXUIElementRef, TISInputSourceRef, CGEventRef…) are
// held by std::shared_ptr. A reference that a function whose name has Create or Copy gives
// belongs to the caller: the shared_ptr's deleter, which the backend sets, releases it when the
// last holder lets go (on a Mac, CFRelease). A backend that hands out a reference it got from a
// Get function retains it first (CFRetain) and gives it the same deleter. So code written
// against these headers never releases a reference itself, and never leaks one.

// ---- Values of any type ---------------------------------------------------------------------
// A value may be of any type (an Accessibility attribute's, say); its type identifier tells
// which.

using CFTypeID = unsigned long;

class CFType {
 public:
  virtual ~CFType() = default;
  virtual CFTypeID typeID() const = 0;
};
using CFTypeRef = std::shared_ptr<const CFType>;

// The type identifier of a value; 0 for null.
CFTypeID CFGetTypeID(const CFTypeRef& value);

using CFStringEncoding = uint32_t;
inline constexpr CFStringEncoding kCFStringEncodingUTF8 = 0x08000100;
enum CFNumberType : long { kCFNumberSInt32Type = 3, kCFNumberSInt64Type = 4 };

// Text. A value whose type identifier is CFStringGetTypeID() is one.
class CFString : public CFType {
 public:
  CFTypeID typeID() const override;

  // The string's characters, defined by the backend.
  struct Dados;

 private:
  explicit CFString(std::shared_ptr<Dados> dados);
  friend struct PlataformaInterna;
  friend std::shared_ptr<const CFString> CFStringCreateWithCString(CFAllocatorRef, const char*,
                                                                   CFStringEncoding);
  friend std::string textoDaString(const std::shared_ptr<const CFString>& string);
  std::shared_ptr<Dados> dados_;
};
using CFStringRef = std::shared_ptr<const CFString>;
CFTypeID CFStringGetTypeID();

// A new string with the text of a C string in the encoding (Create: released as above); null
// when the bytes are not text in it.
CFStringRef CFStringCreateWithCString(CFAllocatorRef alloc, const char* cStr,
                                      CFStringEncoding encoding);

// The project's own, beside the Mac's: the string's text as UTF-8 (on a Mac,
// CFStringGetCString with kCFStringEncodingUTF8); empty for null.
std::string textoDaString(const CFStringRef& string);

// A number.
class CFNumber : public CFType {
 public:
  CFTypeID typeID() const override;

  // The number's value, defined by the backend.
  struct Dados;

 private:
  explicit CFNumber(std::shared_ptr<Dados> dados);
  friend struct PlataformaInterna;
  friend std::shared_ptr<const CFNumber> CFNumberCreate(CFAllocatorRef, CFNumberType, const void*);
  friend bool CFNumberGetValue(const std::shared_ptr<const CFNumber>&, CFNumberType, void*);
  std::shared_ptr<Dados> dados_;
};
using CFNumberRef = std::shared_ptr<const CFNumber>;
CFTypeID CFNumberGetTypeID();

// A new number from the value `valuePtr` points at, of the type given (Create: released as
// above).
CFNumberRef CFNumberCreate(CFAllocatorRef allocator, CFNumberType theType, const void* valuePtr);
// Stores the number's value as the type given where `valuePtr` points; false when it does not
// fit (the stored value is then the nearest one).
bool CFNumberGetValue(const CFNumberRef& number, CFNumberType theType, void* valuePtr);

// An immutable block of bytes.
class CFData {
 public:
  // Held only by reference (CFDataRef): a copy by value is not made.
  CFData(const CFData&) = delete;
  CFData& operator=(const CFData&) = delete;

  // The bytes, defined by the backend.
  struct Dados;

 private:
  explicit CFData(std::shared_ptr<Dados> dados);
  friend struct PlataformaInterna;
  friend std::shared_ptr<const CFData> CFDataCreate(CFAllocatorRef, const uint8_t*, CFIndex);
  friend const uint8_t* CFDataGetBytePtr(const std::shared_ptr<const CFData>&);
  friend CFIndex CFDataGetLength(const std::shared_ptr<const CFData>&);
  std::shared_ptr<Dados> dados_;
};
using CFDataRef = std::shared_ptr<const CFData>;

// A new block with a copy of `length` bytes from `bytes` (Create: released as above).
CFDataRef CFDataCreate(CFAllocatorRef allocator, const uint8_t* bytes, CFIndex length);
// The block's bytes, valid as long as it lives; null for null.
const uint8_t* CFDataGetBytePtr(const CFDataRef& data);
// The number of bytes; 0 for null.
CFIndex CFDataGetLength(const CFDataRef& data);

// Run loops. There is one: the main run loop. A source is something that delivers work to it
// (an event tap's port, say); the simulated Mac calls a source's handler from the loop.
class CFRunLoop;
using CFRunLoopRef = CFRunLoop*;
using CFRunLoopMode = std::string;
extern const CFRunLoopMode kCFRunLoopCommonModes;
extern const CFRunLoopMode kCFRunLoopDefaultMode;

// A source of the run loop. Each kind of source is made by its own function
// (CFMachPortCreateRunLoopSource); once invalidated, it delivers nothing more.
class CFRunLoopSource {
 public:
  virtual ~CFRunLoopSource();
  // Held only by reference (CFRunLoopSourceRef): a copy by value is not made.
  CFRunLoopSource(const CFRunLoopSource&) = delete;
  CFRunLoopSource& operator=(const CFRunLoopSource&) = delete;

  // Whether it is still valid, defined by the backend.
  struct Dados;

 protected:
  CFRunLoopSource();

 private:
  friend struct PlataformaInterna;
  friend bool CFRunLoopSourceIsValid(const std::shared_ptr<CFRunLoopSource>&);
  friend void CFRunLoopSourceInvalidate(const std::shared_ptr<CFRunLoopSource>&);
  std::shared_ptr<Dados> dados_;
};
using CFRunLoopSourceRef = std::shared_ptr<CFRunLoopSource>;

// Whether the source is valid; false for null.
bool CFRunLoopSourceIsValid(const CFRunLoopSourceRef& source);
// Makes the source invalid for good.
void CFRunLoopSourceInvalidate(const CFRunLoopSourceRef& source);

CFRunLoopRef CFRunLoopGetMain();
void CFRunLoopAddSource(CFRunLoopRef loop, const CFRunLoopSourceRef& source,
                        const CFRunLoopMode& mode);
void CFRunLoopRemoveSource(CFRunLoopRef loop, const CFRunLoopSourceRef& source,
                           const CFRunLoopMode& mode);
bool CFRunLoopContainsSource(CFRunLoopRef loop, const CFRunLoopSourceRef& source,
                             const CFRunLoopMode& mode);

}  // namespace mac
