// Carbon hot keys on the simulated Mac: registration, refusals, and a press that reaches the
// application's handler on the main thread instead of the application in front.
#include "Apoio.h"
#include "MacSimulado/Aplicativos.h"
#include "MacSimulado/Teclado.h"
#include "Plataforma/Carbon.h"

using namespace mac;

namespace teste_menus {
namespace {

// Registers hot keys through Carbon on the simulated Mac, presses the keys and checks who received
// them. A press is queued, so a test has to turn the main loop with correrPor(0) before looking at
// the shared list, where the handler notes the signature and number of the hot key. The fixture's
// handler stays installed from one test to the next, while the list and the default answer are
// reset before each test.
std::vector<std::pair<OSType, UInt32>> recebidos;
OSStatus resposta = noErr;

// When `dados` is set it points to the status to answer with, otherwise the shared `resposta` is
// used. This lets the same function be installed twice, with one installation declining and the
// other accepting.
OSStatus tratar(EventHandlerCallRef, EventRef evento, void* dados) {
  EventHotKeyID id{};
  EXPECT_EQ(GetEventParameter(evento, kEventParamDirectObject, typeEventHotKeyID, nullptr,
                              sizeof id, nullptr, &id),
            noErr);
  EXPECT_EQ(GetEventClass(evento), kEventClassKeyboard);
  EXPECT_EQ(GetEventKind(evento), kEventHotKeyPressed);
  recebidos.emplace_back(id.signature, id.id);
  return dados ? *static_cast<OSStatus*>(dados) : resposta;
}

class Atalhos : public MacLimpo {
 protected:
  void SetUp() override {
    MacLimpo::SetUp();
    recebidos.clear();
    resposta = noErr;
    // The flag outlives the fixture object: once an installation has succeeded, later tests rely
    // on that same handler. If the installation fails the flag stays false and the next test tries
    // again.
    static bool instalado = false;
    if (!instalado) {
      const EventTypeSpec tipo{kEventClassKeyboard, kEventHotKeyPressed};
      ASSERT_EQ(
          InstallEventHandler(GetApplicationEventTarget(), &tratar, 1, &tipo, nullptr, nullptr),
          noErr);
      instalado = true;
    }
  }
};

constexpr UInt32 kK = 40;  // the K key on a US layout

TEST_F(Atalhos, ApertoVaiAoTratadorENaoAoAppDaFrente) {
  EventHotKeyRef ref = nullptr;
  ASSERT_EQ(RegisterEventHotKey(kK, cmdKey | optionKey, {FourCharCode("QUEN"), 7},
                                GetApplicationEventTarget(), 0, &ref),
            noErr);
  ASSERT_NE(ref, nullptr);
  auto toque = mac_simulado::apertarTecla(kK, kCGEventFlagMaskCommand | kCGEventFlagMaskAlternate);
  // An empty `entregueA` means that no application received the key, because the hot key took it.
  EXPECT_FALSE(toque.entregueA);
  EXPECT_TRUE(recebidos.empty()) << "the handler runs on a later turn of the main loop";
  mac_simulado::correrPor(0);
  ASSERT_EQ(recebidos.size(), 1u);
  EXPECT_EQ(recebidos[0], std::make_pair(FourCharCode("QUEN"), UInt32{7}));

  // Other modifiers, or after unregistering: the key goes to the application in front.
  EXPECT_EQ(mac_simulado::apertarTecla(kK, kCGEventFlagMaskCommand).entregueA,
            mac_simulado::pidDoFinder);
  EXPECT_EQ(UnregisterEventHotKey(ref), noErr);
  EXPECT_EQ(UnregisterEventHotKey(ref), eventHotKeyInvalidErr);
  EXPECT_EQ(
      mac_simulado::apertarTecla(kK, kCGEventFlagMaskCommand | kCGEventFlagMaskAlternate).entregueA,
      mac_simulado::pidDoFinder);
  mac_simulado::correrPor(0);
  // Still one entry: neither the press without Option nor the one after unregistering reached the
  // handler.
  EXPECT_EQ(recebidos.size(), 1u);
}

TEST_F(Atalhos, RecusasDoSistema) {
  EventHotKeyRef ref = nullptr;
  const EventHotKeyID id{FourCharCode("QUEN"), 1};
  // Makes the system refuse the next two registrations; the third, with the same arguments, goes
  // through and keeps Command-K held for the cases below.
  mac_simulado::recusarAtalhos(2);
  EXPECT_EQ(RegisterEventHotKey(kK, cmdKey, id, GetApplicationEventTarget(), 0, &ref),
            eventHotKeyExistsErr);
  EXPECT_EQ(RegisterEventHotKey(kK, cmdKey, id, GetApplicationEventTarget(), 0, &ref),
            eventHotKeyExistsErr);
  EXPECT_EQ(RegisterEventHotKey(kK, cmdKey, id, GetApplicationEventTarget(), 0, &ref), noErr);
  // A combination already held, by this process or another application: refused only to an
  // exclusive registration.
  mac_simulado::ocuparAtalho(kK, shiftKey | cmdKey);
  struct Caso {
    UInt32 modificadores;
    OptionBits opcoes;
    OSStatus esperado;
  };
  for (const Caso& c : {Caso{cmdKey, kEventHotKeyExclusive, eventHotKeyExistsErr},
                        Caso{shiftKey | cmdKey, kEventHotKeyExclusive, eventHotKeyExistsErr},
                        Caso{cmdKey, kEventHotKeyNoOptions, noErr},
                        Caso{shiftKey | cmdKey, kEventHotKeyNoOptions, noErr}}) {
    EventHotKeyRef outra = nullptr;
    EXPECT_EQ(
        RegisterEventHotKey(kK, c.modificadores, id, GetApplicationEventTarget(), c.opcoes, &outra),
        c.esperado)
        << c.modificadores << " " << c.opcoes;
    // A refused registration must leave the reference null, and an accepted one must fill it.
    EXPECT_EQ(outra != nullptr, c.esperado == noErr);
  }
  EventHotKeyRef outra = nullptr;
  EXPECT_EQ(RegisterEventHotKey(200, cmdKey, id, GetApplicationEventTarget(), 0, &outra), paramErr);
  // One registration before the loop plus the two non-exclusive ones inside it make three. The
  // refused attempts and the combination taken by ocuparAtalho are not listed.
  EXPECT_EQ(mac_simulado::descreverAtalhos().size(), 3u);
}

TEST_F(Atalhos, TratadorQueNaoTrataPassaAoSeguinte) {
  // Static because the handler holds on to this address: if an ASSERT below returns early, the
  // second handler remains installed after the function has ended.
  static OSStatus naoTrato = eventNotHandledErr;
  const EventTypeSpec tipo{kEventClassKeyboard, kEventHotKeyPressed};
  EventHandlerRef segundo = nullptr;
  ASSERT_EQ(
      InstallEventHandler(GetApplicationEventTarget(), &tratar, 1, &tipo, &naoTrato, &segundo),
      noErr);
  EventHotKeyRef ref = nullptr;
  ASSERT_EQ(RegisterEventHotKey(kK, controlKey, {FourCharCode("ABCD"), 2},
                                GetApplicationEventTarget(), 0, &ref),
            noErr);
  mac_simulado::apertarTecla(kK, kCGEventFlagMaskControl);
  mac_simulado::correrPor(0);
  // The newest handler is asked first, declines, and the first one takes it.
  EXPECT_EQ(recebidos.size(), 2u);
  EXPECT_TRUE(mac_simulado::transcreveu("atalho: tratado (0)"));
  // Removed here so that later tests find just the fixture's handler.
  EXPECT_EQ(RemoveEventHandler(segundo), noErr);
  UnregisterEventHotKey(ref);
}

}  // namespace
}  // namespace teste_menus
