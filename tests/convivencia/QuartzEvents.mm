// Quartz Event Services beside Foundation and AppKit. GNUstep has no Core Graphics events, so
// nothing here forwards: the unit shows that the contract's names, in namespace mac (CGEventMaskBit
// among them, a macro on the Mac), live beside the frameworks' in one translation unit.
#import <AppKit/AppKit.h>
#import <Foundation/Foundation.h>

#include "MacrosDoGNUstep.h"

#include "Plataforma/QuartzEvents.h"
