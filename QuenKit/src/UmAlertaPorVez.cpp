#include "QuenKit/UmAlertaPorVez.h"

#include <algorithm>
#include <deque>
#include <memory>
#include <utility>

#include "Plataforma/AppKit/NSApplication.h"
#include "Plataforma/AppKit/NSWindow.h"
#include "Plataforma/Dispatch.h"
#include "Plataforma/Foundation.h"
#include "QuenKit/AoAlcance.h"
#include "QuenKit/Diario.h"

using namespace mac;

namespace quenkit::UmAlertaPorVez {

namespace {

struct Pendente {
  Tipo tipo;
  std::function<void()> mostrar;
};

struct Estado {
  // What is still to be shown, in the order it was asked for.
  std::deque<Pendente> fila;
  // One of them is on screen now (an alert in its modal loop).
  bool emCurso = false;
  // The first one is an alert the system would not bring forward: it waits for a click.
  bool esperaClique = false;
};
constexpr char kChaveDoEstado = 0;

// Attached to the application object, so it lasts as long as the process that asked: nothing of
// an ended process is shown by the next one.
Estado& estado() {
  auto& app = NSApp();
  auto e = std::static_pointer_cast<Estado>(objc_getAssociatedObject(app, &kChaveDoEstado));
  if (!e) {
    e = std::make_shared<Estado>();
    objc_setAssociatedObject(app, &kChaveDoEstado, e, OBJC_ASSOCIATION_RETAIN_NONATOMIC);
  }
  return *e;
}

void seguir();

void executar(Pendente pendente) {
  struct EmCurso {
    EmCurso() { estado().emCurso = true; }
    ~EmCurso() { estado().emCurso = false; }
  } emCurso;
  pendente.mostrar();
  DispatchQueue::main().async(seguir);
}

// Shows the next one, when nothing else is on screen.
void seguir() {
  auto& e = estado();
  if (e.emCurso || e.esperaClique || e.fila.empty()) return;
  if (NSRunLoop::mainRunLoop().currentMode() != NSDefaultRunLoopMode) {
    // Another alert runs modally, or a menu tracks: once the loop is back in the default mode.
    NSTimer::scheduledTimerWithTimeInterval(0, false, [](NSTimer&) { seguir(); });
    return;
  }
  // An alert asks to come forward first (a window asks for itself as it opens).
  auto& app = NSApp();
  if (e.fila.front().tipo == Tipo::alerta) app.activate();
  if (e.fila.front().tipo == Tipo::alerta && !app.isActive()) {
    registrar(diario(), mensagens::alertaEsperaUmClique);
    e.esperaClique = true;
    return;
  }
  auto proximo = std::move(e.fila.front());
  e.fila.pop_front();
  executar(std::move(proximo));
}

bool algumaJanelaNaTela() {
  const auto janelas = NSApp().windows();
  return std::any_of(janelas.begin(), janelas.end(), [](const std::shared_ptr<NSWindow>& j) {
    return j->isVisible() && j->canBecomeKeyWindow();
  });
}

}  // namespace

void mostrar(Tipo tipo, std::function<void()> mostrar) {
  estado().fila.push_back({tipo, std::move(mostrar)});
  DispatchQueue::main().async(seguir);
}

bool atenderClique() {
  auto& e = estado();
  auto& app = NSApp();
  if (!e.esperaClique || e.emCurso || e.fila.empty()) {
    // A click on a status item lets no application come forward from macOS 14 on: its windows
    // left behind are ordered front regardless.
    if (!app.isActive() && algumaJanelaNaTela()) AoAlcance::trazerJanelas();
    return false;
  }
  e.esperaClique = false;
  // The click lets the application come forward on no version that keeps it behind: the alert
  // comes forward regardless (it runs through AoAlcance).
  auto primeiro = std::move(e.fila.front());
  e.fila.pop_front();
  executar(std::move(primeiro));
  return true;
}

}  // namespace quenkit::UmAlertaPorVez
