// Buttons beside AppKit's: a button's Dados holds the NSButton, and its title, type and state are
// one message to it.
#import <AppKit/AppKit.h>
#import <Foundation/Foundation.h>

#include "MacrosDoGNUstep.h"

#include "Plataforma/AppKit/NSButton.h"

#include "Ponte.h"

struct mac::NSButton::Dados {
  ::NSButton* botao;  // retained
  std::string titulo;
};

void mac::NSButton::setTitle(std::string titulo) {
  [dados_->botao setTitle:ponte::paraNSString(titulo)];
  dados_->titulo = std::move(titulo);
}

const std::string& mac::NSButton::title() const {
  return dados_->titulo;
}

void mac::NSButton::setButtonType(NSButtonType tipo) {
  [dados_->botao setButtonType:static_cast<::NSButtonType>(tipo)];
}

mac::NSControlStateValue mac::NSButton::state() const {
  return [dados_->botao state];
}

void mac::NSButton::setState(NSControlStateValue estado) {
  [dados_->botao setState:estado];
}

void mac::NSButton::performClick() {
  [dados_->botao performClick:nil];
}
