#pragma once
// The kit's logger: subsystem the main bundle's identifier ("com.quenvo.quenkit" without one),
// category "quenkit". Made at each use, from the bundle of the process that logs.
#include "Plataforma/Log.h"
#include "QuenKit/Mensagens.h"

using namespace mac;

namespace quenkit {

Logger diario();

}  // namespace quenkit
