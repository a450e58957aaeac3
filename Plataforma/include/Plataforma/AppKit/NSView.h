#pragma once
// Views, their layers, and layout by constraints.
//
// A view's frame is in points in its superview's coordinates, origin at the bottom-left. A view
// holds its subviews and its layer; it knows its superview without owning it. Views are always
// held by std::shared_ptr (create them with std::make_shared or the class factories).
//
// Layout by constraints covers what simple panels need: the leading, trailing, top and bottom
// edges of a view tied to the same edge of its superview with a constant, and a view's width or
// height set to a constant. As everywhere in layout, a positive constant on a top or bottom edge
// moves it down. A view whose autoresizing mask still turns into constraints keeps the frame it
// was given.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Plataforma/CoreGraphics.h"
#include "Plataforma/NSObject.h"

namespace mac {

class NSView;
class NSWindow;
class NSLayoutConstraint;
class NSMenuItem;
class NSEvent;

// The layer behind a layer-backed view.
class CALayer {
 public:
  CALayer();
  CGFloat cornerRadius() const;
  void setCornerRadius(CGFloat raio);
  const CGColorRef& backgroundColor() const;
  void setBackgroundColor(CGColorRef cor);
  // When set, the view's content and its subviews are clipped to the (rounded) bounds.
  bool masksToBounds() const;
  void setMasksToBounds(bool recorta);

  // The layer's state, defined by the backend.
  struct Dados;

 private:
  std::shared_ptr<Dados> dados_;
};

enum NSLayoutAttribute : long {
  NSLayoutAttributeNotAnAttribute = 0,
  NSLayoutAttributeLeft = 1,
  NSLayoutAttributeRight = 2,
  NSLayoutAttributeTop = 3,
  NSLayoutAttributeBottom = 4,
  NSLayoutAttributeLeading = 5,
  NSLayoutAttributeTrailing = 6,
  NSLayoutAttributeWidth = 7,
  NSLayoutAttributeHeight = 8,
  NSLayoutAttributeCenterX = 9,
  NSLayoutAttributeCenterY = 10,
};

// "This attribute equals that one plus a constant", or "this dimension equals a constant".
// A constraint knows its views without owning them.
class NSLayoutConstraint {
 public:
  // Activates all of them. A constraint of a kind this Mac cannot lay out, or between views that
  // are not a view and its superview, is a programming error: std::logic_error, and none of the
  // list is activated.
  static void activateConstraints(const std::vector<std::shared_ptr<NSLayoutConstraint>>& lista);
  static void deactivateConstraints(const std::vector<std::shared_ptr<NSLayoutConstraint>>& lista);

  bool isActive() const;
  std::shared_ptr<NSView> firstItem() const;
  NSLayoutAttribute firstAttribute() const;
  // Null, with NSLayoutAttributeNotAnAttribute, for a constant dimension.
  std::shared_ptr<NSView> secondItem() const;
  NSLayoutAttribute secondAttribute() const;
  CGFloat constant() const;
  void setConstant(CGFloat constante);

  // The constraint's state, defined by the backend.
  struct Dados;

 private:
  // Constraints are made by anchors.
  NSLayoutConstraint(std::weak_ptr<NSView> primeira, NSLayoutAttribute primeiroAtributo,
                     std::weak_ptr<NSView> segunda, NSLayoutAttribute segundoAtributo,
                     CGFloat constante);
  friend class NSLayoutXAxisAnchor;
  friend class NSLayoutYAxisAnchor;
  friend class NSLayoutDimension;
  std::shared_ptr<Dados> dados_;
};

// Anchors make constraints; the three kinds keep the axes apart. An anchor is made by its view
// and never changes: a copy is the same anchor, as on the Mac.
class NSLayoutAnchor {
 public:
  std::shared_ptr<NSView> item() const;
  NSLayoutAttribute attribute() const;

  // The anchor's state, defined by the backend.
  struct Dados;

 protected:
  explicit NSLayoutAnchor(std::shared_ptr<Dados> dados);
  std::shared_ptr<Dados> dados_;
};

class NSLayoutXAxisAnchor : public NSLayoutAnchor {
 public:
  std::shared_ptr<NSLayoutConstraint> constraintEqualToAnchor(const NSLayoutXAxisAnchor& outra,
                                                              CGFloat constant = 0) const;

 private:
  friend class NSView;
  explicit NSLayoutXAxisAnchor(std::shared_ptr<Dados> dados);
};

class NSLayoutYAxisAnchor : public NSLayoutAnchor {
 public:
  std::shared_ptr<NSLayoutConstraint> constraintEqualToAnchor(const NSLayoutYAxisAnchor& outra,
                                                              CGFloat constant = 0) const;

 private:
  friend class NSView;
  explicit NSLayoutYAxisAnchor(std::shared_ptr<Dados> dados);
};

class NSLayoutDimension : public NSLayoutAnchor {
 public:
  std::shared_ptr<NSLayoutConstraint> constraintEqualToConstant(CGFloat constant) const;

 private:
  friend class NSView;
  explicit NSLayoutDimension(std::shared_ptr<Dados> dados);
};

// No intrinsic size along an axis.
inline constexpr CGFloat NSViewNoIntrinsicMetric = -1;

class NSView : public NSObject, public std::enable_shared_from_this<NSView> {
 public:
  explicit NSView(CGRect frame = CGRectZero);
  virtual ~NSView();
  NSView(const NSView&) = delete;
  NSView& operator=(const NSView&) = delete;

