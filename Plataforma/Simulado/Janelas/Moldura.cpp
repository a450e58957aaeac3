// Titled windows as macOS Sonoma draws them: 10-point corners, a 28-point title bar (or a
// transparent one over full-size content), the close, minimise and zoom buttons, a hairline
// outline and a wide, soft shadow that is deeper for the key window.
#include "Janelas/Moldura.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <vector>

#include "Comum/AppKit/NSFont.h"
#include "Comum/AppKit/NSWindow.h"
#include "Desenho/Desenho.h"
#include "MacSimulado/Aplicativos.h"
#include "MacSimulado/Janelas.h"
#include "Plataforma/AppKit/NSFont.h"

using namespace mac;

namespace mac_simulado {
namespace {

// This radius and the two shadow measures below are in points; the drawing code multiplies them by
// the scale.
constexpr double kRaio = 10;
constexpr double kSombraDesfoque = 18;
constexpr double kSombraDescida = 10;

bool temMoldura(const NSWindow& janela) {
  return (janela.styleMask() & NSWindowStyleMaskTitled) != 0;
}

// The key window of the application in front draws as active.
bool ativa(const NSWindow& janela) {
  // A window can stay key while another application is in front, so both tests are needed.
  return janela.isKeyWindow() && proprioProcessoAtivo();
}

// Three box blurs of the alpha channel come close to a Gaussian of that radius.
void desfocar(std::vector<float>& a, int w, int h, int raio) {
  if (raio < 1) return;
  // Each pass reads from one array and writes to the other, since the running sum still needs the
  // unblurred values behind it. The swap makes the result the next pass's input.
  std::vector<float> tmp(a.size());
  auto passada = [&](bool horizontal) {
    int n = horizontal ? w : h, linhas = horizontal ? h : w;
    for (int l = 0; l < linhas; ++l) {
      auto idx = [&](int i) {
        return horizontal ? static_cast<std::size_t>(l) * w + i
                          : static_cast<std::size_t>(i) * w + l;
      };
      double soma = 0;
      // The sum starts as the window around the first sample. Samples beyond the ends count as
      // zero.
      for (int i = -raio; i <= raio; ++i) soma += (i >= 0 && i < n) ? a[idx(i)] : 0;
      for (int i = 0; i < n; ++i) {
        // The divisor stays the same at the edges, so the shadow fades there. With radius 1, the
        // row 0, 0, 255, 0, 0 becomes 0, 85, 85, 85, 0.
        tmp[idx(i)] = static_cast<float>(soma / (2 * raio + 1));
        // Sliding the window drops one sample and adds one, so the cost per pixel doesn't grow
        // with the radius.
        int sai = i - raio, entra = i + raio + 1;
        if (sai >= 0) soma -= a[idx(sai)];
        if (entra < n) soma += a[idx(entra)];
      }
    }
    a.swap(tmp);
  };
  for (int k = 0; k < 3; ++k) {
    passada(true);
    passada(false);
  }
}

// A blurred, dark copy of the window's rounded shape, painted under it.
void desenharSombra(cairo_t* cr, double x, double y, double w, double h, double escala,
                    double desfoque, double descida, double alfa) {
  // Position and size arrive in pixels, blur and drop in points. The margin gives the blur room to
  // spread: at scale 2 a blur of 18 gets 54 pixels, while three passes of radius 12 reach 36.
  int margem = static_cast<int>(std::ceil(desfoque * escala * 1.5));
  int sw = static_cast<int>(std::ceil(w)) + 2 * margem;
  int sh = static_cast<int>(std::ceil(h)) + 2 * margem;
  auto* forma = cairo_image_surface_create(CAIRO_FORMAT_A8, sw, sh);
  auto* fc = cairo_create(forma);
  desenho::retanguloArredondado(fc, CGRectMake(margem, margem, w, h), kRaio * escala);
  cairo_set_source_rgba(fc, 0, 0, 0, 1);
  cairo_fill(fc);
  cairo_destroy(fc);
  // Cairo must finish its pending drawing before the bytes are read directly.
  cairo_surface_flush(forma);
  // Rows of the surface may be padded, so they are addressed by the stride; the float copy is
  // packed at exactly the shape's width.
  int passo = cairo_image_surface_get_stride(forma);
  auto* dados = cairo_image_surface_get_data(forma);
  std::vector<float> a(static_cast<std::size_t>(sw) * sh);
  for (int j = 0; j < sh; ++j)
    for (int i = 0; i < sw; ++i)
      a[static_cast<std::size_t>(j) * sw + i] = dados[static_cast<std::ptrdiff_t>(j) * passo + i];
  // Each of the three passes takes a third of the blur. The minimum of 1 keeps a thin shadow at a
  // small scale from skipping the blur.
  desfocar(a, sw, sh, std::max(1, static_cast<int>(std::lround(desfoque * escala / 3))));
  for (int j = 0; j < sh; ++j)
    for (int i = 0; i < sw; ++i)
      dados[static_cast<std::ptrdiff_t>(j) * passo + i] = static_cast<unsigned char>(
          std::clamp(a[static_cast<std::size_t>(j) * sw + i], 0.0f, 255.0f));
  // Cairo has to be told that its pixels were changed behind its back.
  cairo_surface_mark_dirty(forma);
  cairo_save(cr);
  cairo_set_source_rgba(cr, 0, 0, 0, alfa);
  // Subtracting the margin puts the shape back over the window, and the drop then moves it down.
  // The mask supplies the coverage and the source colour the strength.
  cairo_mask_surface(cr, forma, x - margem, y - margem + descida * escala);
  cairo_restore(cr);
  cairo_surface_destroy(forma);
}

struct Botao {
  Cor preenchimento, borda;
};

// The close, minimise and zoom buttons of a window.
void desenharBotoes(cairo_t* cr, const NSWindow& janela, bool escura, bool ativo) {
  // The order must match the colours in desenharBotoesDaMoldura, which pairs them by index.
  const NSWindowStyleMask mascaras[3] = {NSWindowStyleMaskClosable, NSWindowStyleMaskMiniaturizable,
                                         NSWindowStyleMaskResizable};
  std::array<bool, 3> ligados{};
  for (int i = 0; i < 3; ++i) ligados[i] = (janela.styleMask() & mascaras[i]) != 0;
  desenharBotoesDaMoldura(cr, 14, alturaDaBarraDeTitulo / 2, ligados, escura, ativo);
}

}  // namespace

// The point given is the centre of the first button, in the context's current units: the function
// applies no scale of its own.
void desenharBotoesDaMoldura(cairo_t* cr, double x, double y, std::array<bool, 3> ligados,
                             bool escura, bool ativo) {
  const Botao cores[3] = {
      {{1.00, 0.373, 0.341, 1}, {0.878, 0.267, 0.243, 1}},   // close
      {{0.996, 0.737, 0.180, 1}, {0.871, 0.631, 0.137, 1}},  // minimise
      {{0.157, 0.784, 0.251, 1}, {0.102, 0.671, 0.161, 1}},  // zoom
  };
  const Botao inativo = escura ? Botao{{0.33, 0.33, 0.34, 1}, {0.27, 0.27, 0.28, 1}}
                               : Botao{{0.84, 0.84, 0.84, 1}, {0.76, 0.76, 0.77, 1}};
  // Buttons the window does not offer are see-through, so they take the bar's colour.
  const Botao desligado =
      escura ? Botao{{1, 1, 1, 0.10}, {1, 1, 1, 0.05}} : Botao{{0, 0, 0, 0.10}, {0, 0, 0, 0.06}};
  for (int i = 0; i < 3; ++i) {
    // A button that isn't offered stays see-through even in the active window.
    const Botao& b = !ligados[i] ? desligado : (ativo ? cores[i] : inativo);
    // From a start of 14 the centres fall at 14, 34 and 54, so the last disc ends at 60.
    double cx = x + 20 * i;
    cairo_new_path(cr);
    cairo_arc(cr, cx, y, 6, 0, 2 * M_PI);
    desenho::usarCor(cr, b.preenchimento);
    cairo_fill_preserve(cr);
    cairo_new_path(cr);
    // A half-unit line at radius 5.75 covers 5.5 to 6, which keeps the rim inside the disc.
    cairo_arc(cr, cx, y, 5.75, 0, 2 * M_PI);
    desenho::usarCor(cr, b.borda);
    cairo_set_line_width(cr, 0.5);
    cairo_stroke(cr);
  }
}

void desenharSombraDaMoldura(cairo_t* cr, double x, double y, double w, double h, double escala,
                             bool ativa, bool escura) {
  // Two layers: this wide one is deeper for the active window, while the tight one below depends
  // on the appearance alone.
  desenharSombra(cr, x, y, w, h, escala, kSombraDesfoque, kSombraDescida, ativa ? 0.42 : 0.24);
  desenharSombra(cr, x, y, w, h, escala, 1.5, 0.5, escura ? 0.6 : 0.18);
}

void desenharContornoDaMoldura(cairo_t* cr, double x, double y, double w, double h, double escala,
                               bool escura) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_set_line_width(cr, 1);
  // A one-pixel line centred half a pixel in fills exactly the outermost pixel on straight edges.
  // The radius shrinks by the same half so the corners stay concentric, and the light line below
  // sits one pixel further in.
  desenho::retanguloArredondado(cr, CGRectMake(0.5, 0.5, w - 1, h - 1), kRaio * escala - 0.5);
  desenho::usarCor(cr, escura ? Cor{0, 0, 0, 0.85} : Cor{0, 0, 0, 0.16});
  cairo_stroke(cr);
  if (escura) {
    desenho::retanguloArredondado(cr, CGRectMake(1.5, 1.5, w - 3, h - 3), kRaio * escala - 1.5);
    desenho::usarCor(cr, Cor{1, 1, 1, 0.16});
    cairo_stroke(cr);
  }
  cairo_restore(cr);
}

