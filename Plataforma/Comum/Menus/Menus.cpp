// What menus, their items, status items and their buttons only keep and give back, the same on
// every backend that keeps their state itself; opening, tracking and drawing are each backend's.
#include <utility>

#include "Comum/AppKit/NSImage.h"
#include "Comum/AppKit/NSMenu.h"
#include "Comum/AppKit/NSStatusBar.h"
#include "Comum/AppKit/NSView.h"
#include "Comum/NSObject.h"

using namespace mac;

// ---- Menu items -----------------------------------------------------------------------------

NSMenuItem::NSMenuItem() : dados_(std::make_shared<Dados>()) {}
const std::string& NSMenuItem::title() const {
  return dados_->titulo;
}
void NSMenuItem::setTitle(std::string titulo) {
  dados_->titulo = std::move(titulo);
}
bool NSMenuItem::isSeparatorItem() const {
  return dados_->separador;
}
// The target is held weakly, so this gives null once the target is gone. While the caller keeps
// the returned pointer, the target stays alive.
std::shared_ptr<NSObject> NSMenuItem::target() const {
  return dados_->alvo.lock();
}
// Takes no ownership: whoever sets a target must keep it alive elsewhere. Passing null clears it.
void NSMenuItem::setTarget(const std::shared_ptr<NSObject>& alvo) {
  dados_->alvo = alvo;
}
const SEL& NSMenuItem::action() const {
  return dados_->acao;
}
// Independent of the target: setting one leaves the other as it was. A default-made SEL tests
// false, so storing one leaves the item without an action.
void NSMenuItem::setAction(SEL acao) {
  dados_->acao = std::move(acao);
}
const std::string& NSMenuItem::keyEquivalent() const {
  return dados_->tecla;
}
void NSMenuItem::setKeyEquivalent(std::string tecla) {
  dados_->tecla = std::move(tecla);
}
NSEventModifierFlags NSMenuItem::keyEquivalentModifierMask() const {
  return dados_->modificadores;
}
// Kept apart from the key itself, so changing the key equivalent leaves this mask in place, and
// the other way round.
void NSMenuItem::setKeyEquivalentModifierMask(NSEventModifierFlags m) {
  dados_->modificadores = m;
}
NSControlStateValue NSMenuItem::state() const {
  return dados_->estado;
}
void NSMenuItem::setState(NSControlStateValue estado) {
  dados_->estado = estado;
}
// Gives back the stored flag alone; the menu's autoenablesItems is not consulted here.
bool NSMenuItem::isEnabled() const {
  return dados_->habilitado;
}
void NSMenuItem::setEnabled(bool habilitado) {
  dados_->habilitado = habilitado;
}
bool NSMenuItem::isHidden() const {
  return dados_->escondido;
}
// Only marks the item. It stays in its menu's itemArray and still counts in numberOfItems.
void NSMenuItem::setHidden(bool escondido) {
  dados_->escondido = escondido;
}
bool NSMenuItem::allowsKeyEquivalentWhenHidden() const {
  return dados_->teclaEscondido;
}
void NSMenuItem::setAllowsKeyEquivalentWhenHidden(bool permite) {
  dados_->teclaEscondido = permite;
}
NSInteger NSMenuItem::tag() const {
  return dados_->tag;
}
void NSMenuItem::setTag(NSInteger tag) {
  dados_->tag = tag;
}
NSInteger NSMenuItem::indentationLevel() const {
  return dados_->recuo;
}
void NSMenuItem::setIndentationLevel(NSInteger recuo) {
  dados_->recuo = recuo;
}
// The reference points into the item's own state, so a later setImage changes what it shows. Copy
// the pointer to hold on to the image.
const std::shared_ptr<NSImage>& NSMenuItem::image() const {
  return dados_->imagem;
}
void NSMenuItem::setImage(std::shared_ptr<NSImage> imagem) {
  dados_->imagem = std::move(imagem);
}
const std::string& NSMenuItem::toolTip() const {
  return dados_->dica;
}
void NSMenuItem::setToolTip(std::string dica) {
  dados_->dica = std::move(dica);
}
const std::optional<PropertyList>& NSMenuItem::representedObject() const {
  return dados_->representado;
}
// Separate from representedObjectRef: setting or clearing (nullopt) one slot leaves the other
// untouched.
void NSMenuItem::setRepresentedObject(std::optional<PropertyList> objeto) {
  dados_->representado = std::move(objeto);
}
const std::shared_ptr<NSObject>& NSMenuItem::representedObjectRef() const {
  return dados_->representadoRef;
}
// Unlike the target, this object is shared and the item keeps it alive. An object that itself owns
// the item would therefore form a cycle that is never freed.
void NSMenuItem::setRepresentedObjectRef(std::shared_ptr<NSObject> objeto) {
  dados_->representadoRef = std::move(objeto);
}
const std::shared_ptr<NSMenu>& NSMenuItem::submenu() const {
  return dados_->submenu;
}
// Tests only that a submenu is attached, so a submenu with no items still counts.
bool NSMenuItem::hasSubmenu() const {
  return dados_->submenu != nullptr;
}
const std::shared_ptr<NSView>& NSMenuItem::view() const {
  return dados_->vista;
}
// The link back to the menu is weak because the menu shares ownership of its items; a strong one
// would keep both alive forever. Null when there is no menu or it has been destroyed.
std::shared_ptr<NSMenu> NSMenuItem::menu() const {
  return dados_->menu.lock();
}
bool NSMenuItem::isHighlighted() const {
  return dados_->destacado;
}

// ---- Menus ----------------------------------------------------------------------------------

