// The open menu as a screen reader walks it: the menu, its items in order (title, state, key
// equivalent, submenu, enabled), and inside custom views the accessibility elements of the view
// tree, as in a window.
#include <algorithm>
#include <functional>

#include "MacSimulado/Controles.h"
#include "MacSimulado/ObjetosDaPlataforma.h"
#include "MenusAbertosEBarra.h"

using namespace mac;

namespace mac_simulado {
namespace {

// Inside a custom view, the same elements a screen reader finds in a window (controls with their
// role, label and value), each with its help (tooltip); a plain view that only has help is read
// as a group.
void percorrerVista(NSView& vista, int nivel, std::vector<std::string>& linhas) {
  std::vector<ElementoAcessivel> elementos = arvoreDeAcessibilidade(vista);
  std::function<void(NSView&, int)> grupos = [&](NSView& v, int profundidade) {
    if (v.isHidden()) return;
    if (!v.isAccessibilityElement() && !v.toolTip().empty())
      elementos.push_back({"AXGroup", "", "", "", {}, profundidade, v.shared_from_this()});
    const int abaixo = v.isAccessibilityElement() ? profundidade + 1 : profundidade;
    for (const auto& sub : v.subviews()) grupos(*sub, abaixo);
  };
  grupos(vista, 0);
  // In the order the tree is walked: each view before its subviews.
  std::vector<NSView*> ordem;
  std::function<void(NSView&)> andar = [&](NSView& v) {
    ordem.push_back(&v);
    for (const auto& sub : v.subviews()) andar(*sub);
  };
  andar(vista);
  auto posicao = [&](const ElementoAcessivel& e) {
    return std::find(ordem.begin(), ordem.end(), e.vista.get()) - ordem.begin();
  };
  std::stable_sort(elementos.begin(), elementos.end(),
                   [&](const auto& a, const auto& b) { return posicao(a) < posicao(b); });
  for (const auto& e : elementos) {
    std::string linha(static_cast<std::size_t>(nivel + e.profundidade) * 2, ' ');
    linha += e.papel;
    if (!e.subpapel.empty()) linha += "/" + e.subpapel;
    if (!e.rotulo.empty()) linha += " \"" + e.rotulo + "\"";
    if (!e.valor.empty())
      linha += (e.rotulo.empty() ? " \"" + e.valor + "\"" : ", valor " + e.valor);
    if (!e.vista->toolTip().empty()) linha += " (ajuda: \"" + e.vista->toolTip() + "\")";
    linhas.push_back(std::move(linha));
  }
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
    if (item.submenu() && mac_simulado::estaAberto(*item.submenu()))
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
