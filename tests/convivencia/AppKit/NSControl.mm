// Controls beside AppKit's: a control's Dados holds the NSControl, and enabling and sizing it are
// one message to it.
#import <AppKit/AppKit.h>
#import <Foundation/Foundation.h>

#include "MacrosDoGNUstep.h"

#include "Plataforma/AppKit/NSControl.h"

#include "Ponte.h"

struct mac::NSControl::Dados {
  ::NSControl* controle;  // retained
};

bool mac::NSControl::isEnabled() const {
  return [dados_->controle isEnabled];
}

void mac::NSControl::setEnabled(bool habilitado) {
  [dados_->controle setEnabled:habilitado];
}

void mac::NSControl::sizeToFit() {
  [dados_->controle sizeToFit];
}
