// What controls, labels, image views, stacks and visual-effect views only keep and give back, the
// same on every backend that keeps their state itself; measuring, laying out, drawing and
// clicking are each backend's.
#include "Comum/AppKit/NSAttributedString.h"
#include "Comum/AppKit/NSButton.h"
#include "Comum/AppKit/NSControl.h"
#include "Comum/AppKit/NSFont.h"
#include "Comum/AppKit/NSImage.h"
#include "Comum/AppKit/NSImageView.h"
#include "Comum/AppKit/NSStackView.h"
#include "Comum/AppKit/NSTextField.h"
#include "Comum/AppKit/NSView.h"
#include "Comum/AppKit/NSVisualEffectView.h"
#include "Comum/NSObject.h"

using namespace mac;

// ---- Controls ---------------------------------------------------------------------------

NSControl::NSControl(CGRect frame) : NSView(frame), dados_(std::make_shared<Dados>()) {}

// The control does not keep its target alive, so this is null once the target is gone. While the
// caller holds the answer, the target cannot disappear under it.
std::shared_ptr<NSObject> NSControl::target() const {
  return dados_->alvo.lock();
}
// Holding the target weakly lets a target own its control without the two keeping each other
// alive. Null clears it.
void NSControl::setTarget(const std::shared_ptr<NSObject>& alvo) {
  dados_->alvo = alvo;
}
const SEL& NSControl::action() const {
  return dados_->acao;
}
void NSControl::setAction(SEL acao) {
  dados_->acao = std::move(acao);
}
bool NSControl::isEnabled() const {
  return dados_->habilitado;
}
void NSControl::setEnabled(bool habilitado) {
  dados_->habilitado = habilitado;
}
bool NSControl::isHighlighted() const {
  return dados_->realcado;
}
// Asks for a redraw each time, even when the value is unchanged. The other setters here only
// store.
void NSControl::setHighlighted(bool realcado) {
  dados_->realcado = realcado;
  setNeedsDisplay(true);
}
const std::shared_ptr<NSFont>& NSControl::font() const {
  return dados_->fonte;
}
void NSControl::setFont(std::shared_ptr<NSFont> fonte) {
  dados_->fonte = std::move(fonte);
}

// ---- Buttons ----------------------------------------------------------------------------

NSButton::NSButton(CGRect frame) : NSControl(frame), dados_(std::make_shared<Dados>()) {}

const std::string& NSButton::title() const {
  return dados_->titulo;
}
// Plain text replaces any attributed title. Without the reset the two could disagree: after "Go"
// with attributes and then a plain "Stop", attributedTitle is null and title is "Stop".
void NSButton::setTitle(std::string titulo) {
  dados_->titulo = std::move(titulo);
  dados_->tituloRico.reset();
}
// Null whenever the title was last set as plain text; title() then holds the words.
const std::shared_ptr<NSAttributedString>& NSButton::attributedTitle() const {
  return dados_->tituloRico;
}
void NSButton::setAttributedTitle(std::shared_ptr<NSAttributedString> titulo) {
  // The plain text must be taken before the next line moves the pointer away. Null clears both
  // forms. Changes made later to the same attributed string do not reach this copy.
  dados_->titulo = titulo ? titulo->string() : std::string();
  dados_->tituloRico = std::move(titulo);
}
NSButtonType NSButton::buttonType() const {
  return dados_->tipo;
}
void NSButton::setButtonType(NSButtonType tipo) {
  dados_->tipo = tipo;
}
NSControlStateValue NSButton::state() const {
  return dados_->estado;
}
// Only records the state: the action is not sent, and other buttons, radio ones included, are not
// touched.
void NSButton::setState(NSControlStateValue estado) {
  dados_->estado = estado;
}
bool NSButton::isBordered() const {
  return dados_->borda;
}
void NSButton::setBordered(bool borda) {
  dados_->borda = borda;
}
const std::shared_ptr<NSColor>& NSButton::contentTintColor() const {
  return dados_->tinta;
}
void NSButton::setContentTintColor(std::shared_ptr<NSColor> cor) {
  dados_->tinta = std::move(cor);
}
const std::string& NSButton::keyEquivalent() const {
  return dados_->tecla;
}
void NSButton::setKeyEquivalent(std::string tecla) {
  dados_->tecla = std::move(tecla);
}
uint64_t NSButton::keyEquivalentModifierMask() const {
  return dados_->modificadores;
}
void NSButton::setKeyEquivalentModifierMask(uint64_t m) {
  dados_->modificadores = m;
}

// ---- Text fields ------------------------------------------------------------------------

NSTextField::NSTextField(CGRect frame) : NSControl(frame), dados_(std::make_shared<Dados>()) {}

