#pragma once
// An error as Foundation reports it: a domain, a code and a description in the user's words.
#include <cstdint>
#include <memory>
#include <string>

#include "Plataforma/PropertyList.h"

namespace mac {

inline const std::string NSCocoaErrorDomain = "NSCocoaErrorDomain";
inline const std::string NSPOSIXErrorDomain = "NSPOSIXErrorDomain";

// Codes of the Cocoa error domain.
enum : int64_t {
  NSFileNoSuchFileError = 4,
  NSFileReadNoSuchFileError = 260,
  NSFileWriteUnknownError = 512,
  NSFileWriteNoPermissionError = 513,
  NSFileWriteFileExistsError = 516,
  NSFileWriteVolumeReadOnlyError = 642,
};

// The key of an error's description in its user information.
inline const std::string NSLocalizedDescriptionKey = "NSLocalizedDescription";

// An error never changes once made: copies share it, as holders of a Mac's NSError do.
class NSError {
 public:
  // errorWithDomain:code:userInfo:
  static NSError errorWithDomain(std::string domain, int64_t code, PLDictionary userInfo);
  const std::string& domain() const;
  int64_t code() const;
  const PLDictionary& userInfo() const;
  // The user information's NSLocalizedDescriptionKey; without one, the platform's generic
  // sentence with the domain and the code.
  std::string localizedDescription() const;

  // The error's state, defined by the backend.
  struct Dados;

 private:
  explicit NSError(std::shared_ptr<const Dados> dados) : dados_(std::move(dados)) {}
  std::shared_ptr<const Dados> dados_;
};

}  // namespace mac
