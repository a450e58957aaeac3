// Event taps, the delivery of the user's keys and posting to a process.
#include <functional>
#include <vector>

#include "Apoio.h"
#include "Comum/CoreFoundation.h"
#include "MacSimulado/Acessibilidade.h"
#include "MacSimulado/Aplicativos.h"
#include "Plataforma/AppKit/NSEvent.h"
#include "Plataforma/Carbon.h"
#include "Plataforma/QuartzEvents.h"

using namespace mac;

namespace teste_eventos {
namespace {

// What the test taps saw and how they answer.
struct Escuta {
  explicit Escuta(std::string n) : nome(std::move(n)) {}
  std::string nome;
  // Makes chamada answer with null, which discards the key when the tap is an active one whose
  // answer came in time.
  bool engolir = false;
  // Seconds of simulated time that each call takes; set against the limit given to
  // definirLimiteDasEscutas, it decides whether the tap is switched off.
  double demora = 0;
  // Holds the system's notices as well as keys, since both come through the same callback.
  std::vector<CGEventType> tipos;
  // Not owned, and null when a test does not care about order; taps that share one vector write
  // their names to it in the order they are called.
  std::vector<std::string>* ordem = nullptr;
  Referencia<CFMachPortRef> porta;
  Referencia<CFRunLoopSourceRef> fonte;
};

// The info pointer is the Escuta given when the tap was created. The type is noted before any time
// is spent, so a call that turns out too slow still leaves its trace in tipos.
CGEventRef chamada(CGEventTapProxy, CGEventType tipo, CGEventRef evento, void* info) {
  auto* e = static_cast<Escuta*>(info);
  e->tipos.push_back(tipo);
  if (e->ordem) e->ordem->push_back(e->nome);
  mac_simulado::gastar(e->demora);
  return e->engolir ? nullptr : evento;
}

class Escutas : public MacLimpo {
 protected:
  // Without the permission CGEventTapCreate gives null, so it has to be granted before any test
  // calls criar; tests that need it withdrawn do so after their taps exist.
  void SetUp() override {
    MacLimpo::SetUp();
    mac_simulado::definirPermissaoDeAcessibilidade(true);
  }

