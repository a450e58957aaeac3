#pragma once
// Sounds from audio files, played through the system's output at the system's volume.
#include <memory>
#include <string>

#include "Plataforma/CoreFoundation.h"
#include "Plataforma/Foundation.h"

class NSSound {
 public:
  // The sound in the file at the URL, or null when the file is missing or is not a sound that
  // can be read. By reference, the file is read again when played instead of being kept.
  static std::shared_ptr<NSSound> initWithContentsOfURL(const NSURL& url, bool byReference);

  // Starts playing from the beginning. False, changing nothing, when it is already playing.
  bool play();
  // Stops it. False when it was not playing.
  bool stop();
  // True from `play` until the sound has run its length or is stopped.
  bool isPlaying() const;
  CFTimeInterval duration() const { return duracao_; }
  const NSURL& url() const { return url_; }

 private:
  NSSound(NSURL url, CFTimeInterval duracao) : url_(std::move(url)), duracao_(duracao) {}

  NSURL url_;
  CFTimeInterval duracao_;
  bool tocando_ = false;
  double comecou_ = 0;  // seconds on the system's clock
};
