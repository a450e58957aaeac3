#pragma once
// What the simulated Finder offers the other parts of the simulated Mac: the keys it receives,
// its shortcuts on the current layout, and the free name it gives an item put into a folder.
#include <filesystem>
#include <string>

#include "Plataforma/QuartzEvents.h"

using namespace mac;

namespace mac_simulado {

// The name the Finder gives an item put into the folder: the name itself when it is free there,
// otherwise "nota 2.txt", "nota 3.txt", ...
std::string nomeLivreNaPasta(const std::filesystem::path& pastaReal, const std::string& nome);

// ---- The Finder -----------------------------------------------------------------------------

void finderRecebe(const CGEventRef& evento);
void reiniciarFinder();
// Whether a key event is ⌘ (with exactly these other modifiers among ⇧⌥⌃) on the key that gives
// `letra` with ⌘ on the current layout.
bool eAtalho(const CGEventRef& evento, const char* letra, CGEventFlags outros = 0);

}  // namespace mac_simulado
