#pragma once
// The state of visual-effect views (`Plataforma/AppKit/NSVisualEffectView.h`) on the backends that
// keep it themselves, the simulated Mac and the null backend: each class's `Dados`.

#include "Plataforma/AppKit/NSVisualEffectView.h"

using namespace mac;

struct NSVisualEffectView::Dados {
  NSVisualEffectMaterial material = NSVisualEffectMaterialHUDWindow;
  NSVisualEffectBlendingMode mistura = NSVisualEffectBlendingModeBehindWindow;
  NSVisualEffectState estado = NSVisualEffectStateFollowsWindowActiveState;
};
