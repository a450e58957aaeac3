// The main run loop of the simulated Mac: tasks ordered by due time, a virtual or real clock,
// and an input (scenario or console) read whenever nothing is due.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <set>
#include <thread>
#include <vector>

#include "MacSimulado/Mac.h"
#include "MacSimulado/ObjetosDaPlataforma.h"
#include "MacSimulado/Programa.h"
#include "MacSimulado/Relogio.h"
#include "Nucleo/Simulado.h"
#include "Plataforma/CoreFoundation.h"
#include "Plataforma/Dispatch.h"
#include "Plataforma/Foundation.h"

using namespace mac;

namespace mac_simulado {
namespace {

struct Chave {
  double quando;
  uint64_t ordem;
  bool operator<(const Chave& o) const {
    return quando != o.quando ? quando < o.quando : ordem < o.ordem;
  }
};

// A task runs in every mode of the loop, or only in the modes named (a timer scheduled in the
// default mode, say).
struct Tarefa {
  std::function<void()> funcao;
  std::optional<std::set<std::string>> modos;
  bool rodaNo(const std::string& modo) const { return !modos || modos->count(modo) > 0; }
};

struct Laco {
  ModoDoRelogio modo = ModoDoRelogio::virtual_;
  double relogioVirtual = 0;
  std::chrono::steady_clock::time_point inicioReal = std::chrono::steady_clock::now();
  double inicioCalendario = 0;
  uint64_t proximaOrdem = 1;
  std::map<Chave, Tarefa> tarefas;
  // The modes the loop runs in, innermost last; empty means the default mode.
  std::vector<std::string> modos;
  // Tasks the program scheduled through the platform (timers, the main queue): they end with its
  // process.
  std::set<uint64_t> doPrograma;
  std::map<uint64_t, Chave> porIdentificador;
  Entrada* entrada = nullptr;
  std::optional<double> esperaAte;
  bool encerrado = false;
  bool entradaAcabou = false;
};

// 5 January 2026, 09:00 UTC, in seconds since 1 January 2001: where virtual time starts.
constexpr double kInicioVirtual = 820918800.0;

Laco& laco() {
  // Never destroyed: whatever goes away when the program ends may still cancel its tasks.
  static auto& l = *new Laco([] {
    Laco novo;
    novo.inicioCalendario = kInicioVirtual;
    return novo;
  }());
  return l;
}

double agoraReal() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - laco().inicioReal)
      .count();
}

// The earliest task that may run in the loop's current mode; tasks of other modes wait.
std::map<Chave, Tarefa>::iterator primeiraNoModo() {
  auto& l = laco();
  const std::string modo = modoDoLaco();
  return std::find_if(l.tarefas.begin(), l.tarefas.end(),
                      [&modo](const auto& t) { return t.second.rodaNo(modo); });
}

// Runs the earliest task of the current mode if it is due. Returns whether one ran. A task that
// fails is written to the transcript and the loop goes on, as the Mac's own loop outlives
// whatever one task does.
bool rodarUmaTarefaVencida() {
  auto& l = laco();
  auto it = primeiraNoModo();
  if (it == l.tarefas.end() || it->first.quando > agora()) return false;
  auto tarefa = std::move(it->second.funcao);
  l.porIdentificador.erase(it->first.ordem);
  l.doPrograma.erase(it->first.ordem);
  l.tarefas.erase(it);
  if (!tarefa) return true;
  try {
    tarefa();
  } catch (const std::exception& erro) {
    avisoDoMac(std::string("uma tarefa do laço principal falhou: ") + erro.what());
  }
  return true;
}

}  // namespace

void usarRelogio(ModoDoRelogio modo) {
  auto& l = laco();
  l.modo = modo;
  if (modo == ModoDoRelogio::real) {
    l.inicioReal = std::chrono::steady_clock::now() -
                   std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                       std::chrono::duration<double>(l.relogioVirtual));
    auto desde1970 =
        std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    l.inicioCalendario = desde1970 - 978307200.0 - l.relogioVirtual;
  }
}

