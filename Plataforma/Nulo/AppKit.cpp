// AppKit on the null backend: objects keep their state and answer as the Mac would, but nothing
// is ever drawn or shown, no user answers, no other application runs and no menu opens. What
// a person would have seen is said on standard error ("nulo: ..."), one line each.
#include <algorithm>
#include <filesystem>

#include "Bancada.h"
#include "Comum/AppKit/NSAlert.h"
#include "Comum/AppKit/NSAppearance.h"
#include "Comum/AppKit/NSApplication.h"
#include "Comum/AppKit/NSAttributedString.h"
#include "Comum/AppKit/NSButton.h"
#include "Comum/AppKit/NSControl.h"
#include "Comum/AppKit/NSEvent.h"
#include "Comum/AppKit/NSImage.h"
#include "Comum/AppKit/NSImageView.h"
#include "Comum/AppKit/NSMenu.h"
#include "Comum/AppKit/NSPasteboard.h"
#include "Comum/AppKit/NSScreen.h"
#include "Comum/AppKit/NSSharingService.h"
#include "Comum/AppKit/NSSound.h"
#include "Comum/AppKit/NSStackView.h"
#include "Comum/AppKit/NSStatusBar.h"
#include "Comum/AppKit/NSTextField.h"
#include "Comum/AppKit/NSView.h"
#include "Comum/AppKit/NSVisualEffectView.h"
#include "Comum/AppKit/NSWindow.h"
#include "Comum/Foundation.h"
#include "Comum/Foundation/NSError.h"
#include "Comum/NSObject.h"
#include "Nulo.h"
#include "Plataforma/AppKit.h"
#include "Plataforma/Dispatch.h"
#include "Plataforma/ServiceManagement.h"

using namespace mac;

// ---- The application ------------------------------------------------------------------------

namespace {

// The application's list of windows, and a strong one: both initWithContentRect functions append
// to it, and close() erases only when liberaAoFechar is set. Other windows stay alive here even
// after the caller drops its pointer.
std::vector<std::shared_ptr<NSWindow>>& janelas() {
  static std::vector<std::shared_ptr<NSWindow>> j;
  return j;
}
// Weak, so that being key does not keep a window alive; once the window is destroyed, keyWindow()
// answers null by itself.
std::weak_ptr<NSWindow> janelaChave;
// Windows and panels draw their numbers from this one counter. It is incremented before use, so
// the first window is 1, and closing a window does not give its number back.
int ultimaJanela = 0;

// Nothing else runs, so nothing stands in front: a request to come forward is always granted,
// and the application stays in front until it hides.
bool ativa = false;

}  // namespace

void NSApplication::activate() {
  ativa = true;
}
void NSApplication::activateIgnoringOtherApps(bool) {
  ativa = true;
}
bool NSApplication::isActive() const {
  return ativa;
}
void NSApplication::hide() {
  ativa = false;
}
bool NSApplication::isHidden() const {
  return false;
}
void NSApplication::yieldActivationToApplication(const NSRunningApplication&) {}

// Returned by value: a caller may close windows while walking the result, although close() can
// erase from the live list.
std::vector<std::shared_ptr<NSWindow>> NSApplication::windows() const {
  return janelas();
}

std::shared_ptr<NSWindow> NSApplication::keyWindow() const {
  return janelaChave.lock();
}

// An explicit target comes first, then the application's delegate; no responder chain is walked.
// False means that nothing was called: empty action, no target, or a target that does not respond
// to the selector. True says only that it was called, since the selector's own result is dropped.
bool NSApplication::sendAction(const SEL& acao, const std::shared_ptr<NSObject>& alvo,
                               const id& remetente) {
  if (!acao) return false;
  std::shared_ptr<NSObject> destino = alvo;
  // A delegate that is not an NSObject casts to null here and is refused by the next test.
  if (!destino) destino = std::dynamic_pointer_cast<NSObject>(delegate());
  if (!destino || !destino->respondsToSelector(acao)) return false;
  destino->performSelector(acao, remetente);
  return true;
}

void NSApplication::orderFrontStandardAboutPanelWithOptions(const NSAboutPanelOptions&) {
  nulo::dizer("painel Sobre não mostrado");
}

// The drawing handler paints nothing but reports success, so callers get a real image of 128 by
// 128 to measure and pass on.
std::shared_ptr<NSImage> NSApplication::applicationIconImage() const {
  return NSImage::imageWithSize({128, 128}, false, [](CGRect) { return true; });
}

// ---- Alerts: no user answers ----------------------------------------------------------------

// Nobody can answer: the modal session ends at once, as when it is aborted.
NSModalResponse NSAlert::runModal() {
  nulo::dizer("alerta sem ninguém para responder: \"" + messageText() + "\"");
  return NSModalResponseAbort;
}

// ---- Windows --------------------------------------------------------------------------------

std::shared_ptr<NSWindow> NSWindow::initWithContentRect(CGRect conteudo, NSWindowStyleMask estilo,
                                                        NSBackingStoreType, bool) {
  std::shared_ptr<NSWindow> janela(new NSWindow(conteudo, estilo));
  janela->dados_->numero = ++ultimaJanela;
  janelas().push_back(janela);
  return janela;
}

