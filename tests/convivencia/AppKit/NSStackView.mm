// Stack views beside Foundation and AppKit. GNUstep's AppKit has no NSStackView, so nothing here
// forwards: the unit shows that the contract's class, in namespace mac, lives beside the
// frameworks' names in one translation unit.
#import <AppKit/AppKit.h>
#import <Foundation/Foundation.h>

#include "MacrosDoGNUstep.h"

#include "Plataforma/AppKit/NSStackView.h"
