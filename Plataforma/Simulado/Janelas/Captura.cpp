// Pictures of the simulated screen: the desktop, the menu bar, the other applications' windows
// and the program's windows on it, each drawn from what it shows now.
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <filesystem>

#include "Desenho/Desenho.h"
#include "Janelas/Moldura.h"
#include "MacSimulado/Aplicativos.h"
#include "MacSimulado/Janelas.h"
#include "MacSimulado/Tela.h"
#include "Plataforma/AppKit/NSScreen.h"

using namespace mac;

namespace mac_simulado {
namespace {

// A bare name such as "tela.png" has no parent folder to create. A failure to create folders is
// not reported here but surfaces as cairo's write error. erro may be null and is left untouched on
// success.
bool salvar(cairo_surface_t* sup, const std::string& arquivo, std::string* erro) {
  std::error_code e;
  auto pasta = std::filesystem::path(arquivo).parent_path();
  if (!pasta.empty()) std::filesystem::create_directories(pasta, e);
  auto status = cairo_surface_write_to_png(sup, arquivo.c_str());
  if (status != CAIRO_STATUS_SUCCESS) {
    if (erro) *erro = cairo_status_to_string(status);
    return false;
  }
  return true;
}

// Without a content view the result is an empty Quadro, which the caller detects by its zero
// width.
Quadro desenharConteudo(const NSWindow& janela, double escala) {
  OpcoesDeVista opcoes;
  opcoes.escala = escala;
  auto vista = janela.contentView();
  if (!vista) return Quadro();
  return desenharVista(*vista, opcoes);
}

}  // namespace

// Titled windows are drawn with frame and shadow; others only as their content, at exactly the
// frame's size. Both paths return the result of salvar.
bool capturarJanela(const NSWindow& janela, const std::string& arquivo, double escala,
                    std::string* erro) {
  if (janela.styleMask() & NSWindowStyleMaskTitled) {
    // As the Mac captures a window: its frame with the shadow around it, on transparency.
    Margens m = margensDaSombra(janela);
    CGSize t = janela.frame().size;
    // With side margins of 20 points, a 400-point window at scale 2 gives (400 + 20 + 20) * 2 =
    // 880 pixels. The minimum of 1 keeps a tiny window from yielding an empty surface.
    int w = std::max(1, static_cast<int>(std::lround((t.width + m.esquerda + m.direita) * escala)));
    int h = std::max(1, static_cast<int>(std::lround((t.height + m.topo + m.base) * escala)));
    auto* sup = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    auto* cr = cairo_create(sup);
    // Shifted by the left and top margins, so the shadow on those sides falls inside the picture.
    desenharJanela(cr, janela, m.esquerda * escala, m.topo * escala, escala);
    cairo_destroy(cr);
    bool ok = salvar(sup, arquivo, erro);
    cairo_surface_destroy(sup);
    return ok;
  }
  auto quadro = desenharConteudo(janela, escala);
  int w = std::max(1, static_cast<int>(std::lround(janela.frame().size.width * escala)));
  int h = std::max(1, static_cast<int>(std::lround(janela.frame().size.height * escala)));
  auto* sup = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  auto* cr = cairo_create(sup);
  // A new ARGB32 surface is fully transparent, so a window without content still saves a blank
  // picture of its size.
  if (quadro.largura() > 0) {
    auto* conteudo = superficieDoQuadro(quadro);
    cairo_set_source_surface(cr, conteudo, 0, 0);
    // The content is drawn opaque to its own surface first, so the window's alpha applies once to
    // the whole and not to each overlapping view.
    cairo_paint_with_alpha(cr, janela.alphaValue());
    cairo_surface_destroy(conteudo);
  }
  cairo_destroy(cr);
  bool ok = salvar(sup, arquivo, erro);
  cairo_surface_destroy(sup);
  return ok;
}

namespace {

// Paints the main display with everything on it into `cr`, in pixels from its top-left.
void pintarTela(cairo_t* cr, CGRect tela, CGRect visivel, double escala) {
  // The whole display's size, even when `cr` belongs to a smaller region's surface.
  int w = static_cast<int>(std::lround(tela.size.width * escala));
  int h = static_cast<int>(std::lround(tela.size.height * escala));
  bool escura = aparencia() == Aparencia::escura;

  // The desktop: a quiet diagonal gradient.
  auto* fundo = cairo_pattern_create_linear(0, 0, w, h);
  cairo_pattern_add_color_stop_rgb(fundo, 0, 0.23, 0.36, 0.55);
  cairo_pattern_add_color_stop_rgb(fundo, 1, 0.55, 0.40, 0.58);
  cairo_set_source(cr, fundo);
  cairo_paint(cr);
  cairo_pattern_destroy(fundo);

  // What lies on the desktop itself, under every window (the Desktop's items).
  desenho::pintarCamadaDaTela(desenho::CamadaDaTela::areaDeTrabalho, cr, tela, escala);

  // The menu bar along the top (screen y grows upwards; the picture's downwards).
  double barra = (CGRectGetMaxY(tela) - CGRectGetMaxY(visivel)) * escala;
  // If the screen's top is at 900 and the visible frame's at 875, the bar is 25 points, or 50
  // pixels at scale 2. When both tops coincide, the bar and its layer are skipped.
  if (barra > 0) {
    cairo_rectangle(cr, 0, 0, w, barra);
    if (escura) {
      cairo_set_source_rgba(cr, 0.12, 0.12, 0.13, 0.85);
    } else {
      cairo_set_source_rgba(cr, 0.96, 0.96, 0.97, 0.85);
    }
    cairo_fill(cr);
    desenho::pintarCamadaDaTela(desenho::CamadaDaTela::barraDeMenus, cr, tela, escala);
  }

  // Painted before the program's windows, so these cover other applications' windows whatever the
  // activation order.
  desenho::pintarJanelasDeAplicativos(cr, tela, escala, ordemDeAtivacao());
  // The program's windows, from the lowest level up; the Dock lies among them at its own level.
  bool dockPintado = false;
  // Relies on the list running from the lowest level up: the Dock goes in just before the first
  // window at or above its level, and the flag keeps it from being painted again.
  for (const auto& janela : janelasNaTela()) {
    if (!dockPintado && janela->level() >= kNivelDoDock) {
      pintarDock(cr, tela, escala);
      dockPintado = true;
    }
    CGRect f = janela->frame();
    double x = (f.origin.x - tela.origin.x) * escala;
    // Measured from top edge to top edge: on a 900-point screen, a window at y 100 with height 300
    // has its top at 400, so it starts 500 points down, or 1000 pixels at scale 2.
    double y = (CGRectGetMaxY(tela) - CGRectGetMaxY(f)) * escala;
    desenharJanela(cr, *janela, x, y, escala);
  }
  // No window reached the Dock's level, so it lies above them all.
  if (!dockPintado) pintarDock(cr, tela, escala);
  desenho::pintarCamadaDaTela(desenho::CamadaDaTela::acimaDasJanelas, cr, tela, escala);
}

}  // namespace

bool capturarTela(const std::string& arquivo, double escala, std::string* erro) {
  auto principal = NSScreen::mainScreen();
  if (!principal) {
    if (erro) *erro = "não há tela";
    return false;
  }
  return capturarRegiaoDaTela(principal->frame(), arquivo, escala, erro);
}

// The region is in screen coordinates, with y growing upwards, and is clipped to the main display;
// a partly visible region gives a smaller picture.
bool capturarRegiaoDaTela(CGRect regiao, const std::string& arquivo, double escala,
                          std::string* erro) {
  auto principal = NSScreen::mainScreen();
  if (!principal) {
    if (erro) *erro = "não há tela";
    return false;
  }
  CGRect tela = principal->frame();
  {
    // On a screen 1440 wide, a region from 1400 to 1500 keeps 40 points. One starting at 1500
    // would give 1440 - 1500 = -60, which becomes 0 and is rejected below.
    const double x0 = std::max(regiao.origin.x, tela.origin.x);
    const double y0 = std::max(regiao.origin.y, tela.origin.y);
    const double x1 = std::min(CGRectGetMaxX(regiao), CGRectGetMaxX(tela));
    const double y1 = std::min(CGRectGetMaxY(regiao), CGRectGetMaxY(tela));
    regiao = CGRectMake(x0, y0, std::max(0.0, x1 - x0), std::max(0.0, y1 - y0));
  }
  if (regiao.size.width <= 0 || regiao.size.height <= 0) {
    if (erro) *erro = "a região está fora da tela";
    return false;
  }
  int w = std::max(1, static_cast<int>(std::lround(regiao.size.width * escala)));
  int h = std::max(1, static_cast<int>(std::lround(regiao.size.height * escala)));
  auto* sup = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  auto* cr = cairo_create(sup);
  // Moves the region's top-left corner to the surface's origin. On a 900-point screen, a region
  // whose top is at 300 shifts the drawing up 600 points, or 1200 pixels at scale 2; what falls
  // outside the surface is cut off.
  cairo_translate(cr, -(regiao.origin.x - tela.origin.x) * escala,
                  -(CGRectGetMaxY(tela) - CGRectGetMaxY(regiao)) * escala);
  pintarTela(cr, tela, principal->visibleFrame(), escala);
  cairo_destroy(cr);
  // The surface must outlive the write, so the result is kept and the surface released on success
  // and failure alike.
  bool ok = salvar(sup, arquivo, erro);
  cairo_surface_destroy(sup);
  return ok;
}

}  // namespace mac_simulado
