// The kit's global hot key: numbers, the shared handler and registry, retries when the system
// refuses, a key that goes back to the application in front once the hot key is gone, and a new
// registry (a new process's) that owes nothing to an earlier one.
#include <memory>

#include "Apoio.h"
#include "MacSimulado/Aplicativos.h"
#include "MacSimulado/Menus.h"
#include "MacSimulado/Relogio.h"
#include "MacSimulado/Teclado.h"
#include "QuenKit/AtalhoGlobal.h"

using namespace mac;

namespace teste_kit {
namespace {

using quenkit::AtalhoGlobal;
using quenkit::AtalhosGlobais;

constexpr uint32_t kK = 40;  // K on a US layout
// The same ⌥⌘ as in criar(), written as event flags: a simulated key press takes these, while
// registering takes cmdKey and optionKey.
constexpr uint64_t kOpcaoComando = kCGEventFlagMaskCommand | kCGEventFlagMaskAlternate;

// Each test gets its own registry, so its numbers start at 1, and one counter shared by the hot
// keys it makes through criar().
class Atalho : public MacNovo {
 protected:
  int apertos = 0;
  std::shared_ptr<AtalhosGlobais> registro = AtalhosGlobais::criar();
  // The modifiers are fixed, so tests that need a second hot key pass another key code, 41.
  std::shared_ptr<AtalhoGlobal> criar(uint32_t tecla = kK) {
    return registro->criar(tecla, cmdKey | optionKey, "mostrar", [this] { ++apertos; });
  }
  // Counts over the whole transcript so far, so a later count in the same test includes the
  // earlier lines.
  static int contar(const std::string& trecho) {
    int n = 0;
    for (const auto& l : linhasDaTranscricao())
      if (l.find(trecho) != std::string::npos) ++n;
    return n;
  }
};

// With a as 1 and b as 2, c becomes 3 although b is already gone: a number is not handed out again
// while its registry lives.
TEST_F(Atalho, NumerosCrescemENuncaSeRepetem) {
  auto a = criar();
  auto b = criar(41);
  EXPECT_EQ(b->numero(), a->numero() + 1);
  const auto ultimo = b->numero();
  // Dropping b first frees key 41 for c.
  b.reset();
  auto c = criar(41);
  EXPECT_EQ(c->numero(), ultimo + 1);
  EXPECT_TRUE(a->registrado());
  EXPECT_TRUE(c->registrado());
}

TEST_F(Atalho, RegistroNovoComecaDoUmENaoConheceOsAtalhosDoAnterior) {
  auto antigo = criar();
  auto outro = criar(41);
  ASSERT_EQ(outro->numero(), 2u);
  // The earlier process's registry goes; its hot key's object lingers, no longer its handler's.
  registro = AtalhosGlobais::criar();
  // Number 1 now belongs both to antigo, from the old registry, and to novo. Dropping outro, which
  // had the same key 41, must not take novo's registration with it, so one press gives one call
  // and one handled line.
  auto novo = criar(41);
  EXPECT_EQ(novo->numero(), 1u);
  outro.reset();
  mac_simulado::apertarTecla(41, kOpcaoComando);
  mac_simulado::correrPor(0);
  EXPECT_EQ(apertos, 1);
  EXPECT_EQ(contar("atalho: tratado ("), 1);
}

// The press is taken from the application in front at once, but the action waits for the main
// loop: the count stays 0 until correrPor(0) gives the loop a turn.
TEST_F(Atalho, ApertoRodaNoLacoPrincipalENaoChegaAoAppDaFrente) {
  auto atalho = criar();
  ASSERT_TRUE(atalho->registrado());
  auto toque = mac_simulado::apertarTecla(kK, kOpcaoComando);
  EXPECT_FALSE(toque.entregueA);
  EXPECT_EQ(apertos, 0);
  mac_simulado::correrPor(0);
  EXPECT_EQ(apertos, 1);
}

// Attempts come a second apart: refused at 0 s inside criar(), refused at 1 s, accepted at 2 s.
// The final error line stays out because the attempts did not run out.
TEST_F(Atalho, RecusadoDuasVezesDepoisAceito) {
  mac_simulado::recusarAtalhos(2);
  auto atalho = criar();
  EXPECT_FALSE(atalho->registrado());
  mac_simulado::correrPor(1.0);
  EXPECT_FALSE(atalho->registrado());
  mac_simulado::correrPor(1.0);
  EXPECT_TRUE(atalho->registrado());
  EXPECT_EQ(contar("atalho: registro recusado: 'QUEN'"), 2);
  EXPECT_EQ(contar("não registrou"), 0);
  mac_simulado::apertarTecla(kK, kOpcaoComando);
  mac_simulado::correrPor(0);
  EXPECT_EQ(apertos, 1);
}

// Without the handler the hot key stays unregistered and its press does nothing. The failure must
// not be remembered as an installed handler, or later hot keys would be dead too.
TEST_F(Atalho, TratadorRecusadoDizPorQueEONovoPedidoInstalaDeNovo) {
  mac_simulado::recusarTratadorDeEventos(-108);  // memFullErr
  auto semTratador = criar();
  EXPECT_EQ(contar("atalhos: não instalou o tratador (-108)"), 1);
  EXPECT_FALSE(semTratador->registrado());
  mac_simulado::apertarTecla(kK, kOpcaoComando);
  mac_simulado::correrPor(0);
  EXPECT_EQ(apertos, 0);
  // The registry has no handler yet: the next hot key asked for installs it and works.
  auto atalho = criar(41);
  EXPECT_TRUE(atalho->registrado());
  mac_simulado::apertarTecla(41, kOpcaoComando);
  mac_simulado::correrPor(0);
  EXPECT_EQ(apertos, 1);
}

TEST_F(Atalho, RecusadoSempreDezTentativasEUmaLinhaDeErro) {
  mac_simulado::recusarAtalhos(-1);
  auto atalho = criar();
  // Attempts at 0, 1, up to 8 s make nine refusals by 8.5 s. The tenth, at 9 s, is the last: 30
  // more seconds add no refusal and just one error line.
  mac_simulado::correrPor(8.5);
  EXPECT_EQ(contar("registro recusado"), 9);
  mac_simulado::correrPor(30);
  EXPECT_EQ(contar("registro recusado"), 10);
  EXPECT_EQ(contar("atalho mostrar: não registrou (-9878)"), 1);
  EXPECT_FALSE(atalho->registrado());
  // Asked again later, it starts over and gets it.
  mac_simulado::recusarAtalhos(0);
  // Registers within the call itself, with no wait for the clock.
  atalho->registrarDeNovo();
  EXPECT_TRUE(atalho->registrado());
}

// The object's lifetime is the registration's: destroying it unregisters at once, and the next
// press reaches the Finder.
TEST_F(Atalho, ObjetoQueSomeDesregistraEATeclaVoltaAoAppDaFrente) {
  auto atalho = criar();
  ASSERT_TRUE(atalho->registrado());
  atalho.reset();
  EXPECT_TRUE(mac_simulado::descreverAtalhos().empty());
  auto toque = mac_simulado::apertarTecla(kK, kOpcaoComando);
  EXPECT_EQ(toque.entregueA, mac_simulado::pidDoFinder);
  mac_simulado::correrPor(0);
  EXPECT_EQ(apertos, 0);
}

TEST_F(Atalho, ObjetoQueSomeEntreTentativasNaoTentaMais) {
  mac_simulado::recusarAtalhos(-1);
  auto atalho = criar();
  // By 1.5 s the attempts at 0 and 1 s have been refused and the next is due at 2 s. It must find
  // the object gone and do nothing, not even log the giving up.
  mac_simulado::correrPor(1.5);
  atalho.reset();
  mac_simulado::correrPor(20);
  EXPECT_EQ(contar("registro recusado"), 2);
  EXPECT_EQ(contar("não registrou"), 0);
}

// The number survives unregistering, and the list of one entry shows that registering again does
// not leave a second registration behind.
TEST_F(Atalho, DesregistrarERegistrarDeNovoGuardaONumero) {
  auto atalho = criar();
  const auto numero = atalho->numero();
  atalho->desregistrar();
  EXPECT_FALSE(atalho->registrado());
  EXPECT_EQ(mac_simulado::apertarTecla(kK, kOpcaoComando).entregueA, mac_simulado::pidDoFinder);
  atalho->registrarDeNovo();
  EXPECT_TRUE(atalho->registrado());
  EXPECT_EQ(atalho->numero(), numero);
  ASSERT_EQ(mac_simulado::descreverAtalhos().size(), 1u);
  EXPECT_NE(mac_simulado::descreverAtalhos()[0].find("'QUEN' " + std::to_string(numero)),
            std::string::npos);
}

TEST_F(Atalho, AtalhoDeOutraAssinaturaNaoEDoKit) {
  auto atalho = criar();
  EventHotKeyRef alheio = nullptr;
  // The foreign hot key carries the same number as the kit's, so the signature has to tell them
  // apart; a handler matching by number alone would run the kit's action.
  ASSERT_EQ(RegisterEventHotKey(kK, controlKey, {FourCharCode("ABCD"), atalho->numero()},
                                GetApplicationEventTarget(), 0, &alheio),
            noErr);
  mac_simulado::apertarTecla(kK, kCGEventFlagMaskControl);
  mac_simulado::correrPor(0);
  EXPECT_EQ(apertos, 0);
  EXPECT_EQ(contar("atalho: ninguém tratou o atalho"), 1);
  // This one was registered directly with the system, so no kit object unregisters it.
  UnregisterEventHotKey(alheio);
}

}  // namespace
}  // namespace teste_kit
