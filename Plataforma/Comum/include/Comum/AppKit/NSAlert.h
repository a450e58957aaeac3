#pragma once
// The state of alerts (`Plataforma/AppKit/NSAlert.h`) on the backends that keep it themselves, the
// simulated Mac and the null backend: each class's `Dados`.
#include <memory>
#include <string>
#include <vector>

#include "Plataforma/AppKit/NSAlert.h"

using namespace mac;

struct NSAlert::Dados {
  NSAlertStyle estilo = NSAlertStyleWarning;
  std::string mensagem;
  std::string informativo;
  std::shared_ptr<NSImage> icone;
  std::vector<std::string> botoes;
  // The alert's panel, once runModal has shown it.
  std::shared_ptr<NSPanel> janela;
};
