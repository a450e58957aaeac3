#pragma once
// The application's logger: subsystem "com.quenvo.tondix", category "app". Messages come from
// the one list in QuenKit/Mensagens.h.
#include "Plataforma/Log.h"
#include "QuenKit/Mensagens.h"

namespace zarvo {

const Logger& diario();

}  // namespace zarvo
