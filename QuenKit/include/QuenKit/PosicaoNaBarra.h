#pragma once
// Places a freshly installed status item next to the clock, once, by writing the platform's
// preferred-position preference before the item is created. Later launches leave alone
// wherever the user has dragged it.
#include <string>

#include "Plataforma/Foundation.h"

using namespace mac;

namespace quenkit::PosicaoNaBarra {

// The preferred-position value that asks for the place next to the clock.
inline constexpr double pertoDoRelogio = 1.0;

// "NSStatusItem Preferred Position " followed directly by the autosave name.
std::string chave(const std::string& nomeDoItem);

// Writes the position under `chave(item)`, unless `jaPosto`: the caller's own marker that the
// item was placed once, which it reads and keeps as its other preferences. Answers whether it
// wrote the position; the caller then sets its marker. Call it before creating the status item
// named `item`.
bool preparar(const std::string& item, bool jaPosto, NSUserDefaults& preferencias);

}  // namespace quenkit::PosicaoNaBarra
