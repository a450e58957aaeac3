#pragma once
// The state of windows and the animation context (`Plataforma/AppKit/NSWindow.h`) on the backends
// that keep it themselves, the simulated Mac and the null backend: each class's `Dados`.
#include <memory>
#include <string>

#include "Plataforma/AppKit/NSWindow.h"

using namespace mac;

// The height of a titled window's title bar, in points, on the backends that draw it themselves.
inline constexpr CGFloat alturaDaBarraDeTitulo = 28;

struct NSWindow::Dados {
  // The number the backend gives each window it makes, in order.
  int numero = 0;
  NSWindowStyleMask estilo = NSWindowStyleMaskBorderless;
  NSWindowLevel nivel = NSNormalWindowLevel;
  std::shared_ptr<NSColor> fundo;
  bool opaca = true;
  bool sombra = true;
  bool ignoraMouse = false;
  bool escondeAoDesativar = false;
  bool liberaAoFechar = true;
  NSWindowCollectionBehavior comportamento = 0;
  std::string titulo;
  bool barraTransparente = false;
  NSWindowTitleVisibility visibilidadeDoTitulo = NSWindowTitleVisible;
  bool movelPeloFundo = false;
  std::shared_ptr<NSAppearance> aparencia;
  CGRect frame = CGRectZero;
  std::shared_ptr<NSView> conteudo;
  bool visivel = false;
  bool fechada = false;
  bool flutuante = false;  // a panel's
  // The alpha animation in progress, if any: from `alfaInicial` at `inicio` to `alfa` at
  // `inicio + duracao` (a backend whose changes take effect at once keeps `duracao` at 0).
  CGFloat alfa = 1;
  CGFloat alfaInicial = 1;
  double inicio = 0;
  double duracao = 0;
};

struct NSAnimationContext::Dados {
  double duracao = 0.25;
};
