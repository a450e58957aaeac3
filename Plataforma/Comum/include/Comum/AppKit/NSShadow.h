#pragma once
// The state of shadows (`Plataforma/AppKit/NSShadow.h`) on the backends that keep it themselves,
// the simulated Mac and the null backend: each class's `Dados`.
#include <memory>

#include "Plataforma/AppKit/NSShadow.h"

using namespace mac;

struct NSShadow::Dados {
  std::shared_ptr<NSColor> cor = NSColor::blackColor()->colorWithAlphaComponent(1.0 / 3);
  CGSize deslocamento{0, 0};
  CGFloat desfoque = 0;
};
