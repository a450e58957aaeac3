#include "QuenKit/AbrirComMac.h"

#include <optional>

#include "Plataforma/ServiceManagement.h"
#include "QuenKit/Diario.h"

using namespace mac;

namespace quenkit {

bool AbrirComMac::ligado() {
  return SMAppService::mainAppService().status() == SMAppServiceStatusEnabled;
}

bool AbrirComMac::precisaAprovar() {
  return SMAppService::mainAppService().status() == SMAppServiceStatusRequiresApproval;
}

void AbrirComMac::alternar() {
  auto& servico = SMAppService::mainAppService();
  std::optional<NSError> erro;
  bool ok = false;
  // A registration still waiting for approval counts as present, so toggling withdraws it.
  if (servico.status() == SMAppServiceStatusEnabled ||
      servico.status() == SMAppServiceStatusRequiresApproval) {
    ok = servico.unregisterAndReturnError(&erro);
  } else {
    ok = servico.registerAndReturnError(&erro);
  }
  if (!ok) {
    registrar(diario(), mensagens::abrirComMacFalhou,
              erro ? erro->localizedDescription() : std::string());
  }
}

void AbrirComMac::abrirAjustes() {
  SMAppService::openSystemSettingsLoginItems();
}

}  // namespace quenkit