double agora() {
  auto& l = laco();
  return l.modo == ModoDoRelogio::virtual_ ? l.relogioVirtual : agoraReal();
}

double inicioNoCalendario() {
  return laco().inicioCalendario;
}

void gastar(double segundos) {
  if (!(segundos > 0)) return;
  auto& l = laco();
  if (l.modo == ModoDoRelogio::virtual_) {
    l.relogioVirtual += segundos;
  } else {
    std::this_thread::sleep_for(std::chrono::duration<double>(segundos));
  }
}

namespace {
uint64_t agendarNosModos(double quando, std::function<void()> tarefa,
                         std::optional<std::set<std::string>> modos) {
  auto& l = laco();
  Chave chave{quando, l.proximaOrdem++};
  l.tarefas.emplace(chave, Tarefa{std::move(tarefa), std::move(modos)});
  l.porIdentificador.emplace(chave.ordem, chave);
  return chave.ordem;
}
}  // namespace

uint64_t agendar(double quando, std::function<void()> tarefa) {
  return agendarNosModos(quando, std::move(tarefa), std::nullopt);
}

void cancelar(uint64_t identificador) {
  auto& l = laco();
  auto it = l.porIdentificador.find(identificador);
  if (it == l.porIdentificador.end()) return;
  l.tarefas.erase(it->second);
  l.porIdentificador.erase(it);
  l.doPrograma.erase(identificador);
}

uint64_t agendarDoPrograma(double quando, std::function<void()> tarefa) {
  auto identificador = agendar(quando, std::move(tarefa));
  laco().doPrograma.insert(identificador);
  return identificador;
}

namespace {
// A timer of the program, in the modes it was added to.
uint64_t agendarTimerDoPrograma(double quando, std::function<void()> tarefa,
                                const std::vector<std::string>& modos) {
  std::optional<std::set<std::string>> quais;
  if (std::find(modos.begin(), modos.end(), kCFRunLoopCommonModes) == modos.end()) {
    quais.emplace(modos.begin(), modos.end());
  }
  auto identificador = agendarNosModos(quando, std::move(tarefa), std::move(quais));
  laco().doPrograma.insert(identificador);
  return identificador;
}
}  // namespace

namespace {
// The program's process ends: its timers and queued work go with it, and so do the modes its
// stack had entered when that stack is left for good.
RegistroDeFimDoPrograma fimDasTarefas([] {
  auto& l = laco();
  for (auto identificador : std::set<uint64_t>(l.doPrograma)) cancelar(identificador);
  if (programaNaPropriaPilha()) l.modos.clear();
});
}  // namespace

std::optional<double> proximaTarefa() {
  auto& l = laco();
  auto it = primeiraNoModo();
  if (it == l.tarefas.end()) return std::nullopt;
  return it->first.quando;
}

const std::string kModoPadrao = "kCFRunLoopDefaultMode";
const std::string kModoDePainelModal = "NSModalPanelRunLoopMode";
const std::string kModoDeRastreamento = "NSEventTrackingRunLoopMode";

std::string modoDoLaco() {
  auto& l = laco();
  return l.modos.empty() ? kModoPadrao : l.modos.back();
}

ModoDoLaco::ModoDoLaco(std::string modo) {
  laco().modos.push_back(std::move(modo));
}

ModoDoLaco::~ModoDoLaco() {
  auto& l = laco();
  if (!l.modos.empty()) l.modos.pop_back();
}

std::size_t tarefasPendentes() {
  return laco().tarefas.size();
}

void usarEntrada(Entrada* entrada) {
  auto& l = laco();
  l.entrada = entrada;
  l.entradaAcabou = false;
}

void esperarAntesDaProximaLinha(double segundos) {
  if (segundos > 0) laco().esperaAte = agora() + segundos;
}

