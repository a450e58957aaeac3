// The null backend's time and run loop: the main queue, timers, run-loop sources, notifications
// (the distributed ones too), and the application's run, which ends as soon as nothing is due
// (no event will ever come).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "Comum/AppKit/NSApplication.h"
#include "Comum/Dispatch.h"
#include "Comum/Foundation.h"
#include "Nulo.h"
#include "Plataforma/AppKit/NSApplication.h"
#include "Plataforma/CoreFoundation.h"
#include "Plataforma/Dispatch.h"
#include "Plataforma/Foundation.h"

using namespace mac;

namespace nulo {

namespace {

// Pending work, keyed by due time and then by the number `agendar` gave it, so `begin()` is what
// runs next and equal times run in the order they were scheduled: {5.0, 7} comes before {5.0, 8}.
// The number also keeps keys unique, so no piece is dropped for sharing a time with another.
std::map<std::pair<double, uint64_t>, std::function<void()>>& tarefas() {
  static std::map<std::pair<double, uint64_t>, std::function<void()>> t;
  return t;
}
// Starts at 1, so that 0 is free to mean "nothing scheduled" in a timer's `tarefa`.
uint64_t proxima = 1;

}  // namespace

// Counted from the steady clock's own epoch: only differences and comparisons between two readings
// mean anything, and they must not be mixed with CFAbsoluteTime values.
double agora() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

uint64_t agendar(double quando, std::function<void()> bloco) {
  const uint64_t numero = proxima++;
  tarefas().emplace(std::pair{quando, numero}, std::move(bloco));
  return numero;
}

// The map is ordered by time, so a number alone has to be searched for from the start. A number
// whose work has already run or been cancelled matches nothing, and the call does nothing.
void cancelar(uint64_t tarefa) {
  auto& t = tarefas();
  for (auto it = t.begin(); it != t.end(); ++it) {
    if (it->first.second == tarefa) {
      t.erase(it);
      return;
    }
  }
}

void rodarOQueVenceu() {
  auto& t = tarefas();
  // The clock is read again at each turn, so work that a block schedules for the present time is
  // already due at the next test.
  while (!t.empty() && t.begin()->first.first <= agora()) {
    // Taken out of the map before it is called: the block may schedule or cancel work itself, and
    // must not find its own entry there or have its function erased while it runs.
    auto bloco = std::move(t.begin()->second);
    t.erase(t.begin());
    if (bloco) bloco();
  }
}

void rodarAte(double ate) {
  for (;;) {
    // Due work runs before the deadline is tested, so even an `ate` already past gives it one
    // turn.
    rodarOQueVenceu();
    double agoraMesmo = agora();
    if (agoraMesmo >= ate) return;
    // Sleeps until the deadline or the next piece of work, whichever is earlier: at 10.0, with
    // `ate` 12.0 and work due at 10.5, it sleeps 0.5 s, runs the work and looks again.
    double proximo = tarefas().empty() ? ate : std::min(ate, tarefas().begin()->first.first);
    if (proximo > agoraMesmo) {
      std::this_thread::sleep_for(std::chrono::duration<double>(proximo - agoraMesmo));
    }
  }
}

std::optional<std::string> pasta() {
  const char* p = std::getenv("TONDIX_NULO_PASTA");
  // A variable set to nothing counts as not set.
  if (!p || !*p) return std::nullopt;
  return std::string(p);
}

std::string casa() {
  return pasta().value_or("/nonexistent");
}

void dizer(const std::string& linha) {
  const std::string texto = "nulo: " + linha + "\n";
  std::fwrite(texto.data(), 1, texto.size(), stderr);
}

}  // namespace nulo

// ---- Core Foundation ------------------------------------------------------------------------

const CFRunLoopMode mac::kCFRunLoopCommonModes = "kCFRunLoopCommonModes";
const CFRunLoopMode mac::kCFRunLoopDefaultMode = "kCFRunLoopDefaultMode";

// Reads the wall clock, which jumps when the system's time is set; the loop's due times are kept
// on `nulo::agora()` instead.
CFAbsoluteTime mac::CFAbsoluteTimeGetCurrent() {
  using namespace std::chrono;
  // 1 January 2001 is 978307200 seconds after the Unix epoch.
  return duration<double>(system_clock::now().time_since_epoch()).count() - 978307200.0;
}

class mac::CFRunLoop {};

CFRunLoopRef mac::CFRunLoopGetMain() {
  static CFRunLoop principal;
  return &principal;
}

