#pragma once
// What the null backend's files share: its run loop, its clock and its folder.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Comum/AppKit/NSMenu.h"
#include "Comum/AppKit/NSView.h"
#include "Comum/Foundation.h"
#include "Plataforma/Accessibility.h"
#include "Plataforma/AppKit/NSMenu.h"
#include "Plataforma/AppKit/NSView.h"
#include "Plataforma/Foundation.h"

using namespace mac;

// The null backend's access to what the contract's classes keep for their backend.
namespace mac {
struct PlataformaInterna {
  static void definirJanela(NSView& vista, std::weak_ptr<NSWindow> janela) {
    vista.dados_->janela = std::move(janela);
  }
  static void definirItemDoMenu(NSView& vista, const std::shared_ptr<NSMenuItem>& item) {
    vista.dados_->itemDoMenu = item;
  }

  // ---- Timers
  static NSTimer::Dados& dadosDoTimer(NSTimer& timer) { return *timer.dados_; }

  // ---- Foundation's bundles and the log
  static std::shared_ptr<NSBundle> novoBundle(std::shared_ptr<NSBundle::Dados> dados) {
    return std::shared_ptr<NSBundle>(new NSBundle(std::move(dados)));
  }
};
}  // namespace mac

namespace nulo {

// Seconds on the system's monotonic clock.
double agora();

// The main run loop: work by due time, then by the order it was scheduled in. Answers the
// work's number, for `cancelar`.
uint64_t agendar(double quando, std::function<void()> bloco);
void cancelar(uint64_t tarefa);
// Runs what is due now, and what that work makes due now, until nothing is.
void rodarOQueVenceu();
// Runs the loop until `ate` on the monotonic clock, sleeping while nothing is due.
void rodarAte(double ate);

// The user's home folder: TONDIX_NULO_PASTA when set; otherwise none (preferences then live
// in memory, and the home folder is a path where nothing exists).
std::optional<std::string> pasta();
std::string casa();

// Writes a line to standard error, as the null backend says what it does and cannot do.
void dizer(const std::string& linha);

}  // namespace nulo