NSMenu::NSMenu() : dados_(std::make_shared<Dados>()) {}
// Goes through initWithTitle, so a menu made without a title is set up the same way as one made
// with it.
std::shared_ptr<NSMenu> NSMenu::init() {
  return initWithTitle("");
}
const std::string& NSMenu::title() const {
  return dados_->titulo;
}
void NSMenu::setTitle(std::string titulo) {
  dados_->titulo = std::move(titulo);
}
// The live list, not a copy: adding or removing items while looping over it can invalidate the
// iterators. Copy it first if the loop may change the menu.
const std::vector<std::shared_ptr<NSMenuItem>>& NSMenu::itemArray() const {
  return dados_->itens;
}
// Counts every entry in the list, hidden items and separators included. The cast gives callers a
// signed number, as NSInteger is.
NSInteger NSMenu::numberOfItems() const {
  return static_cast<NSInteger>(dados_->itens.size());
}
bool NSMenu::autoenablesItems() const {
  return dados_->autoHabilita;
}
void NSMenu::setAutoenablesItems(bool auto_) {
  dados_->autoHabilita = auto_;
}
// The temporary share taken by lock() ends with this statement, so the raw pointer does not keep
// the delegate alive. It is null once the delegate is gone, and must not be stored beyond the
// delegate's life.
NSMenuDelegate* NSMenu::delegate() const {
  return dados_->delegado.lock().get();
}
// Held weakly: the caller must keep its own share for as long as the menu needs the delegate.
void NSMenu::setDelegate(const std::shared_ptr<NSMenuDelegate>& d) {
  dados_->delegado = d;
}
CGFloat NSMenu::minimumWidth() const {
  return dados_->larguraMinima;
}
void NSMenu::setMinimumWidth(CGFloat largura) {
  dados_->larguraMinima = largura;
}
// Weak for the same reason as an item's menu: the parent already owns this menu through the item
// that holds it as submenu.
std::shared_ptr<NSMenu> NSMenu::supermenu() const {
  return dados_->supermenu.lock();
}
// Has no separate path for the animation: it ends tracking exactly as cancelTracking does.
void NSMenu::cancelTrackingWithoutAnimation() {
  cancelTracking();
}

// ---- Status bar buttons ---------------------------------------------------------------------

NSStatusBarButton::NSStatusBarButton(CGRect frame)
    : NSView(frame), dados_(std::make_shared<Dados>()) {}
const std::shared_ptr<NSImage>& NSStatusBarButton::image() const {
  return dados_->imagem;
}
void NSStatusBarButton::setImage(std::shared_ptr<NSImage> imagem) {
  dados_->imagem = std::move(imagem);
}
const std::string& NSStatusBarButton::title() const {
  return dados_->titulo;
}
void NSStatusBarButton::setTitle(std::string titulo) {
  dados_->titulo = std::move(titulo);
}
// Weak as in menu items: null once the target has been destroyed.
std::shared_ptr<NSObject> NSStatusBarButton::target() const {
  return dados_->alvo.lock();
}
void NSStatusBarButton::setTarget(const std::shared_ptr<NSObject>& alvo) {
  dados_->alvo = alvo;
}
const SEL& NSStatusBarButton::action() const {
  return dados_->acao;
}
void NSStatusBarButton::setAction(SEL acao) {
  dados_->acao = std::move(acao);
}
// Stores the new mask and returns the one it replaces, so a caller can put the old one back later.
// With A stored, passing B returns A and leaves B.
NSEventMask NSStatusBarButton::sendActionOn(NSEventMask mascara) {
  return std::exchange(dados_->mascara, mascara);
}
// A flag of its own: setEnabled does not change it.
bool NSStatusBarButton::appearsDisabled() const {
  return dados_->esmaecido;
}
bool NSStatusBarButton::isEnabled() const {
  return dados_->habilitado;
}
void NSStatusBarButton::setEnabled(bool habilitado) {
  dados_->habilitado = habilitado;
}
NSControlStateValue NSStatusBarButton::state() const {
  return dados_->estado;
}
void NSStatusBarButton::setState(NSControlStateValue estado) {
  dados_->estado = estado;
}
bool NSStatusBarButton::isHighlighted() const {
  return dados_->destacado;
}
// Records the highlight only; state and enabled keep their values.
void NSStatusBarButton::highlight(bool destacado) {
  dados_->destacado = destacado;
}
// The status item shares ownership of its button, so the button refers back weakly. Null after the
// item is gone.
std::shared_ptr<NSStatusItem> NSStatusBarButton::statusItem() const {
  return dados_->item.lock();
}

// ---- Status items ---------------------------------------------------------------------------

NSStatusItem::NSStatusItem() : dados_(std::make_shared<Dados>()) {}
CGFloat NSStatusItem::length() const {
  return dados_->comprimento;
}
// Stored as given, with no range check, so a negative length comes back from length() unchanged.
void NSStatusItem::setLength(CGFloat comprimento) {
  dados_->comprimento = comprimento;
}
const std::shared_ptr<NSStatusBarButton>& NSStatusItem::button() const {
  return dados_->botao;
}
const std::shared_ptr<NSMenu>& NSStatusItem::menu() const {
  return dados_->menu;
}
// The item shares ownership of the menu; null detaches it.
void NSStatusItem::setMenu(std::shared_ptr<NSMenu> menu) {
  dados_->menu = std::move(menu);
}
const std::string& NSStatusItem::autosaveName() const {
  return dados_->nomeSalvo;
}
void NSStatusItem::setAutosaveName(std::string nome) {
  dados_->nomeSalvo = std::move(nome);
}
bool NSStatusItem::isVisible() const {
  return dados_->visivel;
}
// Changes only the flag: length, menu and button survive being hidden.
void NSStatusItem::setVisible(bool visivel) {
  dados_->visivel = visivel;
}
