// The keyboard gate: which key-downs reach the runner, what their answer does to the key, and
// the tap's life (switching on and off, refusals, the system switching it off).
#include <memory>
#include <vector>

#include "Apoio.h"
#include "Comum/CoreFoundation.h"
#include "Zarvo/Porteiro.h"

using namespace mac;

namespace teste_motor {
namespace {

using zarvo::Porteiro;
using zarvo_core::Atalho;
using zarvo_core::DestinoDaTecla;

// One call of the gate's first callback. The defaulted equality lets a test compare the whole
// list, which checks the number and order of the calls as well as their values.
struct Chamada {
  Atalho atalho;
  bool repetida;
  uint16_t tecla;
  bool operator==(const Chamada&) const = default;
};

// Builds the gate but leaves it off: each test calls ligar itself, so it can set up a refusal
// first or call the gate with no tap at all. The callbacks write into the fixture's members and
// read `resposta` and `demora` at each key, so a test can change the answer between two keys.
class PorteiroNoMac : public NoMac {
 protected:
  void SetUp() override {
    NoMac::SetUp();
    porteiro = std::make_shared<Porteiro>(
        [this](Atalho a, bool repetida, uint16_t tecla) {
          chamadas.push_back({a, repetida, tecla});
          // Spends the time inside the callback, which is how a test makes the tap exceed its
          // limit.
          mac_simulado::gastar(demora);
          return resposta;
        },
        [this] { ++copias; });
  }
  void TearDown() override {
    // Members are destroyed in reverse order, so without this the gate, declared first, would
    // outlive the list and counter its callbacks use, and also the teardown of the simulated Mac.
    porteiro.reset();
    NoMac::TearDown();
  }

