// Foundation beside Foundation's own headers: user defaults, process information, threads,
// bundles, timers and the run loop forwarded to the classes of the same names.
#import <AppKit/AppKit.h>
#import <Foundation/Foundation.h>

#include "MacrosDoGNUstep.h"

#include "Plataforma/Foundation.h"

#include "Ponte.h"

// ---- User defaults ----

bool mac::NSUserDefaults::boolForKey(const std::string& chave) const {
  return [[::NSUserDefaults standardUserDefaults] boolForKey:ponte::paraNSString(chave)];
}

int64_t mac::NSUserDefaults::integerForKey(const std::string& chave) const {
  return [[::NSUserDefaults standardUserDefaults] integerForKey:ponte::paraNSString(chave)];
}

void mac::NSUserDefaults::removeObjectForKey(const std::string& chave) {
  [[::NSUserDefaults standardUserDefaults] removeObjectForKey:ponte::paraNSString(chave)];
}

// ---- Process information and threads ----

int32_t mac::NSProcessInfo::processIdentifier() const {
  return [[::NSProcessInfo processInfo] processIdentifier];
}

std::string mac::NSProcessInfo::processName() const {
  return ponte::deNSString([[::NSProcessInfo processInfo] processName]);
}

bool mac::NSThread::isMainThread() {
  return [::NSThread isMainThread];
}

// ---- Bundles: the Dados holds Foundation's bundle ----

struct mac::NSBundle::Dados {
  ::NSBundle* bundle;  // retained
};

std::string mac::NSBundle::bundlePath() const {
  return ponte::deNSString([dados_->bundle bundlePath]);
}

std::optional<std::string> mac::NSBundle::bundleIdentifier() const {
  NSString* identificador = [dados_->bundle bundleIdentifier];
  if (!identificador) return std::nullopt;
  return ponte::deNSString(identificador);
}

// ---- Timers and the run loop: a timer's Dados holds its NSTimer ----

struct mac::NSTimer::Dados {
  ::NSTimer* timer;  // retained
};

void mac::NSTimer::invalidate() {
  [dados_->timer invalidate];
}

bool mac::NSTimer::isValid() const {
  return [dados_->timer isValid];
}

double mac::NSTimer::timeInterval() const {
  return [dados_->timer timeInterval];
}

void mac::NSRunLoop::runUntilDate(NSDate data) {
  [[::NSRunLoop mainRunLoop]
      runUntilDate:[::NSDate
                       dateWithTimeIntervalSinceReferenceDate:data.timeIntervalSinceReferenceDate]];
}
