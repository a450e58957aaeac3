// Alerts beside AppKit's: an alert's Dados holds the NSAlert, and its texts, buttons and modal run
// are one message to it.
#import <AppKit/AppKit.h>
#import <Foundation/Foundation.h>

#include "MacrosDoGNUstep.h"

#include "Plataforma/AppKit/NSAlert.h"

#include "MesmoValor.h"
#include "Ponte.h"

struct mac::NSAlert::Dados {
  ::NSAlert* alerta;  // retained
  std::string mensagem;
};

void mac::NSAlert::setMessageText(std::string texto) {
  [dados_->alerta setMessageText:ponte::paraNSString(texto)];
  dados_->mensagem = std::move(texto);
}

void mac::NSAlert::addButtonWithTitle(std::string titulo) {
  [dados_->alerta addButtonWithTitle:ponte::paraNSString(titulo)];
}

mac::NSModalResponse mac::NSAlert::runModal() {
  return [dados_->alerta runModal];
}

// The values a backend passes to AppKit as they are.
MESMO_VALOR(NSAlertFirstButtonReturn);
MESMO_VALOR(NSAlertSecondButtonReturn);
MESMO_VALOR(NSAlertThirdButtonReturn);
MESMO_VALOR(NSModalResponseAbort);
