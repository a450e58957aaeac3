#pragma once
// The standard about panel, shared by the application object and the panel's drawing.
#include "Plataforma/AppKit/NSApplication.h"

using namespace mac;

namespace mac_simulado {

// Shows the about panel with what `opcoes` gives and the main bundle gives for the rest; the
// same panel comes back at every request.
void mostrarPainelSobre(const NSAboutPanelOptions& opcoes);

}  // namespace mac_simulado
