// Graphics contexts beside AppKit's: a context's Dados holds the NSGraphicsContext, and saving the
// state is AppKit's own.
#import <AppKit/AppKit.h>
#import <Foundation/Foundation.h>

#include "MacrosDoGNUstep.h"

#include "Plataforma/AppKit/NSGraphicsContext.h"

struct mac::NSGraphicsContext::Dados {
  ::NSGraphicsContext* contexto;  // retained
};

void mac::NSGraphicsContext::saveGraphicsState() {
  [::NSGraphicsContext saveGraphicsState];
}

void mac::NSGraphicsContext::restoreGraphicsState() {
  [::NSGraphicsContext restoreGraphicsState];
}

bool mac::NSGraphicsContext::isFlipped() const {
  return [dados_->contexto isFlipped];
}
