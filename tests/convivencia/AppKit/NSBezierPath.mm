// Paths beside AppKit's: a path's Dados holds the NSBezierPath its calls forward to.
#import <AppKit/AppKit.h>
#import <Foundation/Foundation.h>

#include "MacrosDoGNUstep.h"

#include "Plataforma/AppKit/NSBezierPath.h"

#include "Ponte.h"

struct mac::NSBezierPath::Dados {
  ::NSBezierPath* caminho;  // retained
};

void mac::NSBezierPath::moveToPoint(CGPoint ponto) {
  [dados_->caminho moveToPoint:ponte::pontoNS(ponto)];
}

void mac::NSBezierPath::lineToPoint(CGPoint ponto) {
  [dados_->caminho lineToPoint:ponte::pontoNS(ponto)];
}

mac::CGFloat mac::NSBezierPath::lineWidth() const {
  return [dados_->caminho lineWidth];
}

void mac::NSBezierPath::setLineWidth(CGFloat largura) {
  [dados_->caminho setLineWidth:largura];
}

mac::CGRect mac::NSBezierPath::bounds() const {
  return ponte::retanguloMac([dados_->caminho bounds]);
}

void mac::NSBezierPath::fill() const {
  [dados_->caminho fill];
}

void mac::NSBezierPath::fillRect(CGRect retangulo) {
  [::NSBezierPath fillRect:ponte::retanguloNS(retangulo)];
}
