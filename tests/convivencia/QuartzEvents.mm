// Quartz Event Services beside Foundation and AppKit. GNUstep has no Core Graphics events, so
// nothing here forwards: the unit shows that the contract's names, in namespace mac, live beside
// the frameworks' in one translation unit. And since GNUstep lacks the Mac's CGEventTypes.h, the
// one macro of it that meets a contract name is defined here as the Mac defines it: the
// contract's CGEventMaskBit, declared parenthesized, must stay out of its reach.
#import <AppKit/AppKit.h>
#import <Foundation/Foundation.h>

#include "MacrosDoGNUstep.h"
#define CGEventMaskBit(eventType) ((CGEventMask)1 << (eventType))

#include "Plataforma/QuartzEvents.h"

static_assert((mac::CGEventMaskBit)(mac::kCGEventKeyDown) == mac::CGEventMask{1} << 10,
              "the contract's function, called by its parenthesized name, beside the macro");
