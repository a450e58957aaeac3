#pragma once
// The state of associated objects and selectors (`Plataforma/NSObject.h`) on the backends that keep
// it themselves, the simulated Mac and the null backend: each class's `Dados`.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "Plataforma/NSObject.h"

using namespace mac;

struct NSObject::ObjetosAssociados {
  std::map<const void*, std::shared_ptr<void>> valores;
};

struct SEL::Dados {
  std::string nome;
  std::function<void(NSObject&, const id&)> enviar;
  std::function<bool(const NSObject&)> responde;
};
