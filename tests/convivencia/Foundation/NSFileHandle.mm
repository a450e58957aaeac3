// File handles beside Foundation's: a handle's Dados holds the NSFileHandle, made on the
// descriptor and read from.
#import <AppKit/AppKit.h>
#import <Foundation/Foundation.h>

#include "MacrosDoGNUstep.h"

#include "Plataforma/Foundation/NSFileHandle.h"

struct mac::NSFileHandle::Dados {
  ::NSFileHandle* arquivo;  // retained
};

mac::NSFileHandle::NSFileHandle(int descritor, bool closeOnDealloc)
    : dados_(std::make_shared<Dados>(
          Dados{[[::NSFileHandle alloc] initWithFileDescriptor:descritor
                                                closeOnDealloc:closeOnDealloc]})) {}

// The Mac's readDataUpToLength:error: reports a failed read; GNUstep 1.28 has only
// readDataOfLength:, which raises instead.
std::optional<mac::PLData> mac::NSFileHandle::readDataUpToLength(std::size_t quantidade,
                                                                 std::string* /*erro*/) {
  ::NSData* lidos = [dados_->arquivo readDataOfLength:static_cast<unsigned>(quantidade)];
  const auto* bytes = static_cast<const uint8_t*>([lidos bytes]);
  return PLData(bytes, bytes + [lidos length]);
}
