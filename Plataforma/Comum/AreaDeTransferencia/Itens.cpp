// The pasteboard's items: what they hold, the same on every backend that keeps it itself.
#include "Comum/AppKit/NSPasteboard.h"
#include "Plataforma/AppKit/NSPasteboard.h"

using namespace mac;

NSPasteboardItem::NSPasteboardItem(std::shared_ptr<Dados> dados) : dados_(std::move(dados)) {}

const std::vector<NSPasteboardType>& NSPasteboardItem::types() const {
  return dados_->tipos;
}

std::shared_ptr<NSPasteboardItem> NSPasteboardItem::Dados::novoItem(
    std::vector<NSPasteboardType> tipos) {
  // The state lives beside the item in one block: the item refers to it without owning it, and
  // whoever holds the item holds the block.
  struct Bloco {
    NSPasteboardItem::Dados dados;
    NSPasteboardItem item;
    explicit Bloco(std::vector<NSPasteboardType> t)
        : dados{std::move(t)}, item(std::shared_ptr<Dados>(std::shared_ptr<void>(), &dados)) {}
  };
  auto bloco = std::make_shared<Bloco>(std::move(tipos));
  return std::shared_ptr<NSPasteboardItem>(bloco, &bloco->item);
}
