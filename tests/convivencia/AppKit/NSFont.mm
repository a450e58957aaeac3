// Fonts beside AppKit's: a font's Dados holds the NSFont, made by AppKit and read from it.
#import <AppKit/AppKit.h>
#import <Foundation/Foundation.h>

#include "MacrosDoGNUstep.h"

#include "Plataforma/AppKit/NSFont.h"

#include "Ponte.h"

struct mac::NSFont::Dados {
  ::NSFont* fonte;  // retained
  std::string familia;
  std::string nome;
};

mac::NSFont::NSFont() = default;

std::shared_ptr<mac::NSFont> mac::NSFont::systemFontOfSize(CGFloat tamanho) {
  ::NSFont* fonte = [::NSFont systemFontOfSize:tamanho];
  if (!fonte) return nullptr;
  std::shared_ptr<NSFont> resultado(new NSFont());
  resultado->dados_ = std::make_shared<Dados>(
      Dados{fonte, ponte::deNSString([fonte familyName]), ponte::deNSString([fonte fontName])});
  return resultado;
}

mac::CGFloat mac::NSFont::systemFontSize() {
  return [::NSFont systemFontSize];
}

mac::CGFloat mac::NSFont::smallSystemFontSize() {
  return [::NSFont smallSystemFontSize];
}

mac::CGFloat mac::NSFont::pointSize() const {
  return [dados_->fonte pointSize];
}

const std::string& mac::NSFont::familyName() const {
  return dados_->familia;
}
