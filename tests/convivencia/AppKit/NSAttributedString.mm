// Attributed strings beside AppKit's: a string's Dados holds the NSAttributedString, measured by
// AppKit's string drawing.
#import <AppKit/AppKit.h>
#import <Foundation/Foundation.h>

#include "MacrosDoGNUstep.h"

#include "Plataforma/AppKit/NSAttributedString.h"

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
