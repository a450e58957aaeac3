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

namespace mac {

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

  const std::string& title() const;
  void setTitle(std::string titulo);
  bool isSeparatorItem() const;

  std::shared_ptr<NSObject> target() const;
  void setTarget(const std::shared_ptr<NSObject>& alvo);
  const SEL& action() const;
  void setAction(SEL acao);

  // The key equivalent, a character: an upper-case letter implies ⇧. Its modifiers are ⌘ unless
  // set otherwise.
  const std::string& keyEquivalent() const;
  void setKeyEquivalent(std::string tecla);
  NSEventModifierFlags keyEquivalentModifierMask() const;
  void setKeyEquivalentModifierMask(NSEventModifierFlags m);

  NSControlStateValue state() const;
  void setState(NSControlStateValue estado);
  bool isEnabled() const;
  void setEnabled(bool habilitado);
  bool isHidden() const;
  void setHidden(bool escondido);
  // Whether the key equivalent works while the item is hidden.
  bool allowsKeyEquivalentWhenHidden() const;
  void setAllowsKeyEquivalentWhenHidden(bool permite);
  NSInteger tag() const;
  void setTag(NSInteger tag);
  NSInteger indentationLevel() const;
  void setIndentationLevel(NSInteger recuo);

  const std::shared_ptr<NSImage>& image() const;
  void setImage(std::shared_ptr<NSImage> imagem);
  const std::string& toolTip() const;
  void setToolTip(std::string dica);

  // Any value the application keeps with the item.
  const std::optional<PropertyList>& representedObject() const;
  void setRepresentedObject(std::optional<PropertyList> objeto);
  const std::shared_ptr<NSObject>& representedObjectRef() const;
  void setRepresentedObjectRef(std::shared_ptr<NSObject> objeto);

  // A submenu opens beside the item when the pointer rests on it.
  const std::shared_ptr<NSMenu>& submenu() const;
  void setSubmenu(std::shared_ptr<NSMenu> submenu);
  bool hasSubmenu() const;

  // A custom view shows in place of the title; clicks inside it go to the view under the
  // pointer, and the menu stays open unless the view closes it.
  const std::shared_ptr<NSView>& view() const;
  void setView(std::shared_ptr<NSView> vista);

  // The menu that holds the item, if any.
  std::shared_ptr<NSMenu> menu() const;
  // The menu item whose submenu is this item's menu, if any.
  std::shared_ptr<NSMenuItem> parentItem() const;

  // Whether the pointer rests on the item in its open menu.
  bool isHighlighted() const;

  NSMenuItem();

  // The item's state, defined by the backend.
  struct Dados;

 private:
  friend class NSMenu;
  // What only a backend reaches (each backend defines it for itself).
  friend struct PlataformaInterna;
  std::shared_ptr<Dados> dados_;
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
  static std::shared_ptr<NSMenu> init();
  static std::shared_ptr<NSMenu> initWithTitle(std::string titulo);

  const std::string& title() const;
  void setTitle(std::string titulo);

  const std::vector<std::shared_ptr<NSMenuItem>>& itemArray() const;
  NSInteger numberOfItems() const;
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
  bool autoenablesItems() const;
  void setAutoenablesItems(bool auto_);
  NSMenuDelegate* delegate() const;
  void setDelegate(const std::shared_ptr<NSMenuDelegate>& d);
  // The minimum width of the open menu, in points.
  CGFloat minimumWidth() const;
  void setMinimumWidth(CGFloat largura);

  // The item whose submenu this menu is, if any.
  std::shared_ptr<NSMenu> supermenu() const;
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
  void cancelTrackingWithoutAnimation();
  // Sends the action of the enabled item (visible, or hidden and allowed) whose key equivalent
  // matches the key event. Answers whether one did.
  bool performKeyEquivalent(const NSEvent& evento);
  // Sends the item's action as if the user chose it.
  void performActionForItemAtIndex(NSInteger indice);

  NSMenu();

  // The menu's state, defined by the backend.
  struct Dados;

 private:
  friend class NSMenuItem;
  // What only a backend reaches (each backend defines it for itself).
  friend struct PlataformaInterna;
  std::shared_ptr<Dados> dados_;
};

}  // namespace mac