std::shared_ptr<NSPanel> NSPanel::initWithContentRect(CGRect conteudo, NSWindowStyleMask estilo,
                                                      NSBackingStoreType, bool) {
  // The same steps as for a plain window, repeated so that the object built and returned is an
  // NSPanel. The list holds it as an NSWindow, so windows() includes panels too.
  std::shared_ptr<NSPanel> painel(new NSPanel(conteudo, estilo));
  painel->dados_->numero = ++ultimaJanela;
  janelas().push_back(painel);
  return painel;
}

// Only a titled window whose content does not run under the title bar loses height. The origin is
// the bottom left corner, so taking the bar off the top leaves it unchanged.
CGRect NSWindow::contentRectForFrameRect(CGRect frame) const {
  if ((dados_->estilo & NSWindowStyleMaskTitled) &&
      !(dados_->estilo & NSWindowStyleMaskFullSizeContentView)) {
    frame.size.height -= alturaDaBarraDeTitulo;
  }
  return frame;
}

// The exact inverse of contentRectForFrameRect. Both must test the same two style bits and use the
// same bar height, or a rectangle converted there and back would change size.
CGRect NSWindow::frameRectForContentRect(CGRect conteudo) const {
  if ((dados_->estilo & NSWindowStyleMaskTitled) &&
      !(dados_->estilo & NSWindowStyleMaskFullSizeContentView)) {
    conteudo.size.height += alturaDaBarraDeTitulo;
  }
  return conteudo;
}

// The size asked for is the content's, so the title bar is added before it is stored. The origin
// is kept, which makes the window grow upward from its bottom left corner.
void NSWindow::setContentSize(CGSize tamanho) {
  auto f = frameRectForContentRect({dados_->frame.origin, tamanho});
  dados_->frame.size = f.size;
}

void NSWindow::setContentView(std::shared_ptr<NSView> vista) {
  // The old view is detached before the new one is linked. Otherwise it would go on naming a
  // window that no longer shows it. Setting the same view again also works: its link is cleared
  // and then restored.
  if (dados_->conteudo) PlataformaInterna::definirJanela(*dados_->conteudo, {});
  dados_->conteudo = std::move(vista);
  // The window owns its view through a shared pointer and hands out only a weak one to itself, so
  // the two do not keep each other alive.
  if (dados_->conteudo) PlataformaInterna::definirJanela(*dados_->conteudo, weak_from_this());
  // The view starts at zero because its frame is in the window's coordinates, not the screen's;
  // only the size is taken from the content rectangle.
  if (dados_->conteudo)
    dados_->conteudo->setFrame({CGPointZero, contentRectForFrameRect(dados_->frame).size});
}

// Centred across, but with two thirds of the free height below the window, so it sits a little
// above the middle. On the screen given here, a 400 by 276 window gets x = (1440 - 400) / 2 = 520
// and y = (876 - 276) * 2 / 3 = 400, with 200 left above it.
void NSWindow::center() {
  auto tela = NSScreen::mainScreen();
  if (!tela) return;
  auto v = tela->visibleFrame();
  dados_->frame.origin = {v.origin.x + (v.size.width - dados_->frame.size.width) / 2,
                          v.origin.y + (v.size.height - dados_->frame.size.height) * 2 / 3};
}

CGFloat NSWindow::alphaValue() const {
  return dados_->alfa;
}

// Starting and current values are made equal and the duration zero, so no fade is left to run. The
// animator goes through this same setter, which is why an animated change is complete when the
// call returns.
void NSWindow::setAlphaValue(CGFloat alfa) {
  dados_->alfa = dados_->alfaInicial = alfa;
  dados_->duracao = 0;
}

void NSWindowAnimator::setAlphaValue(CGFloat alfa) {
  janela_.setAlphaValue(alfa);
}

void NSWindow::orderFrontRegardless() {
  // Said only when the window passes from hidden to visible; ordering a visible window to the
  // front again is silent.
  if (!dados_->visivel)
    nulo::dizer("janela " + std::to_string(dados_->numero) + " não desenhada: \"" + dados_->titulo +
                "\"");
  dados_->visivel = true;
  dados_->fechada = false;
}

void NSWindow::orderFront() {
  orderFrontRegardless();
}

// Leaving the screen also gives up key status. No other window is chosen in its place, so
// keyWindow() is null until some window asks for it.
void NSWindow::orderOut() {
  dados_->visivel = false;
  if (janelaChave.lock().get() == this) janelaChave.reset();
}

bool NSWindow::isVisible() const {
  return dados_->visivel;
}

// Nothing covers anything here: a window on screen is visible.
NSWindowOcclusionState NSWindow::occlusionState() const {
  return dados_->visivel ? NSWindowOcclusionStateVisible : 0;
}

// With one global pointer, taking key status removes it from the previous holder. A window that
// cannot become key leaves the current one untouched.
void NSWindow::makeKeyWindow() {
  if (canBecomeKeyWindow()) janelaChave = weak_from_this();
}

// With no key window the lock gives null, which never equals this.
bool NSWindow::isKeyWindow() const {
  return janelaChave.lock().get() == this;
}

void NSWindow::close() {
  // This reference keeps the window alive to the end of the function: observers of the
  // notification, or the erase below, may drop the last other one. It also means that the window
  // must be owned by a shared_ptr.
  auto eu = shared_from_this();
  // Sent before any state changes, so observers still find the window visible if it was, and key
  // if it was.
  NSNotificationCenter::defaultCenter().postNotificationName(NSWindowWillCloseNotification, eu);
  orderOut();
  dados_->fechada = true;
  if (dados_->liberaAoFechar) std::erase(janelas(), eu);
}

