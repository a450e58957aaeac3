// Sounds beside AppKit's: a sound's Dados holds the NSSound, played and stopped by AppKit.
#import <AppKit/AppKit.h>
#import <Foundation/Foundation.h>

#include "MacrosDoGNUstep.h"

#include "Plataforma/AppKit/NSSound.h"

struct mac::NSSound::Dados {
  ::NSSound* som;  // retained
};

bool mac::NSSound::play() {
  return [dados_->som play];
}

bool mac::NSSound::stop() {
  return [dados_->som stop];
}

bool mac::NSSound::isPlaying() const {
  return [dados_->som isPlaying];
}

mac::CFTimeInterval mac::NSSound::duration() const {
  return [dados_->som duration];
}
