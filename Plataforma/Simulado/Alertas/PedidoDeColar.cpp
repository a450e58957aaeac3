// The system's alert that asks the user whether the program may paste what another
// application copied, as the pasteboard's privacy shows it: a system alert, in the Mac's
// language, answered by "Allow Paste" or "Don't Allow Paste".
#include "AreaDeTransferencia/ConteudoDaArea.h"
#include "MacSimulado/Alertas.h"
#include "MacSimulado/Mac.h"
#include "Plataforma/AppKit/NSAlert.h"
#include "Plataforma/AppKit/NSApplication.h"

using namespace mac;

namespace mac_simulado {
namespace {

std::optional<bool> perguntar(const std::string& programa, const std::string& origem) {
  const bool pt = macEmPortugues();
  NSAlert alerta;
  std::string de = origem.empty() ? (pt ? "de outro app" : "from another app")
                                  : (pt ? "de “" : "from “") + origem + "”";
  alerta.setMessageText(pt ? "“" + programa + "” quer colar " + de
                           : "“" + programa + "” would like to paste " + de);
  alerta.setInformativeText(pt ? "Você quer permitir isso?" : "Do you want to allow this?");
  // The system asks on the program's behalf and shows the program's icon.
  alerta.setIcon(NSApplication::sharedApplication().applicationIconImage());
  alerta.addButtonWithTitle(tituloDePermitirColar());
  alerta.addButtonWithTitle(tituloDeNaoPermitirColar());
  auto resposta = exibirAlertaDeOutroPrograma(alerta);
  if (resposta == NSAlertFirstButtonReturn) return true;
  if (resposta == NSAlertSecondButtonReturn) return false;
  return std::nullopt;
}

void responder(bool permite) {
  responderAlerta(permite ? tituloDePermitirColar() : tituloDeNaoPermitirColar());
}

const bool instalada = [] {
  instalarPerguntaDaArea({perguntar, responder});
  return true;
}();

}  // namespace
}  // namespace mac_simulado
