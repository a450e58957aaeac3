#pragma once
// Alerts on the simulated Mac, as scenarios and tests see them: the one open now (the innermost
// when an alert's modal loop opens another), answering it as the user would, and its picture.
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "Plataforma/AppKit/NSAlert.h"

using namespace mac;

namespace mac_simulado {

// An answer that cannot be given (no alert open, no button with that title). Nothing has
// changed when it is thrown.
struct ErroDeAlerta : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct AlertaAberto {
  std::string mensagem;
  std::string informativo;
  std::vector<std::string> botoes;  // in order; the first is the default
};

std::optional<AlertaAberto> alertaAberto();

// The user clicks the button with this title.
void responderAlerta(const std::string& tituloDoBotao);
// The user presses Return (the default button answers) or Escape (the button titled as a
// cancel answers; without one the Mac beeps and the alert stays open). Returns whether the alert
// was answered.
bool apertarReturnNoAlerta();
bool apertarEscapeNoAlerta();

// Runs an alert of a program other than the one under test: without an icon of its own it
// shows the generic application icon instead of the program's.
NSModalResponse exibirAlertaDeOutroPrograma(NSAlert& alerta);

// A PNG of the open alert, at `escala` pixels per point. False, with the reason, when there is
// no alert or the file cannot be written.
bool capturarAlerta(const std::string& arquivo, double escala, std::string* erro);

}  // namespace mac_simulado