// One context serves every animation group, nested ones included. Nothing here resets it between
// groups, so what one group sets on it is still there for the next.
NSAnimationContext& NSAnimationContext::currentContext() {
  static NSAnimationContext contexto;
  return contexto;
}

// Changes take effect at once; the completion comes from the main queue.
void NSAnimationContext::runAnimationGroup(
    const std::function<void(NSAnimationContext&)>& mudancas) {
  mudancas(currentContext());
}

void NSAnimationContext::runAnimationGroup(const std::function<void(NSAnimationContext&)>& mudancas,
                                           std::function<void()> aoTerminar) {
  mudancas(currentContext());
  // Posted after the changes have been made, so the completion finds them in effect. An empty
  // function is not queued, as calling it would throw.
  if (aoTerminar) DispatchQueue::main().async(std::move(aoTerminar));
}

// ---- Screens --------------------------------------------------------------------------------
// One screen of a common size, below a menu bar of 24 points, so that geometry stays sound.

std::vector<std::shared_ptr<NSScreen>> NSScreen::screens() {
  // Built once, so every call hands out the same object and screens can be compared by pointer.
  // The visible frame starts at y = 0 and is 900 - 24 = 876 high: the strip left out is at the
  // top.
  static const auto tela = [] {
    std::shared_ptr<NSScreen> t(new NSScreen());
    t->dados_->frame = CGRectMake(0, 0, 1440, 900);
    t->dados_->visivel = CGRectMake(0, 0, 1440, 876);
    return t;
  }();
  return {tela};
}

std::shared_ptr<NSScreen> NSScreen::mainScreen() {
  return screens().front();
}

// ---- Views ----------------------------------------------------------------------------------

void NSView::addSubview(const std::shared_ptr<NSView>& vista) {
  if (!vista) return;
  // Leaving the former parent first keeps a view in at most one list of subviews. Adding a view
  // again to the same parent moves it to the end of the list.
  vista->removeFromSuperview();
  // The link upward is weak and the one downward is strong, so parent and child do not keep each
  // other alive.
  vista->dados_->supervista = weak_from_this();
  dados_->subvistas.push_back(vista);
}

void NSView::removeFromSuperview() {
  auto pai = superview();
  if (!pai) return;
  // The parent's list may hold the last strong reference. Without this one the erase could destroy
  // the view while the next line still needs its data.
  auto eu = shared_from_this();
  std::erase(pai->dados_->subvistas, eu);
  dados_->supervista.reset();
}

// Asking again for a layer keeps the existing one with its settings. Passing false discards it,
// and a later true starts from a fresh layer.
void NSView::setWantsLayer(bool quer) {
  if (quer && !dados_->camada) dados_->camada = std::make_shared<CALayer>();
  if (!quer) dados_->camada.reset();
}

// The content's own size where it asks for one, the frame's otherwise.
CGSize NSView::fittingSize() const {
  // A negative measure means that the content asks for no size, and each axis is decided alone: an
  // intrinsic size of -1 by 22 in a frame of 100 by 50 gives 100 by 22.
  auto intrinseco = intrinsicContentSize();
  return {intrinseco.width >= 0 ? intrinseco.width : frame().size.width,
          intrinseco.height >= 0 ? intrinseco.height : frame().size.height};
}

// A plain view places nothing; it only passes the call down the tree, so that stack views further
// in are reached and can arrange their own views.
void NSView::layout() {
  for (const auto& v : subviews()) v->layout();
}

// Constraints are recorded on their first item, not solved: no frame changes here. Skipping active
// ones keeps a constraint that is listed twice, or activated twice, from being recorded twice.
void NSLayoutConstraint::activateConstraints(
    const std::vector<std::shared_ptr<NSLayoutConstraint>>& lista) {
  for (const auto& c : lista) {
    if (!c || c->dados_->ativa) continue;
    c->dados_->ativa = true;
    if (auto v = c->firstItem()) v->dados_->restricoes.push_back(c);
  }
}

void NSLayoutConstraint::deactivateConstraints(
    const std::vector<std::shared_ptr<NSLayoutConstraint>>& lista) {
  for (const auto& c : lista) {
    if (!c || !c->dados_->ativa) continue;
    // Cleared even when the first item is already gone, so the constraint can be activated again
    // later.
    c->dados_->ativa = false;
    if (auto v = c->firstItem()) std::erase(v->dados_->restricoes, c);
  }
}

// ---- Controls -------------------------------------------------------------------------------

bool NSControl::sendAction(const SEL& acao, const std::shared_ptr<NSObject>& alvo) {
  return NSApplication::sharedApplication().sendAction(
      acao, alvo, std::static_pointer_cast<NSObject>(shared_from_this()));
}

// An axis for which the control has no intrinsic size keeps its present length, because
// fittingSize falls back to the frame.
void NSControl::sizeToFit() {
  setFrameSize(fittingSize());
}

