// Windows beside AppKit's: a window's Dados holds the NSWindow, and its title, level and ordering
// are one message to it; a panel is the same AppKit object, an NSPanel.
#import <AppKit/AppKit.h>
#import <Foundation/Foundation.h>

#include "MacrosDoGNUstep.h"

#include "Plataforma/AppKit/NSWindow.h"

#include "MesmoValor.h"
#include "Ponte.h"

struct mac::NSWindow::Dados {
  ::NSWindow* janela;  // retained
  std::string titulo;
};

void mac::NSWindow::setTitle(std::string titulo) {
  [dados_->janela setTitle:ponte::paraNSString(titulo)];
  dados_->titulo = std::move(titulo);
}

const std::string& mac::NSWindow::title() const {
  return dados_->titulo;
}

void mac::NSWindow::setLevel(NSWindowLevel nivel) {
  [dados_->janela setLevel:nivel];
}

mac::NSWindowLevel mac::NSWindow::level() const {
  return [dados_->janela level];
}

mac::CGRect mac::NSWindow::frame() const {
  return ponte::retanguloMac([dados_->janela frame]);
}

void mac::NSWindow::orderFrontRegardless() {
  [dados_->janela orderFrontRegardless];
}

void mac::NSWindow::orderOut() {
  [dados_->janela orderOut:nil];
}

bool mac::NSWindow::isVisible() const {
  return [dados_->janela isVisible];
}

void mac::NSPanel::setFloatingPanel(bool flutuante) {
  [static_cast<::NSPanel*>(dados_->janela) setFloatingPanel:flutuante];
}

bool mac::NSPanel::isFloatingPanel() const {
  return [static_cast<::NSPanel*>(dados_->janela) isFloatingPanel];
}

struct mac::NSAnimationContext::Dados {
  ::NSAnimationContext* contexto;  // retained
};

double mac::NSAnimationContext::duration() const {
  return [dados_->contexto duration];
}

void mac::NSAnimationContext::setDuration(double duracao) {
  [dados_->contexto setDuration:duracao];
}

// The values a backend passes to AppKit as they are.
MESMO_VALOR(NSWindowStyleMaskBorderless);
MESMO_VALOR(NSWindowStyleMaskTitled);
MESMO_VALOR(NSWindowStyleMaskClosable);
MESMO_VALOR(NSWindowStyleMaskMiniaturizable);
MESMO_VALOR(NSWindowStyleMaskResizable);
MESMO_VALOR(NSWindowStyleMaskNonactivatingPanel);
MESMO_VALOR(NSWindowStyleMaskFullSizeContentView);
MESMO_VALOR(NSBackingStoreBuffered);
MESMO_VALOR(NSNormalWindowLevel);
MESMO_VALOR(NSWindowCollectionBehaviorCanJoinAllSpaces);
MESMO_VALOR(NSWindowCollectionBehaviorTransient);
MESMO_VALOR(NSWindowCollectionBehaviorIgnoresCycle);
MESMO_VALOR(NSWindowCollectionBehaviorFullScreenAuxiliary);
// NSFloatingWindowLevel and NSStatusWindowLevel are left out: GNUstep's are its own (2 and 21),
// the Mac's are 3 and 25, as the contract has them.
