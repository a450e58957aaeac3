// Property-list values beside Foundation: the contract's NSDate, a plain value, beside
// Foundation's class of the same name, its moments read from it.
#import <AppKit/AppKit.h>
#import <Foundation/Foundation.h>

#include "MacrosDoGNUstep.h"

#include "Plataforma/PropertyList.h"

mac::NSDate mac::NSDate::now() {
  return {[[::NSDate date] timeIntervalSinceReferenceDate]};
}

mac::NSDate mac::NSDate::dateWithTimeIntervalSinceNow(double segundos) {
  return {[[::NSDate dateWithTimeIntervalSinceNow:segundos] timeIntervalSinceReferenceDate]};
}
