// The main run loop on the virtual clock: order of tasks, cancellation, timers, nested loops.
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "Apoio.h"
#include "MacSimulado/Cenario.h"
#include "Plataforma/Dispatch.h"
#include "Plataforma/Foundation.h"

using namespace mac;

namespace {

using mac_simulado::agora;
using teste_nucleo::MacNovo;

using Relogio = MacNovo;

// What ran, and when on the clock.
struct Registro {
  std::vector<std::pair<std::string, double>> eventos;
  std::function<void()> anotar(std::string nome) {
    return [this, nome] { eventos.emplace_back(nome, agora()); };
  }
  std::vector<std::string> nomes() const {
    std::vector<std::string> r;
    for (const auto& e : eventos) r.push_back(e.first);
    return r;
  }
};

// Lets the loop run until the clock reads `ate`.
void rodarAte(double ate) {
  mac_simulado::girar(nullptr, ate);
}

TEST_F(Relogio, TarefasRodamNaOrdemDoPrazoEEmEmpateNaOrdemDeAgendamento) {
  Registro r;
  auto& fila = DispatchQueue::main();
  mac_simulado::agendar(2.0, r.anotar("c"));
  fila.asyncAfter(DispatchTime::now() + 1.0, r.anotar("a"));
  fila.asyncAfter(DispatchTime::now() + 2.0, r.anotar("d"));
  mac_simulado::agendar(1.0, r.anotar("b"));
  fila.async(r.anotar("agora"));
  fila.async(std::make_shared<DispatchWorkItem>(r.anotar("agora-item")));

  rodarAte(5.0);

  std::vector<std::pair<std::string, double>> esperado = {
      {"agora", 0.0}, {"agora-item", 0.0}, {"a", 1.0}, {"b", 1.0}, {"c", 2.0}, {"d", 2.0}};
  EXPECT_EQ(r.eventos, esperado);
  EXPECT_EQ(agora(), 5.0);
  EXPECT_EQ(mac_simulado::tarefasPendentes(), 0u);
}

TEST_F(Relogio, TrabalhoCanceladoAntesDeRodarNuncaRoda) {
  Registro r;
  auto& fila = DispatchQueue::main();
  auto cancelado = std::make_shared<DispatchWorkItem>(r.anotar("cancelado"));
  auto canceladoPorOutraTarefa = std::make_shared<DispatchWorkItem>(r.anotar("cancelado-depois"));
  auto mantido = std::make_shared<DispatchWorkItem>(r.anotar("mantido"));
  fila.asyncAfter(DispatchTime::now() + 1.0, cancelado);
  fila.asyncAfter(DispatchTime::now() + 2.0, canceladoPorOutraTarefa);
  fila.asyncAfter(DispatchTime::now() + 2.0, mantido);
  cancelado->cancel();
  // A task due earlier, on the same loop, cancels the later one: the usual way to drop a
  // delayed task that a newer one replaces.
  fila.asyncAfter(DispatchTime::now() + 1.5,
                  [canceladoPorOutraTarefa] { canceladoPorOutraTarefa->cancel(); });

  rodarAte(3.0);

  EXPECT_EQ(r.nomes(), std::vector<std::string>{"mantido"});
  EXPECT_TRUE(cancelado->isCancelled());
  EXPECT_FALSE(mantido->isCancelled());
}

TEST_F(Relogio, TemporizadorRepetidoDisparaACadaIntervaloEParaAoInvalidar) {
  std::vector<double> disparos;
  auto timer = NSTimer::scheduledTimerWithTimeInterval(
      2.0, true, [&disparos](NSTimer&) { disparos.push_back(agora()); });
  mac_simulado::agendar(7.0, [timer] { timer->invalidate(); });

  rodarAte(20.0);

  EXPECT_EQ(disparos, (std::vector<double>{2.0, 4.0, 6.0}));
  EXPECT_FALSE(timer->isValid());
  // An invalidated timer leaves nothing on the loop.
  EXPECT_EQ(mac_simulado::tarefasPendentes(), 0u);
}

TEST_F(Relogio, TemporizadorInvalidadoPeloProprioBlocoNaoDisparaMais) {
  int disparos = 0;
  NSTimer::scheduledTimerWithTimeInterval(0.5, true, [&disparos](NSTimer& t) {
    if (++disparos == 2) t.invalidate();
  });
  rodarAte(10.0);
  EXPECT_EQ(disparos, 2);
  EXPECT_EQ(mac_simulado::tarefasPendentes(), 0u);
}

TEST_F(Relogio, TemporizadorDeUmaVezDisparaUmaSoVez) {
  std::vector<double> disparos;
  // Nobody keeps the timer: the run loop holds it until it fires.
  std::weak_ptr<NSTimer> fraco =
      NSTimer::scheduledTimerWithTimeInterval(1.5, false, [&disparos](NSTimer& t) {
        disparos.push_back(agora());
        EXPECT_FALSE(t.isValid());
      });
  EXPECT_FALSE(fraco.expired());

  rodarAte(10.0);

  EXPECT_EQ(disparos, std::vector<double>{1.5});
  EXPECT_TRUE(fraco.expired());
}

TEST_F(Relogio, TemporizadorAtrasadoPulaOsDisparosPerdidosEVoltaAoCompasso) {
  std::vector<double> disparos;
  auto timer = NSTimer::scheduledTimerWithTimeInterval(
      1.0, true, [&disparos](NSTimer&) { disparos.push_back(agora()); });
  // The main thread is busy from 1.5 s to 3.75 s: the 2 s and 3 s firings come late as one.
  mac_simulado::agendar(1.5, [] { mac_simulado::gastar(2.25); });
  rodarAte(5.0);
  timer->invalidate();
  EXPECT_EQ(disparos, (std::vector<double>{1.0, 3.75, 4.0, 5.0}));
}

TEST_F(Relogio, TemporizadorRepetidoSemIntervaloAindaDeixaOTempoAndar) {
  // A repeating timer asked for no interval gets a tiny one: the clock must move between
  // firings, or the loop would never get past the same instant.
  std::vector<double> disparos;
  NSTimer::scheduledTimerWithTimeInterval(0.0, true, [&disparos](NSTimer& t) {
    disparos.push_back(agora());
    if (disparos.size() == 3) t.invalidate();
  });
  rodarAte(1.0);
  ASSERT_EQ(disparos.size(), 3u);
  EXPECT_GT(disparos[0], 0.0);
  EXPECT_LT(disparos[0], disparos[1]);
  EXPECT_LT(disparos[1], disparos[2]);
}

TEST_F(Relogio, TarefaQueGuardaODonoFracamenteNadaFazQuandoEleSeFoi) {
  struct Dono {
    int disparos = 0;
  };
  auto dono = std::make_shared<Dono>();
  std::weak_ptr<Dono> fraco = dono;
  int semDono = 0;
  auto bloco = [fraco, &semDono] {
    if (auto d = fraco.lock()) {
      ++d->disparos;
    } else {
      ++semDono;
    }
  };
  auto timer = NSTimer::scheduledTimerWithTimeInterval(1.0, true, [bloco](NSTimer&) { bloco(); });
  DispatchQueue::main().asyncAfter(DispatchTime::now() + 2.5, bloco);

  rodarAte(1.0);
  EXPECT_EQ(dono->disparos, 1);
  dono.reset();
  // Neither the timer nor the queued task keeps the owner alive.
  EXPECT_TRUE(fraco.expired());
  rodarAte(3.0);
  EXPECT_EQ(semDono, 3);  // timer at 2 s and 3 s, the task at 2.5 s
  timer->invalidate();
}

TEST_F(Relogio, LacoAninhadoDeixaOutrasTarefasRodaremEVoltaNaData) {
  Registro r;
  auto& fila = DispatchQueue::main();
  mac_simulado::agendar(1.0, [&r] {
    r.anotar("fora-inicio")();
    NSRunLoop::mainRunLoop().runUntilDate(NSDate::dateWithTimeIntervalSinceNow(2.0));
    r.anotar("fora-fim")();
  });
  // Inside the nested loop, a second level of nesting.
  mac_simulado::agendar(1.5, [&r] {
    r.anotar("dentro-inicio")();
    NSRunLoop::mainRunLoop().runUntilDate(NSDate::dateWithTimeIntervalSinceNow(0.5));
    r.anotar("dentro-fim")();
  });
  fila.asyncAfter(DispatchTime::now() + 1.75, r.anotar("a"));
  fila.asyncAfter(DispatchTime::now() + 2.5, r.anotar("b"));
  fila.asyncAfter(DispatchTime::now() + 3.5, r.anotar("c"));

  rodarAte(10.0);

  std::vector<std::pair<std::string, double>> esperado = {
      {"fora-inicio", 1.0}, {"dentro-inicio", 1.5}, {"a", 1.75}, {"dentro-fim", 2.0},
      {"b", 2.5},           {"fora-fim", 3.0},      {"c", 3.5}};
  EXPECT_EQ(r.eventos, esperado);
}

TEST_F(Relogio, EsperarTresSegundosNoRelogioVirtual) {
  bool rodou = false;
  mac_simulado::agendar(2.0, [&rodou] { rodou = true; });
  NSRunLoop::mainRunLoop().runUntilDate(NSDate::dateWithTimeIntervalSinceNow(3.0));
  EXPECT_TRUE(rodou);
  EXPECT_EQ(agora(), 3.0);
  EXPECT_EQ(NSDate::now().timeIntervalSinceReferenceDate, mac_simulado::inicioNoCalendario() + 3.0);
  EXPECT_EQ(CFAbsoluteTimeGetCurrent(), NSDate::now().timeIntervalSinceReferenceDate);
  // A date already past returns at once.
  NSRunLoop::mainRunLoop().runUntilDate(NSDate::dateWithTimeIntervalSinceNow(-1.0));
  EXPECT_EQ(agora(), 3.0);
}

TEST_F(Relogio, GastarMoveORelogioSemRodarTarefas) {
  bool rodou = false;
  mac_simulado::agendar(1.0, [&rodou] { rodou = true; });
  mac_simulado::gastar(2.5);
  EXPECT_EQ(agora(), 2.5);
  EXPECT_FALSE(rodou);
  EXPECT_EQ(mac_simulado::tarefasPendentes(), 1u);
  mac_simulado::gastar(0);
  mac_simulado::gastar(-1);
  EXPECT_EQ(agora(), 2.5);
  // The late task runs at the next turn of the loop; the clock does not go back.
  rodarAte(2.5);
  EXPECT_TRUE(rodou);
  EXPECT_EQ(agora(), 2.5);
}

}  // namespace

