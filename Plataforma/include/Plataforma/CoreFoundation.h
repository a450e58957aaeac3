#pragma once
// Core Foundation as the application sees it: time, the main run loop and its sources, values
// of any type with their type identifiers (text, numbers), and immutable data blobs.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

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

// Text. A value whose type identifier is CFStringGetTypeID() is one.
class CFString : public CFType {
 public:
  explicit CFString(std::string texto) : texto_(std::move(texto)) {}
  CFTypeID typeID() const override;
  const std::string& texto() const { return texto_; }

 private:
  std::string texto_;
};
using CFStringRef = std::shared_ptr<const CFString>;
CFTypeID CFStringGetTypeID();

// A number.
class CFNumber : public CFType {
 public:
  explicit CFNumber(int64_t valor) : valor_(valor) {}
  CFTypeID typeID() const override;
  int64_t valor() const { return valor_; }

 private:
  int64_t valor_;
};
CFTypeID CFNumberGetTypeID();

// An immutable block of bytes.
class CFData {
 public:
  explicit CFData(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}
  const uint8_t* bytes() const { return bytes_.data(); }
  CFIndex length() const { return static_cast<CFIndex>(bytes_.size()); }

 private:
  std::vector<uint8_t> bytes_;
};
using CFDataRef = std::shared_ptr<const CFData>;
inline const uint8_t* CFDataGetBytePtr(const CFDataRef& data) {
  return data ? data->bytes() : nullptr;
}
inline CFIndex CFDataGetLength(const CFDataRef& data) {
  return data ? data->length() : 0;
}

// Run loops. There is one: the main run loop. A source is something that delivers work to it
// (an event tap's port, say); the simulated Mac calls a source's handler from the loop.
class CFRunLoop;
using CFRunLoopRef = CFRunLoop*;
using CFRunLoopMode = std::string;
extern const CFRunLoopMode kCFRunLoopCommonModes;
extern const CFRunLoopMode kCFRunLoopDefaultMode;

class CFRunLoopSource {
 public:
  virtual ~CFRunLoopSource() = default;
  bool isValid() const { return valid_; }
  void invalidate() { valid_ = false; }

 private:
  bool valid_ = true;
};
using CFRunLoopSourceRef = std::shared_ptr<CFRunLoopSource>;

CFRunLoopRef CFRunLoopGetMain();
void CFRunLoopAddSource(CFRunLoopRef loop, const CFRunLoopSourceRef& source,
                        const CFRunLoopMode& mode);
void CFRunLoopRemoveSource(CFRunLoopRef loop, const CFRunLoopSourceRef& source,
                           const CFRunLoopMode& mode);
bool CFRunLoopContainsSource(CFRunLoopRef loop, const CFRunLoopSourceRef& source,
                             const CFRunLoopMode& mode);