std::shared_ptr<NSButton> NSButton::buttonWithTitle(std::string titulo,
                                                    const std::shared_ptr<NSObject>& alvo,
                                                    SEL acao) {
  auto botao = std::make_shared<NSButton>();
  botao->setTitle(std::move(titulo));
  botao->setTarget(alvo);
  botao->setAction(std::move(acao));
  // Must follow setTitle, since the width is measured from the title.
  botao->sizeToFit();
  return botao;
}

bool NSButton::performKeyEquivalent(const NSEvent& evento) {
  // Only these four modifiers are compared, so Caps Lock and other flags in the event do not
  // prevent a match.
  constexpr NSEventModifierFlags teclas = NSEventModifierFlagShift | NSEventModifierFlagControl |
                                          NSEventModifierFlagOption | NSEventModifierFlagCommand;
  // An empty key equivalent must be ruled out first, or it would match an event that carries no
  // characters. The comparison is exact, so "A" and "a" differ. False leaves the event for others
  // to handle.
  if (!isEnabled() || dados_->tecla.empty() ||
      evento.charactersIgnoringModifiers() != dados_->tecla ||
      (evento.modifierFlags() & teclas) != (dados_->modificadores & teclas)) {
    return false;
  }
  performClick();
  return true;
}

void NSButton::performClick() {
  if (!isEnabled()) return;
  if (dados_->tipo == NSButtonTypeSwitch || dados_->tipo == NSButtonTypeToggle ||
      dados_->tipo == NSButtonTypePushOnPushOff || dados_->tipo == NSButtonTypeOnOff) {
    // Anything that is not On becomes On, the mixed state included, so repeated clicks move only
    // between On and Off.
    dados_->estado =
        dados_->estado == NSControlStateValueOn ? NSControlStateValueOff : NSControlStateValueOn;
  } else if (dados_->tipo == NSButtonTypeRadio) {
    // A radio button is only ever turned on by a click. Its neighbours are not touched here.
    dados_->estado = NSControlStateValueOn;
  }
  // Sent after the state has changed, so the action's handler reads the new value.
  sendAction(action(), target());
}

// There is no tracking of the mouse: pressing already counts as a whole click, and no release is
// awaited.
void NSButton::mouseDown(NSEvent&) {
  performClick();
}

// A rich title takes precedence over the plain one. With a border the height is fixed and only the
// width follows the text: text of 50 by 16 gives 74 by 22. Without a border the text's own size is
// the answer.
CGSize NSButton::intrinsicContentSize() const {
  auto texto = dados_->tituloRico
                   ? dados_->tituloRico->size()
                   : NSAttributedString(dados_->titulo, {{NSFontAttributeName, font()}}).size();
  if (!dados_->borda) return {texto.width, texto.height};
  return {texto.width + 24, 22};
}

void NSButton::drawRect(CGRect) {}

// Only switches and radio buttons have a value to speak. The mixed state reads as "0", and other
// types answer with an empty string.
std::string NSButton::accessibilityValue() const {
  if (dados_->tipo == NSButtonTypeSwitch || dados_->tipo == NSButtonTypeRadio) {
    return dados_->estado == NSControlStateValueOn ? "1" : "0";
  }
  return {};
}

std::shared_ptr<NSTextField> NSTextField::labelWithString(std::string texto) {
  auto rotulo = std::make_shared<NSTextField>();
  rotulo->setStringValue(std::move(texto));
  rotulo->sizeToFit();
  return rotulo;
}

std::shared_ptr<NSTextField> NSTextField::wrappingLabelWithString(std::string texto) {
  // labelWithString has already fitted the frame when wrapping is turned on, and it is not fitted
  // again here.
  auto rotulo = labelWithString(std::move(texto));
  rotulo->setLineBreakMode(NSLineBreakByWordWrapping);
  return rotulo;
}

std::shared_ptr<NSTextField> NSTextField::labelWithAttributedString(
    std::shared_ptr<NSAttributedString> texto) {
  auto rotulo = std::make_shared<NSTextField>();
  rotulo->setAttributedStringValue(std::move(texto));
  rotulo->sizeToFit();
  return rotulo;
}

// The rich text takes precedence over the plain one, as in buttons. Four points are added to the
// width only: text of 50 by 16 gives 54 by 16.
CGSize NSTextField::intrinsicContentSize() const {
  auto tamanho = dados_->textoRico
                     ? dados_->textoRico->size()
                     : NSAttributedString(dados_->texto, {{NSFontAttributeName, font()}}).size();
  return {tamanho.width + 4, tamanho.height};
}

void NSTextField::drawRect(CGRect) {}

std::shared_ptr<NSImageView> NSImageView::imageViewWithImage(std::shared_ptr<NSImage> imagem) {
  auto vista = std::make_shared<NSImageView>();
  vista->setImage(std::move(imagem));
  vista->setFrameSize(vista->intrinsicContentSize());
  return vista;
}

// Without an image neither axis has a size of its own, so fittingSize answers with the frame's.
CGSize NSImageView::intrinsicContentSize() const {
  return dados_->imagem ? dados_->imagem->size()
                        : CGSize{NSViewNoIntrinsicMetric, NSViewNoIntrinsicMetric};
}

void NSImageView::drawRect(CGRect) {}

void NSVisualEffectView::drawRect(CGRect) {}

