#pragma once
// What the translation units of this test share, as a native backend's own files would: text and
// geometry between the contract's C++ values and the frameworks' Objective-C ones. Included after
// the contract header under test, so that header is compiled first, on its own.
#import <Foundation/Foundation.h>

#include <string>

#include "Plataforma/CoreGraphics.h"

namespace ponte {

inline NSString* paraNSString(const std::string& texto) {
  return [NSString stringWithUTF8String:texto.c_str()];
}

inline std::string deNSString(NSString* texto) {
  return texto ? std::string([texto UTF8String]) : std::string();
}

inline NSPoint pontoNS(mac::CGPoint p) {
  return NSMakePoint(p.x, p.y);
}
inline NSSize tamanhoNS(mac::CGSize t) {
  return NSMakeSize(t.width, t.height);
}
inline NSRect retanguloNS(mac::CGRect r) {
  return NSMakeRect(r.origin.x, r.origin.y, r.size.width, r.size.height);
}

inline mac::CGPoint pontoMac(NSPoint p) {
  return {p.x, p.y};
}
inline mac::CGSize tamanhoMac(NSSize t) {
  return {t.width, t.height};
}
inline mac::CGRect retanguloMac(NSRect r) {
  return {pontoMac(r.origin), tamanhoMac(r.size)};
}

}  // namespace ponte