// No source ever delivers anything here: there are no events. The loop only keeps a share of
// each, as on a Mac, until it is removed or invalidated.
namespace {
// Invalidated sources are dropped at each access, so callers see only valid ones. That may move
// the elements: keep no reference to one across another call.
std::vector<std::pair<Referencia<CFRunLoopSourceRef>, CFRunLoopMode>>& fontes() {
  static std::vector<std::pair<Referencia<CFRunLoopSourceRef>, CFRunLoopMode>> f;
  std::erase_if(f, [](const auto& fonte) { return !CFRunLoopSourceIsValid(fonte.first.get()); });
  return f;
}
}  // namespace

void mac::CFRunLoopAddSource(CFRunLoopRef, CFRunLoopSourceRef source, const CFRunLoopMode& mode) {
  // One entry for each pair of source and mode: a source added in two modes is held twice, and
  // removing it from one leaves the other. The null loop passed here is harmless, since
  // CFRunLoopContainsSource ignores it.
  if (CFRunLoopSourceIsValid(source) && !CFRunLoopContainsSource(nullptr, source, mode))
    fontes().emplace_back(reter(source), mode);
}

void mac::CFRunLoopRemoveSource(CFRunLoopRef, CFRunLoopSourceRef source,
                                const CFRunLoopMode& mode) {
  std::erase_if(fontes(),
                [&](const auto& f) { return f.first.get() == source && f.second == mode; });
}

bool mac::CFRunLoopContainsSource(CFRunLoopRef, CFRunLoopSourceRef source,
                                  const CFRunLoopMode& mode) {
  for (const auto& f : fontes()) {
    if (f.first.get() == source && f.second == mode) return true;
  }
  return false;
}

// ---- Dispatch -------------------------------------------------------------------------------

DispatchTime DispatchTime::now() {
  return DispatchTime(nulo::agora());
}

DispatchQueue& DispatchQueue::main() {
  static DispatchQueue fila;
  return fila;
}

// The block never runs inside this call, only when the loop next runs due work. Two calls in a row
// keep their order, by time or, on equal readings, by number.
void DispatchQueue::async(std::function<void()> bloco) {
  nulo::agendar(nulo::agora(), std::move(bloco));
}

void DispatchQueue::async(const std::shared_ptr<DispatchWorkItem>& item) {
  nulo::agendar(nulo::agora(), [item] { item->perform(); });
}

void DispatchQueue::asyncAfter(DispatchTime prazo, std::function<void()> bloco) {
  nulo::agendar(segundosNoRelogio(prazo), std::move(bloco));
}

void DispatchQueue::asyncAfter(DispatchTime prazo, const std::shared_ptr<DispatchWorkItem>& item) {
  nulo::agendar(segundosNoRelogio(prazo), [item] { item->perform(); });
}

// ---- Timers and the run loop ----------------------------------------------------------------

const NSRunLoopMode mac::NSDefaultRunLoopMode = "kCFRunLoopDefaultMode";
const NSRunLoopMode mac::NSRunLoopCommonModes = "kCFRunLoopCommonModes";
const NSRunLoopMode mac::NSModalPanelRunLoopMode = "NSModalPanelRunLoopMode";
const NSRunLoopMode mac::NSEventTrackingRunLoopMode = "NSEventTrackingRunLoopMode";

NSDate NSDate::now() {
  return {CFAbsoluteTimeGetCurrent()};
}

NSDate NSDate::dateWithTimeIntervalSinceNow(double segundos) {
  return {CFAbsoluteTimeGetCurrent() + segundos};
}

std::shared_ptr<NSTimer> NSTimer::scheduledTimerWithTimeInterval(
    double intervalo, bool repete, std::function<void(NSTimer&)> bloco) {
  auto timer = timerWithTimeInterval(intervalo, repete, std::move(bloco));
  NSRunLoop::mainRunLoop().addTimer(timer, NSDefaultRunLoopMode);
  return timer;
}

std::shared_ptr<NSTimer> NSTimer::timerWithTimeInterval(double intervalo, bool repete,
                                                        std::function<void(NSTimer&)> bloco) {
  auto dados = std::make_shared<Dados>();
  dados->intervalo = intervalo;
  dados->repete = repete;
  dados->bloco = std::move(bloco);
  // The first firing counts from the timer's creation, not from `addTimer`: made at 100.0 with an
  // interval of 2 and added at 101.5, it fires at 102.0. A negative interval counts as 0.
  dados->proximoDisparo = nulo::agora() + std::max(intervalo, 0.0);
  return std::shared_ptr<NSTimer>(new NSTimer(std::move(dados)));
}

