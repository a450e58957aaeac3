#pragma once
// Turns an XKB layout into the simulated Mac's key layout data.
#include <array>
#include <cstdint>
#include <optional>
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
// composition table of en_US.UTF-8, when installed). ⌥ is the third level of the layout. The
// ⌘ layer is the Mac's own table for the ⌘ modifier state: without `comando`, ⌘ gives what the
// key gives alone and ⌘⇧ what it gives with ⇧, as on the Mac's Latin layouts; with it, ⌘ and
// ⌘⇧ give the first two levels of that other layout instead, as "Dvorak – QWERTY ⌘" gives
// QWERTY letters and the non-Latin layouts give Latin ones. Throws ErroDeTeclado when XKB does
// not compile either layout.
std::vector<uint8_t> compilarXkb(const NomesXkb& nomes,
                                 const std::optional<NomesXkb>& comando = std::nullopt);

}  // namespace mac_simulado::layout