std::shared_ptr<NSStackView> NSStackView::stackViewWithViews(
    const std::vector<std::shared_ptr<NSView>>& vistas) {
  auto pilha = std::make_shared<NSStackView>();
  for (const auto& v : vistas) pilha->addArrangedSubview(v);
  return pilha;
}

void NSStackView::addArrangedSubview(const std::shared_ptr<NSView>& vista) {
  if (!vista) return;
  // A view goes into two lists: this one gives the order for measuring and layout, while
  // addSubview makes the stack its superview.
  dados_->arranjadas.push_back(vista);
  addSubview(vista);
}

// The orientation also resets the alignment to the centre of the cross axis, so an alignment of
// one's own must be set after it.
void NSStackView::setOrientation(NSUserInterfaceLayoutOrientation orientacao) {
  dados_->orientacao = orientacao;
  dados_->alinhamento = orientacao == NSUserInterfaceLayoutOrientationHorizontal
                            ? NSLayoutAttributeCenterY
                            : NSLayoutAttributeCenterX;
}

// Lengths add up along the stack's axis, and the largest one counts across it. In a horizontal
// stack, widths of 30, 50 and 20 with a spacing of 8 give 100 + 2 * 8 = 116.
CGSize NSStackView::fittingSize() const {
  CGSize total{};
  for (const auto& v : dados_->arranjadas) {
    auto t = v->fittingSize();
    if (dados_->orientacao == NSUserInterfaceLayoutOrientationHorizontal) {
      total.width += t.width;
      total.height = std::max(total.height, t.height);
    } else {
      total.height += t.height;
      total.width = std::max(total.width, t.width);
    }
  }
  // The guard matters for an empty stack: its size is unsigned, and 0 - 1 would wrap to an
  // enormous number of gaps.
  if (dados_->arranjadas.size() > 1) {
    auto espacos = dados_->espaco * static_cast<CGFloat>(dados_->arranjadas.size() - 1);
    (dados_->orientacao == NSUserInterfaceLayoutOrientationHorizontal ? total.width
                                                                      : total.height) += espacos;
  }
  return total;
}

// Horizontal stacks run from the left, each view centred in height; vertical ones run from the
// top. Every view gets its fitting size, and neither leftover room nor lack of it changes that.
void NSStackView::layout() {
  CGFloat pos = 0;
  const auto altura = frame().size.height;
  for (const auto& v : dados_->arranjadas) {
    auto t = v->fittingSize();
    if (dados_->orientacao == NSUserInterfaceLayoutOrientationHorizontal) {
      v->setFrame({{pos, (altura - t.height) / 2}, t});
      pos += t.width + dados_->espaco;
    } else {
      // Because y grows upward, the height is added before placing and the distance from the top
      // is turned into a bottom edge. In a height of 100, two views of 20 with a spacing of 10
      // land at y = 80 and y = 50.
      pos += t.height;
      v->setFrame({{0, altura - pos}, t});
      pos += dados_->espaco;
    }
    // Done after the frame is set, since a nested stack reads its own height to place its views.
    v->layout();
  }
}

// ---- Menus: kept, never opened --------------------------------------------------------------

std::shared_ptr<NSMenuItem> NSMenuItem::item() {
  return std::make_shared<NSMenuItem>();
}

std::shared_ptr<NSMenuItem> NSMenuItem::initWithTitle(std::string title, SEL action,
                                                      std::string keyEquivalent) {
  auto item = std::make_shared<NSMenuItem>();
  item->dados_->titulo = std::move(title);
  item->dados_->acao = std::move(action);
  item->dados_->tecla = std::move(keyEquivalent);
  return item;
}

std::shared_ptr<NSMenuItem> NSMenuItem::separatorItem() {
  auto item = std::make_shared<NSMenuItem>();
  item->dados_->separador = true;
  return item;
}

void NSMenuItem::setSubmenu(std::shared_ptr<NSMenu> submenu) {
  // The submenu being replaced must stop naming the menu above it, as someone else may still hold
  // it.
  if (dados_->submenu) dados_->submenu->dados_->supermenu.reset();
  dados_->submenu = std::move(submenu);
  // While the item is in no menu this copies an empty link; insertItem fills it in when the item
  // is added. Submenu and item can therefore be joined in either order.
  if (dados_->submenu) dados_->submenu->dados_->supermenu = dados_->menu;
}

void NSMenuItem::setView(std::shared_ptr<NSView> vista) {
  dados_->vista = std::move(vista);
  // Linking the view back to its item requires the item to be owned by a shared_ptr already, as
  // the factories above ensure.
  if (dados_->vista) PlataformaInterna::definirItemDoMenu(*dados_->vista, shared_from_this());
}

// No menu stores which item opens it, so this climbs to the menu above and looks for the item
// whose submenu is this one. The answer is null for an item in a top menu or in none.
std::shared_ptr<NSMenuItem> NSMenuItem::parentItem() const {
  auto menu = dados_->menu.lock();
  auto pai = menu ? menu->supermenu() : nullptr;
  if (!pai) return nullptr;
  for (const auto& i : pai->itemArray()) {
    if (i->submenu() == menu) return i;
  }
  return nullptr;
}

std::shared_ptr<NSMenu> NSMenu::initWithTitle(std::string titulo) {
  auto menu = std::make_shared<NSMenu>();
  menu->dados_->titulo = std::move(titulo);
  return menu;
}

