#pragma once
// What an accessory application opens in answer to the user — an alert or a window after a menu
// choice, an answer that comes later — brought in front of the front application whether or not
// the system lets the application come to the front. From macOS 14 on a click on a status item
// or a choice in its menu does not let an accessory application activate, so an alert it runs
// would open behind the front application, out of the user's reach, with its modal loop holding
// the status item too. A window ordered front regardless shows without activation; it takes
// neither the keyboard nor the front from the application the user is typing in.
#include <memory>

#include "Plataforma/AppKit/NSAlert.h"

using namespace mac;

namespace quenkit::AoAlcance {

// Runs the alert modally, its panel ordered front regardless as soon as the modal loop has it
// on screen. Answers what runModal answers.
NSModalResponse rodar(NSAlert& alerta);

// For a window or an alert that something else is about to open (the update framework's): on
// the next turn of the main queue, which also runs inside a modal loop, the application's
// windows that have come on screen since the call are ordered front regardless.
void trazerOQueAbrir();

// Orders the application's titled windows on screen front regardless (those left behind the
// front application come forward; the keyboard stays where it is).
void trazerJanelas();

}  // namespace quenkit::AoAlcance
