#pragma once
// The kit's logger: subsystem the main bundle's identifier ("com.quenvo.quenkit" without one),
// category "quenkit". Created once, on first use.
#include "Plataforma/Log.h"
#include "QuenKit/Mensagens.h"

namespace quenkit {

const Logger& diario();

}  // namespace quenkit
