#pragma once
// The simulated Mac's menu bar, status items, open menus and hot keys, as scenarios and tests
// drive and see them.
//
// The menu bar holds, from the right: the clock, the Control Center, then the status items of
// the applications. A click on a status item reaches its button as the left or right mouse
// button going down and up, with modifier keys; the application's current event is that click
// while the button handles it. A menu that opens tracks the user in a modal loop on the main
// run loop until it closes: meanwhile the scenario points at rows, chooses a row, clicks inside
// a custom view, or presses keys (Escape closes the menu, a key equivalent chooses its item).
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "Plataforma/AppKit/NSMenu.h"
#include "Plataforma/AppKit/NSStatusBar.h"
#include "Plataforma/CoreGraphics.h"

using namespace mac;

namespace mac_simulado {

// A request that cannot be carried out on the menus (no menu open, no such row...). Nothing has
// changed when it is thrown.
struct ErroDeMenu : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// ---- The status bar -------------------------------------------------------------------------

struct ItemNaBarra {
  std::shared_ptr<NSStatusItem> item;
  CGRect frame;      // on screen, in points
  std::string nome;  // the autosave name, or "item <n>"
};
// The visible status items, from left to right, with where they are.
std::vector<ItemNaBarra> itensDaBarra();
// An item by its autosave name, its transcript name ("item 2") or its place from the right
// ("1" is the one next to the clock).
std::shared_ptr<NSStatusItem> acharItemDaBarra(const std::string& nome);
std::string nomeDoItem(const NSStatusItem& item);

// An item the menu bar does not show, and why: its application hides it (isVisible), the Mac
// remembers it hidden under its autosave name ("NSStatusItem Visible <name>" false in the
// application's defaults), macOS 26's Menu Bar pane has the application switched off, or it does
// not fit (right of the camera notch, or on a menu bar full of other applications' items). There
// is no API that says so: the application sees it in its button window's occlusion state, and
// that window posts NSWindowDidChangeOcclusionStateNotification when it changes.
std::optional<std::string> porQueEscondido(const NSStatusItem& item);
// The same for the item of that name, if there is one and it is hidden.
std::optional<std::string> porQueEscondido(const std::string& nome);
// Looks at every item again: one that leaves or comes back to the bar is transcribed and its
// window posts the notification.
void conferirItensEscondidos();
// Room that other applications' items take nearer the clock (0 by default), and the camera notch.
void definirItensDeOutros(CGFloat pontos);
void definirEntalhe(std::optional<CGFloat> largura);

enum class BotaoDoMouse { esquerdo, direito };
// The user clicks the item's button (down and up) with `flags` (CGEventFlags) held.
void clicarNoItemDaBarra(NSStatusItem& item, BotaoDoMouse botao, uint64_t flags = 0);

// ---- Open menus -----------------------------------------------------------------------------

// The open menus, the one that opened first first, then its open submenus.
std::vector<std::shared_ptr<NSMenu>> menusAbertos();
bool haMenuAberto();
// Where an open menu is on screen, in points.
CGRect frameDoMenu(const NSMenu& menu);

// The pointer rests on the row with this title, in the innermost open menu that has one; a row
// with a submenu opens it. Throws ErroDeMenu when no open menu shows such a row.
void apontarLinha(const std::string& titulo);
// The user clicks the row with this title: an enabled row closes the menu and its action is sent
// after it has closed; a row with a submenu opens it; a disabled row does nothing.
void escolherLinha(const std::string& titulo);
// The user clicks at `ponto` (points in the custom view's own coordinates, origin at its
// bottom-left) inside the custom view of the `linha`-th visible row (from 1) of the innermost
// open menu: the view under the point receives the mouse going down and up.
void clicarNaVista(int linha, CGPoint ponto);

// The open menu's rows as the user sees them, one line per row.
std::vector<std::string> descreverMenuAberto();
// The open menu as a screen reader walks it: one line per element, indented by depth, with its
// role, title or label, and state.
std::vector<std::string> arvoreDeAcessibilidadeDoMenu();

// Pictures: the menu bar, or the menu bar and the open menus, as PNG files; `escala` is pixels
// per point. False, with the reason in `erro`, when it cannot be written.
bool capturarBarra(const std::string& arquivo, double escala, std::string* erro);
bool capturarMenus(const std::string& arquivo, double escala, std::string* erro);

// ---- Hot keys -------------------------------------------------------------------------------

// The system refuses the next `vezes` hot-key registrations (always with a negative number).
void recusarAtalhos(int vezes);
// The system refuses the next InstallEventHandler with `status` (memFullErr, say).
void recusarTratadorDeEventos(int32_t status);
// Another application holds this combination (a virtual key code and Carbon modifier bits):
// registering it is refused.
void ocuparAtalho(uint32_t codigo, uint32_t modificadores);
// The registered hot keys, one per line.
std::vector<std::string> descreverAtalhos();
// Carbon modifier bits (cmdKey, shiftKey...) for Quartz event flags.
uint32_t modificadoresCarbon(uint64_t flags);

}  // namespace mac_simulado
