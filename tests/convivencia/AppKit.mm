// The whole of the contract's AppKit beside AppKit's own, in one translation unit, as a native
// backend's file that joins two classes would be: a status item's menu is the menu's own AppKit
// object, reached through the backend's PlataformaInterna (the contract's classes name it their
// friend for what only a backend may touch).
#import <AppKit/AppKit.h>
#import <Foundation/Foundation.h>

#include "MacrosDoGNUstep.h"

#include "Plataforma/AppKit.h"

struct mac::NSMenu::Dados {
  ::NSMenu* menu;  // retained
};

struct mac::NSStatusItem::Dados {
  ::NSStatusItem* item;  // retained
  std::shared_ptr<NSMenu> menu;
};

struct mac::PlataformaInterna {
  static ::NSMenu* menuDoAppKit(const NSMenu& menu) { return menu.dados_->menu; }
};

void mac::NSStatusItem::setMenu(std::shared_ptr<NSMenu> menu) {
  [dados_->item setMenu:menu ? PlataformaInterna::menuDoAppKit(*menu) : nil];
  dados_->menu = std::move(menu);
}

const std::shared_ptr<mac::NSMenu>& mac::NSStatusItem::menu() const {
  return dados_->menu;
}
