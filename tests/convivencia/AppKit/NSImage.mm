// Images beside AppKit's: an image's Dados holds the NSImage, whose size it gives and sets.
#import <AppKit/AppKit.h>
#import <Foundation/Foundation.h>

#include "MacrosDoGNUstep.h"

#include "Plataforma/AppKit/NSImage.h"

#include "Ponte.h"

struct mac::NSImage::Dados {
  ::NSImage* imagem;  // retained
  DrawingHandler desenhar;
  std::string descricao;
};

mac::CGSize mac::NSImage::size() const {
  return ponte::tamanhoMac([dados_->imagem size]);
}

void mac::NSImage::setSize(CGSize tamanho) {
  [dados_->imagem setSize:ponte::tamanhoNS(tamanho)];
}

bool mac::NSImage::isFlipped() const {
  return [dados_->imagem isFlipped];
}
