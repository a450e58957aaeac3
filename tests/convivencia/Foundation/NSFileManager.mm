// The file manager beside Foundation's.
#import <AppKit/AppKit.h>
#import <Foundation/Foundation.h>

#include "MacrosDoGNUstep.h"

#include "Plataforma/Foundation/NSFileManager.h"

#include "MesmoValor.h"
#include "Ponte.h"

bool mac::NSFileManager::fileExistsAtPath(const std::string& caminho) const {
  return [[::NSFileManager defaultManager] fileExistsAtPath:ponte::paraNSString(caminho)];
}

mac::NSURL mac::NSFileManager::homeDirectoryForCurrentUser() const {
  return NSURL::fileURLWithPath(ponte::deNSString(::NSHomeDirectory()));
}

// The values a backend passes to Foundation as they are.
MESMO_VALOR(NSDirectoryEnumerationSkipsHiddenFiles);
