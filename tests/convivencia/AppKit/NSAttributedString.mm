// Attributed strings beside AppKit's: a string's Dados holds the NSAttributedString, measured by
// AppKit's string drawing.
#import <AppKit/AppKit.h>
#import <Foundation/Foundation.h>

#include "MacrosDoGNUstep.h"

#include "Plataforma/AppKit/NSAttributedString.h"

#include "MesmoValor.h"
#include "Ponte.h"

struct mac::NSAttributedString::Dados {
  ::NSAttributedString* texto;  // retained
  std::string cadeia;
};

std::size_t mac::NSAttributedString::length() const {
  return [dados_->texto length];
}

mac::CGSize mac::NSAttributedString::size() const {
  return ponte::tamanhoMac([dados_->texto size]);
}

void mac::NSAttributedString::drawAtPoint(CGPoint ponto) const {
  [dados_->texto drawAtPoint:ponte::pontoNS(ponto)];
}

struct mac::NSParagraphStyle::Dados {
  ::NSMutableParagraphStyle* estilo;  // retained
};

mac::CGFloat mac::NSParagraphStyle::lineSpacing() const {
  return [dados_->estilo lineSpacing];
}

void mac::NSMutableParagraphStyle::setLineSpacing(CGFloat espaco) {
  [dados_->estilo setLineSpacing:espaco];
}

// The values a backend passes to AppKit as they are.
MESMO_VALOR(NSLineBreakByWordWrapping);
MESMO_VALOR(NSLineBreakByCharWrapping);
MESMO_VALOR(NSLineBreakByClipping);
MESMO_VALOR(NSLineBreakByTruncatingHead);
MESMO_VALOR(NSLineBreakByTruncatingTail);
MESMO_VALOR(NSLineBreakByTruncatingMiddle);
// NSTextAlignment is left out: GNUstep has the values of the Mac on Intel, but on Apple silicon
// the Mac's headers give Center and Right the values of iOS (1 and 2), so a backend maps the
// alignment case by case.
