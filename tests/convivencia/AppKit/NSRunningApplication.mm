// Running applications beside AppKit's: an application's Dados holds the NSRunningApplication,
// which answers for it.
#import <AppKit/AppKit.h>
#import <Foundation/Foundation.h>

#include "MacrosDoGNUstep.h"

#include "Plataforma/AppKit/NSRunningApplication.h"

#include "MesmoValor.h"
#include "Ponte.h"

struct mac::NSRunningApplication::Dados {
  ::NSRunningApplication* aplicativo;  // retained
};

int32_t mac::NSRunningApplication::processIdentifier() const {
  return [dados_->aplicativo processIdentifier];
}

std::optional<std::string> mac::NSRunningApplication::localizedName() const {
  NSString* nome = [dados_->aplicativo localizedName];
  if (!nome) return std::nullopt;
  return ponte::deNSString(nome);
}

bool mac::NSRunningApplication::isTerminated() const {
  return [dados_->aplicativo isTerminated];
}

bool mac::NSRunningApplication::terminate() {
  return [dados_->aplicativo terminate];
}

bool mac::NSRunningApplication::forceTerminate() {
  return [dados_->aplicativo forceTerminate];
}

std::shared_ptr<mac::NSRunningApplication> mac::NSRunningApplication::currentApplication() {
  return std::make_shared<NSRunningApplication>(
      std::make_shared<Dados>(Dados{[::NSRunningApplication currentApplication]}));
}

// The values a backend passes to AppKit as they are.
MESMO_VALOR(NSApplicationActivateAllWindows);
MESMO_VALOR(NSApplicationActivateIgnoringOtherApps);
