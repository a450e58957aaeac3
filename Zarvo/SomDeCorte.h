#pragma once
// The cut sound: "corte.wav" among the application's resources, loaded once, on first use.
#include <memory>

#include "Plataforma/AppKit/NSSound.h"

namespace zarvo {

struct SomDeCorte {
  SomDeCorte() = delete;
  // The sound, or null for the rest of the run when the resource is missing or unreadable.
  static const std::shared_ptr<NSSound>& som();
};

}  // namespace zarvo
