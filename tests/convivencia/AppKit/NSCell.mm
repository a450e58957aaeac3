// The state of controls beside AppKit's. The header has no member to forward, only the states,
// which a native backend passes to AppKit as they are: they are AppKit's own values.
#import <AppKit/AppKit.h>
#import <Foundation/Foundation.h>

#include "MacrosDoGNUstep.h"

#include "Plataforma/AppKit/NSCell.h"

#include "MesmoValor.h"

MESMO_VALOR(NSControlStateValueMixed);
MESMO_VALOR(NSControlStateValueOff);
MESMO_VALOR(NSControlStateValueOn);
