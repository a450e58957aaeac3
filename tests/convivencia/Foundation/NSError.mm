// Errors beside Foundation's: an error's Dados holds the NSError it stands for.
#import <AppKit/AppKit.h>
#import <Foundation/Foundation.h>

#include "MacrosDoGNUstep.h"

#include "Plataforma/Foundation/NSError.h"

#include "MesmoValor.h"
#include "Ponte.h"

struct mac::NSError::Dados {
  ::NSError* erro;  // retained
  std::string dominio;
  PLDictionary informacoes;
};

int64_t mac::NSError::code() const {
  return [dados_->erro code];
}

std::string mac::NSError::localizedDescription() const {
  return ponte::deNSString([dados_->erro localizedDescription]);
}

// The values a backend passes to Foundation as they are.
MESMO_VALOR(NSFileNoSuchFileError);
MESMO_VALOR(NSFileReadNoSuchFileError);
MESMO_VALOR(NSFileWriteUnknownError);
MESMO_VALOR(NSFileWriteNoPermissionError);
MESMO_VALOR(NSFileWriteFileExistsError);
