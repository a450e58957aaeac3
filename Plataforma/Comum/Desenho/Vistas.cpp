// What views and their layers only keep and give back, the same on every backend that keeps
// their state itself; laying out, hit-testing and drawing are each backend's.
#include "Comum/AppKit/NSMenu.h"
#include "Comum/AppKit/NSView.h"

using namespace mac;

// ---- Layers ---------------------------------------------------------------------------------

CALayer::CALayer() : dados_(std::make_shared<Dados>()) {}

CGFloat CALayer::cornerRadius() const {
  return dados_->raio;
}
// Stores the radius and nothing more: no redraw is requested here. The other setters of this class
// do the same.
void CALayer::setCornerRadius(CGFloat raio) {
  dados_->raio = raio;
}
const CGColorRef& CALayer::backgroundColor() const {
  return dados_->fundo;
}
void CALayer::setBackgroundColor(CGColorRef cor) {
  dados_->fundo = std::move(cor);
}
bool CALayer::masksToBounds() const {
  return dados_->recorta;
}
void CALayer::setMasksToBounds(bool recorta) {
  dados_->recorta = recorta;
}

// ---- Constraints ----------------------------------------------------------------------------

NSLayoutConstraint::NSLayoutConstraint(std::weak_ptr<NSView> primeira,
                                       NSLayoutAttribute primeiroAtributo,
                                       std::weak_ptr<NSView> segunda,
                                       NSLayoutAttribute segundoAtributo, CGFloat constante)
    : dados_(std::make_shared<Dados>()) {
  // The views are held weakly. A view keeps its constraints through shared pointers, so strong
  // references here could form a cycle that would stop both from being freed.
  dados_->primeira = std::move(primeira);
  dados_->primeiroAtributo = primeiroAtributo;
  dados_->segunda = std::move(segunda);
  dados_->segundoAtributo = segundoAtributo;
  dados_->constante = constante;
}

// The constructor above leaves this flag at its default; creating a constraint does not set it.
bool NSLayoutConstraint::isActive() const {
  return dados_->ativa;
}
// Gives null once the view has been destroyed, so callers must test the result before using it.
std::shared_ptr<NSView> NSLayoutConstraint::firstItem() const {
  return dados_->primeira.lock();
}
NSLayoutAttribute NSLayoutConstraint::firstAttribute() const {
  return dados_->primeiroAtributo;
}
// Null either when the second view is gone or when the constraint was made with no second view, as
// constraintEqualToConstant does; secondAttribute() tells the two apart.
std::shared_ptr<NSView> NSLayoutConstraint::secondItem() const {
  return dados_->segunda.lock();
}
NSLayoutAttribute NSLayoutConstraint::secondAttribute() const {
  return dados_->segundoAtributo;
}
CGFloat NSLayoutConstraint::constant() const {
  return dados_->constante;
}
void NSLayoutConstraint::setConstant(CGFloat constante) {
  dados_->constante = constante;
}

// ---- Anchors --------------------------------------------------------------------------------

NSLayoutAnchor::NSLayoutAnchor(std::shared_ptr<Dados> dados) : dados_(std::move(dados)) {}
// The three anchor kinds add no state to the base. Being separate types, they let the compiler
// refuse a horizontal anchor paired with a vertical one.
NSLayoutXAxisAnchor::NSLayoutXAxisAnchor(std::shared_ptr<Dados> dados)
    : NSLayoutAnchor(std::move(dados)) {}
NSLayoutYAxisAnchor::NSLayoutYAxisAnchor(std::shared_ptr<Dados> dados)
    : NSLayoutAnchor(std::move(dados)) {}
NSLayoutDimension::NSLayoutDimension(std::shared_ptr<Dados> dados)
    : NSLayoutAnchor(std::move(dados)) {}

// An anchor does not keep its view alive: this is null after the view is destroyed, or if the view
// was not owned by a shared pointer when the anchor was made.
std::shared_ptr<NSView> NSLayoutAnchor::item() const {
  return dados_->vista.lock();
}
NSLayoutAttribute NSLayoutAnchor::attribute() const {
  return dados_->atributo;
}

// This anchor becomes the first item and `outra` the second, so the order matters for the sign of
// the constant. Calling it on a's leading anchor with b's leading anchor and 8 gives firstItem a,
// secondItem b and constant 8, that is, a.leading = b.leading + 8.
std::shared_ptr<NSLayoutConstraint> NSLayoutXAxisAnchor::constraintEqualToAnchor(
    const NSLayoutXAxisAnchor& outra, CGFloat constant) const {
  return std::shared_ptr<NSLayoutConstraint>(new NSLayoutConstraint(
      dados_->vista, dados_->atributo, outra.dados_->vista, outra.dados_->atributo, constant));
}

