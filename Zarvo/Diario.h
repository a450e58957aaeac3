#pragma once
// The application's logger: subsystem "com.quenvo.tondix", category "app". Messages come from
// the application's list in Zarvo/Mensagens.h.
#include "Plataforma/Log.h"
#include "Zarvo/Mensagens.h"

using namespace mac;

namespace zarvo {

Logger diario();

}  // namespace zarvo
