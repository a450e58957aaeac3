#pragma once
// Menus and their items.
//
// A menu holds its items; an item knows its menu without owning it, and holds its submenu and
// its custom view. Targets are held weakly. When a menu opens, each item that has an action is
// validated first: through its target (or, without one, the application's delegate) when that
// object validates menu items, otherwise by whether the target responds to the action. An open
// menu tracks the user in a modal loop on the main run loop; time runs on meanwhile. The action
// of a chosen item is sent after the menu has closed.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Plataforma/AppKit/NSCell.h"
#include "Plataforma/AppKit/NSEvent.h"
#include "Plataforma/AppKit/NSImage.h"
#include "Plataforma/AppKit/NSView.h"
#include "Plataforma/CoreGraphics.h"
#include "Plataforma/NSObject.h"
#include "Plataforma/PropertyList.h"

class NSMenu;
class NSMenuItem;

// A target that decides whether each of its items is enabled when the menu opens.
class NSMenuItemValidation {
 public:
  virtual ~NSMenuItemValidation() = default;
  virtual bool validateMenuItem(const std::shared_ptr<NSMenuItem>& menuItem) = 0;
};

class NSMenuItem : public NSObject, public std::enable_shared_from_this<NSMenuItem> {
 public:
  // An item with no title, no action and no key equivalent.
  static std::shared_ptr<NSMenuItem> item();
  static std::shared_ptr<NSMenuItem> initWithTitle(std::string title, SEL action,
                                                   std::string keyEquivalent);
  // A thin line between groups of items; it cannot be chosen.
  static std::shared_ptr<NSMenuItem> separatorItem();

  const std::string& title() const { return titulo_; }
  void setTitle(std::string titulo) { titulo_ = std::move(titulo); }
  bool isSeparatorItem() const { return separador_; }

  std::shared_ptr<NSObject> target() const { return alvo_.lock(); }
  void setTarget(const std::shared_ptr<NSObject>& alvo) { alvo_ = alvo; }
  const SEL& action() const { return acao_; }
  void setAction(SEL acao) { acao_ = std::move(acao); }

  // The key equivalent, a character: an upper-case letter implies ⇧. Its modifiers are ⌘ unless
  // set otherwise.
  const std::string& keyEquivalent() const { return tecla_; }
  void setKeyEquivalent(std::string tecla) { tecla_ = std::move(tecla); }
  NSEventModifierFlags keyEquivalentModifierMask() const { return modificadores_; }
  void setKeyEquivalentModifierMask(NSEventModifierFlags m) { modificadores_ = m; }

  NSControlStateValue state() const { return estado_; }
  void setState(NSControlStateValue estado) { estado_ = estado; }
  bool isEnabled() const { return habilitado_; }
  void setEnabled(bool habilitado) { habilitado_ = habilitado; }
  bool isHidden() const { return escondido_; }
  void setHidden(bool escondido) { escondido_ = escondido; }
  // Whether the key equivalent works while the item is hidden.
  bool allowsKeyEquivalentWhenHidden() const { return teclaEscondido_; }
  void setAllowsKeyEquivalentWhenHidden(bool permite) { teclaEscondido_ = permite; }
  NSInteger tag() const { return tag_; }
  void setTag(NSInteger tag) { tag_ = tag; }
  NSInteger indentationLevel() const { return recuo_; }
  void setIndentationLevel(NSInteger recuo) { recuo_ = recuo; }

  const std::shared_ptr<NSImage>& image() const { return imagem_; }
  void setImage(std::shared_ptr<NSImage> imagem) { imagem_ = std::move(imagem); }
  const std::string& toolTip() const { return dica_; }
  void setToolTip(std::string dica) { dica_ = std::move(dica); }

  // Any value the application keeps with the item.
  const std::optional<PropertyList>& representedObject() const { return representado_; }
  void setRepresentedObject(std::optional<PropertyList> objeto) {
    representado_ = std::move(objeto);
  }
  const std::shared_ptr<NSObject>& representedObjectRef() const { return representadoRef_; }
  void setRepresentedObjectRef(std::shared_ptr<NSObject> objeto) {
    representadoRef_ = std::move(objeto);
  }

  // A submenu opens beside the item when the pointer rests on it.
  const std::shared_ptr<NSMenu>& submenu() const { return submenu_; }
  void setSubmenu(std::shared_ptr<NSMenu> submenu);
  bool hasSubmenu() const { return submenu_ != nullptr; }

  // A custom view shows in place of the title; clicks inside it go to the view under the
  // pointer, and the menu stays open unless the view closes it.
  const std::shared_ptr<NSView>& view() const { return vista_; }
  void setView(std::shared_ptr<NSView> vista);

  // The menu that holds the item, if any.
  std::shared_ptr<NSMenu> menu() const { return menu_.lock(); }
  // The menu item whose submenu is this item's menu, if any.
  std::shared_ptr<NSMenuItem> parentItem() const;

  // Whether the pointer rests on the item in its open menu.
  bool isHighlighted() const { return destacado_; }

