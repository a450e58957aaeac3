// Menus beside AppKit's: a menu's and an item's Dados hold the NSMenu and the NSMenuItem, and
// adding an item adds the item's own AppKit object.
#import <AppKit/AppKit.h>
#import <Foundation/Foundation.h>

#include "MacrosDoGNUstep.h"

#include "Plataforma/AppKit/NSMenu.h"

#include "Ponte.h"

struct mac::NSMenuItem::Dados {
  ::NSMenuItem* item;  // retained
  std::string titulo;
};

void mac::NSMenuItem::setTitle(std::string titulo) {
  [dados_->item setTitle:ponte::paraNSString(titulo)];
  dados_->titulo = std::move(titulo);
}

const std::string& mac::NSMenuItem::title() const {
  return dados_->titulo;
}

bool mac::NSMenuItem::isSeparatorItem() const {
  return [dados_->item isSeparatorItem];
}

struct mac::NSMenu::Dados {
  ::NSMenu* menu;  // retained
  std::vector<std::shared_ptr<NSMenuItem>> itens;
};

void mac::NSMenu::addItem(const std::shared_ptr<NSMenuItem>& item) {
  [dados_->menu addItem:item->dados_->item];
  dados_->itens.push_back(item);
}

mac::NSInteger mac::NSMenu::numberOfItems() const {
  return [dados_->menu numberOfItems];
}

void mac::NSMenu::insertItem(const std::shared_ptr<NSMenuItem>& item, NSInteger indice) {
  [dados_->menu insertItem:item->dados_->item atIndex:indice];
  dados_->itens.insert(dados_->itens.begin() + indice, item);
}
