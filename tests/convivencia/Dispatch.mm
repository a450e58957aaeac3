// The main dispatch queue beside Foundation and AppKit. GNUstep's headers bring no libdispatch, so
// nothing here forwards: the unit shows that the contract's names, in namespace mac, live beside
// the frameworks' in one translation unit.
#import <AppKit/AppKit.h>
#import <Foundation/Foundation.h>

#include "MacrosDoGNUstep.h"

#include "Plataforma/Dispatch.h"