std::shared_ptr<NSMenuItem> NSMenu::itemAtIndex(NSInteger indice) const {
  // Checked while still signed, as a negative index would become a huge one after the cast.
  // Callers need only test for null.
  if (indice < 0 || indice >= numberOfItems()) return nullptr;
  return dados_->itens[static_cast<std::size_t>(indice)];
}

// The first exact match at this level; submenus are not searched.
std::shared_ptr<NSMenuItem> NSMenu::itemWithTitle(const std::string& titulo) const {
  for (const auto& i : dados_->itens) {
    if (i->title() == titulo) return i;
  }
  return nullptr;
}

NSInteger NSMenu::indexOfItem(const NSMenuItem& item) const {
  for (std::size_t i = 0; i < dados_->itens.size(); ++i) {
    if (dados_->itens[i].get() == &item) return static_cast<NSInteger>(i);
  }
  return -1;
}

void NSMenu::addItem(const std::shared_ptr<NSMenuItem>& item) {
  insertItem(item, numberOfItems());
}

std::shared_ptr<NSMenuItem> NSMenu::addItemWithTitle(std::string titulo, SEL acao,
                                                     std::string tecla) {
  auto item = NSMenuItem::initWithTitle(std::move(titulo), std::move(acao), std::move(tecla));
  addItem(item);
  return item;
}

void NSMenu::insertItem(const std::shared_ptr<NSMenuItem>& item, NSInteger indice) {
  if (!item) return;
  // Out of range positions are brought to the nearest end: in a menu of three items, -3 inserts
  // first and 99 appends.
  indice = std::clamp<NSInteger>(indice, 0, numberOfItems());
  dados_->itens.insert(dados_->itens.begin() + indice, item);
  item->dados_->menu = weak_from_this();
  // Completes the link for a submenu that was attached before the item had a menu.
  if (item->dados_->submenu) item->dados_->submenu->dados_->supermenu = weak_from_this();
}

void NSMenu::removeItem(const std::shared_ptr<NSMenuItem>& item) {
  if (!item) return;
  std::erase(dados_->itens, item);
  item->dados_->menu.reset();
}

void NSMenu::removeAllItems() {
  // Items may outlive the menu's list in other hands, so each one must stop naming this menu
  // before the list lets go of it.
  for (const auto& i : dados_->itens) i->dados_->menu.reset();
  dados_->itens.clear();
}

std::shared_ptr<NSMenuItem> NSMenu::highlightedItem() const {
  return nullptr;
}

// The delegate gets its chance to rebuild the items; without one the menu stays as it is.
void NSMenu::update() {
  if (auto d = delegate()) d->menuNeedsUpdate(*this);
}

// Hidden items do not count. The height starts at 10 and grows by 11 for a separator, 22 for a
// title, or a view's own height: two titles and a separator give 10 + 22 + 11 + 22 = 65. The width
// is the widest item plus 40, but at least the minimum width.
CGSize NSMenu::size() const {
  CGFloat largura = dados_->larguraMinima, altura = 10;
  for (const auto& i : dados_->itens) {
    if (i->isHidden()) continue;
    auto t = i->view() ? i->view()->fittingSize() : NSAttributedString(i->title(), {}).size();
    largura = std::max(largura, t.width + 40);
    altura += i->isSeparatorItem() ? 11 : (i->view() ? t.height : 22);
  }
  return {largura, altura};
}

// No one is there to choose: the menu does not open.
bool NSMenu::popUpMenuPositioningItem(const std::shared_ptr<NSMenuItem>&, CGPoint,
                                      const std::shared_ptr<NSView>&) {
  return false;
}

void NSMenu::cancelTracking() {}

bool NSMenu::performKeyEquivalent(const NSEvent&) {
  return false;
}

// An index out of range or a disabled item does nothing. Otherwise the item is the sender, and
// without a target the action goes to the application's delegate.
void NSMenu::performActionForItemAtIndex(NSInteger indice) {
  auto item = itemAtIndex(indice);
  if (!item || !item->isEnabled()) return;
  NSApplication::sharedApplication().sendAction(item->action(), item->target(), item);
}

// ---- The status bar -------------------------------------------------------------------------

namespace {
// Held weakly: the bar does not keep its items alive, so the caller must hold on to what
// statusItemWithLength returns.
std::vector<std::weak_ptr<NSStatusItem>>& itensDaBarra() {
  static std::vector<std::weak_ptr<NSStatusItem>> i;
  return i;
}
int ultimoItem = 0;
}  // namespace

NSStatusBar& NSStatusBar::systemStatusBar() {
  static NSStatusBar barra;
  return barra;
}

std::shared_ptr<NSStatusItem> NSStatusBar::statusItemWithLength(CGFloat comprimento) {
  std::shared_ptr<NSStatusItem> item(new NSStatusItem());
  item->dados_->numero = ++ultimoItem;
  item->dados_->comprimento = comprimento;
  item->dados_->botao = std::make_shared<NSStatusBarButton>(CGRectMake(0, 0, 24, thickness()));
  // The button needs its item because performClick asks it for a menu.
  item->dados_->botao->dados_->item = item;
  itensDaBarra().push_back(item);
  nulo::dizer("item de estado " + std::to_string(ultimoItem) + " na barra (não desenhado)");
  return item;
}