// The vertical counterpart of the horizontal version, with the same order of items and the same
// meaning of the constant.
std::shared_ptr<NSLayoutConstraint> NSLayoutYAxisAnchor::constraintEqualToAnchor(
    const NSLayoutYAxisAnchor& outra, CGFloat constant) const {
  return std::shared_ptr<NSLayoutConstraint>(new NSLayoutConstraint(
      dados_->vista, dados_->atributo, outra.dados_->vista, outra.dados_->atributo, constant));
}

// A fixed size has no second view: the empty weak pointer makes secondItem() null, and the
// attribute is set to NSLayoutAttributeNotAnAttribute to say so. A width anchor with 120 means
// width = 120.
std::shared_ptr<NSLayoutConstraint> NSLayoutDimension::constraintEqualToConstant(
    CGFloat constant) const {
  return std::shared_ptr<NSLayoutConstraint>(
      new NSLayoutConstraint(dados_->vista, dados_->atributo, std::weak_ptr<NSView>(),
                             NSLayoutAttributeNotAnAttribute, constant));
}

namespace {

// Builds the state behind each anchor the view hands out. Nothing is cached, so two calls to
// leadingAnchor() give separate anchors that name the same view and attribute.
std::shared_ptr<NSLayoutAnchor::Dados> ancora(std::weak_ptr<NSView> vista,
                                              NSLayoutAttribute atributo) {
  auto dados = std::make_shared<NSLayoutAnchor::Dados>();
  dados->vista = std::move(vista);
  dados->atributo = atributo;
  return dados;
}

}  // namespace

// ---- Views ----------------------------------------------------------------------------------

NSView::NSView(CGRect frame) : dados_(std::make_shared<Dados>()) {
  dados_->frame = frame;
}
NSView::~NSView() = default;

CGRect NSView::frame() const {
  return dados_->frame;
}
// Just replaces the stored rectangle; subviews are not laid out again from here.
void NSView::setFrame(CGRect frame) {
  dados_->frame = frame;
}
// Keeps the origin, as setFrameOrigin below keeps the size.
void NSView::setFrameSize(CGSize tamanho) {
  dados_->frame.size = tamanho;
}
void NSView::setFrameOrigin(CGPoint origem) {
  dados_->frame.origin = origem;
}
// Derived from the frame on each call, so it cannot fall out of step with it. A frame at (10, 20)
// sized 300 by 200 gives bounds at (0, 0) sized 300 by 200.
CGRect NSView::bounds() const {
  return {CGPointZero, dados_->frame.size};
}

const std::vector<std::shared_ptr<NSView>>& NSView::subviews() const {
  return dados_->subvistas;
}
std::shared_ptr<NSView> NSView::superview() const {
  return dados_->supervista.lock();
}
// The window is read from the topmost view, so a subview needs no window pointer of its own and
// moving a subtree needs no update below its root. The result is null if the root is in no window.
std::shared_ptr<NSWindow> NSView::window() const {
  const NSView* raiz = this;
  while (auto acima = raiz->superview()) raiz = acima.get();
  return raiz->dados_->janela.lock();
}

// There is no separate flag: having a layer is what counts as wanting one, so this and layer()
// cannot disagree.
bool NSView::wantsLayer() const {
  return dados_->camada != nullptr;
}
const std::shared_ptr<CALayer>& NSView::layer() const {
  return dados_->camada;
}
bool NSView::translatesAutoresizingMaskIntoConstraints() const {
  return dados_->mascara;
}
void NSView::setTranslatesAutoresizingMaskIntoConstraints(bool traduz) {
  dados_->mascara = traduz;
}
// The weak pointer is empty while the view's constructor runs, or if no shared pointer owns the
// view, so anchors must be taken after the view has been handed to one. The same holds for the
// five anchors below.
NSLayoutXAxisAnchor NSView::leadingAnchor() {
  return NSLayoutXAxisAnchor(ancora(weak_from_this(), NSLayoutAttributeLeading));
}
NSLayoutXAxisAnchor NSView::trailingAnchor() {
  return NSLayoutXAxisAnchor(ancora(weak_from_this(), NSLayoutAttributeTrailing));
}
NSLayoutYAxisAnchor NSView::topAnchor() {
  return NSLayoutYAxisAnchor(ancora(weak_from_this(), NSLayoutAttributeTop));
}
NSLayoutYAxisAnchor NSView::bottomAnchor() {
  return NSLayoutYAxisAnchor(ancora(weak_from_this(), NSLayoutAttributeBottom));
}
NSLayoutDimension NSView::widthAnchor() {
  return NSLayoutDimension(ancora(weak_from_this(), NSLayoutAttributeWidth));
}
NSLayoutDimension NSView::heightAnchor() {
  return NSLayoutDimension(ancora(weak_from_this(), NSLayoutAttributeHeight));
}

