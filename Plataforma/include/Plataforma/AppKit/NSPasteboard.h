#pragma once
// The general pasteboard: what the last copy left there, and a count that changes whenever its
// contents are replaced. Any application may write to it at any moment.
//
// Its privacy (macOS 15.4 and later): a program that reads the contents without a paste of the
// user's own may make the Mac ask the user first, as its access behaviour says. What never asks:
// the change count, writing, and listing the items and their types (Apple does not say whether
// listing notifies; this contract takes it that it does not, and the simulated Mac follows that
// reading). What may ask: readFileURLs and stringForType. A read the Mac denies gives nothing.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Plataforma/Foundation.h"

namespace mac {

using NSInteger = long;
using NSPasteboardType = std::string;
inline const NSPasteboardType NSPasteboardTypeString = "public.utf8-plain-text";
inline const NSPasteboardType NSPasteboardTypeFileURL = "public.file-url";

// How the Mac answers this application's reads of the general pasteboard's contents (macOS
// 15.4 and later). Default: the system decides (it asks, on the Macs that protect the
// pasteboard); the others are the user's choice in System Settings.
enum NSPasteboardAccessBehavior : NSInteger {
  NSPasteboardAccessBehaviorDefault = 0,
  NSPasteboardAccessBehaviorAsk = 1,
  NSPasteboardAccessBehaviorAlwaysAllow = 2,
  NSPasteboardAccessBehaviorAlwaysDeny = 3,
};

// One item on the pasteboard: a file URL, a piece of text… Made by the pasteboard.
class NSPasteboardItem {
 public:
  // The kinds of data the item holds, without reading them (never asks).
  const std::vector<NSPasteboardType>& types() const;

  // Held by std::shared_ptr, as the pasteboard gives it: a copy by value is not made.
  NSPasteboardItem(const NSPasteboardItem&) = delete;
  NSPasteboardItem& operator=(const NSPasteboardItem&) = delete;

  // What the item holds, defined by the backend.
  struct Dados;

 private:
  explicit NSPasteboardItem(std::shared_ptr<Dados> dados);
  friend struct PlataformaInterna;
  std::shared_ptr<Dados> dados_;
};

class NSPasteboard {
 public:
  static NSPasteboard& generalPasteboard();

  // Changes whenever the contents are replaced (by any application). Read freely.
  NSInteger changeCount() const;

  // The behaviour the Mac applies to this application's reads of the contents.
  NSPasteboardAccessBehavior accessBehavior() const;

  // The items, in order (empty when there are none). Lists their types without reading their
  // data, so it never asks.
  std::vector<std::shared_ptr<NSPasteboardItem>> pasteboardItems() const;

  // readObjectsForClasses:@[NSURL] options:@{NSPasteboardURLReadingFileURLsOnlyKey: YES}: the
  // file URLs on the pasteboard, in order; nothing when it holds none, cannot be read, or the
  // Mac denies the read. Reads the contents: may ask.
  std::optional<std::vector<NSURL>> readFileURLs() const;
  // The plain text on the pasteboard, if any (nothing when the Mac denies the read). Reads the
  // contents: may ask.
  std::optional<std::string> stringForType(const NSPasteboardType& type) const;

  // Empties the pasteboard and takes ownership of it; returns the new change count. Writes
  // never ask.
  NSInteger clearContents();
  // Adds text to the contents (after clearContents). False when it could not be written.
  bool setString(const std::string& texto, const NSPasteboardType& type);
  // Adds file URLs to the contents (after clearContents).
  bool writeFileURLs(const std::vector<NSURL>& urls);

 private:
  NSPasteboard() = default;
};

}  // namespace mac
