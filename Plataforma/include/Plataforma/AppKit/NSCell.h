#pragma once

namespace mac {
// The state of controls and menu items: off, on (a check mark in a menu) or mixed.
using NSControlStateValue = long;
inline constexpr NSControlStateValue NSControlStateValueMixed = -1;
inline constexpr NSControlStateValue NSControlStateValueOff = 0;
inline constexpr NSControlStateValue NSControlStateValueOn = 1;

}  // namespace mac
