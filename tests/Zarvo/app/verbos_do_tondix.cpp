// Scenario verbs that reach into the running Tondix, for what the user meets through the status
// item and its menu:
//
//   tondix permissao      the permission alert, as a click without the permission brings it
//   tondix boas-vindas    the welcome window with Tondix's content, as the menu's about link
//   tondix idioma         the menu's "Idioma" row alone in a menu under the menu bar; its
//                         submenu is the application's own (`menu aponta`, `menu escolhe`)
#include <string>

#include "MacSimulado/Aplicativos.h"
#include "MacSimulado/Cenario.h"
#include "MacSimulado/Programa.h"
#include "Plataforma/AppKit/NSMenu.h"
#include "Plataforma/AppKit/NSScreen.h"
#include "Zarvo/BoasVindasDoApp.h"
#include "Zarvo/ItemDaBarra.h"
#include "Zarvo/Permissao.h"

using namespace mac;

namespace {

using mac_simulado::Argumentos;
using mac_simulado::ErroDeCenario;

// Runs `f` in the running Tondix, as the user's click or choice in its menu: from macOS 14 on
// neither lets it come to the front.
mac_simulado::ExecutorDeVerbo comoUsuario(void (*f)()) {
  return [f](const Argumentos&) {
    if (!mac_simulado::programaRodando()) throw ErroDeCenario("o Tondix não está aberto");
    f();
  };
}

void abrirMenuDeIdioma() {
  auto menu = NSMenu::init();
  menu->addItem(zarvo::ItemDaBarra::itemDeIdioma());
  // Where the status menu opens: under the menu bar, towards the right.
  CGPoint ponto = CGPointMake(0, 0);
  if (auto tela = NSScreen::mainScreen()) {
    const CGRect f = tela->frame();
    ponto = CGPointMake(f.origin.x + f.size.width - 320, f.origin.y + f.size.height - 24);
  }
  menu->popUpMenuPositioningItem(nullptr, ponto, nullptr);
}

const mac_simulado::Registro verboTondix{
    {.nome = "tondix",
     .ajuda = "o alerta da permissão, as boas-vindas ou o menu de idioma do Tondix aberto",
     .acoes = {
         {"permissao", "", 0, 0, comoUsuario([] { zarvo::Permissao::pedir(); })},
         {"boas-vindas", "", 0, 0, comoUsuario([] { zarvo::BoasVindasDoApp::mostrar(); })},
         {"idioma", "", 0, 0, comoUsuario(abrirMenuDeIdioma)},
     }}};

}  // namespace
