#pragma once
// The state of image views (`Plataforma/AppKit/NSImageView.h`) on the backends that keep it
// themselves, the simulated Mac and the null backend: each class's `Dados`.
#include <memory>

#include "Plataforma/AppKit/NSImageView.h"

using namespace mac;

struct NSImageView::Dados {
  std::shared_ptr<NSImage> imagem;
  NSImageScaling escala = NSImageScaleProportionallyDown;
  std::shared_ptr<NSColor> tinta;
};
