#pragma once
// The cut sound: "corte.wav" among the application's resources, loaded on first use and kept by
// its owner (the delegate, for its process: a new process loads it from its own bundle).
#include <memory>

#include "Plataforma/AppKit/NSSound.h"

using namespace mac;

namespace zarvo {

class SomDeCorte {
 public:
  // The sound, or null from then on when the resource is missing or unreadable.
  const std::shared_ptr<NSSound>& som();

 private:
  bool carregado_ = false;
  std::shared_ptr<NSSound> som_;
};

}  // namespace zarvo
