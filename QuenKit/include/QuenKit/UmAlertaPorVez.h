#pragma once
// What an application shows by itself, not in answer to the user — the crash-report offer, the
// permission alert, the welcome window at launch — shown one at a time and never out of reach.
//
// - It waits while another alert of the application is open (or a menu tracks): it runs from a
//   timer in the default run-loop mode, which does not fire inside a modal loop. Two alerts due
//   together thus come one after the other, in the order they were asked for.
// - An alert first asks to come to the front. Where the system refuses (from macOS 14 on it
//   grants that only right after the user interacted with the application), the alert is not
//   run behind the front application, where its modal loop would hold the status item too and
//   leave the user no way to it: it waits for the user's next click on the status item, and then
//   shows ordered front regardless (the click itself lets no accessory application activate
//   from macOS 14 on). A window asked for after it waits with it.
#include <functional>

namespace quenkit::UmAlertaPorVez {

enum class Tipo { alerta, janela };

// Runs `mostrar` once no alert of the application is open: an alert (`Tipo::alerta`, which runs
// modally) only with the application in front; a window (`Tipo::janela`) in front or, where the
// system keeps the application behind, behind (`atenderClique` brings it forward).
void mostrar(Tipo tipo, std::function<void()> mostrar);

// For a click on the application's status item: the user is looking at the application now,
// though the system lets it activate no sooner. Shows the alert that waits for a click, in front
// regardless, and answers true: the click was for it. With none waiting it orders the
// application's windows left behind in front regardless, and answers false: the click goes on to
// do what it does.
bool atenderClique();

}  // namespace quenkit::UmAlertaPorVez
