// The status bar beside AppKit's: its thickness and its items are AppKit's status bar's, and an
// item's Dados holds the NSStatusItem. NSVariableStatusItemLength is the contract's constant here
// (GNUstep's macro of that name is undone).
#import <AppKit/AppKit.h>
#import <Foundation/Foundation.h>

#include "MacrosDoGNUstep.h"

#include "Plataforma/AppKit/NSStatusBar.h"

struct mac::NSStatusItem::Dados {
  ::NSStatusItem* item;  // retained
};

mac::CGFloat mac::NSStatusBar::thickness() const {
  return [[::NSStatusBar systemStatusBar] thickness];
}

std::shared_ptr<mac::NSStatusItem> mac::NSStatusBar::statusItemWithLength(CGFloat comprimento) {
  std::shared_ptr<NSStatusItem> item(new NSStatusItem());
  item->dados_ = std::make_shared<NSStatusItem::Dados>(
      NSStatusItem::Dados{[[::NSStatusBar systemStatusBar] statusItemWithLength:comprimento]});
  return item;
}

mac::CGFloat mac::NSStatusItem::length() const {
  return [dados_->item length];
}

void mac::NSStatusItem::setLength(CGFloat comprimento) {
  [dados_->item setLength:comprimento];
}

struct mac::NSStatusBarButton::Dados {
  ::NSStatusBarButton* botao;  // retained
};

bool mac::NSStatusBarButton::appearsDisabled() const {
  return [dados_->botao appearsDisabled];
}

void mac::NSStatusBarButton::setAppearsDisabled(bool esmaecido) {
  [dados_->botao setAppearsDisabled:esmaecido];
}