  CGRect frame() const;
  void setFrame(CGRect frame);
  void setFrameSize(CGSize tamanho);
  void setFrameOrigin(CGPoint origem);
  CGRect bounds() const;

  const std::vector<std::shared_ptr<NSView>>& subviews() const;
  std::shared_ptr<NSView> superview() const;
  // The window the view is in: its own or a superview's, as a window's content view; a status
  // item's button is in the window the status bar keeps for it. Null for a view in no window.
  std::shared_ptr<NSWindow> window() const;
  // Adds on top of the existing subviews, taking the view out of any other superview first.
  void addSubview(const std::shared_ptr<NSView>& vista);
  // Also deactivates the constraints between this view and its superview.
  void removeFromSuperview();

  bool wantsLayer() const;
  // Turning it on gives the view a layer; turning it off drops the layer.
  void setWantsLayer(bool quer);
  // Null unless the view wants a layer.
  const std::shared_ptr<CALayer>& layer() const;

  bool translatesAutoresizingMaskIntoConstraints() const;
  void setTranslatesAutoresizingMaskIntoConstraints(bool traduz);

  NSLayoutXAxisAnchor leadingAnchor();
  NSLayoutXAxisAnchor trailingAnchor();
  NSLayoutYAxisAnchor topAnchor();
  NSLayoutYAxisAnchor bottomAnchor();
  NSLayoutDimension widthAnchor();
  NSLayoutDimension heightAnchor();

  // The active constraints whose first item is this view.
  const std::vector<std::shared_ptr<NSLayoutConstraint>>& constraints() const;

  // ---- What a subclass overrides ----
  // The virtual members below are all a subclass may override: a native backend hosts a C++
  // subclass in one Objective-C view class that forwards each of them (docs/plataforma.md, "A
  // native backend").

  // ---- Accessibility ----
  // What a screen reader says and how it treats the view. Plain views are not accessibility
  // elements; controls, labels and images are. An empty role means the class's own role (a
  // plain view's is AXGroup). A subclass gives its own role and element-ness by overriding the
  // getters.
  const std::string& accessibilityLabel() const;
  void setAccessibilityLabel(std::string rotulo);
  virtual std::string accessibilityRole() const;
  void setAccessibilityRole(std::string papel);
  const std::string& accessibilitySubrole() const;
  void setAccessibilitySubrole(std::string subpapel);
  virtual bool isAccessibilityElement() const;
  void setAccessibilityElement(bool elemento);
  // The value a screen reader reads after the label (a label's text, a check box's state).
  virtual std::string accessibilityValue() const { return {}; }

  // ---- Events ----
  // The deepest view under `ponto` (in the superview's coordinates), this view included; null
  // when the point is outside it. Hidden views are never hit.
  virtual std::shared_ptr<NSView> hitTest(CGPoint ponto);
  bool isHidden() const;
  void setHidden(bool oculta);

  // ---- Layer-backed drawing ----
  // A layer-backed view that answers yes is drawn by setting its layer's properties in
  // updateLayer instead of drawing in drawRect.
  virtual bool wantsUpdateLayer() const { return false; }
  virtual void updateLayer() {}
  // Asks for the view to be drawn again; a view that updates its layer does it at once.
  void setNeedsDisplay(bool precisa);

  // The size the content asks for, NSViewNoIntrinsicMetric along an axis where it asks nothing.
  virtual CGSize intrinsicContentSize() const {
    return {NSViewNoIntrinsicMetric, NSViewNoIntrinsicMetric};
  }
  // The smallest size that satisfies the view's own constraints and those of its subviews.
  virtual CGSize fittingSize() const;
  // Places the subviews laid out by constraints within the current bounds, then their subviews.
  virtual void layout();
  void layoutSubtreeIfNeeded();

  // Draws the view's own content into the current graphics context, in the view's coordinates.
  virtual void drawRect(CGRect dirtyRect) { (void)dirtyRect; }

  // ---- Events ----
  // The mouse button goes down or up over the view (the deepest view under the pointer). A
  // click is a mouse-down followed by a mouse-up at the same place. Plain views do nothing.
  virtual void mouseDown(NSEvent& evento) { (void)evento; }
  virtual void mouseUp(NSEvent& evento) { (void)evento; }
  virtual void rightMouseDown(NSEvent& evento) { (void)evento; }
  virtual void rightMouseUp(NSEvent& evento) { (void)evento; }

  // ---- Menus ----
  // The menu item whose custom view holds this view (directly or through its superviews).
  std::shared_ptr<NSMenuItem> enclosingMenuItem() const;
  // Shown when the pointer rests on the view.
  const std::string& toolTip() const;
  void setToolTip(std::string dica);

  // A key-down that reached the window, offered as a key equivalent (its
  // charactersIgnoringModifiers, "\r" for Return, and its modifierFlags). A view answers true
  // when it took the key (a button whose key equivalent it is). By default the subviews are
  // asked, front to back.
  virtual bool performKeyEquivalent(const NSEvent& evento);

  // The view's state, defined by the backend.
  struct Dados;

 private:
  friend class NSLayoutConstraint;
  // The platform's views whose own role or element-ness gives way to what was set.
  friend class NSControl;
  friend class NSButton;
  friend class NSImageView;
  friend class NSTextField;
  // What only a backend reaches (each backend defines it for itself).
  friend struct PlataformaInterna;
  std::shared_ptr<Dados> dados_;
};

}  // namespace mac
