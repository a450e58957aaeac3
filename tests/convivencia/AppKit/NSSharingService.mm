// Sharing services beside AppKit's. GNUstep's NSSharingService declares the class and no member, so
// nothing here forwards: a service's Dados holds the AppKit service, the two classes of one name
// side by side.
#import <AppKit/AppKit.h>
#import <Foundation/Foundation.h>

#include "MacrosDoGNUstep.h"

#include "Plataforma/AppKit/NSSharingService.h"

struct mac::NSSharingService::Dados {
  ::NSSharingService* servico;  // retained
  NSSharingServiceName nome;
  std::vector<std::string> destinatarios;
  std::string assunto;
};
