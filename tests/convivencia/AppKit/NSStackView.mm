// Stack views beside Foundation and AppKit. GNUstep's AppKit has no NSStackView, so nothing here
// forwards; the orientations, which AppKit has apart from stack views, are checked below.
#import <AppKit/AppKit.h>
#import <Foundation/Foundation.h>

#include "MacrosDoGNUstep.h"

#include "Plataforma/AppKit/NSStackView.h"

#include "MesmoValor.h"

// The values a backend passes to AppKit as they are.
MESMO_VALOR(NSUserInterfaceLayoutOrientationHorizontal);
MESMO_VALOR(NSUserInterfaceLayoutOrientationVertical);
