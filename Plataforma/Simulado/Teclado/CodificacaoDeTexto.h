#pragma once
// UTF-8 and UTF-16 for the keyboard's texts.
#include <optional>
#include <string>
#include <string_view>

namespace mac_simulado::layout {

// Absent when `texto` is not valid UTF-8.
std::optional<std::u16string> paraUtf16(std::string_view texto);
// Units that are not valid UTF-16 (a lone surrogate) become U+FFFD.
std::string paraUtf8(std::u16string_view texto);

}  // namespace mac_simulado::layout