  std::shared_ptr<Porteiro> porteiro;
  std::vector<Chamada> chamadas;
  DestinoDaTecla resposta = DestinoDaTecla::passar;
  double demora = 0;
  int copias = 0;  // the user's own ⌘C told to the runner
};

// ⌘X and ⌘V reach `tratar`; the user's own ⌘C (any ⌘ combination on C) is only told of.
TEST_F(PorteiroNoMac, soOsAtalhosDeRecortarEColarChegamAoRecortador) {
  constexpr CGEventFlags caps = kCGEventFlagMaskAlphaShift, shift = kCGEventFlagMaskShift,
                         alt = kCGEventFlagMaskAlternate, ctrl = kCGEventFlagMaskControl,
                         fn = kCGEventFlagMaskSecondaryFn;
  struct Caso {
    const char* nome;
    uint16_t tecla;
    CGEventFlags flags;
    bool repetida;
    // nullopt means that the first callback must not be called at all.
    std::optional<Atalho> esperado;
    bool copia = false;
  };
  // Caps Lock and Fn do not change the shortcut, while Shift, Option or Control with ⌘X makes it
  // another one. C is looser: ⌥⌘C and a repeated ⌘C count as copies too.
  const Caso casos[] = {
      {"⌘X", teclaX, cmd, false, Atalho::recortar},
      {"⌘X com Caps Lock", teclaX, cmd | caps, false, Atalho::recortar},
      {"⌘V repetido", teclaV, cmd, true, Atalho::colar},
      {"⌘V com Fn", teclaV, cmd | fn, false, Atalho::colar},
      {"X sem ⌘", teclaX, 0, false, std::nullopt},
      {"⇧⌘X", teclaX, cmd | shift, false, std::nullopt},
      {"⌥⌘X", teclaX, cmd | alt, false, std::nullopt},
      {"⌃⌘X", teclaX, cmd | ctrl, false, std::nullopt},
      {"⌘C", teclaC, cmd, false, std::nullopt, true},
      {"⌥⌘C", teclaC, cmd | alt, false, std::nullopt, true},
      {"⌘C repetido", teclaC, cmd, true, std::nullopt, true},
      {"C sem ⌘", teclaC, 0, false, std::nullopt},
      {"⌥⌘V", teclaV, cmd | alt, false, std::nullopt},
  };
  ASSERT_TRUE(porteiro->ligar());
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    chamadas.clear();
    copias = 0;
    auto toque = mac_simulado::apertarTecla(c.tecla, c.flags, c.repetida);
    // `resposta` stays at passar here, so a key goes on whether or not it reached the callback.
    EXPECT_FALSE(toque.engolida);
    EXPECT_EQ(copias, c.copia ? 1 : 0);
    if (c.esperado) {
      EXPECT_EQ(chamadas, (std::vector<Chamada>{{*c.esperado, c.repetida, c.tecla}}));
    } else {
      EXPECT_TRUE(chamadas.empty());
    }
  }
}

TEST_F(PorteiroNoMac, aRespostaDecideSeATeclaSegue) {
  ASSERT_TRUE(porteiro->ligar());
  resposta = DestinoDaTecla::engolir;
  auto toque = mac_simulado::apertarTecla(teclaV, cmd);
  EXPECT_TRUE(toque.engolida);
  EXPECT_FALSE(toque.entregueA.has_value());
  resposta = DestinoDaTecla::passar;
  toque = mac_simulado::apertarTecla(teclaV, cmd);
  EXPECT_FALSE(toque.engolida);
  EXPECT_EQ(toque.entregueA, mac_simulado::pidDoFinder);
}

TEST_F(PorteiroNoMac, oAtalhoSegueOLayoutENaoAPosicaoDaTecla) {
  ASSERT_TRUE(porteiro->ligar());
  mac_simulado::selecionarTeclado("dvorak");
  auto x = mac_simulado::teclaQueDigita("x", true);
  ASSERT_TRUE(x.has_value());
  // If Dvorak had x on the same key, the two presses below could not tell layout from position.
  ASSERT_NE(x->codigo, teclaX);
  mac_simulado::apertarTecla(teclaX, cmd);
  EXPECT_TRUE(chamadas.empty());
  mac_simulado::apertarTecla(x->codigo, cmd);
  // The callback gets the code of the key that was pressed, not the ANSI code of X.
  EXPECT_EQ(chamadas, (std::vector<Chamada>{{Atalho::recortar, false, x->codigo}}));
}

// Both failures leave the gate without a layout to translate the key code, so ⌘X can only be
// recognised from the characters the event itself carries.
TEST_F(PorteiroNoMac, semLayoutUsaOsCaracteresDoEvento) {
  ASSERT_TRUE(porteiro->ligar());
  for (auto falha : {mac_simulado::FalhaDeTeclado::semFonteDeEntrada,
                     mac_simulado::FalhaDeTeclado::semDadosDeLayout}) {
    mac_simulado::simularFalhaDeTeclado(falha);
    chamadas.clear();
    mac_simulado::apertarTecla(teclaX, cmd);
    EXPECT_EQ(chamadas, (std::vector<Chamada>{{Atalho::recortar, false, teclaX}}));
  }
  // A key that gives no character at all passes.
  chamadas.clear();
  mac_simulado::apertarTecla(127, cmd);
  EXPECT_TRUE(chamadas.empty());
}

TEST_F(PorteiroNoMac, ligarEDesligarDuasVezesSoRegistraUma) {
  EXPECT_TRUE(porteiro->ligar());
  const auto tap = reter(porteiro->tap());  // a share of its own, to look at it afterwards
  EXPECT_TRUE(porteiro->ligar());
  // The same pointer shows that the second ligar answered true without making another tap.
  EXPECT_EQ(porteiro->tap(), tap.get());
  EXPECT_EQ(registros("recorte ligado"), 1);
  EXPECT_EQ(mac_simulado::escutasAtivas(), 1u);
  EXPECT_TRUE(
      CFRunLoopContainsSource(CFRunLoopGetMain(), porteiro->fonte(), kCFRunLoopCommonModes));

  porteiro->desligar();
  porteiro->desligar();
  EXPECT_EQ(registros("recorte desligado"), 1);
  EXPECT_EQ(porteiro->tap(), nullptr);
  EXPECT_EQ(porteiro->fonte(), nullptr);
  // desligar has to invalidate the port, not just drop the gate's reference: the share held here
  // keeps the object alive, so it would otherwise still be valid.
  EXPECT_FALSE(CFMachPortIsValid(tap.get()));
  EXPECT_EQ(mac_simulado::escutasValidas(), 0u);
  mac_simulado::apertarTecla(teclaX, cmd);
  EXPECT_TRUE(chamadas.empty());
}

// The two refusals have different causes, first the missing permission and then the tap itself,
// and each logs one error, hence 2. Neither may leave a tap behind, or the third ligar could take
// itself for already on.
TEST_F(PorteiroNoMac, recusadoTentaDeNovoNaProximaVez) {
  mac_simulado::definirPermissaoDeAcessibilidade(false);
  EXPECT_FALSE(porteiro->ligar());
  mac_simulado::definirPermissaoDeAcessibilidade(true);
  mac_simulado::recusarEscutas(true);
  EXPECT_FALSE(porteiro->ligar());
  EXPECT_EQ(registros("o Mac não deixou escutar o teclado", "error"), 2);
  EXPECT_EQ(porteiro->tap(), nullptr);
  mac_simulado::recusarEscutas(false);
  EXPECT_TRUE(porteiro->ligar());
  EXPECT_EQ(registros("recorte ligado"), 1);
}

TEST_F(PorteiroNoMac, religaAEscutaNoAvisoDoSistema) {
  ASSERT_TRUE(porteiro->ligar());
  mac_simulado::definirLimiteDasEscutas(0.15);
  // 0.2 s in the callback is over the 0.15 s limit, so a single key is enough to get the tap
  // switched off.
  demora = 0.2;
  mac_simulado::apertarTecla(teclaX, cmd);
  EXPECT_FALSE(CGEventTapIsEnabled(porteiro->tap()));
  // The tap is still off when the key press returns; the gate switches it on again only once the
  // run loop has had a turn.
  correr(0);
  EXPECT_TRUE(CGEventTapIsEnabled(porteiro->tap()));
  EXPECT_EQ(registros("escuta religada"), 1);

  // The other way a tap is switched off, by input instead of time-out; the count of 2 shows that
  // both notices are answered.
  mac_simulado::desligarEscutasPorEntrada();
  EXPECT_FALSE(CGEventTapIsEnabled(porteiro->tap()));
  correr(0);
  EXPECT_TRUE(CGEventTapIsEnabled(porteiro->tap()));
  EXPECT_EQ(registros("escuta religada"), 2);
}

TEST_F(PorteiroNoMac, umPorteiroQueSeVaiLevaAEscuta) {
  ASSERT_TRUE(porteiro->ligar());
  const auto tap = reter(porteiro->tap());
  porteiro.reset();
  EXPECT_FALSE(CFMachPortIsValid(tap.get()));
  // That line belongs to an explicit desligar; destroying the gate ends the tap without it.
  EXPECT_EQ(registros("recorte desligado"), 0);
  // The tap's callback would find a gate that no longer exists.
  EXPECT_FALSE(mac_simulado::apertarTecla(teclaX, cmd).engolida);
  EXPECT_TRUE(chamadas.empty());
}

// Calls the tap's callback directly, with no ligar, to see what it returns: the same event lets
// the key go on, and null swallows it. Without a gate in the last argument there is nobody to ask,
// so the event comes back.
TEST_F(PorteiroNoMac, chamadaSemPorteiroDeixaOEventoPassar) {
  const auto evento = adotar(CGEventCreateKeyboardEvent(nullptr, teclaX, true));
  CGEventSetFlags(evento.get(), cmd);
  EXPECT_EQ(zarvo::chamadaDoPorteiro(nullptr, kCGEventKeyDown, evento.get(), nullptr),
            evento.get());
  resposta = DestinoDaTecla::engolir;
  EXPECT_EQ(zarvo::chamadaDoPorteiro(nullptr, kCGEventKeyDown, evento.get(), porteiro.get()),
            nullptr);
  // Other event types pass untouched; the gate keeps no share of the event.
  EXPECT_EQ(porteiro->receber(kCGEventKeyUp, evento.get()), evento.get());
  // The one reference is the share `evento` holds. A retain left over from any of the calls above,
  // the swallowed one included, would make it 2 or more.
  EXPECT_EQ(mac_comum::objetoDe(evento.get())->referencias, 1);
}

}  // namespace
}  // namespace teste_motor
