#pragma once
// The application's logger: subsystem "com.quenvo.tondix", category "app". Messages come from
// the application's list in Zarvo/Mensagens.h.
#include "Plataforma/Log.h"
#include "Zarvo/Mensagens.h"

using namespace mac;

namespace zarvo {

// Made once and kept for the process: a key's path logs through it, and making a logger looks
// its subsystem up each time.
const Logger& diario();

}  // namespace zarvo
