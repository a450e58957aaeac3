#pragma once
// The frame the Mac draws around a titled window: rounded corners, the title bar with its
// title and the three buttons, the thin outline and the shadow beneath.
#include <cairo.h>

#include "MacSimulado/Tela.h"
#include "Plataforma/AppKit/NSWindow.h"

namespace mac_simulado {

// Room the shadow takes around a titled window, in points; nothing for other windows.
struct Margens {
  double esquerda = 0, direita = 0, topo = 0, base = 0;
};
Margens margensDaSombra(const NSWindow& janela);

// The appearance the window draws in: its own, or the Mac's.
Aparencia aparenciaDaJanela(const NSWindow& janela);

// A cairo surface holding the picture's pixels (premultiplied ARGB, as cairo wants them); the
// caller destroys it.
cairo_surface_t* superficieDoQuadro(const Quadro& quadro);

// Draws the window (its shadow, background, content and, for a titled window, the title bar and
// outline) with the top-left of its frame at (x, y) in device pixels, at `escala` pixels per
// point.
void desenharJanela(cairo_t* cr, const NSWindow& janela, double x, double y, double escala);

}  // namespace mac_simulado