bool girar(const std::function<bool()>& parar, std::optional<double> prazo) {
  auto& l = laco();
  while (!l.encerrado) {
    if (parar && parar()) return true;
    if (rodarUmaTarefaVencida()) continue;

    // Nothing is due now. How far may the clock run before the next thing happens?
    std::optional<double> alvo;
    auto considerar = [&alvo](std::optional<double> t) {
      if (t && (!alvo || *t < *alvo)) alvo = t;
    };
    bool esperando = l.esperaAte && *l.esperaAte > agora();
    if (!esperando) l.esperaAte.reset();
    considerar(proximaTarefa());
    considerar(l.esperaAte);
    considerar(prazo);
    bool podeLer = !esperando && l.entrada && !l.entradaAcabou;

    if (l.modo == ModoDoRelogio::virtual_) {
      if (podeLer) {
        if (!l.entrada->executarProxima(std::nullopt)) l.entradaAcabou = true;
        continue;
      }
      // The input is waiting, or has ended: time runs on to the next thing, if any. Once the
      // input has ended and nobody waits for a date, the run is over, whatever timers remain.
      if (prazo && agora() >= *prazo) return true;
      bool semEntrada = !l.entrada || l.entradaAcabou;
      if (!esperando && !prazo && semEntrada) return false;
      if (!alvo) return false;
      l.relogioVirtual = std::max(l.relogioVirtual, *alvo);
      continue;
    }

    // Real time: wait for input until the next thing is due.
    if (prazo && agora() >= *prazo) return true;
    std::optional<double> limite;
    if (alvo) limite = std::max(0.0, *alvo - agora());
    if (podeLer) {
      if (!l.entrada->executarProxima(limite)) l.entradaAcabou = true;
      continue;
    }
    if (!esperando && !prazo && (!l.entrada || l.entradaAcabou)) return false;
    if (!alvo) return false;
    std::this_thread::sleep_for(std::chrono::duration<double>(*limite));
  }
  return false;
}

void correrPor(double segundos) {
  girar(nullptr, agora() + segundos);
}

void encerrarLaco() {
  laco().encerrado = true;
}
bool lacoEncerrado() {
  return laco().encerrado;
}

void reiniciarLaco() {
  auto& l = laco();
  l = Laco{};
  l.inicioCalendario = kInicioVirtual;
}

}  // namespace mac_simulado

// ---- The platform's view of the same loop -------------------------------------------------

const CFRunLoopMode mac::kCFRunLoopCommonModes = "kCFRunLoopCommonModes";
const CFRunLoopMode mac::kCFRunLoopDefaultMode = "kCFRunLoopDefaultMode";

class mac::CFRunLoop {
 public:
  // Each source added holds a share, as on a Mac; an invalidated source leaves the loop.
  std::vector<std::pair<CFRunLoopMode, Referencia<CFRunLoopSourceRef>>> fontes;

  auto achar(CFRunLoopSourceRef fonte, const CFRunLoopMode& modo) {
    podar();
    return std::find_if(fontes.begin(), fontes.end(),
                        [&](const auto& f) { return f.first == modo && f.second.get() == fonte; });
  }
  void podar() {
    fontes.erase(
        std::remove_if(fontes.begin(), fontes.end(),
                       [](const auto& f) { return !CFRunLoopSourceIsValid(f.second.get()); }),
        fontes.end());
  }
};

CFAbsoluteTime mac::CFAbsoluteTimeGetCurrent() {
  return mac_simulado::inicioNoCalendario() + mac_simulado::agora();
}

CFRunLoopRef mac::CFRunLoopGetMain() {
  static auto* principal = new CFRunLoop;
  return principal;
}

void mac::CFRunLoopAddSource(CFRunLoopRef loop, CFRunLoopSourceRef source,
                             const CFRunLoopMode& mode) {
  if (!loop || !CFRunLoopSourceIsValid(source)) return;
  if (loop->achar(source, mode) == loop->fontes.end()) {
    loop->fontes.emplace_back(mode, reter(source));
  }
}

