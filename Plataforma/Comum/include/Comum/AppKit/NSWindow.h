#pragma once
// The state of windows and the animation context (`Plataforma/AppKit/NSWindow.h`) on the backends
// that keep it themselves, the simulated Mac and the null backend: each class's `Dados`.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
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
  // Ordered to the front regardless of the application's activation since it came on screen.
  bool naFrenteApesar = false;
  // Ordered in (not regardless) while another application was in front: behind it until the
  // application has come to the front this many times (a backend that keeps no front ignores it).
  std::optional<int64_t> atrasAte;
  // The window of a status item's button: whether the menu bar shows the item (null for any
  // other window).
  std::function<bool()> itemNaBarra;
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
