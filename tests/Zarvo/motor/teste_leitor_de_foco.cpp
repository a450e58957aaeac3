// Who owns the keyboard, and what the focused element is, through Accessibility.
#include "Apoio.h"
#include "Zarvo/LeitorDeFoco.h"

using namespace mac;

namespace teste_motor {
namespace {

using mac_simulado::PapelDoFoco;
using zarvo::LeitorDeFoco;
using zarvo_core::Foco;

using LeitorDeFocoNoMac = NoMac;

// Each case checks two results on their own, the Foco returned and the role line in the
// transcript, because desconhecido alone does not tell the cases apart: an element with no role,
// or with one that is not text, still leaves "papel do foco: ?", while an error or no focus leaves
// no line. The role is compared with its case, so "axtextfield" gives outro where "AXTextField"
// gives campoDeTexto.
TEST_F(LeitorDeFocoNoMac, focoPeloPapelDoElemento) {
  struct Caso {
    PapelDoFoco papel;
    Foco esperado;
    const char* registro;  // the role line, or null for none
  };
  const Caso casos[] = {
      {{PapelDoFoco::Tipo::papel, "AXTextField"}, Foco::campoDeTexto, "papel do foco: AXTextField"},
      {{PapelDoFoco::Tipo::papel, "AXComboBox"}, Foco::campoDeTexto, "papel do foco: AXComboBox"},
      {{PapelDoFoco::Tipo::papel, "AXOutline"}, Foco::outro, "papel do foco: AXOutline"},
      {{PapelDoFoco::Tipo::papel, "axtextfield"}, Foco::outro, "papel do foco: axtextfield"},
      {{PapelDoFoco::Tipo::naoTexto, ""}, Foco::desconhecido, "papel do foco: ?"},
      {{PapelDoFoco::Tipo::semPapel, ""}, Foco::desconhecido, "papel do foco: ?"},
      {{PapelDoFoco::Tipo::erro, ""}, Foco::desconhecido, nullptr},
      {{PapelDoFoco::Tipo::semFoco, ""}, Foco::desconhecido, nullptr},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.papel.papel + "/" + std::to_string(static_cast<int>(c.papel.tipo)));
    // The counts below are exact, so lines left by the case before would make the second case find
    // 2 instead of 1.
    mac_simulado::limparTranscricaoEmMemoria();
    mac_simulado::definirPapelDoFoco("Finder", c.papel);
    EXPECT_EQ(LeitorDeFoco::focoESelecao(mac_simulado::pidDoFinder, false).foco, c.esperado);
    // With the whole line counted next, this shows that the expected line is there and that no
    // other role line came with it.
    EXPECT_EQ(registrosComecandoPor("papel do foco"), c.registro ? 1 : 0);
    if (c.registro) {
      EXPECT_EQ(registros(c.registro), 1);
    }
  }
}

// Senhas only gets the keyboard and is never brought to the front, so the answer has to follow the
// keyboard and not the front application.
TEST_F(LeitorDeFocoNoMac, donoDoTeclado) {
  EXPECT_EQ(LeitorDeFoco::donoDoTeclado(), mac_simulado::pidDoFinder);
  auto senhas = mac_simulado::abrirAplicativo("Senhas", "com.apple.Passwords");
  mac_simulado::darTecladoA("Senhas");
  EXPECT_EQ(LeitorDeFoco::donoDoTeclado(), senhas);
  mac_simulado::tecladoSemDono();
  EXPECT_EQ(LeitorDeFoco::donoDoTeclado(), std::nullopt);
}

TEST_F(LeitorDeFocoNoMac, quemNaoRespondeEmUmDecimoDeSegundoNaoDizNada) {
  mac_simulado::definirResponde("Finder", false);
  // Taken before both calls, so the difference covers the two waits of 0.1 s.
  double inicio = mac_simulado::agora();
  EXPECT_EQ(LeitorDeFoco::donoDoTeclado(), std::nullopt);
  EXPECT_EQ(LeitorDeFoco::focoESelecao(mac_simulado::pidDoFinder, false).foco, Foco::desconhecido);
  // One request each, every one bounded by the time-out.
  EXPECT_NEAR(mac_simulado::agora() - inicio, 0.2, 1e-6);
  EXPECT_EQ(registrosComecandoPor("papel do foco"), 0);
}

TEST_F(LeitorDeFocoNoMac, semPermissaoNadaSeLe) {
  mac_simulado::definirPermissaoDeAcessibilidade(false);
  EXPECT_EQ(LeitorDeFoco::donoDoTeclado(), std::nullopt);
  EXPECT_EQ(LeitorDeFoco::focoESelecao(mac_simulado::pidDoFinder, false).foco, Foco::desconhecido);
  // A process that is not running has no focus either.
  mac_simulado::definirPermissaoDeAcessibilidade(true);
  // The permission is back by now, so desconhecido comes from the pid alone and not from the
  // refusal above.
  EXPECT_EQ(LeitorDeFoco::focoESelecao(4242, false).foco, Foco::desconhecido);
}

}  // namespace
}  // namespace teste_motor
