#pragma once
// The frame the Mac draws around a titled window: rounded corners, the title bar with its
// title and the three buttons, the thin outline and the shadow beneath.
#include <cairo.h>

#include <array>

#include "MacSimulado/Tela.h"
#include "Plataforma/AppKit/NSWindow.h"

using namespace mac;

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

// The pieces of that frame, for windows the simulated Mac draws itself (the Finder's):
// the shadow under a frame of w × h device pixels whose top-left is at (x, y), deeper under the
// active window; its outline; and the close, minimise and zoom buttons, 12 points across and 20
// apart, the first centred at (x, y) in points of `cr`, greyed out unless `ativo`, see-through
// where not `ligados`.
void desenharSombraDaMoldura(cairo_t* cr, double x, double y, double w, double h, double escala,
                             bool ativa, bool escura);
void desenharContornoDaMoldura(cairo_t* cr, double x, double y, double w, double h, double escala,
                               bool escura);
void desenharBotoesDaMoldura(cairo_t* cr, double x, double y, std::array<bool, 3> ligados,
                             bool escura, bool ativo);

// The Dock along the bottom of the main display `tela` (points), into `cr` in pixels from the
// display's top-left; it lies above ordinary windows and below those at the status level.
inline constexpr NSWindowLevel kNivelDoDock = 20;
void pintarDock(cairo_t* cr, CGRect tela, double escala);

}  // namespace mac_simulado
