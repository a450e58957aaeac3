// Core Foundation beside Foundation and AppKit. Debian has no GNUstep Core Foundation
// (gnustep-corebase), so nothing here forwards: the unit shows that the contract's names, in
// namespace mac, live beside the frameworks' in one translation unit.
#import <AppKit/AppKit.h>
#import <Foundation/Foundation.h>

#include "MacrosDoGNUstep.h"

#include "Plataforma/CoreFoundation.h"
