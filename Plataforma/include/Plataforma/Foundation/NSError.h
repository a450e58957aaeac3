#pragma once
// An error as Foundation reports it: a domain, a code and a description in the user's words.
#include <cstdint>
#include <string>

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

class NSError {
 public:
  NSError(std::string domain, int64_t code, std::string localizedDescription)
      : domain_(std::move(domain)), code_(code), descricao_(std::move(localizedDescription)) {}
  const std::string& domain() const { return domain_; }
  int64_t code() const { return code_; }
  const std::string& localizedDescription() const { return descricao_; }

 private:
  std::string domain_;
  int64_t code_;
  std::string descricao_;
};
