// Screens beside AppKit's: a screen's Dados holds the NSScreen, whose frames it gives.
#import <AppKit/AppKit.h>
#import <Foundation/Foundation.h>

#include "MacrosDoGNUstep.h"

#include "Plataforma/AppKit/NSScreen.h"

#include "Ponte.h"

struct mac::NSScreen::Dados {
  ::NSScreen* tela;  // retained
};

mac::CGRect mac::NSScreen::frame() const {
  return ponte::retanguloMac([dados_->tela frame]);
}

mac::CGRect mac::NSScreen::visibleFrame() const {
  return ponte::retanguloMac([dados_->tela visibleFrame]);
}
