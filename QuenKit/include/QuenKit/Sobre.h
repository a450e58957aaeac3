#pragma once
// The kit's about panel: the platform's standard about panel with the kit's credits, a centred
// monospaced line and, when given, a centred detail text under it.
#include <optional>
#include <string>

#include "Plataforma/AppKit/NSApplication.h"

using namespace mac;

namespace quenkit::Sobre {

// The options the panel is shown with: the credits, and an empty copyright line when there are
// details.
NSAboutPanelOptions opcoes(const std::string& rodape,
                           const std::optional<std::string>& detalhes = std::nullopt);

// Brings the application to the front and shows the standard about panel with those options.
// Main thread.
void mostrar(const std::string& rodape, const std::optional<std::string>& detalhes = std::nullopt);

}  // namespace quenkit::Sobre
