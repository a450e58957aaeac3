// Open at login: each status of the system's login item, the toggle's rule, and a refusal that
// is only logged.
#include "Apoio.h"
#include "MacSimulado/Ajustes.h"
#include "QuenKit/AbrirComMac.h"

using namespace mac;

namespace {

using quenkit::AbrirComMac;
using AbrirComOMac = teste_kit::MacNovo;

// The toggle is checked from each starting status by the status it leaves behind, then along the
// approval path, where registering does not yet turn the item on.
TEST_F(AbrirComOMac, CadaEstadoEOQueAlternarFaz) {
  struct Caso {
    SMAppServiceStatus estado;
    bool ligado, precisaAprovar;
    SMAppServiceStatus depois;
  };
  // The toggle is not the plain opposite of ligado(): an item awaiting approval reads as off, yet
  // toggling withdraws it instead of registering it again.
  const Caso casos[] = {
      {SMAppServiceStatusNotRegistered, false, false, SMAppServiceStatusEnabled},
      {SMAppServiceStatusEnabled, true, false, SMAppServiceStatusNotRegistered},
      {SMAppServiceStatusRequiresApproval, false, true, SMAppServiceStatusNotRegistered},
      {SMAppServiceStatusNotFound, false, false, SMAppServiceStatusEnabled},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.estado);
    mac_simulado::definirEstadoDoItemDeInicio(c.estado);
    EXPECT_EQ(AbrirComMac::ligado(), c.ligado);
    EXPECT_EQ(AbrirComMac::precisaAprovar(), c.precisaAprovar);
    AbrirComMac::alternar();
    EXPECT_EQ(SMAppService::mainAppService().status(), c.depois);
  }
  // The system may ask for the user's approval after registering.
  mac_simulado::definirEstadoDoItemDeInicio(SMAppServiceStatusNotRegistered);
  // With this set, registering stops at the approval status, so precisaAprovar() turns true, and
  // the item counts as on after the user's approval.
  mac_simulado::definirRegistroPedeAprovacao(true);
  AbrirComMac::alternar();
  EXPECT_TRUE(AbrirComMac::precisaAprovar());
  mac_simulado::aprovarItemDeInicio();
  EXPECT_TRUE(AbrirComMac::ligado());
  // Once approved it is an ordinary login item: the toggle takes it off again, with no error.
  AbrirComMac::alternar();
  EXPECT_FALSE(AbrirComMac::ligado());
  EXPECT_EQ(SMAppService::mainAppService().status(), SMAppServiceStatusNotRegistered);
  // The transcript is searched after all the toggles above, so an error from a table row would
  // fail here too.
  EXPECT_FALSE(mac_simulado::transcreveu("error:"));
}

// In both directions a refusal leaves the status as it was and writes the system's reason to the
// log. NotFound makes the toggle register; Enabled makes it unregister.
TEST_F(AbrirComOMac, UmaRecusaSoVaiParaODiario) {
  mac_simulado::definirEstadoDoItemDeInicio(SMAppServiceStatusNotFound);
  mac_simulado::definirFalhaDoRegistro("Operation not permitted");
  AbrirComMac::alternar();
  EXPECT_EQ(SMAppService::mainAppService().status(), SMAppServiceStatusNotFound);
  EXPECT_TRUE(
      mac_simulado::transcreveu("/quenkit error: abrir com o Mac: Operation not permitted"));

  mac_simulado::definirEstadoDoItemDeInicio(SMAppServiceStatusEnabled);
  mac_simulado::definirFalhaDoDesregistro("Invalid argument");
  AbrirComMac::alternar();
  EXPECT_TRUE(AbrirComMac::ligado());
  EXPECT_TRUE(mac_simulado::transcreveu("abrir com o Mac: Invalid argument"));
}

// Checking the pane as well matters, since Settings could open somewhere else.
TEST_F(AbrirComOMac, AbrirAjustesMostraOsItensDeInicio) {
  AbrirComMac::abrirAjustes();
  EXPECT_TRUE(mac_simulado::estadoDosAjustes().aberto);
  EXPECT_EQ(mac_simulado::estadoDosAjustes().painel, "com.apple.LoginItems-Settings.extension");
}

}  // namespace
