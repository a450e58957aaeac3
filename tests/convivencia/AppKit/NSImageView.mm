// Image views beside AppKit's: a view's Dados holds the NSImageView, and its scaling is one message
// to it.
#import <AppKit/AppKit.h>
#import <Foundation/Foundation.h>

#include "MacrosDoGNUstep.h"

#include "Plataforma/AppKit/NSImageView.h"

#include "MesmoValor.h"

struct mac::NSImageView::Dados {
  ::NSImageView* vista;  // retained
};

mac::NSImageScaling mac::NSImageView::imageScaling() const {
  return static_cast<NSImageScaling>([dados_->vista imageScaling]);
}

void mac::NSImageView::setImageScaling(NSImageScaling escala) {
  [dados_->vista setImageScaling:static_cast<::NSImageScaling>(escala)];
}

// The values a backend passes to AppKit as they are.
MESMO_VALOR(NSImageScaleProportionallyDown);
MESMO_VALOR(NSImageScaleAxesIndependently);
MESMO_VALOR(NSImageScaleNone);
MESMO_VALOR(NSImageScaleProportionallyUpOrDown);
