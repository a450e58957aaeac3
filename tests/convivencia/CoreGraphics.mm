// Core Graphics beside Foundation and AppKit. GNUstep has no Core Graphics (no CGContext, no
// CGColor), so no function here forwards; what it does have is the type every drawing call
// passes through, CGFloat, and the contract's is the same type.
#import <AppKit/AppKit.h>
#import <Foundation/Foundation.h>

#include "MacrosDoGNUstep.h"

#include "Plataforma/CoreGraphics.h"

#include <type_traits>

static_assert(std::is_same_v<mac::CGFloat, ::CGFloat>,
              "a native backend passes the contract's CGFloat to the frameworks as it is");
