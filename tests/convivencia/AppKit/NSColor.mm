// Colours beside AppKit's: the contract's colour keeps its components for both appearances, and
// setting it sets AppKit's sRGB colour of the appearance drawing is in.
#import <AppKit/AppKit.h>
#import <Foundation/Foundation.h>

#include "MacrosDoGNUstep.h"

#include "Plataforma/AppKit/NSColor.h"

#include "Ponte.h"

void mac::NSColor::setFill() const {
  const bool escura =
      [[[::NSAppearance currentAppearance] name] isEqualToString:(::NSAppearanceNameDarkAqua)];
  const Componentes& c = escura ? escuro_ : claro_;
  [[::NSColor colorWithSRGBRed:c[0] green:c[1] blue:c[2] alpha:c[3]] setFill];
}
