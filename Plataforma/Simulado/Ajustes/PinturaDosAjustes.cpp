// Pictures of System Settings and of the system's request for the Accessibility permission,
// drawn with cairo and pango in the Mac's appearance.
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>

#include "Desenho/Desenho.h"
#include "Janelas/Moldura.h"
#include "MacSimulado/Acessibilidade.h"
#include "MacSimulado/Ajustes.h"
#include "MacSimulado/Aplicativos.h"
#include "MacSimulado/Mac.h"
#include "MacSimulado/Programa.h"
#include "MacSimulado/Tela.h"
#include "Plataforma/AppKit/NSApplication.h"
#include "Plataforma/Foundation.h"
#include "TextosDoSistema.h"

using namespace mac;

namespace mac_simulado {
namespace {

using desenho::criarLayout;
using desenho::retanguloArredondado;

// The colours are filled in by position in `paleta()`, once for dark and once for light, so a
// field moved or added here has to move in both lists too. `linha` is the one translucent colour:
// it tints whatever lies beneath it, which lets it serve for hairlines, the search field and the
// grey selection alike.
struct Paleta {
  Cor fundo, barra, caixa, linha, texto, secundario, destaque, textoNoDestaque, interruptorOff;
};

// Asks for the appearance on each call instead of keeping a palette, so a change between light and
// dark shows the next time something is drawn.
Paleta paleta() {
  if (aparencia() == Aparencia::escura) {
    return {
        {0.118, 0.118, 0.118, 1}, {0.165, 0.161, 0.169, 1}, {0.173, 0.173, 0.18, 1}, {1, 1, 1, 0.1},
        {0.9, 0.9, 0.9, 1},       {0.6, 0.6, 0.62, 1},      {0.04, 0.52, 1, 1},      {1, 1, 1, 1},
        {0.3, 0.3, 0.32, 1}};
  }
  return {{0.96, 0.96, 0.96, 1}, {0.91, 0.9, 0.91, 1}, {1, 1, 1, 1},
          {0, 0, 0, 0.1},        {0.1, 0.1, 0.1, 1},   {0.45, 0.45, 0.47, 1},
          {0, 0.48, 1, 1},       {1, 1, 1, 1},         {0.85, 0.85, 0.87, 1}};
}

void cor(cairo_t* cr, const Cor& c) {
  cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

std::string t(const std::string& en) {
  return textoDoSistema(en);
}

// Text with its top-left at (x, y), wrapped at `largura` points when positive. Returns its
// height.
double texto(cairo_t* cr, const std::string& t, double x, double y, double tamanho,
             NSFontWeight peso, const Cor& c, double largura = 0, bool centrado = false) {
  auto fonte = NSFont::systemFontOfSize(tamanho, peso);
  auto layout = criarLayout(t, fonte.get(), cr);
  if (largura > 0) {
    // Pango measures in units of 1/1024 point: a width of 200 points is passed as 204800. Without
    // this call the text stays on one line unless it has breaks of its own.
    pango_layout_set_width(layout.get(), static_cast<int>(largura * PANGO_SCALE));
    pango_layout_set_wrap(layout.get(), PANGO_WRAP_WORD);
  }
  // Centring is relative to the layout's width and not to `x`, so callers that ask for it also
  // pass `largura`, with `x` as the left edge of that column.
  if (centrado) pango_layout_set_alignment(layout.get(), PANGO_ALIGN_CENTER);
  int l = 0, a = 0;
  // Measured after the width is set, so the height counts the wrapped lines. Callers add it to
  // their own `y` to place what comes next.
  pango_layout_get_size(layout.get(), &l, &a);
  cor(cr, c);
  // Pango draws a layout from the current point, taken as its top-left corner and not as its
  // baseline.
  cairo_move_to(cr, x, y);
  pango_cairo_show_layout(cr, layout.get());
  return static_cast<double>(a) / PANGO_SCALE;
}

void interruptor(cairo_t* cr, double x, double y, bool ligado, const Paleta& p) {
  retanguloArredondado(cr, CGRect{{x, y}, {26, 15}}, 7.5);
  cor(cr, ligado ? p.destaque : p.interruptorOff);
  cairo_fill(cr);
  // The knob has radius 6.5 in a track 26 by 15, which leaves a margin of one point: off, it spans
  // x + 1 to x + 14; on, x + 12 to x + 25.
  cairo_arc(cr, ligado ? x + 18.5 : x + 7.5, y + 7.5, 6.5, 0, 2 * M_PI);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_fill(cr);
}

// An application's icon in a list: the program's own icon, as its bundle carries it; a rounded
// square in the brand's red with a pair of blades when it cannot be drawn.
void iconeDoPrograma(cairo_t* cr, double x, double y, double lado) {
  if (auto icone = NSApplication::sharedApplication().applicationIconImage()) {
    auto cg = std::make_shared<CGContext>(cr);
    // `drawInRect` is given no context, so the wrapper around `cr` is handed over through
    // `corrente`, which has to stay alive until the drawing is done.
    desenho::ContextoCorrente corrente(NSGraphicsContext::graphicsContextWithCGContext(cg, true));
    // A false result falls through to the drawn badge below, the same as having no icon at all.
    if (icone->drawInRect(CGRect{{x, y}, {lado, lado}})) return;
  }
  retanguloArredondado(cr, CGRect{{x, y}, {lado, lado}}, lado * 0.22);
  cairo_set_source_rgb(cr, 163 / 255.0, 42 / 255.0, 58 / 255.0);
  cairo_fill(cr);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_set_line_width(cr, lado * 0.09);
  // Two crossing strokes make the blades and the two discs further down the handles. Each measure
  // is a fraction of `lado`, so the badge keeps its proportions: at 24 points the stroke is 2.16
  // wide.
  cairo_move_to(cr, x + lado * 0.3, y + lado * 0.25);
  cairo_line_to(cr, x + lado * 0.68, y + lado * 0.7);
  cairo_move_to(cr, x + lado * 0.7, y + lado * 0.25);
  cairo_line_to(cr, x + lado * 0.32, y + lado * 0.7);
  cairo_stroke(cr);
  cairo_arc(cr, x + lado * 0.3, y + lado * 0.76, lado * 0.1, 0, 2 * M_PI);
  cairo_arc(cr, x + lado * 0.7, y + lado * 0.76, lado * 0.1, 0, 2 * M_PI);
  cairo_fill(cr);
}

// A toothed wheel centred at (cx, cy): `dentes` teeth out to `raio`, a hole of `furo`.
void engrenagem(cairo_t* cr, double cx, double cy, double raio, int dentes, double furo) {
  // The valleys between the teeth lie at 78% of the outer radius. The fill uses whatever source is
  // current, so the caller sets the colour or gradient first.
  const double interno = raio * 0.78;
  const double passo = 2 * M_PI / dentes;
  cairo_new_path(cr);
  for (int i = 0; i < dentes; ++i) {
    const double a = i * passo;
    // One tooth is three arcs: valley, tip, valley. `cairo_arc` joins each to the point before
    // with a straight line, and those lines are the sloping flanks. With 8 teeth a step is 45°, so
    // the tip covers 7.2° to either side of `a` and the valleys begin at 9.9°. The last arc ends
    // where the next tooth's first begins, which keeps the outline unbroken.
    cairo_arc(cr, cx, cy, interno, a - passo * 0.5, a - passo * 0.22);
    cairo_arc(cr, cx, cy, raio, a - passo * 0.16, a + passo * 0.16);
    cairo_arc(cr, cx, cy, interno, a + passo * 0.22, a + passo * 0.5);
  }
  cairo_close_path(cr);
  // A new subpath keeps a line from being drawn between the rim and the hole. The hole runs the
  // opposite way round from the rim, so it stays empty under the winding rule as well as the
  // even-odd one.
  cairo_new_sub_path(cr);
  cairo_arc_negative(cr, cx, cy, furo, 2 * M_PI, 0);
  cairo_close_path(cr);
  cairo_fill(cr);
}

// System Settings' own icon, as the Dock shows it: a silver gear in a dark grey rounded square.
void iconeDosAjustes(cairo_t* cr, double x, double y, double lado) {
  // The icon is laid out on a grid of 16 units. The body is 13.6 units wide with 1.2 on either
  // side; at 32 points a unit is 2, so the body starts at 2.4 and is 27.2 wide.
  const double u = lado / 16;
  retanguloArredondado(cr, CGRect{{x + 1.2 * u, y + 1.2 * u}, {13.6 * u, 13.6 * u}}, 3.1 * u);
  auto* g = cairo_pattern_create_linear(0, y, 0, y + lado);
  cairo_pattern_add_color_stop_rgb(g, 0, 0.56, 0.57, 0.60);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.33, 0.34, 0.37);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  // The context holds its own reference to a pattern set as its source, so ours can be dropped as
  // soon as it has been set.
  cairo_pattern_destroy(g);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  auto* prata = cairo_pattern_create_linear(0, y + 2 * u, 0, y + 14 * u);
  cairo_pattern_add_color_stop_rgb(prata, 0, 0.95, 0.95, 0.96);
  cairo_pattern_add_color_stop_rgb(prata, 1, 0.72, 0.73, 0.76);
  cairo_set_source(cr, prata);
  engrenagem(cr, x + 8 * u, y + 8 * u, 5.6 * u, 18, 2.8 * u);
  cairo_set_source_rgb(cr, 0.40, 0.41, 0.44);
  // The inner gear's radius of 2.6 units fits inside the 2.8 unit hole of the outer one and leaves
  // a thin dark ring between them.
  engrenagem(cr, x + 8 * u, y + 8 * u, 2.6 * u, 8, 1.1 * u);
  cairo_pattern_destroy(prata);
  // No save and restore surround this function, so the fill rule is put back to cairo's default by
  // hand.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

// The small icon of a pane in the sidebar: a rounded square in the pane's colour with a white
// symbol, 20 points across, its top-left at (x, y). On the chosen row's accent colour
// (`sobreODestaque`) a faint shadow and a light edge keep a tile of the same blue apart from it.
void iconeDoPainel(cairo_t* cr, const std::string& painel, double x, double y,
                   bool sobreODestaque = false) {
  constexpr double l = 20;
  struct Estilo {
    double r, g, b;
  };
  // The keys are the English names before translation, and the chain of comparisons below uses the
  // same ones. They must match byte for byte: the hyphen in "Wi‑Fi" is the non-breaking one here,
  // below and in the sidebar's list.
  static const std::map<std::string, Estilo> cores = {
      {"Wi‑Fi", {0.04, 0.48, 1}},
      {"Bluetooth", {0.04, 0.48, 1}},
      {"Network", {0.04, 0.48, 1}},
      {"General", {0.56, 0.56, 0.58}},
      {"Appearance", {0.22, 0.22, 0.23}},
      {"Accessibility", {0.04, 0.48, 1}},
      {"Control Centre", {0.56, 0.56, 0.58}},
      {"Menu Bar", {0.56, 0.56, 0.58}},
      {"Desktop & Dock", {0.22, 0.22, 0.23}},
      {"Displays", {0.04, 0.48, 1}},
      {"Notifications", {1, 0.23, 0.19}},
      {"Sound", {1, 0.18, 0.33}},
      {"Focus", {0.35, 0.34, 0.84}},
      {"Privacy & Security", {0.04, 0.48, 1}},
      {"Touch ID & Password", {1, 0.23, 0.25}},
  };
  const auto it = cores.find(painel);
  // A name that is not in the table gets a grey tile, and unless the chain below knows it, no
  // symbol.
  const Estilo c = it == cores.end() ? Estilo{0.56, 0.56, 0.58} : it->second;
  // The line caps, fill rules and the clip set further down are undone by the restore at the end,
  // so one icon cannot affect the next row.
  cairo_save(cr);
  if (sobreODestaque) {
    // The shadow reaches half a point past the tile on each side and 1.5 points below it; the rest
    // is covered by the tile painted next.
    retanguloArredondado(cr, CGRect{{x - 0.5, y}, {l + 1, l + 1.5}}, 5);
    cairo_set_source_rgba(cr, 0, 0, 0.2, 0.28);
    cairo_fill(cr);
  }
  retanguloArredondado(cr, CGRect{{x, y}, {l, l}}, 4.5);
  auto* g = cairo_pattern_create_linear(0, y, 0, y + l);
  // The top of the gradient is 0.1 lighter in each channel, held at 1: the blue 0.04, 0.48, 1
  // becomes 0.14, 0.58, 1.
  cairo_pattern_add_color_stop_rgb(g, 0, std::min(1.0, c.r + 0.1), std::min(1.0, c.g + 0.1),
                                   std::min(1.0, c.b + 0.1));
  cairo_pattern_add_color_stop_rgb(g, 1, c.r, c.g, c.b);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  if (sobreODestaque) {
    // The inset is half the line's width, so the stroke's outer side falls exactly on the tile's
    // edge. The dark-mode edge below does the same with 0.25 and 0.5.
    retanguloArredondado(cr, CGRect{{x + 0.4, y + 0.4}, {l - 0.8, l - 0.8}}, 4.2);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.6);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
  } else if (aparencia() == Aparencia::escura) {  // a fine light edge keeps the dark ones apart
    retanguloArredondado(cr, CGRect{{x + 0.25, y + 0.25}, {l - 0.5, l - 0.5}}, 4.3);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.16);
    cairo_set_line_width(cr, 0.5);
    cairo_stroke(cr);
  }
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_set_line_width(cr, 1.5);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  const double cx = x + l / 2, cy = y + l / 2;
  if (painel == "Wi‑Fi") {
    for (double r : {3.0, 6.0}) {
      // In cairo's coordinates y grows downwards, so the angles from 1.25π to 1.75π are the
      // quarter circle that opens upwards from the dot.
      cairo_arc(cr, cx, cy + 5, r, 1.25 * M_PI, 1.75 * M_PI);
      cairo_stroke(cr);
    }
    cairo_arc(cr, cx, cy + 4, 1.3, 0, 2 * M_PI);
    cairo_fill(cr);
  } else if (painel == "Bluetooth") {
    cairo_move_to(cr, cx - 3.5, cy - 3);
    cairo_line_to(cr, cx + 3.5, cy + 3);
    cairo_line_to(cr, cx, cy + 6);
    cairo_line_to(cr, cx, cy - 6);
    cairo_line_to(cr, cx + 3.5, cy - 3);
    cairo_line_to(cr, cx - 3.5, cy + 3);
    cairo_stroke(cr);
  } else if (painel == "Network") {
    cairo_set_line_width(cr, 1.1);
    cairo_arc(cr, cx, cy, 6, 0, 2 * M_PI);
    cairo_stroke(cr);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // The squeeze applies while the path is built and is undone before the stroke. The meridian
    // becomes an ellipse 2.7 by 6, yet its line keeps an even width of 1.1.
    cairo_scale(cr, 0.45, 1);
    cairo_arc(cr, 0, 0, 6, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_stroke(cr);
    cairo_move_to(cr, cx - 6, cy);
    cairo_line_to(cr, cx + 6, cy);
    cairo_stroke(cr);
  } else if (painel == "General") {
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    engrenagem(cr, cx, cy, 7, 12, 2.6);
  } else if (painel == "Appearance") {
    cairo_set_line_width(cr, 1.2);
    cairo_arc(cr, cx, cy, 6, 0, 2 * M_PI);
    cairo_stroke(cr);
    // From 90° to 270° is the left half of the circle; filling closes it along the vertical
    // diameter.
    cairo_arc(cr, cx, cy, 6, 0.5 * M_PI, 1.5 * M_PI);
    cairo_fill(cr);
  } else if (painel == "Accessibility") {
    cairo_arc(cr, cx, cy - 5, 1.6, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_move_to(cr, cx - 5.5, cy - 2.2);
    cairo_line_to(cr, cx + 5.5, cy - 2.2);
    cairo_move_to(cr, cx, cy - 2);
    cairo_line_to(cr, cx, cy + 1.8);
    cairo_line_to(cr, cx - 3, cy + 6.5);
    cairo_move_to(cr, cx, cy + 1.8);
    cairo_line_to(cr, cx + 3, cy + 6.5);
    cairo_stroke(cr);
  } else if (painel == "Control Centre") {
    for (double dy : {-3.0, 3.0}) {
      retanguloArredondado(cr, CGRect{{cx - 6.5, cy + dy - 2.2}, {13, 4.4}}, 2.2);
      cairo_set_line_width(cr, 1);
      cairo_stroke(cr);
      // The knobs sit at opposite ends, right in the upper track and left in the lower. 4.3 is the
      // track's half width of 6.5 less its end radius of 2.2, which is the centre of the rounded
      // end.
      cairo_arc(cr, dy < 0 ? cx + 4.3 : cx - 4.3, cy + dy, 1.6, 0, 2 * M_PI);
      cairo_fill(cr);
    }
  } else if (painel == "Menu Bar") {
    // A screen with its menu bar along the top.
    retanguloArredondado(cr, CGRect{{cx - 7, cy - 5.5}, {14, 11}}, 1.8);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    retanguloArredondado(cr, CGRect{{cx - 4.5, cy - 3.3}, {9, 2.2}}, 1);
    cairo_fill(cr);
  } else if (painel == "Desktop & Dock") {
    retanguloArredondado(cr, CGRect{{cx - 7, cy - 5.5}, {14, 11}}, 1.8);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    retanguloArredondado(cr, CGRect{{cx - 4.5, cy + 1.8}, {9, 2.2}}, 1);
    cairo_fill(cr);
  } else if (painel == "Displays") {
    cairo_arc(cr, cx, cy, 3, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_set_line_width(cr, 1.3);
    for (int i = 0; i < 8; ++i) {
      const double a = i * M_PI / 4;
      cairo_move_to(cr, cx + 4.8 * std::cos(a), cy + 4.8 * std::sin(a));
      cairo_line_to(cr, cx + 6.6 * std::cos(a), cy + 6.6 * std::sin(a));
    }
    cairo_stroke(cr);
  } else if (painel == "Notifications") {
    retanguloArredondado(cr, CGRect{{cx - 6.5, cy - 6}, {13, 12}}, 3);
    cairo_set_line_width(cr, 1.3);
    cairo_stroke(cr);
    cairo_arc(cr, cx + 5, cy - 4.5, 2.6, 0, 2 * M_PI);
    cairo_fill(cr);
  } else if (painel == "Sound") {
    cairo_move_to(cr, cx - 6.5, cy - 2.2);
    cairo_line_to(cr, cx - 4, cy - 2.2);
    cairo_line_to(cr, cx - 0.5, cy - 5.5);
    cairo_line_to(cr, cx - 0.5, cy + 5.5);
    cairo_line_to(cr, cx - 4, cy + 2.2);
    cairo_line_to(cr, cx - 6.5, cy + 2.2);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_set_line_width(cr, 1.2);
    for (double r : {3.0, 5.5}) {
      cairo_arc(cr, cx, cy, r, -0.3 * M_PI, 0.3 * M_PI);
      cairo_stroke(cr);
    }
  } else if (painel == "Focus") {
    // A crescent moon: a disc less a disc up and to the right of it.
    cairo_arc(cr, cx, cy, 6, 0, 2 * M_PI);
    // Clipping consumes the path, so the disc is added again for the fill. Even-odd leaves out the
    // overlap of the two discs, and the clip cuts off the part of the second that sticks out of
    // the first; what remains is the crescent.
    cairo_clip(cr);
    cairo_arc(cr, cx, cy, 6, 0, 2 * M_PI);
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx + 3.4, cy - 2.8, 5.2, 0, 2 * M_PI);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_fill(cr);
  } else if (painel == "Privacy & Security") {
    // A raised hand: four fingers, the thumb and the palm.
    const double dedos[][3] = {
        {-3.9, -2.5, 7.0}, {-1.3, -4.5, 9.0}, {1.3, -4.0, 8.5}, {3.9, -2.0, 6.5}};
    // Each entry is a finger's horizontal centre, its top and its length, relative to the tile's
    // centre. Top plus length comes to 4.5 in all four, so the fingers end level inside the palm,
    // which spans 0.5 to 7.
    for (const auto& d : dedos) {
      retanguloArredondado(cr, CGRect{{cx + d[0] - 1.15, cy + d[1]}, {2.3, d[2]}}, 1.15);
      cairo_fill(cr);
    }
    retanguloArredondado(cr, CGRect{{cx - 5, cy + 0.5}, {10, 6.5}}, 3);
    cairo_fill(cr);
    // The thumb is a stroke as wide as the fingers, and the round caps set earlier give it the
    // same rounded tip.
    cairo_set_line_width(cr, 2.3);
    cairo_move_to(cr, cx - 6.8, cy + 0.2);
    cairo_line_to(cr, cx - 4.2, cy + 3.5);
    cairo_stroke(cr);
  } else if (painel == "Touch ID & Password") {
    // A fingerprint: concentric arcs, open at the bottom.
    cairo_set_line_width(cr, 1.05);
    for (double r : {1.6, 3.4, 5.2, 7.0}) {
      // From 153° over the top to 387°, a sweep of 234° that leaves 126° open below.
      cairo_arc(cr, cx, cy + 1.2, r, 0.85 * M_PI, 2.15 * M_PI);
      cairo_stroke(cr);
    }
    cairo_move_to(cr, cx, cy + 1.2);
    cairo_line_to(cr, cx, cy + 5.8);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
}

// A grouped box of rows, each with the program's icon or a plain title and an optional switch.
struct Linha {
  // Shown as given, so the caller translates it first; the program's name goes in untranslated.
  std::string titulo;
  // Empty for a row with a single line of text; otherwise the title moves up and this goes below
  // it, smaller.
  std::string detalhe;
  bool icone = false;
  // No value means a row without a switch; false means a switch that is off.
  std::optional<bool> chave;
};

// Returns the height of the box alone, so the caller adds its own gap before whatever follows.
double caixa(cairo_t* cr, double x, double y, double largura, const std::vector<Linha>& linhas,
             const Paleta& p) {
  const double altura = 36;
  // An empty list still takes one row of 36 points, which holds the "No Items" notice; three rows
  // take 108.
  double total = altura * static_cast<double>(std::max<std::size_t>(linhas.size(), 1));
  retanguloArredondado(cr, CGRect{{x, y}, {largura, total}}, 8);
  cor(cr, p.caixa);
  // Keeps the path, so the outline is stroked along the same rounded rectangle.
  cairo_fill_preserve(cr);
  cor(cr, p.linha);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  if (linhas.empty()) {
    texto(cr, t("No Items"), x + largura / 2 - 28, y + 10, 12, NSFontWeightRegular, p.secundario);
  }
  double yy = y;
  for (std::size_t i = 0; i < linhas.size(); ++i) {
    const auto& l = linhas[i];
    double tx = x + 12;
    if (l.icone) {
      iconeDoPrograma(cr, tx, yy + 6, 24);
      // 24 points of icon and 8 of gap. The separator further down starts at `tx` too, so it lines
      // up with the text and not with the icon.
      tx += 32;
    }
    if (l.detalhe.empty()) {
      texto(cr, l.titulo, tx, yy + 10, 13, NSFontWeightRegular, p.texto);
    } else {
      texto(cr, l.titulo, tx, yy + 3, 13, NSFontWeightRegular, p.texto);
      texto(cr, l.detalhe, tx, yy + 19, 11, NSFontWeightRegular, p.secundario);
    }
    // The switch is 26 wide, so it ends 14 points from the right edge; 10.5 above and below its
    // height of 15 centre it in the row.
    if (l.chave) interruptor(cr, x + largura - 40, yy + 10.5, *l.chave, p);
    // Separators go between rows, not after the last, where the box's own outline runs.
    if (i + 1 < linhas.size()) {
      cor(cr, p.linha);
      cairo_rectangle(cr, tx, yy + altura - 0.5, x + largura - tx, 1);
      cairo_fill(cr);
    }
    yy += altura;
  }
  return total;
}

// The window, as the one in front (`ativa`: its buttons and chosen pane in colour) or behind
// another application's.
void desenharAjustes(cairo_t* cr, double largura, double altura, bool ativa) {
  const auto p = paleta();
  const auto& e = estadoDosAjustes();
  const double barra = 215;
  retanguloArredondado(cr, CGRect{{0, 0}, {largura, altura}}, 10);
  // Gives the background and the sidebar the window's rounded corners. The clip is left in place
  // on return, so a caller that goes on drawing needs a save and restore around this call.
  cairo_clip(cr);
  cor(cr, p.fundo);
  cairo_paint(cr);
  cor(cr, p.barra);
  cairo_rectangle(cr, 0, 0, barra, altura);
  cairo_fill(cr);
  desenharBotoesDaMoldura(cr, 20, 20, {true, true, true}, aparencia() == Aparencia::escura, ativa);

  // Search field and the sidebar.
  retanguloArredondado(cr, CGRect{{10, 44}, {barra - 20, 24}}, 6);
  cor(cr, p.linha);
  cairo_fill(cr);
  // The magnifier the field's text is indented for.
  cairo_save(cr);
  cor(cr, p.secundario);
  cairo_set_line_width(cr, 1.4);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_arc(cr, 21.2, 55.2, 4.3, 0, 2 * M_PI);
  cairo_stroke(cr);
  cairo_move_to(cr, 24.4, 58.4);
  cairo_line_to(cr, 27.6, 61.6);
  cairo_stroke(cr);
  cairo_restore(cr);
  texto(cr, t("Search"), 32, 48, 12, NSFontWeightRegular, p.secundario);
  const bool privacidade = e.painel == "com.apple.preference.security";
  const bool barraDeMenus = e.painel == "com.apple.MenuBar-Settings.extension";
  // Whatever is not one of the other two panes counts as General, so the row stays chosen while
  // Login Items is open.
  const bool geral = !privacidade && !barraDeMenus;
  // From macOS 26 on the menu bar has a pane of its own.
  const bool com26 = sistema().maior >= 26;
  // The names stay in English here because `iconeDoPainel` looks them up; the label is translated
  // when drawn. An empty name is a gap of 10 points between groups.
  const std::pair<const char*, bool> itens[] = {
      {"Wi‑Fi", false},
      {"Bluetooth", false},
      {"Network", false},
      {"", false},
      {"General", geral},
      {"Appearance", false},
      {"Accessibility", false},
      {com26 ? "Menu Bar" : "Control Centre", barraDeMenus},
      {"Desktop & Dock", false},
      {"Displays", false},
      {"", false},
      {"Notifications", false},
      {"Sound", false},
      {"Focus", false},
      {"", false},
      {"Privacy & Security", privacidade},
      {"Touch ID & Password", false},
  };
  double y = 80;
  for (const auto& [nome, escolhido] : itens) {
    if (!*nome) {
      y += 10;
      continue;
    }
    // The chosen pane in the accent colour; in grey, with ordinary text, behind another
    // application.
    const bool destacado = escolhido && ativa;
    if (escolhido) {
      retanguloArredondado(cr, CGRect{{10, y - 3}, {barra - 20, 24}}, 6);
      cor(cr, destacado ? p.destaque : p.linha);
      cairo_fill(cr);
    }
    iconeDoPainel(cr, nome, 18, y - 1.5, destacado);
    texto(cr, t(nome), 46, y, 13, NSFontWeightRegular, destacado ? p.textoNoDestaque : p.texto);
    y += 24;
  }

  // The pane.
  const double x = barra + 24;
  // Leaves 24 points on each side of the pane: a window 715 wide gives 452.
  const double w = largura - barra - 48;
  std::string titulo = t("General");
  if (privacidade) titulo = t(e.ancora ? "Accessibility" : "Privacy & Security");
  if (e.painel == "com.apple.LoginItems-Settings.extension") titulo = t("Login Items");
  if (barraDeMenus) titulo = t("Menu Bar");
  // The pages below a pane, Accessibility and Login Items, have the back chevron before their
  // title.
  bool voltar = e.ancora || e.painel == "com.apple.LoginItems-Settings.extension";
  texto(cr, (voltar ? "‹  " : "") + titulo, x, 14, 15, NSFontWeightBold, p.texto);
  y = 56;
  const auto nome = nomeDoProprioAplicativo();
  // Read once, so the two Login Items boxes are drawn from the same status.
  const auto item = SMAppService::mainAppService().status();
  if (privacidade && e.ancora) {
    // The text is placed at the old `y`, and its wrapped height plus 10 is then added, so a
    // translation that takes more lines pushes the list down.
    y += texto(cr, t("Allow the applications below to control your computer."), x, y, 12,
               NSFontWeightRegular, p.secundario, w) +
         10;
    std::vector<Linha> linhas;
    // Being listed and being allowed are separate: the program may stand in the list with its
    // switch off, and when not listed the box shows its empty notice.
    if (e.programaNaAcessibilidade) {
      linhas.push_back({nome, "", true, permissaoDeAcessibilidade()});
    }
    y += caixa(cr, x, y, w, linhas, p) + 8;
    texto(cr, "+   −", x + 4, y, 15, NSFontWeightRegular, p.secundario);
  } else if (privacidade) {
    const char* const linhas[] = {"Location Services", "Contacts",         "Calendars", "Photos",
                                  "Accessibility",     "Full Disk Access", "Automation"};
    std::vector<Linha> l;
    for (const char* linha : linhas) l.push_back({t(linha), "", false, std::nullopt});
    caixa(cr, x, y, w, l, p);
  } else if (barraDeMenus) {
    // The applications with status items, each with its "Allow in the Menu Bar" switch.
    texto(cr, t("Allow in the Menu Bar"), x, y, 13, NSFontWeightBold, p.texto);
    y += 22;
    std::vector<Linha> apps;
    // The program has a row here only while it runs; otherwise the box is empty.
    if (programaRodando()) apps.push_back({nome, "", true, permitidoNaBarraDeMenus(nome)});
    caixa(cr, x, y, w, apps, p);
  } else if (e.painel == "com.apple.LoginItems-Settings.extension") {
    texto(cr, t("Open at Login"), x, y, 13, NSFontWeightBold, p.texto);
    y += 22;
    std::vector<Linha> abrir;
    if (item == SMAppServiceStatusEnabled) abrir.push_back({nome, "", true, std::nullopt});
    y += caixa(cr, x, y, w, abrir, p) + 20;
    texto(cr, t("Allow in the Background"), x, y, 13, NSFontWeightBold, p.texto);
    y += 22;
    std::vector<Linha> fundo;
    // Enabled puts the program in both boxes, with the switch on in this one. Awaiting approval
    // leaves it out of the first and lists it here, switched off and with a note; any other status
    // leaves both empty.
    if (item == SMAppServiceStatusEnabled || item == SMAppServiceStatusRequiresApproval) {
      fundo.push_back({nome,
                       item == SMAppServiceStatusRequiresApproval ? t("Needs your approval") : "",
                       true, item == SMAppServiceStatusEnabled});
    }
    caixa(cr, x, y, w, fundo, p);
  } else {
    const char* const linhas[] = {
        "About",       "Software Update",   "Storage",     "AirDrop & Handoff",
        "Login Items", "Language & Region", "Date & Time", "Sharing"};
    std::vector<Linha> l;
    for (const char* linha : linhas) l.push_back({t(linha), "", false, std::nullopt});
    caixa(cr, x, y, w, l, p);
  }
}

// Works from the top down: each text returns its height, which moves `y` on, so the buttons follow
// however many lines a translation takes.
void desenharPedido(cairo_t* cr, double largura, double altura) {
  const auto p = paleta();
  retanguloArredondado(cr, CGRect{{0, 0}, {largura, altura}}, 12);
  cor(cr, aparencia() == Aparencia::escura ? Cor{0.2, 0.2, 0.2, 1} : Cor{0.93, 0.93, 0.93, 1});
  cairo_fill(cr);
  // The padlock of Privacy & Security.
  const double cx = largura / 2;
  retanguloArredondado(cr, CGRect{{cx - 32, 20}, {64, 64}}, 14);
  cairo_set_source_rgb(cr, 0.24, 0.5, 0.96);
  cairo_fill(cr);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_set_line_width(cr, 5);
  // The upper half of a circle, whose ends at y = 46 meet the top of the lock's body drawn next.
  cairo_arc(cr, cx, 46, 10, M_PI, 2 * M_PI);
  cairo_stroke(cr);
  retanguloArredondado(cr, CGRect{{cx - 16, 46}, {32, 26}}, 4);
  cairo_fill(cr);
  const double margem = 20;
  double y = 100;
  // The opening quotation mark is added here, while the closing one belongs to the sentence looked
  // up for translation.
  y += texto(cr,
             "“" + nomeDoProprioAplicativo() +
                 t("” would like to control this computer using accessibility features."),
             margem, y, 13, NSFontWeightBold, p.texto, largura - 2 * margem, true) +
       8;
  y += texto(cr,
             t("Grant access to this application in Privacy & Security settings, located in "
               "System Settings."),
             margem, y, 11, NSFontWeightRegular, p.texto, largura - 2 * margem, true) +
       16;
  for (int i = 0; i < 2; ++i) {
    retanguloArredondado(cr, CGRect{{margem, y}, {largura - 2 * margem, 24}}, 6);
    if (i == 0) {
      cor(cr, p.destaque);
    } else {
      cor(cr, aparencia() == Aparencia::escura ? Cor{0.36, 0.36, 0.36, 1} : Cor{1, 1, 1, 1});
    }
    cairo_fill(cr);
    const auto rotulo = t(i == 0 ? "Open System Settings" : "Deny");
    texto(cr, rotulo, margem, y + 4, 13, NSFontWeightRegular, i == 0 ? p.textoNoDestaque : p.texto,
          largura - 2 * margem, true);
    // A button of 24 points and a gap of 8.
    y += 32;
  }
}

// Draws into an image of its own and writes it as PNG. `desenhar` works in points and `escala`
// gives pixels per point; `erro` may be null.
bool salvar(const std::string& arquivo, double largura, double altura, double escala,
            const std::function<void(cairo_t*, double, double)>& desenhar, std::string* erro) {
  // Rounded up so that a fractional scale cuts nothing off: 715 points at 1.5 are 1072.5 pixels,
  // which become 1073.
  auto* superficie =
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(std::ceil(largura * escala)),
                                 static_cast<int>(std::ceil(altura * escala)));
  auto* cr = cairo_create(superficie);
  cairo_scale(cr, escala, escala);
  desenhar(cr, largura, altura);
  cairo_destroy(cr);
  // A surface that could not be created is caught here as well: cairo returns an object in an
  // error state instead of null, and writing it gives back that status.
  auto estado = cairo_surface_write_to_png(superficie, arquivo.c_str());
  // Released before the status is examined, so success and failure both free it.
  cairo_surface_destroy(superficie);
  if (estado != CAIRO_STATUS_SUCCESS) {
    if (erro) *erro = cairo_status_to_string(estado);
    return false;
  }
  return true;
}

// Shared by the screen and the capture, so both lay the window out at the same size.
constexpr double kLarguraDosAjustes = 715, kAlturaDosAjustes = 520;

// System Settings on the screen, while it is open: its window centred across the screen, a
// little below the menu bar, under the program's windows and above or under the Finder's as
// they were last used.
void pintarAjustesNaTela(cairo_t* cr, CGRect tela, double escala) {
  if (!estadoDosAjustes().aberto) return;
  // Worked out in pixels and rounded after scaling, so the window starts on a whole pixel: on a
  // screen 1440 points wide, 362.5 becomes 363 at scale 1 and is exactly 725 at scale 2.
  const double x = std::round((tela.size.width - kLarguraDosAjustes) / 2 * escala);
  const double y = std::round(110 * escala);
  const double w = kLarguraDosAjustes * escala, h = kAlturaDosAjustes * escala;
  const bool escura = aparencia() == Aparencia::escura;
  const auto pid = pidDosAjustes();
  // Without a process id the window is drawn as inactive, even if the application in front has
  // none either.
  const bool ativa = pid && aplicativoNaFrente() == pid;
  // The shadow and the outline take pixels, so they are drawn outside the scaled section, the
  // shadow beneath the window and the outline over it. The restore between them also lifts the
  // clip left by `desenharAjustes`.
  desenharSombraDaMoldura(cr, x, y, w, h, escala, ativa, escura);
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, escala, escala);
  desenharAjustes(cr, kLarguraDosAjustes, kAlturaDosAjustes, ativa);
  cairo_restore(cr);
  desenharContornoDaMoldura(cr, x, y, w, h, escala, escura);
}

// The system's own request for the Accessibility permission, while it waits for an answer: in
// front of every window, centred across the screen a sixth of the way down, with a shadow.
void pintarPedidoNaTela(cairo_t* cr, CGRect tela, double escala) {
  if (!estadoDosAjustes().pedidoNaTela) return;
  // The same 260 by 270 points are given in `capturarPedidoDeAcessibilidade`; a change of size has
  // to be made in both.
  constexpr double kLargura = 260, kAltura = 270;
  const double x = std::round((tela.size.width - kLargura) / 2 * escala);
  const double y = std::round(tela.size.height / 6 * escala);
  desenharSombraDaMoldura(cr, x, y, kLargura * escala, kAltura * escala, escala, true,
                          aparencia() == Aparencia::escura);
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, escala, escala);
  desenharPedido(cr, kLargura, kAltura);
  cairo_restore(cr);
}

// Initialising this constant is what registers the painters and the icon, while the program's
// static objects are set up, so no other function has to call for it. `pidDosAjustes` is passed as
// a function, not as an id read at that early moment.
const bool pintorRegistrado = [] {
  desenho::registrarPintorDeAplicativo(pidDosAjustes, pintarAjustesNaTela);
  desenho::registrarPintorDaTela(desenho::CamadaDaTela::acimaDasJanelas, pintarPedidoNaTela);
  desenho::registrarIconeDeAplicativo("com.apple.systempreferences", iconeDosAjustes);
  return true;
}();

}  // namespace

bool capturarAjustes(const std::string& arquivo, double escala, std::string* erro) {
  if (!estadoDosAjustes().aberto) {
    if (erro) *erro = "System Settings não está aberto";
    return false;
  }
  // Fits `desenharAjustes` to the three arguments `salvar` passes and fixes the window as active,
  // so a capture shows it in colour even when another application is in front. The shadow and
  // outline seen on the screen are not part of it.
  auto naFrente = [](cairo_t* cr, double largura, double altura) {
    desenharAjustes(cr, largura, altura, true);
  };
  return salvar(arquivo, kLarguraDosAjustes, kAlturaDosAjustes, escala, naFrente, erro);
}

bool capturarPedidoDeAcessibilidade(const std::string& arquivo, double escala, std::string* erro) {
  // Refuses before anything is drawn, so a file already at that path is left as it was.
  if (!estadoDosAjustes().pedidoNaTela) {
    if (erro) *erro = "o pedido de permissão do sistema não está na tela";
    return false;
  }
  return salvar(arquivo, 260, 270, escala, desenharPedido, erro);
}

}  // namespace mac_simulado