void NSStatusBar::removeStatusItem(const std::shared_ptr<NSStatusItem>& item) {
  // An entry whose item is gone locks to null, so it matches only a null argument.
  std::erase_if(itensDaBarra(), [&](const auto& i) { return i.lock() == item; });
}

CGFloat NSStatusBar::thickness() const {
  return 24;
}

void NSStatusBarButton::setAppearsDisabled(bool esmaecido) {
  // The flag is only kept. performClick does not consult it, so a dimmed button still sends its
  // action.
  dados_->esmaecido = esmaecido;
}

void NSStatusBarButton::performClick(const id& remetente) {
  (void)remetente;
  auto item = statusItem();
  if (item && item->menu()) return;  // a menu would open; none opens here
  // The sender is the button itself, whatever was passed in. The target is held weakly; if it is
  // gone the lock gives null, and sendAction turns to the delegate.
  NSApplication::sharedApplication().sendAction(
      dados_->acao, dados_->alvo.lock(), std::static_pointer_cast<NSObject>(shared_from_this()));
}

void NSStatusBarButton::drawRect(CGRect) {}

// ---- Other applications: none ---------------------------------------------------------------

struct NSRunningApplication::Dados {
  int32_t pid = 0;
  std::optional<std::string> bundleIdentifier;
  std::optional<std::string> nome;
  std::optional<NSURL> url;
};

std::shared_ptr<NSRunningApplication> NSRunningApplication::currentApplication() {
  // Read once, on the first call, and the same object is returned from then on, so later changes
  // to the process name are not seen.
  static auto atual = [] {
    auto dados = std::make_shared<Dados>();
    dados->pid = NSProcessInfo::processInfo().processIdentifier();
    const auto& principal = NSBundle::mainBundle();
    dados->bundleIdentifier = principal.bundleIdentifier();
    dados->nome = NSProcessInfo::processInfo().processName();
    // Without a bundle path there is no URL to give, and bundleURL() then answers with no value
    // instead of an empty URL.
    if (!principal.bundlePath().empty()) dados->url = principal.bundleURL();
    return std::make_shared<NSRunningApplication>(dados);
  }();
  return atual;
}

std::vector<std::shared_ptr<NSRunningApplication>>
NSRunningApplication::runningApplicationsWithBundleIdentifier(const std::string& bundleIdentifier) {
  auto atual = currentApplication();
  // Only this process can be found. If it has no identifier the comparison is false for every
  // string, the empty one included.
  if (atual->bundleIdentifier() == bundleIdentifier) return {atual};
  return {};
}

int32_t NSRunningApplication::processIdentifier() const {
  return dados_->pid;
}
std::optional<std::string> NSRunningApplication::bundleIdentifier() const {
  return dados_->bundleIdentifier;
}
std::optional<std::string> NSRunningApplication::localizedName() const {
  return dados_->nome;
}
std::optional<NSURL> NSRunningApplication::bundleURL() const {
  return dados_->url;
}
bool NSRunningApplication::isTerminated() const {
  return false;
}
bool NSRunningApplication::isActive() const {
  return false;
}
bool NSRunningApplication::isHidden() const {
  return false;
}
bool NSRunningApplication::activateFromApplication(const NSRunningApplication&,
                                                   NSApplicationActivationOptions) {
  return false;
}
bool NSRunningApplication::terminate() {
  return false;
}
bool NSRunningApplication::forceTerminate() {
  return false;
}

NSWorkspace& NSWorkspace::sharedWorkspace() {
  static NSWorkspace w;
  return w;
}

// No application is in front (but a benchmark's stand-in).
std::shared_ptr<NSRunningApplication> NSWorkspace::frontmostApplication() const {
  return nulo::bancada() ? nulo::bancada()->frente() : nullptr;
}

// Describes an application without starting one. The URL is left unset, so bundleURL() has no
// value, and each call makes a separate object even for the same pid.
std::shared_ptr<NSRunningApplication> nulo::outroAplicativo(int32_t pid,
                                                            std::string bundleIdentifier,
                                                            std::string nome) {
  auto dados = std::make_shared<NSRunningApplication::Dados>();
  dados->pid = pid;
  dados->bundleIdentifier = std::move(bundleIdentifier);
  dados->nome = std::move(nome);
  return std::make_shared<NSRunningApplication>(dados);
}

bool NSWorkspace::openURL(const NSURL& url) {
  nulo::dizer("nenhum aplicativo abre " + (url.isFileURL() ? url.path() : url.absoluteString()));
  return false;
}

std::optional<NSURL> NSWorkspace::URLForApplicationToOpenURL(const NSURL&) const {
  return std::nullopt;
}

void NSWorkspace::activateFileViewerSelectingURLs(const std::vector<NSURL>&) {}

void NSWorkspace::openApplicationAtURL(
    const NSURL& url, const NSWorkspaceOpenConfiguration&,
    std::function<void(std::shared_ptr<NSRunningApplication>, std::optional<NSError>)> conclusao) {
  if (!conclusao) return;
  // Built now and captured by value, because the url reference may no longer be valid when the
  // main queue runs the completion.
  auto erro = NSError::errorWithDomain(
      NSCocoaErrorDomain, NSFileReadNoSuchFileError,
      {{NSLocalizedDescriptionKey, url.path() + ": a plataforma nula não abre aplicativos"}});
  DispatchQueue::main().async([conclusao, erro] { conclusao(nullptr, erro); });
}

