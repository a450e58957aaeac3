// Visual effect views beside AppKit's: a view's Dados holds the NSVisualEffectView, and its
// material and blending are one message to it.
#import <AppKit/AppKit.h>
#import <Foundation/Foundation.h>

#include "MacrosDoGNUstep.h"

#include "Plataforma/AppKit/NSVisualEffectView.h"

#include "MesmoValor.h"

struct mac::NSVisualEffectView::Dados {
  ::NSVisualEffectView* vista;  // retained
};

mac::NSVisualEffectMaterial mac::NSVisualEffectView::material() const {
  return static_cast<NSVisualEffectMaterial>([dados_->vista material]);
}

void mac::NSVisualEffectView::setMaterial(NSVisualEffectMaterial material) {
  [dados_->vista setMaterial:static_cast<::NSVisualEffectMaterial>(material)];
}

void mac::NSVisualEffectView::setBlendingMode(NSVisualEffectBlendingMode mistura) {
  [dados_->vista setBlendingMode:static_cast<::NSVisualEffectBlendingMode>(mistura)];
}

// The values a backend passes to AppKit as they are.
MESMO_VALOR(NSVisualEffectBlendingModeBehindWindow);
MESMO_VALOR(NSVisualEffectBlendingModeWithinWindow);
MESMO_VALOR(NSVisualEffectStateFollowsWindowActiveState);
MESMO_VALOR(NSVisualEffectStateActive);
MESMO_VALOR(NSVisualEffectStateInactive);