const std::vector<std::shared_ptr<NSLayoutConstraint>>& NSView::constraints() const {
  return dados_->restricoes;
}

const std::string& NSView::accessibilityLabel() const {
  return dados_->rotuloAcessivel;
}
void NSView::setAccessibilityLabel(std::string rotulo) {
  dados_->rotuloAcessivel = std::move(rotulo);
}
// An unset role reads as "AXGroup". The result is returned by value because the default is a
// temporary, to which a reference could not be returned.
std::string NSView::accessibilityRole() const {
  return dados_->papel.empty() ? "AXGroup" : dados_->papel;
}
void NSView::setAccessibilityRole(std::string papel) {
  dados_->papel = std::move(papel);
}
const std::string& NSView::accessibilitySubrole() const {
  return dados_->subpapel;
}
void NSView::setAccessibilitySubrole(std::string subpapel) {
  dados_->subpapel = std::move(subpapel);
}
// The field is a number, not a bool: the setter writes 1 or 0, and a value other than 1 reads as
// not being an element.
bool NSView::isAccessibilityElement() const {
  return dados_->elemento == 1;
}
void NSView::setAccessibilityElement(bool elemento) {
  dados_->elemento = elemento ? 1 : 0;
}

bool NSView::isHidden() const {
  return dados_->oculta;
}
void NSView::setHidden(bool oculta) {
  dados_->oculta = oculta;
}

// Nothing is queued for later: a view with a layer that wants updateLayer() has it called before
// this returns. Passing false, or having no layer, does nothing here.
void NSView::setNeedsDisplay(bool precisa) {
  if (precisa && layer() && wantsUpdateLayer()) updateLayer();
}

// No record of pending layout is consulted, so each call runs layout().
void NSView::layoutSubtreeIfNeeded() {
  layout();
}

const std::string& NSView::toolTip() const {
  return dados_->dica;
}
void NSView::setToolTip(std::string dica) {
  dados_->dica = std::move(dica);
}

// Offers the key to the subviews, last one first, and stops at the first that takes it. The view
// itself claims nothing here, so a tree in which nobody handles the key gives false.
bool NSView::performKeyEquivalent(const NSEvent& evento) {
  const auto& subvistas = dados_->subvistas;
  for (auto it = subvistas.rbegin(); it != subvistas.rend(); ++it) {
    if ((*it)->performKeyEquivalent(evento)) return true;
  }
  return false;
}

// `ponto` is in the superview's coordinates, the same ones the frame uses. A hidden view, or a
// point outside the frame, rules out the whole subtree, so a child that sticks out of its parent
// is not hit there.
std::shared_ptr<NSView> NSView::hitTest(CGPoint ponto) {
  const auto& d = *dados_;
  if (d.oculta || !CGRectContainsPoint(d.frame, ponto)) return nullptr;
  // Children expect the point in this view's coordinates: with the frame's origin at (10, 20), the
  // point (15, 25) becomes (5, 5).
  const CGPoint local{ponto.x - d.frame.origin.x, ponto.y - d.frame.origin.y};
  // Later subviews lie over earlier ones, so going backwards finds the topmost first.
  for (auto it = d.subvistas.rbegin(); it != d.subvistas.rend(); ++it)
    if (auto achada = (*it)->hitTest(local)) return achada;
  // No child was hit, so the view itself is the answer. The view must be owned by a shared
  // pointer, or this throws.
  return shared_from_this();
}

// The search starts at the view itself and climbs, so the nearest menu item wins. The links
// upwards are weak: an item that is gone is passed over, and a missing superview ends the climb
// with null.
std::shared_ptr<NSMenuItem> NSView::enclosingMenuItem() const {
  for (const NSView* v = this; v; v = v->dados_->supervista.lock().get()) {
    if (auto item = v->dados_->itemDoMenu.lock()) return item;
  }
  return nullptr;
}
