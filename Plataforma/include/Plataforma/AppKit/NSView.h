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

class NSView;
class NSLayoutConstraint;
class NSMenuItem;
class NSEvent;

// The layer behind a layer-backed view.
class CALayer {
 public:
  CGFloat cornerRadius() const { return raio_; }
  void setCornerRadius(CGFloat raio) { raio_ = raio; }
  const CGColorRef& backgroundColor() const { return fundo_; }
  void setBackgroundColor(CGColorRef cor) { fundo_ = std::move(cor); }
  // When set, the view's content and its subviews are clipped to the (rounded) bounds.
  bool masksToBounds() const { return recorta_; }
  void setMasksToBounds(bool recorta) { recorta_ = recorta; }

 private:
  CGFloat raio_ = 0;
  CGColorRef fundo_;
  bool recorta_ = false;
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

  bool isActive() const { return ativa_; }
  std::shared_ptr<NSView> firstItem() const { return primeira_.lock(); }
  NSLayoutAttribute firstAttribute() const { return primeiroAtributo_; }
  // Null, with NSLayoutAttributeNotAnAttribute, for a constant dimension.
  std::shared_ptr<NSView> secondItem() const { return segunda_.lock(); }
  NSLayoutAttribute secondAttribute() const { return segundoAtributo_; }
  CGFloat constant() const { return constante_; }
  void setConstant(CGFloat constante) { constante_ = constante; }

  NSLayoutConstraint(std::weak_ptr<NSView> primeira, NSLayoutAttribute primeiroAtributo,
                     std::weak_ptr<NSView> segunda, NSLayoutAttribute segundoAtributo,
                     CGFloat constante)
      : primeira_(std::move(primeira)),
        primeiroAtributo_(primeiroAtributo),
        segunda_(std::move(segunda)),
        segundoAtributo_(segundoAtributo),
        constante_(constante) {}

 private:
  std::weak_ptr<NSView> primeira_;
  NSLayoutAttribute primeiroAtributo_;
  std::weak_ptr<NSView> segunda_;
  NSLayoutAttribute segundoAtributo_;
  CGFloat constante_;
  bool ativa_ = false;
};

// Anchors make constraints; the three kinds keep the axes apart.
class NSLayoutAnchor {
 public:
  NSLayoutAnchor(std::weak_ptr<NSView> vista, NSLayoutAttribute atributo)
      : vista_(std::move(vista)), atributo_(atributo) {}
  std::shared_ptr<NSView> item() const { return vista_.lock(); }
  NSLayoutAttribute attribute() const { return atributo_; }

 protected:
  std::shared_ptr<NSLayoutConstraint> igualA(const NSLayoutAnchor& outra, CGFloat constante) const;

 private:
  std::weak_ptr<NSView> vista_;
  NSLayoutAttribute atributo_;
};

class NSLayoutXAxisAnchor : public NSLayoutAnchor {
 public:
  using NSLayoutAnchor::NSLayoutAnchor;
  std::shared_ptr<NSLayoutConstraint> constraintEqualToAnchor(const NSLayoutXAxisAnchor& outra,
                                                              CGFloat constant = 0) const {
    return igualA(outra, constant);
  }
};

class NSLayoutYAxisAnchor : public NSLayoutAnchor {
 public:
  using NSLayoutAnchor::NSLayoutAnchor;
  std::shared_ptr<NSLayoutConstraint> constraintEqualToAnchor(const NSLayoutYAxisAnchor& outra,
                                                              CGFloat constant = 0) const {
    return igualA(outra, constant);
  }
};

class NSLayoutDimension : public NSLayoutAnchor {
 public:
  using NSLayoutAnchor::NSLayoutAnchor;
  std::shared_ptr<NSLayoutConstraint> constraintEqualToConstant(CGFloat constant) const;
};

// No intrinsic size along an axis.
inline constexpr CGFloat NSViewNoIntrinsicMetric = -1;

class NSView : public NSObject, public std::enable_shared_from_this<NSView> {
 public:
  explicit NSView(CGRect frame = CGRectZero) : frame_(frame) {}
  virtual ~NSView() = default;
  NSView(const NSView&) = delete;
  NSView& operator=(const NSView&) = delete;

  CGRect frame() const { return frame_; }
  void setFrame(CGRect frame) { frame_ = frame; }
  void setFrameSize(CGSize tamanho) { frame_.size = tamanho; }
  void setFrameOrigin(CGPoint origem) { frame_.origin = origem; }
  CGRect bounds() const { return {CGPointZero, frame_.size}; }

  const std::vector<std::shared_ptr<NSView>>& subviews() const { return subvistas_; }
  std::shared_ptr<NSView> superview() const { return supervista_.lock(); }
  // Adds on top of the existing subviews, taking the view out of any other superview first.
  void addSubview(const std::shared_ptr<NSView>& vista);
  // Also deactivates the constraints between this view and its superview.
  void removeFromSuperview();

  bool wantsLayer() const { return camada_ != nullptr; }
  // Turning it on gives the view a layer; turning it off drops the layer.
  void setWantsLayer(bool quer);
  // Null unless the view wants a layer.
  const std::shared_ptr<CALayer>& layer() const { return camada_; }

