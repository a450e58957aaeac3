#pragma once
// The Mac's generic application icon, which it shows for an application that carries no icon of
// its own: in the Dock, in the Finder's windows, on an alert, and as the application's icon.
#include <cairo.h>

#include <memory>

#include "Plataforma/AppKit/NSImage.h"

using namespace mac;

namespace mac_simulado::desenho {

// Paints it in a square of `lado` units whose top-left is (x, y) in units of `cr`, y downwards:
// a blue-grey rounded square over a faint blueprint grid, with the "A" of a brush, a pencil and
// a ruler. It leaves cairo's state as it found it.
void pintarIconeGenerico(cairo_t* cr, double x, double y, double lado);

// An application's icon in the same square: its image, or the generic icon when it has none or
// the image cannot be drawn.
void pintarIconeDeAplicativo(cairo_t* cr, const std::shared_ptr<NSImage>& imagem, double x,
                             double y, double lado);

}  // namespace mac_simulado::desenho
