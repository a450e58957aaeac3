// Views beside AppKit's: a view's Dados holds the NSView, its frame and hiding are one message to
// it, and a subview added is the subview's own AppKit view. GNUstep has no Core Animation, so the
// layer's members are not forwarded here.
#import <AppKit/AppKit.h>
#import <Foundation/Foundation.h>

#include "MacrosDoGNUstep.h"

#include "Plataforma/AppKit/NSView.h"

#include "MesmoValor.h"
#include "Ponte.h"

struct mac::NSView::Dados {
  ::NSView* vista;  // retained
  std::vector<std::shared_ptr<NSView>> subvistas;
};

mac::CGRect mac::NSView::frame() const {
  return ponte::retanguloMac([dados_->vista frame]);
}

void mac::NSView::setFrame(CGRect frame) {
  [dados_->vista setFrame:ponte::retanguloNS(frame)];
}

mac::CGRect mac::NSView::bounds() const {
  return ponte::retanguloMac([dados_->vista bounds]);
}

void mac::NSView::addSubview(const std::shared_ptr<NSView>& vista) {
  [dados_->vista addSubview:vista->dados_->vista];
  dados_->subvistas.push_back(vista);
}

bool mac::NSView::isHidden() const {
  return [dados_->vista isHidden];
}

void mac::NSView::setHidden(bool oculta) {
  [dados_->vista setHidden:oculta];
}

void mac::NSView::setNeedsDisplay(bool precisa) {
  [dados_->vista setNeedsDisplay:precisa];
}

struct mac::NSLayoutConstraint::Dados {
  ::NSLayoutConstraint* restricao;  // retained
};

bool mac::NSLayoutConstraint::isActive() const {
  return [dados_->restricao isActive];
}

mac::CGFloat mac::NSLayoutConstraint::constant() const {
  return [dados_->restricao constant];
}

// The values a backend passes to AppKit as they are.
MESMO_VALOR(NSLayoutAttributeNotAnAttribute);
MESMO_VALOR(NSLayoutAttributeLeft);
MESMO_VALOR(NSLayoutAttributeRight);
MESMO_VALOR(NSLayoutAttributeTop);
MESMO_VALOR(NSLayoutAttributeBottom);
MESMO_VALOR(NSLayoutAttributeLeading);
MESMO_VALOR(NSLayoutAttributeTrailing);
MESMO_VALOR(NSLayoutAttributeWidth);
MESMO_VALOR(NSLayoutAttributeHeight);
MESMO_VALOR(NSLayoutAttributeCenterX);
MESMO_VALOR(NSLayoutAttributeCenterY);
