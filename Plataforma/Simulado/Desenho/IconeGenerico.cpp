// The generic application icon, drawn on a grid of 64 units with the origin at the top-left: the
// body fills 4 to 60 as the other icons the simulated Mac draws do, so that it sits among them in
// the Dock at the same size.
#include "Desenho/IconeGenerico.h"

#include <numbers>
#include <utility>

#include "Desenho/Desenho.h"

using namespace mac;

namespace mac_simulado::desenho {
namespace {

constexpr double kTopo = 15;   // the "A"'s apex, where the brush and the pencil meet
constexpr double kPerna = 36;  // each leg's length from the apex
// Each leg leans this far from the vertical, to the left for the brush, to the right for the
// pencil.
constexpr double kInclinacao = 0.3392926;  // atan(12 / 34)

// The squircle with its blue-grey face, a faint blueprint grid and a fine edge.
void corpo(cairo_t* cr) {
  retanguloArredondado(cr, CGRectMake(4, 4, 56, 56), 12.8);
  auto* face = cairo_pattern_create_linear(0, 4, 0, 60);
  cairo_pattern_add_color_stop_rgb(face, 0, 0.87, 0.91, 0.96);
  cairo_pattern_add_color_stop_rgb(face, 1, 0.64, 0.72, 0.83);
  cairo_set_source(cr, face);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(face);
  cairo_save(cr);
  cairo_clip(cr);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.45);
  cairo_set_line_width(cr, 0.6);
  cairo_arc(cr, 32, 32, 19, 0, 2 * std::numbers::pi);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 32, 32, 10, 0, 2 * std::numbers::pi);
  cairo_rectangle(cr, 13, 13, 38, 38);
  for (double p : {13.0, 32.0, 51.0}) {
    cairo_move_to(cr, p, 4);
    cairo_line_to(cr, p, 60);
    cairo_move_to(cr, 4, p);
    cairo_line_to(cr, 60, p);
  }
  cairo_move_to(cr, 4, 4);
  cairo_line_to(cr, 60, 60);
  cairo_move_to(cr, 60, 4);
  cairo_line_to(cr, 4, 60);
  cairo_stroke(cr);
  cairo_restore(cr);
  retanguloArredondado(cr, CGRectMake(4, 4, 56, 56), 12.8);
  cairo_set_source_rgba(cr, 0.25, 0.32, 0.45, 0.35);
  cairo_set_line_width(cr, 0.75);
  cairo_stroke(cr);
}

// Draws a leg from the apex down, in a frame where it runs along +y from 0 to kPerna.
template <class Desenhar>
void perna(cairo_t* cr, double inclinacao, Desenhar desenhar) {
  cairo_save(cr);
  cairo_translate(cr, 32, kTopo);
  cairo_rotate(cr, inclinacao);
  desenhar();
  cairo_restore(cr);
}

// The left leg: a brush, its slate handle, a silver ferrule and dark bristles at the tip.
void pincel(cairo_t* cr) {
  perna(cr, kInclinacao, [cr] {
    retanguloArredondado(cr, CGRectMake(-2.4, -1, 4.8, 26), 2.4);
    cairo_set_source_rgb(cr, 0.27, 0.34, 0.47);
    cairo_fill(cr);
    cairo_rectangle(cr, -2.7, 24, 5.4, 4.5);
    cairo_set_source_rgb(cr, 0.80, 0.82, 0.86);
    cairo_fill_preserve(cr);
    cairo_set_source_rgba(cr, 0.20, 0.24, 0.32, 0.6);
    cairo_set_line_width(cr, 0.4);
    cairo_stroke(cr);
    cairo_move_to(cr, -2.7, 28.5);
    cairo_curve_to(cr, -2.9, 32, -1.2, 34.5, 0, kPerna);
    cairo_curve_to(cr, 1.2, 34.5, 2.9, 32, 2.7, 28.5);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, 0.17, 0.20, 0.26);
    cairo_fill(cr);
  });
}

// The right leg: a yellow pencil, shaded on one side, sharpened to a graphite point.
void lapis(cairo_t* cr) {
  perna(cr, -kInclinacao, [cr] {
    retanguloArredondado(cr, CGRectMake(-2.6, -1, 5.2, 29), 1.2);
    cairo_set_source_rgb(cr, 0.98, 0.75, 0.22);
    cairo_fill(cr);
    cairo_rectangle(cr, 0.9, 0, 1.7, 28);
    cairo_set_source_rgb(cr, 0.91, 0.60, 0.13);
    cairo_fill(cr);
    // The sharpened wood, then the graphite at its point.
    for (const auto& [meiaLargura, cor] :
         {std::pair{2.6, Cor{0.94, 0.82, 0.64, 1}}, std::pair{0.95, Cor{0.22, 0.22, 0.25, 1}}}) {
      cairo_move_to(cr, -meiaLargura, kPerna - 8 * meiaLargura / 2.6);
      cairo_line_to(cr, meiaLargura, kPerna - 8 * meiaLargura / 2.6);
      cairo_line_to(cr, 0, kPerna);
      cairo_close_path(cr);
      usarCor(cr, cor);
      cairo_fill(cr);
    }
  });
}

// The bar: a ruler across both legs, with its marks.
void regua(cairo_t* cr) {
  retanguloArredondado(cr, CGRectMake(20.5, 35, 23, 4.6), 0.9);
  cairo_set_source_rgb(cr, 0.42, 0.50, 0.63);
  cairo_fill(cr);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.85);
  cairo_set_line_width(cr, 0.45);
  for (int i = 0; i < 9; ++i) {
    const double x = 22.5 + 2.4 * i;
    cairo_move_to(cr, x, 35);
    cairo_line_to(cr, x, 35 + (i % 2 == 0 ? 2.2 : 1.3));
  }
  cairo_stroke(cr);
}

}  // namespace

void pintarIconeGenerico(cairo_t* cr, double x, double y, double lado) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, lado / 64, lado / 64);
  cairo_new_path(cr);
  corpo(cr);
  pincel(cr);
  lapis(cr);
  regua(cr);
  cairo_restore(cr);
}

void pintarIconeDeAplicativo(cairo_t* cr, const std::shared_ptr<NSImage>& imagem, double x,
                             double y, double lado) {
  if (imagem) {
    auto cg = std::make_shared<CGContext>(cr);
    ContextoCorrente corrente(NSGraphicsContext::graphicsContextWithCGContext(cg, true));
    if (imagem->drawInRect(CGRect{{x, y}, {lado, lado}})) return;
  }
  pintarIconeGenerico(cr, x, y, lado);
}

}  // namespace mac_simulado::desenho
