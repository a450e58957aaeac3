#pragma once
// The system status bar: the row of status items at the right of the menu bar, beside the clock.
//
// Each item has a length (square, as wide as the bar is thick; variable, fitting its button's
// image and title; or a fixed number of points) and a button. Items are placed from the clock
// leftwards, new ones to the left of the others, unless an item's autosave name has a preferred
// position in the application's user defaults ("NSStatusItem Preferred Position <name>", points
// from the right end of the bar): then the items are ordered by it, the smallest nearest the
// clock. The bar holds its items weakly: an item that nobody keeps leaves it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Plataforma/AppKit/NSCell.h"
#include "Plataforma/AppKit/NSEvent.h"
#include "Plataforma/AppKit/NSImage.h"
#include "Plataforma/AppKit/NSView.h"
#include "Plataforma/CoreGraphics.h"
#include "Plataforma/NSObject.h"

namespace mac {

class NSMenu;
class NSStatusItem;

inline constexpr CGFloat NSVariableStatusItemLength = -1;
inline constexpr CGFloat NSSquareStatusItemLength = -2;

// The button of a status item: an image (a template image is tinted for the menu bar's
// appearance), an optional title, a target and an action sent on the mouse events of its mask.
class NSStatusBarButton : public NSView {
 public:
  explicit NSStatusBarButton(CGRect frame = CGRectZero);

  const std::shared_ptr<NSImage>& image() const;
  void setImage(std::shared_ptr<NSImage> imagem);
  const std::string& title() const;
  void setTitle(std::string titulo);

  std::shared_ptr<NSObject> target() const;
  void setTarget(const std::shared_ptr<NSObject>& alvo);
  const SEL& action() const;
  void setAction(SEL acao);
  // Which mouse events send the action (left mouse up by default). Answers the previous mask.
  NSEventMask sendActionOn(NSEventMask mascara);

  // The dimmed look: the image drawn faint, as the system shows an item that is "off".
  bool appearsDisabled() const;
  void setAppearsDisabled(bool esmaecido);
  bool isEnabled() const;
  void setEnabled(bool habilitado);
  NSControlStateValue state() const;
  void setState(NSControlStateValue estado);
  bool isHighlighted() const;
  void highlight(bool destacado);

  // Clicks the button: with a menu on its item, the menu opens under it and is tracked until it
  // closes; otherwise the action is sent.
  void performClick(const id& remetente = nullptr);

  // The status item the button belongs to.
  std::shared_ptr<NSStatusItem> statusItem() const;

  void drawRect(CGRect dirtyRect) override;

  // The button's own state, defined by the backend.
  struct Dados;

 private:
  friend class NSStatusBar;
  // What only a backend reaches (each backend defines it for itself).
  friend struct PlataformaInterna;
  std::shared_ptr<Dados> dados_;
};

class NSStatusItem : public NSObject, public std::enable_shared_from_this<NSStatusItem> {
 public:
  CGFloat length() const;
  void setLength(CGFloat comprimento);
  // The button; every item made by the status bar has one.
  const std::shared_ptr<NSStatusBarButton>& button() const;

  // A menu attached to the item opens when the button is clicked, instead of the action.
  const std::shared_ptr<NSMenu>& menu() const;
  void setMenu(std::shared_ptr<NSMenu> menu);

  const std::string& autosaveName() const;
  void setAutosaveName(std::string nome);
  bool isVisible() const;
  void setVisible(bool visivel);

  // The item's state, defined by the backend.
  struct Dados;

 private:
  // Items are made by the status bar only.
  NSStatusItem();
  friend class NSStatusBar;
  // What only a backend reaches (each backend defines it for itself).
  friend struct PlataformaInterna;
  std::shared_ptr<Dados> dados_;
};

class NSStatusBar {
 public:
  static NSStatusBar& systemStatusBar();
  std::shared_ptr<NSStatusItem> statusItemWithLength(CGFloat comprimento);
  void removeStatusItem(const std::shared_ptr<NSStatusItem>& item);
  // How thick the bar is, in points: the width of a square item.
  CGFloat thickness() const;

 private:
  NSStatusBar() = default;
};

}  // namespace mac