void mac::CFRunLoopRemoveSource(CFRunLoopRef loop, CFRunLoopSourceRef source,
                                const CFRunLoopMode& mode) {
  if (!loop || !source) return;
  auto it = loop->achar(source, mode);
  if (it != loop->fontes.end()) loop->fontes.erase(it);
}

bool mac::CFRunLoopContainsSource(CFRunLoopRef loop, CFRunLoopSourceRef source,
                                  const CFRunLoopMode& mode) {
  return loop && source && loop->achar(source, mode) != loop->fontes.end();
}

namespace {
// A fresh Mac's run loop has no sources.
mac_simulado::RegistroDeReinicio reinicioDasFontes([] { CFRunLoopGetMain()->fontes.clear(); });
// Every source on the run loop is the program's: they leave with its process.
mac_simulado::RegistroDeFimDoPrograma fimDasFontes([] { CFRunLoopGetMain()->fontes.clear(); });
}  // namespace

DispatchTime DispatchTime::now() {
  return DispatchTime(mac_simulado::agora());
}

DispatchQueue& DispatchQueue::main() {
  static DispatchQueue fila;
  return fila;
}

void DispatchQueue::async(std::function<void()> bloco) {
  mac_simulado::agendarDoPrograma(mac_simulado::agora(), std::move(bloco));
}

void DispatchQueue::async(const std::shared_ptr<DispatchWorkItem>& item) {
  asyncAfter(DispatchTime::now(), item);
}

void DispatchQueue::asyncAfter(DispatchTime prazo, std::function<void()> bloco) {
  mac_simulado::agendarDoPrograma(segundosNoRelogio(prazo), std::move(bloco));
}

void DispatchQueue::asyncAfter(DispatchTime prazo, const std::shared_ptr<DispatchWorkItem>& item) {
  if (!item) return;
  mac_simulado::agendarDoPrograma(segundosNoRelogio(prazo), [item] { item->perform(); });
}

// ---- Timers and run-until-date --------------------------------------------------------------

const NSRunLoopMode mac::NSDefaultRunLoopMode = "kCFRunLoopDefaultMode";
const NSRunLoopMode mac::NSRunLoopCommonModes = "kCFRunLoopCommonModes";
const NSRunLoopMode mac::NSModalPanelRunLoopMode = "NSModalPanelRunLoopMode";
const NSRunLoopMode mac::NSEventTrackingRunLoopMode = "NSEventTrackingRunLoopMode";

namespace {

void agendar(const std::shared_ptr<NSTimer>& timer, double quando);

void disparar(const std::shared_ptr<NSTimer>& timer) {
  auto& t = PlataformaInterna::dadosDoTimer(*timer);
  t.tarefa = 0;
  if (!t.valido) return;
  if (t.repete) {
    double proximo = t.proximoDisparo + t.intervalo;
    double agora = mac_simulado::agora();
    if (proximo <= agora) {
      // Missed firings are skipped, not made up.
      double atraso = agora - t.proximoDisparo;
      proximo = t.proximoDisparo + t.intervalo * (std::floor(atraso / t.intervalo) + 1);
    }
    // Far on the clock an interval may be smaller than the step between two representable
    // times: the next firing is still strictly later, so the clock always moves on.
    if (!(proximo > agora)) proximo = std::nextafter(agora, HUGE_VAL);
    agendar(timer, proximo);
  } else {
    t.valido = false;
  }
  if (t.bloco) t.bloco(*timer);
}

void agendar(const std::shared_ptr<NSTimer>& timer, double quando) {
  auto& t = PlataformaInterna::dadosDoTimer(*timer);
  t.proximoDisparo = quando;
  // The run loop keeps the timer alive while it is scheduled, as the platform does.
  t.tarefa = mac_simulado::agendarTimerDoPrograma(
      quando, [timer] { disparar(timer); }, t.modos);
}

}  // namespace

