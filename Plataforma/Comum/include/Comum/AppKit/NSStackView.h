#pragma once
// The state of stack views (`Plataforma/AppKit/NSStackView.h`) on the backends that keep it
// themselves, the simulated Mac and the null backend: each class's `Dados`.
#include <memory>
#include <vector>

#include "Plataforma/AppKit/NSStackView.h"

using namespace mac;

struct NSStackView::Dados {
  std::vector<std::shared_ptr<NSView>> arranjadas;
  NSUserInterfaceLayoutOrientation orientacao = NSUserInterfaceLayoutOrientationHorizontal;
  NSLayoutAttribute alinhamento = NSLayoutAttributeCenterY;
  CGFloat espaco = 8;
};
