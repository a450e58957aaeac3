#pragma once
// The simulated Mac's clock and main run loop.
//
// The clock is virtual in scenarios and tests: it stands still while code runs and jumps
// straight to the next due task when the loop is idle, so waiting three seconds costs no real
// time and due tasks run in a deterministic order (by due time, then by the order in which they
// were scheduled). In the interactive console the clock is real.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace mac_simulado {

enum class ModoDoRelogio { virtual_, real };

void usarRelogio(ModoDoRelogio modo);

// Seconds since the simulated Mac started.
double agora();
// The calendar date at which the simulated Mac started, as seconds since 1 January 2001 UTC.
double inicioNoCalendario();

// The main thread is busy (or blocked in a synchronous call) for this long: the clock moves on,
// no task runs meanwhile. Used for messaging time-outs and slow callbacks.
void gastar(double segundos);

// Puts a task on the main run loop, due at `quando` (seconds on the clock). Returns a number
// that identifies it for `cancelar`.
uint64_t agendar(double quando, std::function<void()> tarefa);
void cancelar(uint64_t identificador);
// The same for a task of the program under test (its timers and queued work): it goes away when
// the program's process ends. Tasks put with `agendar` are the Mac's own and stay.
uint64_t agendarDoPrograma(double quando, std::function<void()> tarefa);
// Due time of the earliest pending task that may run in the loop's current mode, if any.
std::optional<double> proximaTarefa();
std::size_t tarefasPendentes();

// The run loop's modes. The loop runs in one mode at a time: the default mode, the modal-panel
// mode inside an alert's modal loop, the event-tracking mode while a menu is open. A timer runs
// only in the modes it was added to (a scheduled timer: the default mode); the main queue, the
// Mac's own tasks, sources and timers of the common modes run in every mode. While the loop is
// in another mode, a timer of the default mode is held and fires once the loop is back.
extern const std::string kModoPadrao;          // kCFRunLoopDefaultMode
extern const std::string kModoDePainelModal;   // NSModalPanelRunLoopMode
extern const std::string kModoDeRastreamento;  // NSEventTrackingRunLoopMode
std::string modoDoLaco();
// Runs the loop in `modo` for as long as it lives (nested loops nest their modes).
class ModoDoLaco {
 public:
  explicit ModoDoLaco(std::string modo);
  ~ModoDoLaco();
  ModoDoLaco(const ModoDoLaco&) = delete;
  ModoDoLaco& operator=(const ModoDoLaco&) = delete;
};

// Where the loop takes its input when it has nothing due: scenario lines or console lines.
class Entrada {
 public:
  virtual ~Entrada() = default;
  // Reads and carries out the next line. Returns false when there is no more input.
  // In real time it may wait for at most `limite` seconds (or forever when absent) and returns
  // true without doing anything when nothing arrived.
  virtual bool executarProxima(std::optional<double> limite) = 0;
};
void usarEntrada(Entrada* entrada);

// The `espera` verb: the loop lets the clock run for this long before it reads more input.
void esperarAntesDaProximaLinha(double segundos);

// Runs the main run loop until `parar` gives true, the input ends, or `encerrarLaco` is called.
// Loops nest: a modal alert or a run-until-date runs an inner loop in which time and input go
// on flowing. With a `prazo`, the clock may run on by itself up to that time.
// Returns false when it stopped because the input ended or the loop was ended.
bool girar(const std::function<bool()>& parar, std::optional<double> prazo = std::nullopt);

// Lets the main run loop run for this long on the clock, running whatever falls due, without
// reading any input: for tests.
void correrPor(double segundos);

// Ends every running loop (the application terminates, the scenario ends).
void encerrarLaco();
bool lacoEncerrado();

// Forgets every task, the input and the clock: for tests.
void reiniciarLaco();

}  // namespace mac_simulado
