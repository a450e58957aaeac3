// Appearances beside AppKit's: an appearance's Dados holds the NSAppearance of its name.
#import <AppKit/AppKit.h>
#import <Foundation/Foundation.h>

#include "MacrosDoGNUstep.h"

#include "Plataforma/AppKit/NSAppearance.h"

#include "Ponte.h"

struct mac::NSAppearance::Dados {
  ::NSAppearance* aparencia;  // retained
  NSAppearanceName nome;
};

mac::NSAppearance::NSAppearance() = default;

std::shared_ptr<mac::NSAppearance> mac::NSAppearance::appearanceNamed(
    const NSAppearanceName& nome) {
  ::NSAppearance* aparencia = [::NSAppearance appearanceNamed:ponte::paraNSString(nome)];
  if (!aparencia) return nullptr;
  std::shared_ptr<NSAppearance> resultado(new NSAppearance());
  resultado->dados_ =
      std::make_shared<Dados>(Dados{aparencia, ponte::deNSString([aparencia name])});
  return resultado;
}

const mac::NSAppearanceName& mac::NSAppearance::name() const {
  return dados_->nome;
}
