#pragma once
// The state of sharing services (`Plataforma/AppKit/NSSharingService.h`) on the backends that keep
// it themselves, the simulated Mac and the null backend: each class's `Dados`.
#include <string>
#include <vector>

#include "Plataforma/AppKit/NSSharingService.h"

using namespace mac;

struct NSSharingService::Dados {
  NSSharingServiceName nome;
  std::vector<std::string> destinatarios;
  std::string assunto;
};