  // The tap keeps the address of e as its info, so e must neither move nor be destroyed while the
  // tap can still be called. A failed ASSERT here leaves this function, not the test that called
  // it.
  static void criar(Escuta& e, CGEventTapPlacement lugar = kCGHeadInsertEventTap,
                    CGEventTapOptions opcoes = kCGEventTapOptionDefault, bool naFila = true) {
    // The mask asks for key-downs alone, yet the notices that a tap was switched off reach the
    // callback too; the tests on time-outs count on that.
    e.porta = adotar(CGEventTapCreate(kCGSessionEventTap, lugar, opcoes,
                                      CGEventMaskBit(kCGEventKeyDown), chamada, &e));
    ASSERT_NE(e.porta, nullptr);
    e.fonte = adotar(CFMachPortCreateRunLoopSource(kCFAllocatorDefault, e.porta.get(), 0));
    // With naFila false the tap is created and enabled, but no run loop serves its port, so it
    // receives nothing.
    if (naFila) CFRunLoopAddSource(CFRunLoopGetMain(), e.fonte.get(), kCFRunLoopCommonModes);
  }
};

TEST_F(Escutas, criarExigePermissaoEOSistemaPodeRecusar) {
  Escuta e("e");
  mac_simulado::definirPermissaoDeAcessibilidade(false);
  EXPECT_EQ(CGEventTapCreate(kCGSessionEventTap, kCGHeadInsertEventTap, kCGEventTapOptionDefault,
                             CGEventMaskBit(kCGEventKeyDown), chamada, &e),
            nullptr);
  // The permission comes back before the system is told to refuse, so the second null can have no
  // cause but the refusal.
  mac_simulado::definirPermissaoDeAcessibilidade(true);
  mac_simulado::recusarEscutas(true);
  EXPECT_EQ(CGEventTapCreate(kCGSessionEventTap, kCGHeadInsertEventTap, kCGEventTapOptionDefault,
                             CGEventMaskBit(kCGEventKeyDown), chamada, &e),
            nullptr);
  mac_simulado::recusarEscutas(false);
  auto porta =
      adotar(CGEventTapCreate(kCGSessionEventTap, kCGHeadInsertEventTap, kCGEventTapOptionDefault,
                              CGEventMaskBit(kCGEventKeyDown), chamada, &e));
  ASSERT_NE(porta, nullptr);
  // A new tap starts enabled: nothing here called CGEventTapEnable.
  EXPECT_TRUE(CGEventTapIsEnabled(porta.get()));
}

TEST_F(Escutas, asEscutasVeemATeclaEmOrdemEUmaQueEngoleParaTudo) {
  std::vector<std::string> ordem;
  Escuta fim("fim"), inicio("início"), escuta("só escuta");
  fim.ordem = inicio.ordem = escuta.ordem = &ordem;
  // Created as fim, escuta, início, but called as início, fim, só escuta: the two tail taps keep
  // their order of creation and the head tap goes before both.
  criar(fim, kCGTailAppendEventTap);
  criar(escuta, kCGTailAppendEventTap, kCGEventTapOptionListenOnly);
  criar(inicio, kCGHeadInsertEventTap);

  auto toque = mac_simulado::apertarTecla(7, kCGEventFlagMaskCommand);
  EXPECT_EQ(ordem, (std::vector<std::string>{"início", "fim", "só escuta"}));
  EXPECT_FALSE(toque.engolida);
  EXPECT_EQ(toque.entregueA, mac_simulado::pidDoFinder);

  // A listen-only tap cannot discard; an active one can, and later taps see nothing.
  ordem.clear();
  // chamada now returns null for this tap too; as it is listen-only, the answer is ignored and the
  // key is not discarded.
  escuta.engolir = true;
  EXPECT_FALSE(mac_simulado::apertarTecla(7, 0).engolida);
  ordem.clear();
  inicio.engolir = true;
  toque = mac_simulado::apertarTecla(7, 0);
  EXPECT_TRUE(toque.engolida);
  // A discarded key has no receiver, so entregueA is empty rather than some pid.
  EXPECT_FALSE(toque.entregueA.has_value());
  EXPECT_EQ(ordem, (std::vector<std::string>{"início"}));
}

// Each of the three taps fails one condition: no source in the main run loop, switched off, or
// with an invalid port. Missing one is enough to see no key.
TEST_F(Escutas, soVeEventosQuemEstaAtivaValidaENaFilaPrincipal) {
  Escuta foraDaFila("fora"), desativada("desativada"), invalidada("invalidada");
  criar(foraDaFila, kCGHeadInsertEventTap, kCGEventTapOptionDefault, false);
  criar(desativada);
  criar(invalidada);
  CGEventTapEnable(desativada.porta.get(), false);
  CFMachPortInvalidate(invalidada.porta.get());
  // Invalidating the port takes its run loop source with it, and no new source can be made from
  // that port.
  EXPECT_FALSE(CFRunLoopSourceIsValid(invalidada.fonte.get()));
  EXPECT_EQ(CFMachPortCreateRunLoopSource(kCFAllocatorDefault, invalidada.porta.get(), 0), nullptr);
  CGEventTapEnable(invalidada.porta.get(), true);  // an invalid port stays off

  mac_simulado::apertarTecla(7, kCGEventFlagMaskCommand);
  EXPECT_TRUE(foraDaFila.tipos.empty());
  EXPECT_TRUE(desativada.tipos.empty());
  EXPECT_TRUE(invalidada.tipos.empty());
  // Valid are the tap outside the loop and the disabled one, 2. Active is the one outside the
  // loop, 1: the count looks at the enabled state, not at whether a loop serves the tap.
  EXPECT_EQ(mac_simulado::escutasValidas(), 2u);
  EXPECT_EQ(mac_simulado::escutasAtivas(), 1u);
}

TEST_F(Escutas, umaChamadaLentaDesligaAEscutaEOAvisoChegaNaVoltaSeguinte) {
  Escuta lenta("lenta");
  lenta.engolir = true;
  lenta.demora = 0.2;
  mac_simulado::definirLimiteDasEscutas(0.15);
  criar(lenta);

  // The callback spends 0.2 s against a limit of 0.15 s, so its null answer is dropped and the tap
  // is off by the time the key press returns.
  auto toque = mac_simulado::apertarTecla(7, kCGEventFlagMaskCommand);
  // The answer came too late: the key went on as it was.
  EXPECT_FALSE(toque.engolida);
  EXPECT_FALSE(CGEventTapIsEnabled(lenta.porta.get()));
  EXPECT_EQ(lenta.tipos, (std::vector<CGEventType>{kCGEventKeyDown}));

  // Running the loop for no time at all is enough to deliver the waiting notice, and it reaches a
  // tap that is already off.
  correr(0);
  EXPECT_EQ(lenta.tipos, (std::vector<CGEventType>{kCGEventKeyDown, kCGEventTapDisabledByTimeout}));
  // Exactly at the limit is still in time.
  CGEventTapEnable(lenta.porta.get(), true);
  // 0.15 s against the limit of 0.15 s: only a longer call counts as late, so the null answer
  // holds and the key is discarded.
  lenta.demora = 0.15;
  EXPECT_TRUE(mac_simulado::apertarTecla(7, kCGEventFlagMaskCommand).engolida);
  EXPECT_TRUE(CGEventTapIsEnabled(lenta.porta.get()));
}

TEST_F(Escutas, entradaDoUsuarioDesligaAsEscutasAtivasEAvisaCadaUma) {
  Escuta a("a"), b("b");
  criar(a);
  criar(b);
  // Already off when the user's input switches taps off, so b has nothing to be told; a gets the
  // notice whose type names user input, not the time-out.
  CGEventTapEnable(b.porta.get(), false);
  mac_simulado::desligarEscutasPorEntrada();
  EXPECT_EQ(mac_simulado::escutasAtivas(), 0u);
  correr(0);
  EXPECT_EQ(a.tipos, (std::vector<CGEventType>{kCGEventTapDisabledByUserInput}));
  EXPECT_TRUE(b.tipos.empty());
}

// A tap that switches itself back on at every notice, as a gate that does not look at the
// permission would.
CGEventRef religaSempre(CGEventTapProxy proxy, CGEventType tipo, CGEventRef evento, void* info) {
  auto* e = static_cast<Escuta*>(info);
  // The two notices are the highest values of CGEventType, 0xFFFFFFFE for the time-out and
  // 0xFFFFFFFF for user input, so this comparison catches both and no key. The port in e must be
  // set before a notice can come.
  if (tipo >= kCGEventTapDisabledByTimeout) CGEventTapEnable(e->porta.get(), true);
  return chamada(proxy, tipo, evento, info);
}

TEST_F(Escutas, semPermissaoUmaEscutaAtivaPrendeTeclasECliquesAteOSistemaDesistir) {
  Escuta ativa("ativa"), soEscuta("só escuta");
  // Both taps are created while the permission still holds, since creation fails without it; it is
  // the withdrawal afterwards that makes the active one hold input.
  criar(ativa);
  criar(soEscuta, kCGTailAppendEventTap, kCGEventTapOptionListenOnly);
  mac_simulado::definirTempoDaParada(5.0);
  mac_simulado::definirPermissaoDeAcessibilidade(false);

  // The callback still runs, but the key waits; so does a click, which no tap asked for.
  auto toque = mac_simulado::apertarTecla(0, 0);
  EXPECT_FALSE(toque.entregueA.has_value());
  EXPECT_EQ(ativa.tipos, (std::vector<CGEventType>{kCGEventKeyDown}));
  EXPECT_TRUE(soEscuta.tipos.empty());
  // The key was held at 0 s and the click comes at 1 s. Both are let go at 5 s, hence the waits of
  // 5.000 s and 4.000 s checked below.
  correr(1.0);
  mac_simulado::clicarNoAppDaFrente();
  EXPECT_TRUE(transcreveu("clique: clique em Finder (pid 350) retido"));
  EXPECT_FALSE(transcreveu("esperou"));

  // The system gives up 5 s after the first held event: the tap is off, told so, and the held
  // input goes on in order, each with its wait.
  correr(4.0);
  EXPECT_FALSE(CGEventTapIsEnabled(ativa.porta.get()));
  EXPECT_EQ(ativa.tipos, (std::vector<CGEventType>{kCGEventKeyDown, kCGEventTapDisabledByTimeout}));
  EXPECT_TRUE(transcreveu("tecla: A (código 0) esperou 5.000 s"));
  EXPECT_TRUE(transcreveu("tecla: A (código 0) passou para Finder (pid 350)"));
  EXPECT_TRUE(transcreveu("clique: clique em Finder (pid 350) esperou 4.000 s"));
  // With the tap off, input flows at once.
  EXPECT_EQ(mac_simulado::apertarTecla(0, 0).entregueA, mac_simulado::pidDoFinder);
}

TEST_F(Escutas, religadaSemPermissaoAEscutaPrendeASessaoDeNovo) {
  Escuta e("e");
  // Created by hand because criar installs chamada. The port goes into e.porta, where religaSempre
  // looks for it to switch the tap on again.
  e.porta =
      adotar(CGEventTapCreate(kCGSessionEventTap, kCGHeadInsertEventTap, kCGEventTapOptionDefault,
                              CGEventMaskBit(kCGEventKeyDown), religaSempre, &e));
  e.fonte = adotar(CFMachPortCreateRunLoopSource(kCFAllocatorDefault, e.porta.get(), 0));
  CFRunLoopAddSource(CFRunLoopGetMain(), e.fonte.get(), kCFRunLoopCommonModes);
  mac_simulado::definirPermissaoDeAcessibilidade(false);

  mac_simulado::apertarTecla(0, 0);
  correr(30.0);  // the system's time-out when the Mac starts
  EXPECT_TRUE(CGEventTapIsEnabled(e.porta.get()));
  EXPECT_TRUE(transcreveu("tecla: A (código 0) esperou 30.000 s"));
  EXPECT_FALSE(mac_simulado::apertarTecla(0, 0).entregueA.has_value());
  correr(30.0);
  // Two rounds of the same: a key is held, the time-out comes 30 s later, the callback switches
  // the tap back on, and the next key is held again.
  EXPECT_EQ(e.tipos, (std::vector<CGEventType>{kCGEventKeyDown, kCGEventTapDisabledByTimeout,
                                               kCGEventKeyDown, kCGEventTapDisabledByTimeout}));
}

TEST_F(Escutas, soltarAEscutaLiberaNaHoraOQueElaPrendia) {
  for (bool invalidar : {false, true}) {
    SCOPED_TRACE(invalidar ? "invalidada" : "desativada");
    Escuta e("e");
    criar(e);
    mac_simulado::definirPermissaoDeAcessibilidade(false);
    mac_simulado::apertarTecla(0, 0);
    // SetUp runs once for both passes, so the waits differ, 0.1 s and 0.2 s, to tell the
    // transcript line of one pass from that of the other.
    correr(invalidar ? 0.2 : 0.1);
    if (invalidar) {
      CFMachPortInvalidate(e.porta.get());
    } else {
      CGEventTapEnable(e.porta.get(), false);
    }
    EXPECT_TRUE(transcreveu(invalidar ? "tecla: A (código 0) esperou 0.200 s"
                                      : "tecla: A (código 0) esperou 0.100 s"));
    // A tap that the program itself switches off or invalidates gets no notice, unlike one that
    // the system gives up on.
    EXPECT_EQ(e.tipos, (std::vector<CGEventType>{kCGEventKeyDown}));
    // No time-out is left behind.
    correr(60.0);
    EXPECT_EQ(e.tipos, (std::vector<CGEventType>{kCGEventKeyDown}));
    // The tap holds the address of this pass's e, which is about to be destroyed; in the pass that
    // merely disabled it, the port is still valid until here.
    CFMachPortInvalidate(e.porta.get());
    mac_simulado::definirPermissaoDeAcessibilidade(true);
  }
}

TEST_F(Escutas, semPermissaoOQueOProcessoPostaERecusado) {
  mac_simulado::definirPermissaoDeAcessibilidade(false);
  CGEventPostToPid(mac_simulado::pidDoFinder,
                   adotar(CGEventCreateKeyboardEvent(nullptr, 8, true)).get());
  // CGEventPostToPid returns nothing, so a refusal shows in the empty list of posted events and in
  // the transcript.
  EXPECT_TRUE(mac_simulado::eventosPostados().empty());
  EXPECT_TRUE(transcreveu("recusada: o processo não tem a permissão de Acessibilidade"));
}

TEST_F(Escutas, umaEscutaQueParaSemAvisoNaoVeMaisNadaENaoEAvisada) {
  Escuta a("a"), b("b");
  a.engolir = b.engolir = true;
  criar(a);
  criar(b);
  // Of the two taps, 1 picks a, the first created. The call returns whether it stopped a tap:
  // without a number it stops b below, and then, with none left running, returns false.
  EXPECT_TRUE(mac_simulado::pararEscutaSemAviso(1));
  EXPECT_FALSE(CGEventTapIsEnabled(a.porta.get()));
  EXPECT_TRUE(CGEventTapIsEnabled(b.porta.get()));
  EXPECT_TRUE(mac_simulado::apertarTecla(0, 0).engolida);
  correr(1.0);
  EXPECT_TRUE(a.tipos.empty());
  EXPECT_EQ(b.tipos, (std::vector<CGEventType>{kCGEventKeyDown}));
  EXPECT_TRUE(mac_simulado::pararEscutaSemAviso());
  EXPECT_FALSE(mac_simulado::pararEscutaSemAviso());
  EXPECT_EQ(mac_simulado::apertarTecla(0, 0).entregueA, mac_simulado::pidDoFinder);
}

TEST_F(Escutas, eventoDaTeclaTrazCamposFlagsECaracteres) {
  struct Visto {
    CGEventFlags flags = 0;
    int64_t codigo = -1, repeticao = -1;
    std::optional<std::string> caracteres;
  };
  // A lambda without captures is needed to serve as the C callback, so what it sees goes out
  // through a static. The -1 values would show a callback that never ran.
  static Visto visto;
  auto olhar = [](CGEventTapProxy, CGEventType, CGEventRef e, void*) -> CGEventRef {
    visto.flags = CGEventGetFlags(e);
    visto.codigo = CGEventGetIntegerValueField(e, kCGKeyboardEventKeycode);
    visto.repeticao = CGEventGetIntegerValueField(e, kCGKeyboardEventAutorepeat);
    visto.caracteres = NSEvent::eventWithCGEvent(e)->charactersIgnoringModifiers();
    return e;
  };
  auto porta =
      adotar(CGEventTapCreate(kCGSessionEventTap, kCGHeadInsertEventTap, kCGEventTapOptionDefault,
                              CGEventMaskBit(kCGEventKeyDown), olhar, nullptr));
  auto fonte = adotar(CFMachPortCreateRunLoopSource(kCFAllocatorDefault, porta.get(), 0));
  CFRunLoopAddSource(CFRunLoopGetMain(), fonte.get(), kCFRunLoopCommonModes);

  mac_simulado::apertarTecla(7, kCGEventFlagMaskCommand | kCGEventFlagMaskShift, true);
  EXPECT_EQ(visto.flags, kCGEventFlagMaskCommand | kCGEventFlagMaskShift);
  EXPECT_EQ(visto.codigo, 7);
  EXPECT_NE(visto.repeticao, 0);
  // Shift still counts in charactersIgnoringModifiers while Command does not, hence the capital X.
  // The same key code 7 gives a small q below, with Dvorak selected and no Shift.
  EXPECT_EQ(visto.caracteres, "X");

  mac_simulado::selecionarTeclado("dvorak");
  mac_simulado::apertarTecla(7, kCGEventFlagMaskCommand);
  EXPECT_EQ(visto.repeticao, 0);
  EXPECT_EQ(visto.caracteres, "q");
}

// A tap may answer with another event the program holds: that one goes on in place of the
// first, and the tap keeps no share of it afterwards.
TEST_F(Escutas, aEscutaPodeResponderComOutroEventoQueSegueNoLugarDoPrimeiro) {
  // Static so that the captureless lambda can reach it. The callback hands out a borrowed pointer,
  // and the program's own share stays here.
  static Referencia<CGEventRef> copiar;
  copiar = adotar(CGEventCreateKeyboardEvent(nullptr, 8, true));  // C
  CGEventSetFlags(copiar.get(), kCGEventFlagMaskCommand);
  auto trocar = [](CGEventTapProxy, CGEventType, CGEventRef, void*) -> CGEventRef {
    return copiar.get();
  };
  auto porta =
      adotar(CGEventTapCreate(kCGSessionEventTap, kCGHeadInsertEventTap, kCGEventTapOptionDefault,
                              CGEventMaskBit(kCGEventKeyDown), trocar, nullptr));
  auto fonte = adotar(CFMachPortCreateRunLoopSource(kCFAllocatorDefault, porta.get(), 0));
  CFRunLoopAddSource(CFRunLoopGetMain(), fonte.get(), kCFRunLoopCommonModes);
  mac_simulado::abrirAplicativo("Notas", "com.apple.Notes");
  mac_simulado::trazerParaFrente("Notas");
  mac_simulado::definirTextoSelecionado("Notas", "olá");

  // ⌘X was pressed but ⌘C arrives, so Notas copies its selected text. Putting another event in its
  // place does not count as discarding the key.
  EXPECT_FALSE(mac_simulado::apertarTecla(7, kCGEventFlagMaskCommand).engolida);  // ⌘X
  EXPECT_TRUE(transcreveu("app: Notas copiou o texto \"olá\""));
  // The program's share is the only one left.
  EXPECT_EQ(mac_comum::objetoDe(copiar.get())->referencias, 1);
  // The static outlives the test, so its share of the event is given up here.
  copiar = nullptr;
}

TEST_F(Escutas, postarVaiDiretoAoProcessoSemPassarPelasEscutas) {
  Escuta e("e");
  criar(e);
  const auto fonte = adotar(CGEventSourceCreate(kCGEventSourceStateHIDSystemState));
  ASSERT_NE(fonte, nullptr);
  for (bool desce : {true, false}) {
    const auto evento = adotar(CGEventCreateKeyboardEvent(fonte.get(), 8, desce));
    ASSERT_NE(evento, nullptr);
    EXPECT_EQ(CGEventGetType(evento.get()), desce ? kCGEventKeyDown : kCGEventKeyUp);
    CGEventSetFlags(evento.get(), kCGEventFlagMaskCommand);
    CGEventPostToPid(mac_simulado::pidDoFinder, evento.get());
  }
  // The tap asks for key-downs and one was posted, yet it saw nothing: events posted to a pid do
  // not go through the session's taps.
  EXPECT_TRUE(e.tipos.empty());
  EXPECT_EQ(mac_simulado::eventosPostados(),
            (std::vector<mac_simulado::EventoPostado>{
                {mac_simulado::pidDoFinder, 8, true, kCGEventFlagMaskCommand},
                {mac_simulado::pidDoFinder, 8, false, kCGEventFlagMaskCommand}}));
  EXPECT_TRUE(transcreveu("postado: para Finder (pid 350): tecla 8 desce, flags ⌘ (0x100000)"));
  EXPECT_TRUE(transcreveu("postado: para Finder (pid 350): tecla 8 sobe, flags ⌘ (0x100000)"));

  mac_simulado::falharFontesDeEventos(true);
  EXPECT_EQ(CGEventSourceCreate(kCGEventSourceStateHIDSystemState), nullptr);
  mac_simulado::falharEventosDeTeclado(true);
  EXPECT_EQ(CGEventCreateKeyboardEvent(nullptr, 8, true), nullptr);
  // A null event is ignored: the list keeps the two events posted in the loop.
  CGEventPostToPid(mac_simulado::pidDoFinder, nullptr);
  EXPECT_EQ(mac_simulado::eventosPostados().size(), 2u);
}

// Under secure input no tap sees a key and none is told: the tap still reads as enabled, the key
// reaches the application that owns the keyboard, and events posted to a process go as always.
// It holds while any application has it on, also one that ended with it on, until the user logs
// out and in again.
TEST_F(Escutas, comAEntradaSeguraNenhumaEscutaVeTeclas) {
  Escuta e("e");
  criar(e);
  mac_simulado::abrirAplicativo("Safari", "com.apple.Safari");
  mac_simulado::abrirAplicativo("Terminal", "com.apple.Terminal");
  EXPECT_FALSE(IsSecureEventInputEnabled());

  // Each step, then whether secure input is on and whether the tap sees the next key.
  const struct {
    const char* passo;
    // The steps build on one another and must run in this order: with Safari's released,
    // Terminal's keeps secure input on, and goes on keeping it after Terminal closes, until the
    // last step.
    std::function<void()> fazer;
    bool ligada;
  } casos[] = {
      {"senha no Safari", [] { mac_simulado::ligarEntradaSegura("Safari"); }, true},
      {"e no Terminal", [] { mac_simulado::ligarEntradaSegura("Terminal"); }, true},
      {"o Safari solta", [] { mac_simulado::desligarEntradaSegura("Safari"); }, true},
      {"o Terminal fecha com ela", [] { mac_simulado::fecharAplicativo("Terminal"); }, true},
      {"sai da sessão e entra", [] { mac_simulado::soltarEntradaSeguraDeixada(); }, false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.passo);
    c.fazer();
    EXPECT_EQ(IsSecureEventInputEnabled(), c.ligada);
    // Emptied at each step, so that what is found afterwards comes from this step's key alone.
    e.tipos.clear();
    const auto toque = mac_simulado::apertarTecla(7, kCGEventFlagMaskCommand);
    EXPECT_EQ(e.tipos.empty(), c.ligada);
    EXPECT_FALSE(toque.engolida);
    EXPECT_EQ(toque.entregueA, mac_simulado::pidDoFinder);
    EXPECT_TRUE(CGEventTapIsEnabled(e.porta.get()));
  }

  // Posting is not touched.
  mac_simulado::ligarEntradaSegura("Safari");
  const auto fonte = adotar(CGEventSourceCreate(kCGEventSourceStateHIDSystemState));
  const auto evento = adotar(CGEventCreateKeyboardEvent(fonte.get(), 8, true));
  CGEventPostToPid(mac_simulado::pidDoFinder, evento.get());
  EXPECT_EQ(mac_simulado::eventosPostados().size(), 1u);

  // What changes nothing, and the program under test, are refused.
  EXPECT_THROW(mac_simulado::ligarEntradaSegura("Safari"), mac_simulado::ErroDeAplicativo);
  EXPECT_THROW(mac_simulado::desligarEntradaSegura("Finder"), mac_simulado::ErroDeAplicativo);
  EXPECT_THROW(mac_simulado::ligarEntradaSegura("Ninguém"), mac_simulado::ErroDeAplicativo);
  // Safari has secure input on but is still running, so no ended application has left it on and
  // there is nothing to clear.
  EXPECT_THROW(mac_simulado::soltarEntradaSeguraDeixada(), mac_simulado::ErroDeAplicativo);
}

}  // namespace
}  // namespace teste_eventos
