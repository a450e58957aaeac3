#pragma once
// File handles for reading the first bytes of a file.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "Plataforma/Foundation.h"

namespace mac {

class NSFileHandle {
 public:
  // Opens the file for reading; null (with the reason) when it cannot be opened.
  static std::shared_ptr<NSFileHandle> fileHandleForReadingFromURL(const NSURL& url,
                                                                   std::string* erro = nullptr);
  ~NSFileHandle();
  NSFileHandle(const NSFileHandle&) = delete;
  NSFileHandle& operator=(const NSFileHandle&) = delete;

  // readDataUpToLength:error: at most `quantidade` bytes from where the handle is (fewer at the
  // end of the file); nothing on a read error.
  std::optional<PLData> readDataUpToLength(std::size_t quantidade, std::string* erro = nullptr);
  // closeAndReturnError:
  bool closeAndReturnError(std::string* erro = nullptr);

  // initWithFileDescriptor:closeOnDealloc: a handle on a descriptor already open.
  NSFileHandle(int descritor, bool closeOnDealloc);

  // The handle's state, defined by the backend.
  struct Dados;

 private:
  std::shared_ptr<Dados> dados_;
};

}  // namespace mac
