#pragma once
// The general pasteboard: what the last copy left there, and a count that changes whenever its
// contents are replaced. Any application may write to it at any moment.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Plataforma/Foundation.h"

using NSInteger = long;
using NSPasteboardType = std::string;
inline const NSPasteboardType NSPasteboardTypeString = "public.utf8-plain-text";
inline const NSPasteboardType NSPasteboardTypeFileURL = "public.file-url";

class NSPasteboard {
 public:
  static NSPasteboard& generalPasteboard();

  // Changes whenever the contents are replaced (by any application).
  NSInteger changeCount() const;

  // readObjectsForClasses:@[NSURL] options:@{NSPasteboardURLReadingFileURLsOnlyKey: YES}: the
  // file URLs on the pasteboard, in order; nothing when it holds none or cannot be read.
  std::optional<std::vector<NSURL>> readFileURLs() const;
  // The plain text on the pasteboard, if any.
  std::optional<std::string> stringForType(const NSPasteboardType& type) const;

  // Empties the pasteboard and takes ownership of it; returns the new change count.
  NSInteger clearContents();
  // Adds text to the contents (after clearContents). False when it could not be written.
  bool setString(const std::string& texto, const NSPasteboardType& type);
  // Adds file URLs to the contents (after clearContents).
  bool writeFileURLs(const std::vector<NSURL>& urls);

 private:
  NSPasteboard() = default;
};
