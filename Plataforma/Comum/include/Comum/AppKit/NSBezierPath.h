#pragma once
// The state of paths (`Plataforma/AppKit/NSBezierPath.h`) on the backends that keep it themselves,
// the simulated Mac and the null backend: each class's `Dados`.
#include <vector>

#include "Plataforma/AppKit/NSBezierPath.h"

using namespace mac;

struct NSBezierPath::Dados {
  enum class Elemento { mover, linha, curva, fechar };
  struct Passo {
    Elemento tipo;
    CGPoint pontos[3];  // curve: first control point, second control point, end
  };
  std::vector<Passo> passos;
  CGFloat largura = 1;
};
