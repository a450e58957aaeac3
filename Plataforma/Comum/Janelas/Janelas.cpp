// What the application, windows, panels and animation contexts only keep and give back, the same
// on every backend that keeps their state itself; what they do is each backend's.
#include "Comum/AppKit/NSAppearance.h"
#include "Comum/AppKit/NSApplication.h"
#include "Comum/AppKit/NSEvent.h"
#include "Comum/AppKit/NSView.h"
#include "Comum/AppKit/NSWindow.h"

using namespace mac;

// ---- Windows --------------------------------------------------------------------------------

NSWindow::NSWindow(CGRect conteudo, NSWindowStyleMask estilo) : dados_(std::make_shared<Dados>()) {
  dados_->estilo = estilo;
  // The caller gives the content area, but the frame around it is what is kept, so frame() need
  // not equal the rectangle passed in.
  dados_->frame = frameRectForContentRect(conteudo);
}

NSWindow::~NSWindow() = default;

NSWindowStyleMask NSWindow::styleMask() const {
  return dados_->estilo;
}
// As with the setters that follow, the value is recorded and nothing on screen is changed from
// here.
void NSWindow::setLevel(NSWindowLevel nivel) {
  dados_->nivel = nivel;
}
NSWindowLevel NSWindow::level() const {
  return dados_->nivel;
}
void NSWindow::setBackgroundColor(std::shared_ptr<NSColor> cor) {
  dados_->fundo = std::move(cor);
}
std::shared_ptr<NSColor> NSWindow::backgroundColor() const {
  return dados_->fundo;
}
void NSWindow::setOpaque(bool opaca) {
  dados_->opaca = opaca;
}
// Answers from the stored flag alone; a translucent background colour does not change it, so the
// two must be set to agree.
bool NSWindow::isOpaque() const {
  return dados_->opaca;
}
void NSWindow::setHasShadow(bool sombra) {
  dados_->sombra = sombra;
}
bool NSWindow::hasShadow() const {
  return dados_->sombra;
}
void NSWindow::setIgnoresMouseEvents(bool ignora) {
  dados_->ignoraMouse = ignora;
}
bool NSWindow::ignoresMouseEvents() const {
  return dados_->ignoraMouse;
}
void NSWindow::setHidesOnDeactivate(bool esconde) {
  dados_->escondeAoDesativar = esconde;
}
bool NSWindow::hidesOnDeactivate() const {
  return dados_->escondeAoDesativar;
}
void NSWindow::setReleasedWhenClosed(bool libera) {
  dados_->liberaAoFechar = libera;
}
bool NSWindow::isReleasedWhenClosed() const {
  return dados_->liberaAoFechar;
}
void NSWindow::setCollectionBehavior(NSWindowCollectionBehavior comportamento) {
  dados_->comportamento = comportamento;
}
NSWindowCollectionBehavior NSWindow::collectionBehavior() const {
  return dados_->comportamento;
}
// The text stays stored whatever the title's visibility, so title() still gives it when the title
// bar does not show it.
void NSWindow::setTitle(std::string titulo) {
  dados_->titulo = std::move(titulo);
}
const std::string& NSWindow::title() const {
  return dados_->titulo;
}
void NSWindow::setTitlebarAppearsTransparent(bool transparente) {
  dados_->barraTransparente = transparente;
}
bool NSWindow::titlebarAppearsTransparent() const {
  return dados_->barraTransparente;
}
void NSWindow::setTitleVisibility(NSWindowTitleVisibility visibilidade) {
  dados_->visibilidadeDoTitulo = visibilidade;
}
NSWindowTitleVisibility NSWindow::titleVisibility() const {
  return dados_->visibilidadeDoTitulo;
}
void NSWindow::setMovableByWindowBackground(bool movel) {
  dados_->movelPeloFundo = movel;
}
bool NSWindow::isMovableByWindowBackground() const {
  return dados_->movelPeloFundo;
}
void NSWindow::setAppearance(std::shared_ptr<NSAppearance> aparencia) {
  dados_->aparencia = std::move(aparencia);
}
// Null means that no appearance was set on the window itself.
std::shared_ptr<NSAppearance> NSWindow::appearance() const {
  return dados_->aparencia;
}
CGRect NSWindow::frame() const {
  return dados_->frame;
}
// Takes the outer frame, unlike the constructor, which takes the content area.
void NSWindow::setFrame(CGRect frame) {
  dados_->frame = frame;
}
// Moves the stored frame and keeps its size.
void NSWindow::setFrameOrigin(CGPoint origem) {
  dados_->frame.origin = origem;
}
std::shared_ptr<NSView> NSWindow::contentView() const {
  return dados_->conteudo;
}
// Depends on the titled bit alone: a borderless window, whose mask is 0, gives false, and so does
// a mask with other bits but not this one. A borderless window that needs the keyboard must
// override this.
bool NSWindow::canBecomeKeyWindow() const {
  return (dados_->estilo & NSWindowStyleMaskTitled) != 0;
}
// The search through the views starts at the content view. A window without one takes no key and
// gives false.
bool NSWindow::performKeyEquivalent(const NSEvent& evento) {
  return dados_->conteudo && dados_->conteudo->performKeyEquivalent(evento);
}
// The window is brought to the front before it is made key.
void NSWindow::makeKeyAndOrderFront() {
  orderFront();
  makeKeyWindow();
}

NSPanel::NSPanel(CGRect conteudo, NSWindowStyleMask estilo) : NSWindow(conteudo, estilo) {}

// The flag lives in the state the panel inherits from NSWindow. Setting it does not touch the
// level, which setLevel handles on its own.
void NSPanel::setFloatingPanel(bool flutuante) {
  dados_->flutuante = flutuante;
}
bool NSPanel::isFloatingPanel() const {
  return dados_->flutuante;
}

// ---- Animation contexts ---------------------------------------------------------------------

NSAnimationContext::NSAnimationContext() : dados_(std::make_shared<Dados>()) {}

double NSAnimationContext::duration() const {
  return dados_->duracao;
}
// The duration is in seconds, as in AppKit, and is stored without a range check.
void NSAnimationContext::setDuration(double duracao) {
  dados_->duracao = duracao;
}

// ---- The application ------------------------------------------------------------------------

NSApplication::NSApplication() : dados_(std::make_shared<Dados>()) {}

// Held weakly: the application does not keep its delegate alive, so whoever sets it must hold on
// to it.
void NSApplication::setDelegate(const std::shared_ptr<NSApplicationDelegate>& delegado) {
  dados_->delegado = delegado;
}
// Null if no delegate was set or if it has since been destroyed; callers must test it. The shared
// pointer returned keeps the delegate alive while the caller uses it.
std::shared_ptr<NSApplicationDelegate> NSApplication::delegate() const {
  return dados_->delegado.lock();
}
NSApplicationActivationPolicy NSApplication::activationPolicy() const {
  return dados_->politica;
}
// Hands out a share of the event, so it stays valid for the caller even if the application moves
// on to another. Null when no event is stored.
std::shared_ptr<NSEvent> NSApplication::currentEvent() const {
  return dados_->eventoAtual;
}
// The plain form is the one with options, given none, so a backend has a single panel to
// implement.
void NSApplication::orderFrontStandardAboutPanel() {
  orderFrontStandardAboutPanelWithOptions({});
}