  bool translatesAutoresizingMaskIntoConstraints() const { return mascara_; }
  void setTranslatesAutoresizingMaskIntoConstraints(bool traduz) { mascara_ = traduz; }

  NSLayoutXAxisAnchor leadingAnchor() { return {weak_from_this(), NSLayoutAttributeLeading}; }
  NSLayoutXAxisAnchor trailingAnchor() { return {weak_from_this(), NSLayoutAttributeTrailing}; }
  NSLayoutYAxisAnchor topAnchor() { return {weak_from_this(), NSLayoutAttributeTop}; }
  NSLayoutYAxisAnchor bottomAnchor() { return {weak_from_this(), NSLayoutAttributeBottom}; }
  NSLayoutDimension widthAnchor() { return {weak_from_this(), NSLayoutAttributeWidth}; }
  NSLayoutDimension heightAnchor() { return {weak_from_this(), NSLayoutAttributeHeight}; }

  // The active constraints whose first item is this view.
  const std::vector<std::shared_ptr<NSLayoutConstraint>>& constraints() const {
    return restricoes_;
  }

  // ---- Accessibility ----
  // What a screen reader says and how it treats the view. Plain views are not accessibility
  // elements; controls, labels and images are. An empty role means the class's own role.
  const std::string& accessibilityLabel() const { return rotuloAcessivel_; }
  void setAccessibilityLabel(std::string rotulo) { rotuloAcessivel_ = std::move(rotulo); }
  std::string accessibilityRole() const { return papel_.empty() ? papelPadrao() : papel_; }
  void setAccessibilityRole(std::string papel) { papel_ = std::move(papel); }
  const std::string& accessibilitySubrole() const { return subpapel_; }
  void setAccessibilitySubrole(std::string subpapel) { subpapel_ = std::move(subpapel); }
  bool isAccessibilityElement() const { return elemento_ < 0 ? elementoPadrao() : elemento_ == 1; }
  void setAccessibilityElement(bool elemento) { elemento_ = elemento ? 1 : 0; }
  // The value a screen reader reads after the label (a label's text, a check box's state).
  virtual std::string accessibilityValue() const { return {}; }

  // ---- Events ----
  // The deepest view under `ponto` (in the superview's coordinates), this view included; null
  // when the point is outside it. Hidden views are never hit.
  virtual std::shared_ptr<NSView> hitTest(CGPoint ponto);
  bool isHidden() const { return oculta_; }
  void setHidden(bool oculta) { oculta_ = oculta; }

  // ---- Layer-backed drawing ----
  // A layer-backed view that answers yes is drawn by setting its layer's properties in
  // updateLayer instead of drawing in drawRect.
  virtual bool wantsUpdateLayer() const { return false; }
  virtual void updateLayer() {}
  // Asks for the view to be drawn again; a view that updates its layer does it at once.
  void setNeedsDisplay(bool precisa) {
    if (precisa && layer() && wantsUpdateLayer()) updateLayer();
  }

 protected:
  virtual std::string papelPadrao() const { return "AXGroup"; }
  virtual bool elementoPadrao() const { return false; }

 private:
  std::string rotuloAcessivel_;
  std::string papel_;
  std::string subpapel_;
  int elemento_ = -1;  // -1: the class decides
  bool oculta_ = false;

 public:
  // The size the content asks for, NSViewNoIntrinsicMetric along an axis where it asks nothing.
  virtual CGSize intrinsicContentSize() const {
    return {NSViewNoIntrinsicMetric, NSViewNoIntrinsicMetric};
  }
  // The smallest size that satisfies the view's own constraints and those of its subviews.
  virtual CGSize fittingSize() const;
  // Places the subviews laid out by constraints within the current bounds, then their subviews.
  virtual void layout();
  void layoutSubtreeIfNeeded() { layout(); }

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
  const std::string& toolTip() const { return dica_; }
  void setToolTip(std::string dica) { dica_ = std::move(dica); }

  // A key that reached the window, offered as a key equivalent: its characters without
  // modifiers ("\r" for Return) and the modifier flags held (the Quartz event flags' bits). A
  // view answers true when it took the key (a button whose key equivalent it is). By default
  // the subviews are asked, front to back.
  virtual bool performKeyEquivalent(const std::string& tecla, uint64_t modificadores) {
    for (auto it = subvistas_.rbegin(); it != subvistas_.rend(); ++it) {
      if ((*it)->performKeyEquivalent(tecla, modificadores)) return true;
    }
    return false;
  }

 private:
  friend class NSLayoutConstraint;
  // What only a backend reaches (each backend defines it for itself).
  friend struct PlataformaInterna;
  std::weak_ptr<NSView> supervista_;
  std::vector<std::shared_ptr<NSView>> subvistas_;
  std::vector<std::shared_ptr<NSLayoutConstraint>> restricoes_;
  std::shared_ptr<CALayer> camada_;
  CGRect frame_;
  bool mascara_ = true;
  std::weak_ptr<NSMenuItem> itemDoMenu_;
  std::string dica_;
};