  NSMenuItem() = default;

 private:
  friend class NSMenu;
  // What only a backend reaches (each backend defines it for itself).
  friend struct PlataformaInterna;
  std::string titulo_;
  bool separador_ = false;
  std::weak_ptr<NSObject> alvo_;
  SEL acao_;
  std::string tecla_;
  NSEventModifierFlags modificadores_ = NSEventModifierFlagCommand;
  NSControlStateValue estado_ = NSControlStateValueOff;
  bool habilitado_ = true;
  bool escondido_ = false;
  bool teclaEscondido_ = false;
  NSInteger tag_ = 0;
  NSInteger recuo_ = 0;
  std::shared_ptr<NSImage> imagem_;
  std::string dica_;
  std::optional<PropertyList> representado_;
  std::shared_ptr<NSObject> representadoRef_;
  std::shared_ptr<NSMenu> submenu_;
  std::shared_ptr<NSView> vista_;
  std::weak_ptr<NSMenu> menu_;
  bool destacado_ = false;
};

class NSMenuDelegate {
 public:
  virtual ~NSMenuDelegate() = default;
  virtual void menuWillOpen(NSMenu& /*menu*/) {}
  virtual void menuDidClose(NSMenu& /*menu*/) {}
  // Called before the menu opens, to fill or update it.
  virtual void menuNeedsUpdate(NSMenu& /*menu*/) {}
};

class NSMenu : public NSObject, public std::enable_shared_from_this<NSMenu> {
 public:
  static std::shared_ptr<NSMenu> init() { return initWithTitle(""); }
  static std::shared_ptr<NSMenu> initWithTitle(std::string titulo);

  const std::string& title() const { return titulo_; }
  void setTitle(std::string titulo) { titulo_ = std::move(titulo); }

  const std::vector<std::shared_ptr<NSMenuItem>>& itemArray() const { return itens_; }
  NSInteger numberOfItems() const { return static_cast<NSInteger>(itens_.size()); }
  std::shared_ptr<NSMenuItem> itemAtIndex(NSInteger indice) const;
  std::shared_ptr<NSMenuItem> itemWithTitle(const std::string& titulo) const;
  NSInteger indexOfItem(const NSMenuItem& item) const;
  // Adds at the end, taking the item out of any other menu first.
  void addItem(const std::shared_ptr<NSMenuItem>& item);
  std::shared_ptr<NSMenuItem> addItemWithTitle(std::string titulo, SEL acao, std::string tecla);
  void insertItem(const std::shared_ptr<NSMenuItem>& item, NSInteger indice);
  void removeItem(const std::shared_ptr<NSMenuItem>& item);
  void removeAllItems();

  // When on (the default), items are enabled or disabled by validation each time the menu opens.
  bool autoenablesItems() const { return autoHabilita_; }
  void setAutoenablesItems(bool auto_) { autoHabilita_ = auto_; }
  NSMenuDelegate* delegate() const { return delegado_.lock().get(); }
  void setDelegate(const std::shared_ptr<NSMenuDelegate>& d) { delegado_ = d; }
  // The minimum width of the open menu, in points.
  CGFloat minimumWidth() const { return larguraMinima_; }
  void setMinimumWidth(CGFloat largura) { larguraMinima_ = largura; }

  // The item whose submenu this menu is, if any.
  std::shared_ptr<NSMenu> supermenu() const { return supermenu_.lock(); }
  // The item that is highlighted in the open menu, if any.
  std::shared_ptr<NSMenuItem> highlightedItem() const;

  // Validates every item as opening the menu does.
  void update();
  // The size of the open menu, in points.
  CGSize size() const;

  // Opens the menu with `item` (or its top-left, without one) at `ponto` in `vista`'s coordinates
  // (screen coordinates without a view), and tracks it until it closes. Answers whether an item
  // was chosen.
  bool popUpMenuPositioningItem(const std::shared_ptr<NSMenuItem>& item, CGPoint ponto,
                                const std::shared_ptr<NSView>& vista);
  // Closes the open menu at once, with nothing chosen: tracking ends.
  void cancelTracking();
  void cancelTrackingWithoutAnimation() { cancelTracking(); }
  // Sends the action of the enabled item (visible, or hidden and allowed) whose key equivalent
  // matches the key event. Answers whether one did.
  bool performKeyEquivalent(const NSEvent& evento);
  // Sends the item's action as if the user chose it.
  void performActionForItemAtIndex(NSInteger indice);

  NSMenu() = default;

 private:
  friend class NSMenuItem;
  // What only a backend reaches (each backend defines it for itself).
  friend struct PlataformaInterna;
  std::string titulo_;
  std::vector<std::shared_ptr<NSMenuItem>> itens_;
  bool autoHabilita_ = true;
  std::weak_ptr<NSMenuDelegate> delegado_;
  CGFloat larguraMinima_ = 0;
  std::weak_ptr<NSMenu> supermenu_;
  bool aberto_ = false;
};
