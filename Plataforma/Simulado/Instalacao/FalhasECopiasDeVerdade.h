#pragma once
// What the files of this part of the simulated Mac share.
#include <filesystem>
#include <optional>
#include <string>

#include "MacSimulado/Instalacao.h"

using namespace mac;

namespace mac_simulado {

// The description of the failure the scenario asked for, if any.
std::optional<std::string> falhaPedida(Falha falha);

// The quarantine attribute on the item and everything in it, as a download carries it (nothing
// when the disk keeps no attributes).
void marcarQuarentenaEmTudo(const std::filesystem::path& raiz);
// A real copy of an item (a folder with everything in it), the "user." attributes with it; the
// reason when it fails, and then nothing is left at `para`.
std::optional<std::string> copiarDeVerdade(const std::filesystem::path& de,
                                           const std::filesystem::path& para);

}  // namespace mac_simulado
