// The pasteboard beside AppKit's: the general pasteboard's change count, text and clearing are one
// message to AppKit's general pasteboard.
#import <AppKit/AppKit.h>
#import <Foundation/Foundation.h>

#include "MacrosDoGNUstep.h"

#include "Plataforma/AppKit/NSPasteboard.h"

#include "Ponte.h"

mac::NSInteger mac::NSPasteboard::changeCount() const {
  return [[::NSPasteboard generalPasteboard] changeCount];
}

std::optional<std::string> mac::NSPasteboard::stringForType(const NSPasteboardType& type) const {
  NSString* texto = [[::NSPasteboard generalPasteboard] stringForType:ponte::paraNSString(type)];
  if (!texto) return std::nullopt;
  return ponte::deNSString(texto);
}

bool mac::NSPasteboard::setString(const std::string& texto, const NSPasteboardType& type) {
  return [[::NSPasteboard generalPasteboard] setString:ponte::paraNSString(texto)
                                               forType:ponte::paraNSString(type)];
}

struct mac::NSPasteboardItem::Dados {
  ::NSPasteboardItem* item;  // retained
  std::vector<NSPasteboardType> tipos;
};
