#pragma once
// The objects Core Foundation references point at (`Plataforma/CoreFoundation.h`), on the backends
// that keep them themselves. Every one derives from ObjetoCF, first and alone among its bases, so
// that a reference seen as CFTypeRef (the Mac's `const void *`) is the ObjetoCF it was made from:
// CFRetain, CFRelease and CFGetTypeID read it there. A backend holds its own references the way the
// application does, in a Referencia.
#include <cstdint>
#include <string>
#include <vector>

#include "Plataforma/CoreFoundation.h"

namespace mac_comum {

class ObjetoCF {
 public:
  ObjetoCF() = default;
  ObjetoCF(const ObjetoCF&) = delete;
  ObjetoCF& operator=(const ObjetoCF&) = delete;
  virtual ~ObjetoCF() = default;
  // The kind's type identifier (CFGetTypeID); 0 for a kind that is never a value.
  virtual mac::CFTypeID tipo() const { return 0; }

  // The shares taken of it: one for whoever made it, one for each CFRetain.
  mutable long referencias = 1;
};

// The object a reference points at.
inline const ObjetoCF* objetoDe(mac::CFTypeRef referencia) {
  return static_cast<const ObjetoCF*>(referencia);
}

// A new object of kind T, its one share the caller's (as a Create function gives it).
template <class T, class... Args>
T* novo(Args&&... args) {
  return new T(std::forward<Args>(args)...);
}

}  // namespace mac_comum

class mac::CFString : public mac_comum::ObjetoCF {
 public:
  CFTypeID tipo() const override { return CFStringGetTypeID(); }
  std::string texto;  // UTF-8
};

class mac::CFNumber : public mac_comum::ObjetoCF {
 public:
  CFTypeID tipo() const override { return CFNumberGetTypeID(); }
  int64_t valor = 0;
};

class mac::CFData : public mac_comum::ObjetoCF {
 public:
  CFTypeID tipo() const override { return CFDataGetTypeID(); }
  std::vector<uint8_t> bytes;
};

// A source of the run loop; each kind of source is a subclass (a tap's port's, say).
class mac::CFRunLoopSource : public mac_comum::ObjetoCF {
 public:
  bool valida = true;
};