// ---- The pasteboard: in memory --------------------------------------------------------------

namespace {
// The content shared by every NSPasteboard. Texts are kept one per type and files in a list of
// their own, so one can be present without the other.
struct Area {
  NSInteger contagem = 0;
  std::map<NSPasteboardType, std::string> textos;
  std::vector<NSURL> arquivos;
};
Area& area() {
  static Area a;
  return a;
}
}  // namespace

NSPasteboard& NSPasteboard::generalPasteboard() {
  static NSPasteboard geral;
  return geral;
}

// Only clearContents moves the count. Code that polls it sees one change per clearing, not one per
// write.
NSInteger NSPasteboard::changeCount() const {
  return area().contagem;
}

NSPasteboardAccessBehavior NSPasteboard::accessBehavior() const {
  return NSPasteboardAccessBehaviorAlwaysAllow;
}

std::vector<std::shared_ptr<NSPasteboardItem>> NSPasteboard::pasteboardItems() const {
  const auto item = NSPasteboardItem::Dados::novoItem;
  std::vector<std::shared_ptr<NSPasteboardItem>> itens;
  // All the texts form a single item that offers several types, while each file is an item of its
  // own: two text types and three files give four items.
  if (!area().textos.empty()) {
    std::vector<NSPasteboardType> tipos;
    for (const auto& [tipo, texto] : area().textos) tipos.push_back(tipo);
    itens.push_back(item(std::move(tipos)));
  }
  for (std::size_t i = 0; i < area().arquivos.size(); ++i) {
    itens.push_back(item({NSPasteboardTypeFileURL}));
  }
  return itens;
}

std::optional<std::vector<NSURL>> NSPasteboard::readFileURLs() const {
  // No files is answered with no value, never with an empty list.
  if (area().arquivos.empty()) return std::nullopt;
  return area().arquivos;
}

std::optional<std::string> NSPasteboard::stringForType(const NSPasteboardType& type) const {
  auto it = area().textos.find(type);
  if (it == area().textos.end()) return std::nullopt;
  return it->second;
}

// Comes before a new write: setString replaces only the text of its own type and writeFileURLs
// appends, so whatever is not cleared remains beside the new content.
NSInteger NSPasteboard::clearContents() {
  area().textos.clear();
  area().arquivos.clear();
  return ++area().contagem;
}

bool NSPasteboard::setString(const std::string& texto, const NSPasteboardType& type) {
  area().textos[type] = texto;
  return true;
}

bool NSPasteboard::writeFileURLs(const std::vector<NSURL>& urls) {
  area().arquivos.insert(area().arquivos.end(), urls.begin(), urls.end());
  return true;
}

// ---- Sharing, sounds, appearances, login items ----------------------------------------------

// No service to share with.
std::shared_ptr<NSSharingService> NSSharingService::sharingServiceNamed(
    const NSSharingServiceName&) {
  return nullptr;
}

bool NSSharingService::canPerformWithItems(const std::vector<NSSharingItem>&) const {
  return false;
}

void NSSharingService::performWithItems(const std::vector<NSSharingItem>&) {}

std::shared_ptr<NSSound> NSSound::initWithContentsOfURL(const NSURL& url, bool) {
  std::error_code erro;
  // The overload with an error code does not throw, so a missing or unreadable path ends in null
  // like a folder does. Only the file's existence is tested, not whether it holds sound.
  if (!std::filesystem::is_regular_file(url.path(), erro)) return nullptr;
  auto dados = std::make_shared<NSSound::Dados>();
  dados->url = url;
  return std::shared_ptr<NSSound>(new NSSound(std::move(dados)));
}

// Nothing is heard; a sound of no length is over as soon as it starts.
bool NSSound::play() {
  return true;
}
bool NSSound::stop() {
  return true;
}
bool NSSound::isPlaying() const {
  return false;
}

// Only the plain light and dark names are known, and any other gives null. Each call makes a new
// object, so compare names, not pointers.
std::shared_ptr<NSAppearance> NSAppearance::appearanceNamed(const NSAppearanceName& nome) {
  if (nome != NSAppearanceNameAqua && nome != NSAppearanceNameDarkAqua) return nullptr;
  std::shared_ptr<NSAppearance> aparencia(new NSAppearance());
  aparencia->dados_->nome = nome;
  return aparencia;
}

SMAppService& SMAppService::mainAppService() {
  static SMAppService servico;
  return servico;
}

SMAppServiceStatus SMAppService::status() const {
  return SMAppServiceStatusNotRegistered;
}

bool SMAppService::registerAndReturnError(std::optional<NSError>* erro) {
  // The error is optional: a caller may pass null and rely on the returned false alone.
  if (erro)
    *erro = NSError::errorWithDomain(NSCocoaErrorDomain, NSFileNoSuchFileError,
                                     {{NSLocalizedDescriptionKey, "sem itens de início"}});
  return false;
}

bool SMAppService::unregisterAndReturnError(std::optional<NSError>* erro) {
  if (erro)
    *erro = NSError::errorWithDomain(NSCocoaErrorDomain, NSFileNoSuchFileError,
                                     {{NSLocalizedDescriptionKey, "sem itens de início"}});
  return false;
}

void SMAppService::openSystemSettingsLoginItems() {}
