// Shadows beside AppKit's: a shadow's Dados holds the NSShadow its setters forward to.
#import <AppKit/AppKit.h>
#import <Foundation/Foundation.h>

#include "MacrosDoGNUstep.h"

#include "Plataforma/AppKit/NSShadow.h"

#include "Ponte.h"

struct mac::NSShadow::Dados {
  ::NSShadow* sombra;  // retained
  std::shared_ptr<NSColor> cor;
};

mac::CGFloat mac::NSShadow::shadowBlurRadius() const {
  return [dados_->sombra shadowBlurRadius];
}

void mac::NSShadow::setShadowBlurRadius(CGFloat raio) {
  [dados_->sombra setShadowBlurRadius:raio];
}

mac::CGSize mac::NSShadow::shadowOffset() const {
  return ponte::tamanhoMac([dados_->sombra shadowOffset]);
}

void mac::NSShadow::setShadowOffset(CGSize deslocamento) {
  [dados_->sombra setShadowOffset:ponte::tamanhoNS(deslocamento)];
}

void mac::NSShadow::set() const {
  [dados_->sombra set];
}
