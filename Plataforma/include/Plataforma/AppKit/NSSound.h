#pragma once
// Sounds from audio files, played through the system's output at the system's volume.
#include <memory>
#include <string>

#include "Plataforma/CoreFoundation.h"
#include "Plataforma/Foundation.h"

namespace mac {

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
  CFTimeInterval duration() const;

  // Held by std::shared_ptr: a copy by value is not made.
  NSSound(const NSSound&) = delete;
  NSSound& operator=(const NSSound&) = delete;

  // The file, its length and whether it plays, defined by the backend.
  struct Dados;

 private:
  explicit NSSound(std::shared_ptr<Dados> dados);
  friend struct PlataformaInterna;
  std::shared_ptr<Dados> dados_;
};

}  // namespace mac
