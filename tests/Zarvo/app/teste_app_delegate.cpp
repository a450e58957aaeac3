// The delegate: its Boolean switches, what it creates and when, and the timer that keeps
// listening in line with the switch and the permission.
#include <gtest/gtest.h>

#include "MacSimulado/Acessibilidade.h"
#include "MacSimulado/Mac.h"
#include "MacSimulado/Relogio.h"
#include "MacSimulado/Transcricao.h"
#include "Plataforma/Foundation.h"
#include "Zarvo/AppDelegate.h"
#include "Zarvo/Preferencias.h"

using namespace mac;

namespace {

using zarvo::AppDelegate;

// Tests the application delegate on a simulated Mac whose clock moves only when a test advances
// it. Every test starts from a reset Mac, an in-memory transcript, the application's bundle and a
// new delegate that has not been launched. The tests change a stored preference or the
// accessibility permission, let time run where the timer has to notice, and check whether the
// keyboard tap exists. The order in the setup matters: the delegate comes last, so it is created
// on the Mac that was just reset.
class Delegado : public ::testing::Test {
 protected:
  void SetUp() override {
    mac_simulado::reiniciarMac();
    mac_simulado::guardarTranscricaoEmMemoria();
    mac_simulado::usarBundlePrincipal(TONDIX_APP);
    delegado = std::make_shared<AppDelegate>();
  }
  static void avancar(double segundos) { mac_simulado::correrPor(segundos); }
  static NSUserDefaults& defaults() { return NSUserDefaults::standardUserDefaults(); }
  bool escutando() { return static_cast<bool>(delegado->porteiro().tap()); }

  std::shared_ptr<AppDelegate> delegado;
};

// A Boolean preference reads what is stored when it bridges to a Boolean exactly, and its own
// default otherwise: a switch (on unless switched off) and a first-run marker (unset until
// written) read the same stored values in opposite ways only where nothing usable is stored.
TEST_F(Delegado, PreferenciaBooleanaLeOSalvoOuSeuPadrao) {
  struct Caso {
    const char* descricao;
    std::optional<PropertyList> valor;
    bool interruptor;
    bool marca;
  } casos[] = {
      {"ausente", std::nullopt, true, false},
      {"falso", PropertyList(false), false, false},
      {"verdadeiro", PropertyList(true), true, true},
      {"número 0", PropertyList(int64_t{0}), false, false},
      {"número 1", PropertyList(int64_t{1}), true, true},
      {"número 2, que não é um Booleano", PropertyList(int64_t{2}), true, false},
      {"texto \"NO\"", PropertyList("NO"), true, false},
      {"texto \"YES\"", PropertyList("YES"), true, false},
      {"lista", PropertyList(PLArray{PropertyList(false)}), true, false},
  };
  for (const auto* preferencia :
       {&zarvo::preferencias::som, &zarvo::preferencias::boasVindasVista}) {
    // Both preferences go through the same stored values, and the address tells which expected
    // column applies. The number 2, for instance, falls back to the default: true for som, false
    // for boasVindasVista.
    const bool ehInterruptor = preferencia == &zarvo::preferencias::som;
    for (const auto& c : casos) {
      if (c.valor) {
        defaults().setObject(*c.valor, preferencia->chave);
      } else {
        // Removes the key explicitly, so the absent case does not depend on its place in the
        // table.
        defaults().removeObjectForKey(preferencia->chave);
      }
      EXPECT_EQ(zarvo::ler(*preferencia), ehInterruptor ? c.interruptor : c.marca)
          << preferencia->chave << ": " << c.descricao;
    }
  }
}

// Before launch the notice object exists, but its panel and the timer do not.
TEST_F(Delegado, NadaDoMotorExisteAntesDoLancamento) {
  EXPECT_TRUE(delegado->aviso());
  EXPECT_FALSE(delegado->aviso()->painel());
  EXPECT_FALSE(delegado->relogio());
}

TEST_F(Delegado, LancamentoLigaAEscutaComPermissaoEAgendaOsDoisSegundos) {
  // Granted before launch, because the test expects the tap at once, without waiting for the
  // timer.
  mac_simulado::definirPermissaoDeAcessibilidade(true);
  delegado->applicationDidFinishLaunching();
  EXPECT_TRUE(escutando());
  ASSERT_TRUE(delegado->relogio());
  EXPECT_TRUE(delegado->relogio()->isValid());
  EXPECT_EQ(delegado->relogio()->timeInterval(), 2.0);
}

TEST_F(Delegado, EscutaSegueInterruptorEPermissaoEmAteDoisSegundos) {
  delegado->applicationDidFinishLaunching();
  EXPECT_FALSE(escutando());

  // The steps build on each other: switching on again in the third listens only because the
  // permission from the first still holds, and the last withdraws it with the switch still on.
  struct Passo {
    const char* descricao;
    std::function<void()> mudar;
    bool escutaDepois;
  } passos[] = {
      {"permissão concedida", [] { mac_simulado::definirPermissaoDeAcessibilidade(true); }, true},
      {"desligado pelo usuário",
       [] { defaults().setBool(false, zarvo::preferencias::ligado.chave); }, false},
      {"ligado de novo", [] { defaults().setBool(true, zarvo::preferencias::ligado.chave); }, true},
      {"permissão retirada", [] { mac_simulado::definirPermissaoDeAcessibilidade(false); }, false},
  };
  for (const auto& p : passos) {
    p.mudar();
    // Slightly more than the timer's two seconds, so at least one tick falls within each step.
    avancar(2.01);
    EXPECT_EQ(escutando(), p.escutaDepois) << p.descricao;
  }
}

TEST_F(Delegado, RelogioNaoFazNadaDepoisQueODelegadoSeFoi) {
  delegado->applicationDidFinishLaunching();
  // Keeps the timer reachable once the delegate is gone, so that the test can invalidate it at the
  // end.
  auto relogio = delegado->relogio();
  delegado.reset();
  // With the permission granted, a living delegate would start listening at its next tick, so
  // silence here shows that the tick did nothing.
  mac_simulado::definirPermissaoDeAcessibilidade(true);
  mac_simulado::limparTranscricaoEmMemoria();
  // Long enough for two ticks of the two-second timer.
  avancar(4.5);
  EXPECT_EQ(mac_simulado::transcricaoEmMemoria().find("recorte ligado"), std::string::npos);
  relogio->invalidate();
}

}  // namespace
