// The open menu as a screen reader walks it: the menu, its items in order (title, state, key
// equivalent, submenu, enabled), and inside custom views the elements of the view tree.
#include "Menus.h"
#include "Plataforma/AppKit/NSImageView.h"
#include "Plataforma/AppKit/NSTextField.h"

namespace mac_simulado {
namespace {

void percorrerVista(const NSView& vista, int nivel, std::vector<std::string>& linhas) {
  const std::string recuo(static_cast<std::size_t>(nivel) * 2, ' ');
  std::string linha;
  if (auto* rotulo = dynamic_cast<const NSTextField*>(&vista)) {
    linha = "AXStaticText \"" + rotulo->stringValue() + "\"";
  } else if (auto* imagem = dynamic_cast<const NSImageView*>(&vista)) {
    linha = "AXImage";
    if (imagem->image() && !imagem->image()->accessibilityDescription().empty())
      linha += " \"" + imagem->image()->accessibilityDescription() + "\"";
  }
  if (!vista.toolTip().empty()) {
    if (linha.empty()) linha = "AXGroup";
    linha += " (ajuda: \"" + vista.toolTip() + "\")";
  }
  int proximo = nivel;
  if (!linha.empty()) {
    linhas.push_back(recuo + linha);
    proximo = nivel + 1;
  }
  for (const auto& sub : vista.subviews()) percorrerVista(*sub, proximo, linhas);
}

void percorrerMenu(const NSMenu& menu, int nivel, std::vector<std::string>& linhas) {
  const std::string recuo(static_cast<std::size_t>(nivel) * 2, ' ');
  linhas.push_back(recuo + "AXMenu" + (menu.title().empty() ? "" : " \"" + menu.title() + "\""));
  for (const auto& l : menus::geometria(menu).linhas) {
    const NSMenuItem& item = *l.item;
    if (item.isSeparatorItem()) continue;  // separators are not read out
    if (item.view()) {
      linhas.push_back(recuo + "  AXMenuItem (vista)");
      percorrerVista(*item.view(), nivel + 2, linhas);
      continue;
    }
    std::string linha = recuo + "  AXMenuItem \"" + item.title() + "\"";
    if (item.state() == NSControlStateValueOn) linha += ", marcado";
    if (item.state() == NSControlStateValueMixed) linha += ", misto";
    if (auto tecla = menus::textoDaTecla(item); !tecla.empty()) linha += ", " + tecla;
    if (item.submenu()) linha += ", submenu";
    if (!item.isEnabled()) linha += ", desabilitado";
    if (!item.toolTip().empty()) linha += " (ajuda: \"" + item.toolTip() + "\")";
    linhas.push_back(linha);
    if (item.submenu() && item.submenu()->estaAberto())
      percorrerMenu(*item.submenu(), nivel + 2, linhas);
  }
}

}  // namespace

std::vector<std::string> arvoreDeAcessibilidadeDoMenu() {
  std::vector<std::string> linhas;
  if (!menus::pilha().empty()) percorrerMenu(*menus::pilha().front().menu, 0, linhas);
  return linhas;
}

}  // namespace mac_simulado
