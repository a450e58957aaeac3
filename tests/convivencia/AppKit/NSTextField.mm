// Text fields beside AppKit's: a field's Dados holds the NSTextField, and its text and background
// are one message to it.
#import <AppKit/AppKit.h>
#import <Foundation/Foundation.h>

#include "MacrosDoGNUstep.h"

#include "Plataforma/AppKit/NSTextField.h"

#include "Ponte.h"

struct mac::NSTextField::Dados {
  ::NSTextField* campo;  // retained
  std::string texto;
};

void mac::NSTextField::setStringValue(std::string texto) {
  [dados_->campo setStringValue:ponte::paraNSString(texto)];
  dados_->texto = std::move(texto);
}

const std::string& mac::NSTextField::stringValue() const {
  return dados_->texto;
}

bool mac::NSTextField::drawsBackground() const {
  return [dados_->campo drawsBackground];
}

void mac::NSTextField::setDrawsBackground(bool desenha) {
  [dados_->campo setDrawsBackground:desenha];
}
