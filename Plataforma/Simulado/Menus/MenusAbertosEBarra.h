#pragma once
// What the files of the menus piece share: the open menus and their geometry, the status bar's
// layout, and the painting of both.
#include <cairo.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "MacSimulado/Menus.h"
#include "MacSimulado/Tela.h"
#include "Plataforma/AppKit/NSMenu.h"
#include "Plataforma/AppKit/NSStatusBar.h"

using namespace mac;

namespace mac_simulado::menus {

// ---- Geometry of a menu (points; rows measured from the menu's top) ----

inline constexpr CGFloat kMargemVertical = 5;  // above the first row and below the last
inline constexpr CGFloat kAlturaDaLinha = 22;  // a row with a title
inline constexpr CGFloat kAlturaDoSeparador = 11;
inline constexpr CGFloat kRecuoDoDestaque = 5;  // the highlight's inset from the menu's sides
inline constexpr CGFloat kInicioDoTitulo = 22;  // after the check-mark column
inline constexpr CGFloat kMargemDireita = 14;   // key equivalents and arrows end here
inline constexpr CGFloat kRaioDoMenu = 10;
inline constexpr CGFloat kRaioDoDestaque = 5;

struct Linha {
  std::shared_ptr<NSMenuItem> item;
  CGFloat topo = 0;  // from the menu's top
  CGFloat altura = 0;
};

struct Geometria {
  CGSize tamanho;
  std::vector<Linha> linhas;  // visible rows only, top to bottom
};
Geometria geometria(const NSMenu& menu);

// How a key equivalent reads: "⌘Q", "⌥⌘V".
std::string textoDaTecla(const NSMenuItem& item);

// ---- The status bar ----

// The menu bar's height and the status bar's thickness, in points.
CGFloat alturaDaBarra();
inline constexpr CGFloat kEspessura = 22;
// Where the item is in the menu bar (screen points); zero when it is not shown.
CGRect frameNaBarra(const NSStatusItem& item);
// Hands the application the hot-key presses made while the menu tracked.
void entregarAtalhosRetidos();
// Opens the item's menu under its button and tracks it until it closes.
void abrirMenuDoItem(NSStatusItem& item);
// The clock's text in the menu bar, in the Mac's language.
std::string textoDoRelogio();
// The screen rectangle of the main display.
CGRect telaPrincipal();
// The item whose menu is open, if any (its button shows highlighted).
std::shared_ptr<NSStatusItem> itemComMenuAberto();
void definirItemComMenuAberto(const std::shared_ptr<NSStatusItem>& item);

// ---- Open menus ----

struct MenuAberto {
  std::shared_ptr<NSMenu> menu;
  CGRect frame;  // on screen
  std::weak_ptr<NSMenuItem> destacado;
};
const std::vector<MenuAberto>& pilha();

// Opens `menu` with its top-left at `topoEsquerdo` (screen points) and tracks it until it closes;
// the chosen item's action is sent after it has closed. Answers whether an item was chosen.
bool rastrear(const std::shared_ptr<NSMenu>& menu, CGPoint topoEsquerdo);

// Closes the open menus with nothing chosen (cancelTracking, Escape); tracking ends.
void fecharSessao(const char* motivo);

// ---- Painting ----

// Paints the status bar's contents (the items, the Control Center, the clock) into the menu bar
// band of a screen picture.
void pintarBarra(cairo_t* cr, CGRect tela, double escala, Aparencia aparencia);
// Paints every open menu, with its shadow, over a screen picture.
void pintarMenus(cairo_t* cr, CGRect tela, double escala, Aparencia aparencia);
// Paints a picture (straight alpha) at a point of the cairo context, in its user units.
void pintarQuadro(cairo_t* cr, const Quadro& quadro, double x, double y, double escala);

}  // namespace mac_simulado::menus
