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

namespace {

using mac_simulado::Argumentos;
using mac_simulado::ErroDeCenario;

void verbo(const Argumentos& a) {
  const char* uso = "tondix permissao | boas-vindas | idioma";
  a.exigir(1, 1, uso);
  const std::string& acao = a.em(0, "permissao, boas-vindas ou idioma");
  if (acao != "permissao" && acao != "boas-vindas" && acao != "idioma") {
    throw ErroDeCenario(std::string("uso: ") + uso);
  }
  if (!mac_simulado::programaRodando()) throw ErroDeCenario("o Tondix não está aberto");
  // Each stands for the user's click or choice.
  mac_simulado::usuarioInteragiuComOPrograma();
  if (acao == "permissao") {
    zarvo::Permissao::pedir();
  } else if (acao == "boas-vindas") {
    zarvo::BoasVindasDoApp::mostrar();
  } else {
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
}

const mac_simulado::Registro verboTondix{{"tondix", "tondix permissao|boas-vindas|idioma",
                                          "o alerta da permissão, as boas-vindas ou o menu de "
                                          "idioma do Tondix aberto",
                                          verbo}};

}  // namespace
