// Text Input Sources and Carbon's events beside Foundation and AppKit. GNUstep has no Carbon
// (HIToolbox), so nothing here forwards: the unit shows that the contract's names, in namespace
// mac, live beside the frameworks' in one translation unit.
#import <AppKit/AppKit.h>
#import <Foundation/Foundation.h>

#include "MacrosDoGNUstep.h"

#include "Plataforma/Carbon.h"