std::shared_ptr<NSTimer> NSTimer::timerWithTimeInterval(double intervalo, bool repete,
                                                        std::function<void(NSTimer&)> bloco) {
  // An interval under 0.1 ms (zero or less included) becomes 0.1 ms, for the first firing as for
  // the next ones: a repeating timer must let the clock move between firings.
  if (!(intervalo > 0.0001)) intervalo = 0.0001;
  auto dados = std::make_shared<Dados>();
  dados->intervalo = intervalo;
  dados->repete = repete;
  dados->bloco = std::move(bloco);
  dados->proximoDisparo = mac_simulado::agora() + intervalo;
  return std::shared_ptr<NSTimer>(new NSTimer(std::move(dados)));
}

std::shared_ptr<NSTimer> NSTimer::scheduledTimerWithTimeInterval(
    double intervalo, bool repete, std::function<void(NSTimer&)> bloco) {
  auto timer = timerWithTimeInterval(intervalo, repete, std::move(bloco));
  NSRunLoop::mainRunLoop().addTimer(timer, NSDefaultRunLoopMode);
  return timer;
}

void NSRunLoop::addTimer(const std::shared_ptr<NSTimer>& timer, const NSRunLoopMode& modo) {
  if (!timer || !timer->isValid()) return;
  auto& t = PlataformaInterna::dadosDoTimer(*timer);
  if (std::find(t.modos.begin(), t.modos.end(), modo) != t.modos.end()) return;
  t.modos.push_back(modo);
  // Scheduled anew in its wider set of modes, at the same firing date.
  if (t.tarefa) mac_simulado::cancelar(t.tarefa);
  agendar(timer, t.proximoDisparo);
}

NSRunLoopMode NSRunLoop::currentMode() const {
  return mac_simulado::modoDoLaco();
}

void NSTimer::invalidate() {
  dados_->valido = false;
  if (dados_->tarefa) mac_simulado::cancelar(dados_->tarefa);
  dados_->tarefa = 0;
}

NSRunLoop& NSRunLoop::mainRunLoop() {
  static NSRunLoop principal;
  return principal;
}

void NSRunLoop::runUntilDate(NSDate data) {
  double prazo = data.timeIntervalSinceReferenceDate - mac_simulado::inicioNoCalendario();
  mac_simulado::girar([prazo] { return mac_simulado::agora() >= prazo; }, prazo);
  // The run has ended (a bad scenario line) while the program waits in slices of the run loop:
  // the loop runs no more, so the date is taken as come, and a wait that counts its slices on
  // the clock ends instead of spinning on a clock that stands still.
  auto& l = mac_simulado::laco();
  if (l.encerrado && l.modo == mac_simulado::ModoDoRelogio::virtual_) {
    l.relogioVirtual = std::max(l.relogioVirtual, prazo);
  }
}

// ---- Threads --------------------------------------------------------------------------------
// Everything runs on the main run loop; work the platform runs on a queue of its own choice is
// marked as such while it runs, so that what AppKit allows only on the main thread can be
// refused there, as the Mac's main-thread checker does.

namespace mac_simulado {
namespace {
int foraDaPrincipal = 0;
// A block of a system queue that ends the program's process never leaves its marker.
RegistroDeFimDoPrograma fimDaMarca([] {
  if (programaNaPropriaPilha()) foraDaPrincipal = 0;
});
}  // namespace

void rodarNumaFilaDoSistema(std::function<void()> bloco) {
  agendarDoPrograma(agora(), [bloco = std::move(bloco)] {
    struct Marca {
      Marca() { ++foraDaPrincipal; }
      ~Marca() { --foraDaPrincipal; }
    } marca;
    bloco();
  });
}

bool exigirThreadPrincipal(const std::string& chamada) {
  if (foraDaPrincipal == 0) return true;
  avisoDoMac(chamada +
             " chamado fora da thread principal: o AppKit só o aceita na thread "
             "principal; nada acontece");
  return false;
}

}  // namespace mac_simulado

bool NSThread::isMainThread() {
  return mac_simulado::foraDaPrincipal == 0;
}