namespace robustez {

using mac_simulado::agora;
using teste_nucleo::MacNovo;

TEST_F(MacNovo, UmaTarefaQueFalhaVaiParaATranscricaoEOLacoSegue) {
  std::vector<std::string> rodaram;
  mac_simulado::agendar(1.0, [] { throw std::runtime_error("pasta não encontrada: /x"); });
  mac_simulado::agendar(1.0, [&rodaram] { rodaram.push_back("depois"); });
  mac_simulado::agendar(2.0, [&rodaram] { rodaram.push_back("mais tarde"); });
  mac_simulado::correrPor(3.0);
  EXPECT_EQ(rodaram, (std::vector<std::string>{"depois", "mais tarde"}));
  EXPECT_TRUE(mac_simulado::transcreveu(
      "mac: uma tarefa do laço principal falhou: pasta não encontrada: /x"));
}

TEST_F(MacNovo, SoAsDuracoesDocumentadasDeAteUmDiaSaoAceitas) {
  struct Aceita {
    const char* texto;
    double segundos;
  } aceitas[] = {{"3s", 3}, {"250ms", 0.25},  {"1.5s", 1.5},     {"2m", 120},
                 {"0s", 0}, {"1440m", 86400}, {"86400s", 86400}, {"007.50s", 7.5}};
  for (const auto& c : aceitas) {
    SCOPED_TRACE(c.texto);
    EXPECT_DOUBLE_EQ(mac_simulado::lerDuracao(c.texto), c.segundos);
  }
  for (const char* texto :
       {"0x10s", "1e17s", "1e3ms", "-1s", "+1s", ".5s", "5.s", "infs", "nanm", " 3s", "3 s", "3",
        "s", "", "3h", "1441m", "99999999m", "86400.001s", "3,5s"}) {
    SCOPED_TRACE(texto);
    EXPECT_THROW(mac_simulado::lerDuracao(texto), mac_simulado::ErroDeCenario);
  }
}

TEST_F(MacNovo, OTempoAvancaMesmoQuandoOIntervaloSomeNaMagnitudeDoRelogio) {
  // So far on the clock that 2 s is less than the step between two representable times.
  mac_simulado::correrPor(1e17);
  int disparos = 0;
  auto timer =
      NSTimer::scheduledTimerWithTimeInterval(2.0, true, [&disparos](NSTimer&) { ++disparos; });
  double antes = agora();
  mac_simulado::correrPor(100.0);
  EXPECT_GE(disparos, 1);
  EXPECT_LE(disparos, 100);
  EXPECT_GT(agora(), antes);
  timer->invalidate();
}

}  // namespace robustez
