#pragma once
// Turns an XKB layout into the simulated Mac's key layout data.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "DadosDeLayout.h"

namespace mac_simulado::layout {

// The XKB key (its evdev name) at each of the Mac's virtual key codes, ANSI and ISO positions
// alike; empty where the Mac has no key or the key has no counterpart.
extern const std::array<const char*, numeroDeTeclas> teclaXkbDoCodigo;

struct NomesXkb {
  std::string layout;    // "us"
  std::string variante;  // "dvorak-mac", or empty
};

// Compiles the layout from the system's XKB data: for every key and layer, the text it gives
// or the dead key it is, and what each dead key gives before the other keys (from the X
// composition table of en_US.UTF-8, when installed). ⌘ gives what the key gives alone, ⌘⇧
// what it gives with ⇧, ⌥ the third level of the layout. Throws ErroDeTeclado when XKB does
// not compile the layout.
std::vector<uint8_t> compilarXkb(const NomesXkb& nomes);

}  // namespace mac_simulado::layout
