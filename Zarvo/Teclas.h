#pragma once
// Key codes and characters over the current keyboard layout. The cut and paste shortcuts are
// the keys that give "x" and "v" with ⌘, wherever the layout puts them, and the copy shortcut is
// posted on the key that gives "c".
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "Plataforma/Carbon.h"

using namespace mac;

namespace zarvo {

struct Teclas {
  Teclas() = delete;

  // The text (lower-cased) that the key `codigo` gives with ⌘ held, on `fonte`, or on the
  // current keyboard layout when `fonte` is null. Absent when there is no layout or layout
  // data, the translation fails, or the key gives nothing (a dead key, say).
  static std::optional<std::string> letraComComando(uint16_t codigo,
                                                    TISInputSourceRef fonte = nullptr);

  // The lowest key code, 0 through 127, whose text with ⌘ on the current layout, lower-cased,
  // equals `daLetra` as given; `padrao` when none does.
  static uint16_t codigo(std::string_view daLetra, uint16_t padrao);
};

}  // namespace zarvo
