// Events beside AppKit's: an event's Dados holds the NSEvent, whose type, flags and place it gives.
#import <AppKit/AppKit.h>
#import <Foundation/Foundation.h>

#include "MacrosDoGNUstep.h"

#include "Plataforma/AppKit/NSEvent.h"

#include "Ponte.h"

struct mac::NSEvent::Dados {
  ::NSEvent* evento;  // retained
};

mac::NSEventType mac::NSEvent::type() const {
  return static_cast<NSEventType>([dados_->evento type]);
}

mac::NSEventModifierFlags mac::NSEvent::modifierFlags() const {
  return [dados_->evento modifierFlags];
}

mac::CGPoint mac::NSEvent::locationInWindow() const {
  return ponte::pontoMac([dados_->evento locationInWindow]);
}

mac::CGPoint mac::NSEvent::mouseLocation() {
  return ponte::pontoMac([::NSEvent mouseLocation]);
}
