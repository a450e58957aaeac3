// The application beside AppKit's: NSApp is the Mac's variable at global scope and the contract's
// function in namespace mac, and each call is one message to the shared application.
#import <AppKit/AppKit.h>
#import <Foundation/Foundation.h>

#include "MacrosDoGNUstep.h"

#include "Plataforma/AppKit/NSApplication.h"

#include "MesmoValor.h"
#include "Ponte.h"

void mac::NSApplication::terminate() {
  [::NSApp terminate:nil];
}

bool mac::NSApplication::isActive() const {
  return [::NSApp isActive];
}

void mac::NSApplication::hide() {
  [::NSApp hide:nil];
}

void mac::NSApplication::activateIgnoringOtherApps(bool ignorar) {
  [::NSApp activateIgnoringOtherApps:ignorar];
}

// The values a backend passes to AppKit as they are.
MESMO_VALOR(NSApplicationActivationPolicyRegular);
MESMO_VALOR(NSApplicationActivationPolicyAccessory);
MESMO_VALOR(NSApplicationActivationPolicyProhibited);