const std::string& NSTextField::stringValue() const {
  return dados_->texto;
}
// As with a button's title, the last setter wins: plain text drops the attributed one, so a stale
// version is not left behind.
void NSTextField::setStringValue(std::string texto) {
  dados_->texto = std::move(texto);
  dados_->textoRico.reset();
}
const std::shared_ptr<NSAttributedString>& NSTextField::attributedStringValue() const {
  return dados_->textoRico;
}
void NSTextField::setAttributedStringValue(std::shared_ptr<NSAttributedString> texto) {
  // Keeps a plain copy beside the attributed text, so stringValue and accessibilityValue answer
  // for either form. It has to come before the move below.
  dados_->texto = texto ? texto->string() : std::string();
  dados_->textoRico = std::move(texto);
}
const std::shared_ptr<NSColor>& NSTextField::textColor() const {
  return dados_->cor;
}
void NSTextField::setTextColor(std::shared_ptr<NSColor> cor) {
  dados_->cor = std::move(cor);
}
bool NSTextField::drawsBackground() const {
  return dados_->desenhaFundo;
}
// Independent of the background colour: setting a colour does not turn this on, and turning it off
// does not forget the colour.
void NSTextField::setDrawsBackground(bool desenha) {
  dados_->desenhaFundo = desenha;
}
const std::shared_ptr<NSColor>& NSTextField::backgroundColor() const {
  return dados_->fundo;
}
void NSTextField::setBackgroundColor(std::shared_ptr<NSColor> cor) {
  dados_->fundo = std::move(cor);
}
NSLineBreakMode NSTextField::lineBreakMode() const {
  return dados_->quebra;
}
void NSTextField::setLineBreakMode(NSLineBreakMode quebra) {
  dados_->quebra = quebra;
}
NSTextAlignment NSTextField::alignment() const {
  return dados_->alinhamento;
}
void NSTextField::setAlignment(NSTextAlignment alinhamento) {
  dados_->alinhamento = alinhamento;
}
CGFloat NSTextField::preferredMaxLayoutWidth() const {
  return dados_->larguraMaxima;
}
void NSTextField::setPreferredMaxLayoutWidth(CGFloat largura) {
  dados_->larguraMaxima = largura;
}
// Reads the plain text, which both setters keep up to date, so attributed text is read out too,
// without its attributes.
std::string NSTextField::accessibilityValue() const {
  return dados_->texto;
}

// ---- Image views ------------------------------------------------------------------------

NSImageView::NSImageView(CGRect frame) : NSView(frame), dados_(std::make_shared<Dados>()) {}

const std::shared_ptr<NSImage>& NSImageView::image() const {
  return dados_->imagem;
}
// The view shares the image with its other holders and does not copy it, so a later setSize or
// setTemplate on that image shows through image() as well.
void NSImageView::setImage(std::shared_ptr<NSImage> imagem) {
  dados_->imagem = std::move(imagem);
}
NSImageScaling NSImageView::imageScaling() const {
  return dados_->escala;
}
void NSImageView::setImageScaling(NSImageScaling escala) {
  dados_->escala = escala;
}
const std::shared_ptr<NSColor>& NSImageView::contentTintColor() const {
  return dados_->tinta;
}
void NSImageView::setContentTintColor(std::shared_ptr<NSColor> cor) {
  dados_->tinta = std::move(cor);
}

// ---- Stack views ------------------------------------------------------------------------

NSStackView::NSStackView(CGRect frame) : NSView(frame), dados_(std::make_shared<Dados>()) {}

// Refers to the stack's own list, not a copy. Code that changes the arrangement while walking it
// should copy the list first, as a changed vector may invalidate iterators.
const std::vector<std::shared_ptr<NSView>>& NSStackView::arrangedSubviews() const {
  return dados_->arranjadas;
}
NSUserInterfaceLayoutOrientation NSStackView::orientation() const {
  return dados_->orientacao;
}
NSLayoutAttribute NSStackView::alignment() const {
  return dados_->alinhamento;
}
void NSStackView::setAlignment(NSLayoutAttribute alinhamento) {
  dados_->alinhamento = alinhamento;
}
CGFloat NSStackView::spacing() const {
  return dados_->espaco;
}
// Only records the distance; no layout or redraw is asked for here, and the number is not checked.
void NSStackView::setSpacing(CGFloat espaco) {
  dados_->espaco = espaco;
}

// ---- Visual-effect views ----------------------------------------------------------------

NSVisualEffectView::NSVisualEffectView(CGRect frame)
    : NSView(frame), dados_(std::make_shared<Dados>()) {}

NSVisualEffectMaterial NSVisualEffectView::material() const {
  return dados_->material;
}
// Like the blending mode and state below, the material is just recorded, with no redraw asked for.
void NSVisualEffectView::setMaterial(NSVisualEffectMaterial material) {
  dados_->material = material;
}
NSVisualEffectBlendingMode NSVisualEffectView::blendingMode() const {
  return dados_->mistura;
}
void NSVisualEffectView::setBlendingMode(NSVisualEffectBlendingMode mistura) {
  dados_->mistura = mistura;
}
NSVisualEffectState NSVisualEffectView::state() const {
  return dados_->estado;
}
void NSVisualEffectView::setState(NSVisualEffectState estado) {
  dados_->estado = estado;
}

// ---- The platform's views' own accessibility roles --------------------------------------------

bool NSControl::isAccessibilityElement() const {
  // NSView:: is needed because the control's own dados_ hides the view's. A negative elemento
  // means nobody has chosen, and a control then counts as an element; 1 says yes and 0 says no.
  return NSView::dados_->elemento < 0 || NSView::dados_->elemento == 1;
}

std::string NSButton::accessibilityRole() const {
  // A role set on the view wins over the one worked out from the type. Only with papel empty does
  // a switch answer "AXCheckBox", a radio button "AXRadioButton" and the rest "AXButton".
  if (!NSView::dados_->papel.empty()) return NSView::dados_->papel;
  if (dados_->tipo == NSButtonTypeSwitch) return "AXCheckBox";
  if (dados_->tipo == NSButtonTypeRadio) return "AXRadioButton";
  return "AXButton";
}

std::string NSTextField::accessibilityRole() const {
  // The role kept by the view, when there is one, goes before the field's usual one. It sits in
  // the view's state, not in the field's own dados_.
  return NSView::dados_->papel.empty() ? "AXStaticText" : NSView::dados_->papel;
}

std::string NSImageView::accessibilityRole() const {
  return NSView::dados_->papel.empty() ? "AXImage" : NSView::dados_->papel;
}
// The same rule as for controls, repeated because an image view comes straight from NSView and
// does not inherit NSControl's answer.
bool NSImageView::isAccessibilityElement() const {
  return NSView::dados_->elemento < 0 || NSView::dados_->elemento == 1;
}
