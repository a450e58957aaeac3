#include "Zarvo/Permissao.h"

#include "Plataforma/Accessibility.h"
#include "Plataforma/AppKit/NSAlert.h"
#include "Plataforma/AppKit/NSApplication.h"
#include "Plataforma/AppKit/NSWorkspace.h"
#include "Plataforma/Foundation.h"
#include "QuenKit/AoAlcance.h"

using namespace mac;

namespace zarvo::Permissao {

void pedir() {
  const auto& textos = NSBundle::mainBundle();
  // An agent has no Dock icon: without this the alert would open behind the front application.
  NSApplication::sharedApplication().activate();

  NSAlert alerta;
  alerta.setMessageText(textos.localizedStringForKey(
      "Para recortar arquivos, o Tondix precisa da permissão de Acessibilidade."));
  alerta.setInformativeText(textos.localizedStringForKey(
      "O Mac não tem uma permissão menor para isso. O Tondix só age em ⌘X e ⌘V com o Finder na "
      "frente, e olha se você está digitando num campo de texto. Ele não guarda o que você "
      "digita e não usa a internet."));
  alerta.addButtonWithTitle(textos.localizedStringForKey("Abrir Ajustes"));
  alerta.addButtonWithTitle(textos.localizedStringForKey("Agora não"));
  // From macOS 14 on the system refuses that after a click on the scissors or a menu choice: the
  // alert comes forward regardless.
  if (quenkit::AoAlcance::rodar(alerta) != NSAlertFirstButtonReturn) return;

  // The system shows its own request and lists the application under Accessibility; what it
  // answers now does not matter, the delegate notices the permission when it comes.
  AXIsProcessTrustedWithOptions({{kAXTrustedCheckOptionPrompt, PropertyList(true)}});
  if (auto url = NSURL::URLWithString(enderecoDosAjustes)) {
    NSWorkspace::sharedWorkspace().openURL(*url);
  }
}

}  // namespace zarvo::Permissao
