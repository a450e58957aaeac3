#pragma once
// The simulated Mac's Accessibility: whether the process under test is trusted, whether each
// application answers requests, and what its focused element reports as its role.
#include <functional>
#include <string>

namespace mac_simulado {

// The Accessibility permission of the process under test; the user may change it at any time.
// Denied when the Mac starts.
void definirPermissaoDeAcessibilidade(bool concedida);
bool permissaoDeAcessibilidade();
// The system shows its permission prompt once for the application: later requests show
// nothing. Forgetting it (as `tccutil reset` does) lets the next request show it again.
void esquecerPedidoDePermissao();
// How many times the system showed its permission prompt.
int pedidosDePermissaoMostrados();
// Called each time the system shows its request (System Settings then lists the program).
void definirAoMostrarPedidoDePermissao(std::function<void()> aoMostrar);

// An application that does not answer: every request to it (or to the system-wide element
// about it) costs the request's whole messaging time-out and fails.
void definirResponde(const std::string& aplicativo, bool responde);

// What the application's focused element reports.
struct PapelDoFoco {
  enum class Tipo {
    papel,     // its role is `papel`
    semPapel,  // the role reads without error but has no value
    naoTexto,  // the role's value is a number, not text
    erro,      // reading the role fails
    semFoco,   // the application has no focused element
  };
  Tipo tipo = Tipo::papel;
  std::string papel;
};
// Replaces what the application's focused element reports (the Finder's focus verb sets it
// too, to match the element it focuses).
void definirPapelDoFoco(const std::string& aplicativo, PapelDoFoco papel);

}  // namespace mac_simulado
