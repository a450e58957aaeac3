#pragma once
// The file manager: the user's home folder and the entries of a folder. Failures give nothing,
// with the reason in `erro` when one is asked for.
#include <optional>
#include <string>
#include <vector>

#include "Plataforma/Foundation.h"
#include "Plataforma/Foundation/NSError.h"

namespace mac {

using NSDirectoryEnumerationOptions = unsigned long;
inline constexpr NSDirectoryEnumerationOptions NSDirectoryEnumerationSkipsHiddenFiles = 1 << 2;

class NSFileManager {
 public:
  static NSFileManager& defaultManager();

  // The current user's home folder.
  NSURL homeDirectoryForCurrentUser() const;
  // The folder's entries (not those of its subfolders), as file URLs, in the platform's order;
  // with NSDirectoryEnumerationSkipsHiddenFiles, none whose name starts with a dot. Nothing
  // when the folder cannot be read.
  std::optional<std::vector<NSURL>> contentsOfDirectoryAtURL(
      const NSURL& pasta, const std::vector<NSURLResourceKey>& chaves,
      NSDirectoryEnumerationOptions opcoes, std::string* erro = nullptr) const;
  bool fileExistsAtPath(const std::string& caminho) const;
  // Moves the item to the user's Trash, renamed there when the Trash already holds that name;
  // `resultante`, when given, receives where it went. False, with the reason, when it cannot.
  bool trashItemAtURL(const NSURL& item, NSURL* resultante, std::optional<NSError>* erro);
  // Copies the item (a folder with everything in it, the items' attributes kept) to `destino`,
  // which must not exist yet. False, with the reason, when it cannot; nothing is left behind.
  bool copyItemAtURL(const NSURL& origem, const NSURL& destino, std::optional<NSError>* erro);

 private:
  NSFileManager() = default;
};

}  // namespace mac
