// The workspace beside AppKit's: opening a URL is one message to the shared workspace, the
// contract's URL made into Foundation's.
#import <AppKit/AppKit.h>
#import <Foundation/Foundation.h>

#include "MacrosDoGNUstep.h"

#include "Plataforma/AppKit/NSWorkspace.h"

#include "Ponte.h"

namespace {

::NSURL* urlDoFoundation(const mac::NSURL& url) {
  if (url.isFileURL()) return [::NSURL fileURLWithPath:ponte::paraNSString(url.path())];
  return [::NSURL URLWithString:ponte::paraNSString(url.absoluteString())];
}

}  // namespace

bool mac::NSWorkspace::openURL(const NSURL& url) {
  return [[::NSWorkspace sharedWorkspace] openURL:urlDoFoundation(url)];
}
