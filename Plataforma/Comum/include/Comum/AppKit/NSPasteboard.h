#pragma once
// The state of pasteboard items (`Plataforma/AppKit/NSPasteboard.h`) on the backends that keep it
// themselves, the simulated Mac and the null backend: each class's `Dados`.
#include <memory>
#include <vector>

#include "Plataforma/AppKit/NSPasteboard.h"

using namespace mac;

struct NSPasteboardItem::Dados {
  std::vector<NSPasteboardType> tipos;
  // A new item holding data of those types. Items are made at every look at the pasteboard
  // (a cut counts them): the item and its state take one allocation.
  static std::shared_ptr<NSPasteboardItem> novoItem(std::vector<NSPasteboardType> tipos);
};