cairo_surface_t* superficieDoQuadro(const Quadro& quadro) {
  // The caller owns the returned surface and must destroy it.
  auto* sup = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, quadro.largura(), quadro.altura());
  cairo_surface_flush(sup);
  auto* dados = cairo_image_surface_get_data(sup);
  int passo = cairo_image_surface_get_stride(sup);
  for (int y = 0; y < quadro.altura(); ++y) {
    auto* linha = reinterpret_cast<uint32_t*>(dados + static_cast<std::ptrdiff_t>(y) * passo);
    for (int x = 0; x < quadro.largura(); ++x) {
      Cor c = quadro.pixel(x, y);
      // Cairo's ARGB32 holds premultiplied colour, so each channel is multiplied by alpha first:
      // full red at alpha 0.5 is stored as 128, with alpha 128.
      auto canal = [&c](double v) { return static_cast<uint32_t>(std::lround(v * c.a * 255)); };
      linha[x] = (static_cast<uint32_t>(std::lround(c.a * 255)) << 24) | (canal(c.r) << 16) |
                 (canal(c.g) << 8) | canal(c.b);
    }
  }
  cairo_surface_mark_dirty(sup);
  return sup;
}

Margens margensDaSombra(const NSWindow& janela) {
  if (!temMoldura(janela) || !janela.hasShadow()) return {};
  // In points, unscaled: 18 gives 27 on the sides. The downward drop takes 10 from the third
  // margin and adds 10 to the fourth, making 17 and 37.
  double m = std::ceil(kSombraDesfoque * 1.5);
  return {m, m, std::max(0.0, m - kSombraDescida), m + kSombraDescida};
}

