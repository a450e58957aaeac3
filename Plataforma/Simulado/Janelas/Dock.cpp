// The Dock in pictures of the screen, as macOS Sonoma draws it at the bottom, centred: a
// translucent rounded shelf with the Finder first, then the regular applications that run in the
// order they were launched, each with a dot beneath it, a thin separator and the Trash, empty or
// full as the user's Trash is. An accessory application (the program under test, as a menu-bar
// utility) has no icon there. The Dock is only drawn: it takes no room from windows (the visible
// frame stays as it is), does not magnify and cannot be clicked.
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <vector>

#include "Aplicativos/AplicativosEmExecucao.h"
#include "Desenho/Desenho.h"
#include "Desenho/IconeGenerico.h"
#include "Janelas/Moldura.h"
#include "MacSimulado/Mac.h"
#include "Nucleo/Simulado.h"
#include "Plataforma/AppKit/NSApplication.h"
#include "Plataforma/AppKit/NSImage.h"

using namespace mac;

namespace mac_simulado {
namespace {

constexpr double kIcone = 48;         // icons, in points
constexpr double kAltura = 64;        // the shelf's height
constexpr double kMargemDeBaixo = 4;  // between the shelf and the screen's bottom edge
constexpr double kLado = 8;           // the shelf's padding left and right
constexpr double kEntreIcones = 6;
constexpr double kRaio = 18;

using Pintor = std::function<void(cairo_t* cr, double x, double y, double lado)>;

// The Trash: a see-through wire basket with a rim; crumpled paper shows above it when full.
void lixeira(cairo_t* cr, double x, double y, double lado, bool cheia) {
  const double u = lado / 16;
  cairo_save(cr);
  if (cheia) {
    const double bolas[][3] = {{6.2, 4.2, 2.0}, {9.4, 3.6, 2.2}, {7.8, 2.4, 1.6}, {11, 4.8, 1.5}};
    for (const auto& b : bolas) {
      cairo_arc(cr, x + b[0] * u, y + b[1] * u, b[2] * u, 0, 2 * M_PI);
      cairo_set_source_rgb(cr, 0.97, 0.97, 0.96);
      cairo_fill_preserve(cr);
      cairo_set_source_rgba(cr, 0, 0, 0, 0.25);
      cairo_set_line_width(cr, 0.25 * u);
      cairo_stroke(cr);
    }
  }
  // The basket, narrower at the bottom.
  const double topo = y + 4.6 * u, base = y + 15 * u;
  cairo_move_to(cr, x + 3.2 * u, topo);
  cairo_line_to(cr, x + 12.8 * u, topo);
  cairo_line_to(cr, x + 11.8 * u, base - 0.8 * u);
  cairo_curve_to(cr, x + 11.7 * u, base, x + 11.3 * u, base, x + 11 * u, base);
  cairo_line_to(cr, x + 5 * u, base);
  cairo_curve_to(cr, x + 4.7 * u, base, x + 4.3 * u, base, x + 4.2 * u, base - 0.8 * u);
  cairo_close_path(cr);
  auto* g = cairo_pattern_create_linear(x, 0, x + lado, 0);
  cairo_pattern_add_color_stop_rgba(g, 0, 0.78, 0.80, 0.83, 0.85);
  cairo_pattern_add_color_stop_rgba(g, 0.5, 0.96, 0.97, 0.98, 0.85);
  cairo_pattern_add_color_stop_rgba(g, 1, 0.74, 0.76, 0.79, 0.85);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  cairo_set_source_rgba(cr, 0.35, 0.37, 0.40, 0.7);
  cairo_set_line_width(cr, 0.3 * u);
  cairo_stroke(cr);
  // The wires.
  cairo_set_source_rgba(cr, 0.35, 0.37, 0.40, 0.45);
  cairo_set_line_width(cr, 0.35 * u);
  for (int i = 1; i < 6; ++i) {
    const double t = i / 6.0;
    cairo_move_to(cr, x + (3.2 + 9.6 * t) * u, topo + 0.8 * u);
    cairo_line_to(cr, x + (4.6 + 6.8 * t) * u, base - 0.4 * u);
  }
  cairo_stroke(cr);
  // The rim.
  desenho::retanguloArredondado(cr, CGRectMake(x + 2.6 * u, topo - 0.6 * u, 10.8 * u, 1.3 * u),
                                0.6 * u);
  cairo_set_source_rgb(cr, 0.88, 0.89, 0.91);
  cairo_fill_preserve(cr);
  cairo_set_source_rgba(cr, 0.30, 0.32, 0.35, 0.7);
  cairo_set_line_width(cr, 0.3 * u);
  cairo_stroke(cr);
  cairo_restore(cr);
}

// Whether the user's Trash holds anything the Finder shows.
bool lixeiraCheia() {
  std::error_code e;
  std::filesystem::path pasta;
  try {
    pasta = caminhoReal(pastaPessoal() + "/.Trash");
  } catch (const std::exception&) {
    return false;
  }
  for (std::filesystem::directory_iterator it(pasta, e), fim; !e && it != fim; it.increment(e)) {
    if (it->path().filename() != ".DS_Store") return true;
  }
  return false;
}

// The icons of the running applications the Dock keeps, the Finder first.
std::vector<Pintor> iconesAbertos() {
  std::vector<Pintor> icones;
  auto desenhoDe = [](const std::optional<std::string>& bundle) -> Pintor {
    if (bundle) {
      if (const auto* proprio = desenho::iconeDeAplicativo(*bundle)) return *proprio;
    }
    return desenho::pintarIconeGenerico;
  };
  icones.push_back(desenhoDe(std::string("com.apple.finder")));
  std::vector<const Aplicativo*> outros;
  for (const auto& [pid, app] : aplicativos().porPid) {
    if (pid == pidDoFinder || app.outraCopia) continue;
    if (app.proprio && NSApp().activationPolicy() != NSApplicationActivationPolicyRegular) continue;
    outros.push_back(&app);
  }
  std::stable_sort(outros.begin(), outros.end(), [](const auto* a, const auto* b) {
    return a->ordemDeLancamento < b->ordemDeLancamento;
  });
  for (const auto* app : outros) {
    if (app->proprio) {
      icones.push_back([](cairo_t* cr, double x, double y, double lado) {
        desenho::pintarIconeDeAplicativo(cr, desenho::iconeDoBundlePrincipal(), x, y, lado);
      });
    } else {
      icones.push_back(desenhoDe(app->bundle));
    }
  }
  return icones;
}

}  // namespace

void pintarDock(cairo_t* cr, CGRect tela, double escala) {
  const bool escura = aparencia() == Aparencia::escura;
  const auto icones = iconesAbertos();
  const double separador = 2 * kEntreIcones + 1;
  const double largura =
      2 * kLado + (icones.size() + 1) * kIcone + (icones.size() - 1) * kEntreIcones + separador;
  const double x0 = (tela.size.width - largura) / 2;
  const double y0 = tela.size.height - kMargemDeBaixo - kAltura;
  cairo_save(cr);
  cairo_scale(cr, escala, escala);

  // The shelf: a soft shadow, the translucent material, a fine light edge inside a dark one.
  const CGRect prateleira = CGRectMake(x0, y0, largura, kAltura);
  for (int i = 3; i >= 1; --i) {
    desenho::retanguloArredondado(
        cr, CGRectMake(x0 - i, y0 - i + 1, largura + 2 * i, kAltura + 2 * i), kRaio + i);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.035);
    cairo_fill(cr);
  }
  desenho::retanguloArredondado(cr, prateleira, kRaio);
  if (escura) {
    cairo_set_source_rgba(cr, 0.16, 0.16, 0.17, 0.62);
  } else {
    cairo_set_source_rgba(cr, 0.97, 0.97, 0.98, 0.42);
  }
  cairo_fill(cr);
  desenho::retanguloArredondado(cr, CGRectMake(x0 + 0.5, y0 + 0.5, largura - 1, kAltura - 1),
                                kRaio - 0.5);
  cairo_set_line_width(cr, 1);
  cairo_set_source_rgba(cr, 1, 1, 1, escura ? 0.16 : 0.45);
  cairo_stroke(cr);
  desenho::retanguloArredondado(cr, CGRectMake(x0 - 0.5, y0 - 0.5, largura + 1, kAltura + 1),
                                kRaio + 0.5);
  cairo_set_source_rgba(cr, 0, 0, 0, escura ? 0.55 : 0.12);
  cairo_stroke(cr);

  // The icons, with the dot of a running application beneath each.
  const double topo = y0 + 5;
  double x = x0 + kLado;
  for (const auto& pintar : icones) {
    cairo_save(cr);
    pintar(cr, x, topo, kIcone);
    cairo_restore(cr);
    cairo_arc(cr, x + kIcone / 2, topo + kIcone + 5, 2, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, escura ? 1 : 0, escura ? 1 : 0, escura ? 1 : 0, escura ? 0.75 : 0.6);
    cairo_fill(cr);
    x += kIcone + kEntreIcones;
  }
  // The separator, then the Trash.
  cairo_rectangle(cr, x, y0 + 12, 1, kAltura - 24);
  cairo_set_source_rgba(cr, escura ? 1 : 0, escura ? 1 : 0, escura ? 1 : 0, 0.2);
  cairo_fill(cr);
  x += 1 + kEntreIcones;
  lixeira(cr, x, topo, kIcone, lixeiraCheia());
  cairo_restore(cr);
}

}  // namespace mac_simulado