void NSTimer::invalidate() {
  dados_->valido = false;
  if (dados_->tarefa) nulo::cancelar(dados_->tarefa);
  dados_->tarefa = 0;
}

namespace {

void disparar(const std::shared_ptr<NSTimer>& timer);

void agendar(const std::shared_ptr<NSTimer>& timer, double quando) {
  auto& t = PlataformaInterna::dadosDoTimer(*timer);
  t.proximoDisparo = quando;
  // The run loop keeps the timer until it is invalidated or has fired.
  t.tarefa = nulo::agendar(quando, [timer] { disparar(timer); });
}

void disparar(const std::shared_ptr<NSTimer>& timer) {
  auto& t = PlataformaInterna::dadosDoTimer(*timer);
  // This firing's work has already left the map, so its number no longer names anything to cancel.
  t.tarefa = 0;
  if (!t.valido) return;
  // A repeating timer keeps its schedule: the next firing is one interval after this one's.
  if (t.repete) agendar(timer, t.proximoDisparo + std::max(t.intervalo, 0.0001));
  // A repeating timer's next firing is already scheduled here, so a block that invalidates its own
  // timer cancels it. The schedule goes by planned times: an interval of 1 planned for 10.0 but
  // run at 10.3 fires next at 11.0.
  t.bloco(*timer);
  if (!t.repete) t.valido = false;
}

}  // namespace

NSRunLoop& NSRunLoop::mainRunLoop() {
  static NSRunLoop laco;
  return laco;
}

// Carries the date over to the monotonic clock as a distance from now: a date 3 s ahead becomes
// `agora()` + 3.
void NSRunLoop::runUntilDate(NSDate data) {
  nulo::rodarAte(nulo::agora() + (data.timeIntervalSinceReferenceDate -
                                  NSDate::now().timeIntervalSinceReferenceDate));
}

void NSRunLoop::addTimer(const std::shared_ptr<NSTimer>& timer, const NSRunLoopMode& modo) {
  if (!timer || !timer->isValid()) return;
  auto& t = PlataformaInterna::dadosDoTimer(*timer);
  // Read before the mode is added: only the first mode schedules the timer, so adding it in a
  // second one doesn't make it fire twice. Modes are recorded, but don't decide which work the
  // loop runs.
  const bool agendado = !t.modos.empty();
  t.modos.push_back(modo);
  if (!agendado) agendar(timer, t.proximoDisparo);
}

NSRunLoopMode NSRunLoop::currentMode() const {
  return NSDefaultRunLoopMode;
}

// ---- The distributed notification centre ----------------------------------------------------
// Its registrations are kept in Comum/LacoENotificacoes.cpp. No other process posts here; what
// the process posts itself reaches its observers through the main queue, as a distributed
// notification would.

void mac::CFNotificationCenterPostNotification(CFNotificationCenterRef center,
                                               CFNotificationName name, const void* object,
                                               const void*, Boolean) {
  if (!center) return;
  for (auto& registro : mac_comum::alcancadosPor(name, object)) {
    // Who is reached is settled at the time of posting, while delivery waits for the loop. The
    // registration and the name are therefore held by the block, which outlives this call.
    DispatchQueue::main().async([registro = std::move(registro), nome = std::string(name)] {
      mac_comum::entregarDistribuida(registro, nome);
    });
  }
}

bool NSThread::isMainThread() {
  return true;
}

// ---- The application's run ------------------------------------------------------------------

NSApplication& NSApplication::sharedApplication() {
  static NSApplication aplicacao;
  return aplicacao;
}

bool NSApplication::setActivationPolicy(NSApplicationActivationPolicy politica) {
  dados_->politica = politica;
  return true;
}

// Never returns. Only work already due gets to run: a 5 s timer started during launch is still
// pending when the process exits.
void NSApplication::run() {
  // Launching finishes at once.
  if (auto d = delegate()) d->applicationDidFinishLaunching();
  // Nothing will ever come: what launching left due runs, and the application ends.
  nulo::rodarOQueVenceu();
  terminate();
  std::exit(0);
}

void NSApplication::terminate() {
  if (auto d = delegate()) d->applicationWillTerminate();
  std::exit(0);
}