Aparencia aparenciaDaJanela(const NSWindow& janela) {
  // The window's own appearance wins over the general one.
  if (auto a = janela.appearance()) {
    return a->name() == NSAppearanceNameDarkAqua ? Aparencia::escura : Aparencia::clara;
  }
  return aparencia();
}

void desenharJanela(cairo_t* cr, const NSWindow& janela, double x, double y, double escala) {
  const Aparencia aparenciaPropria = aparenciaDaJanela(janela);
  const bool escura = aparenciaPropria == Aparencia::escura;
  // Read from the simulated clock, so a window halfway through a fade from 0 to 1 draws at 0.5.
  const double alfa = janela.alphaValue();
  const CGRect f = janela.frame();
  const double w = f.size.width * escala, h = f.size.height * escala;
  const bool moldura = temMoldura(janela);
  const bool comoAtiva = ativa(janela);

  OpcoesDeVista opcoes;
  opcoes.escala = escala;
  opcoes.aparencia = aparenciaPropria;
  auto vista = janela.contentView();
  Quadro quadro = vista ? desenharVista(*vista, opcoes) : Quadro();

  if (!moldura) {
    // Borderless windows and panels: their content is their shape.
    if (quadro.largura() == 0) return;
    auto* conteudo = superficieDoQuadro(quadro);
    if (janela.hasShadow() && alfa > 0) {
      // Twenty-five faint copies of the content's own alpha, spread 2 points sideways and 2 to 6
      // down, add up to a soft shadow that follows its shape. No group is used here, so each copy
      // carries the window's alpha itself.
      for (int dx = -2; dx <= 2; ++dx) {
        for (int dy = 0; dy <= 4; ++dy) {
          cairo_set_source_rgba(cr, 0, 0, 0, 0.018 * alfa);
          cairo_mask_surface(cr, conteudo, x + dx * escala, y + (2 + dy) * escala);
        }
      }
    }
    cairo_set_source_surface(cr, conteudo, x, y);
    cairo_paint_with_alpha(cr, alfa);
    cairo_surface_destroy(conteudo);
    return;
  }

  // Everything is drawn on a group of its own, so that the window's alpha applies once.
  cairo_push_group(cr);
  if (janela.hasShadow()) {
    desenharSombraDaMoldura(cr, x, y, w, h, escala, comoAtiva, escura);
  }
  cairo_save(cr);
  cairo_translate(cr, x, y);
  // This clip keeps background, content and bar within the rounded corners until the matching
  // restore.
  desenho::retanguloArredondado(cr, CGRectMake(0, 0, w, h), kRaio * escala);
  cairo_clip(cr);

  {
    // The braces limit the forced appearance to the lookup and painting of the background colour.
    desenho::AparenciaDeDesenho forcada(aparenciaPropria);
    Cor fundo = escura ? Cor{0.196, 0.196, 0.204, 1} : Cor{0.925, 0.925, 0.925, 1};
    if (auto cor = janela.backgroundColor()) fundo = desenho::corDe(cor->CGColor());
    desenho::usarCor(cr, fundo);
    cairo_paint(cr);
  }
  const double barra = alturaDaBarraDeTitulo;
  const bool cheia = (janela.styleMask() & NSWindowStyleMaskFullSizeContentView) != 0;
  if (quadro.largura() > 0) {
    auto* conteudo = superficieDoQuadro(quadro);
    // The content view sits at the bottom of the frame: under the bar, or under all of it.
    double topo = h - quadro.altura();
    // The content was already rendered at the target scale, so it is placed in pixels, before the
    // context is scaled. A 28-point bar at scale 2 puts it 56 pixels down; the floor of zero keeps
    // content taller than the window from starting above its top edge.
    cairo_set_source_surface(cr, conteudo, 0, std::max(0.0, cheia ? topo : barra * escala));
    cairo_paint(cr);
    cairo_surface_destroy(conteudo);
  }

  // From here to the restore, coordinates are in points.
  cairo_scale(cr, escala, escala);
  // The bar goes over the content, so at 0.92 full-size content shows faintly through it.
  if (!janela.titlebarAppearsTransparent()) {
    Cor cor = escura ? Cor{0.235, 0.235, 0.243, cheia ? 0.92 : 1.0}
                     : Cor{0.906, 0.906, 0.910, cheia ? 0.92 : 1.0};
    desenho::usarCor(cr, cor);
    cairo_rectangle(cr, 0, 0, f.size.width, barra);
    cairo_fill(cr);
    desenho::usarCor(cr, escura ? Cor{0, 0, 0, 0.55} : Cor{0, 0, 0, 0.10});
    // One device pixel whatever the scale: at scale 2 it runs from 27.5 to 28 points.
    cairo_rectangle(cr, 0, barra - 1 / escala, f.size.width, 1 / escala);
    cairo_fill(cr);
  }
  if (janela.titleVisibility() == NSWindowTitleVisible && !janela.title().empty()) {
    auto fonte = NSFont::systemFontOfSize(13, NSFontWeightSemibold);
    auto layout = desenho::criarLayout(janela.title(), fonte.get(), cr);
    pango_layout_set_ellipsize(layout.get(), PANGO_ELLIPSIZE_END);
    // Reserves 80 points on each side, so a 300-point window leaves 140 for the title. Pango takes
    // a negative width as no limit, hence the floor of zero.
    pango_layout_set_width(layout.get(),
                           static_cast<int>(std::max(0.0, f.size.width - 160) * PANGO_SCALE));
    PangoRectangle logico;
    pango_layout_get_extents(layout.get(), nullptr, &logico);
    double tw = static_cast<double>(logico.width) / PANGO_SCALE;
    double th = static_cast<double>(logico.height) / PANGO_SCALE;
    Cor texto =
        escura ? Cor{1, 1, 1, comoAtiva ? 0.85 : 0.45} : Cor{0, 0, 0, comoAtiva ? 0.85 : 0.45};
    desenho::usarCor(cr, texto);
    // Centred, but never starting before 70, which clears the buttons. The floor matters only in
    // very narrow windows.
    cairo_move_to(cr, std::max(70.0, (f.size.width - tw) / 2), (barra - th) / 2);
    pango_cairo_show_layout(cr, layout.get());
  }
  desenharBotoes(cr, janela, escura, comoAtiva);
  // Drops the clip and the scale together, since the outline is measured in pixels and follows the
  // edge itself.
  cairo_restore(cr);

  // The outline: a dark hairline outside, and in the dark appearance a light one inside.
  desenharContornoDaMoldura(cr, x, y, w, h, escala, escura);
  cairo_pop_group_to_source(cr);
  cairo_paint_with_alpha(cr, alfa);
}

}  // namespace mac_simulado
