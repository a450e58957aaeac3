// Core Graphics over cairo. Paths are built in cairo as the calls come; painting sets cairo's
// source from the fill or stroke colour and records the operation in device pixels.
#include "Plataforma/CoreGraphics.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "Desenho/Desenho.h"

using namespace mac;

// A new context paints in opaque black with lines one unit wide, as on the platform.
CGContext::CGContext(cairo_t* cr) : cr_(cairo_reference(cr)) {
  // The colours stay in atual_ and reach cairo only when something is painted, while the line
  // width is kept by cairo itself.
  atual_.preenchimento = CGColorGetConstantColor(kCGColorBlack);
  atual_.traco = atual_.preenchimento;
  cairo_set_line_width(cr_, 1);
}

CGContext::~CGContext() {
  cairo_destroy(cr_);
}

// State is split between atual_ (colours and shadow) and cairo (transform, clip, line width), so
// both stacks are pushed and popped together. The path is in neither: cairo_save leaves it out,
// and caminho_ is not touched.
void CGContext::salvar() {
  pilha_.push_back(atual_);
  cairo_save(cr_);
}

void CGContext::restaurar() {
  // An unbalanced restore is ignored, as the platform does.
  if (pilha_.empty()) return;
  atual_ = pilha_.back();
  pilha_.pop_back();
  cairo_restore(cr_);
}

void CGContext::usarCor(cairo_t* cr, const CGColorRef& cor) {
  mac_simulado::desenho::usarCor(cr, mac_simulado::desenho::corDe(cor));
}

// Maps a point through the transform in force at this moment. The points of caminho_ are kept in
// device pixels, so a later scale or translation does not move them, just as it does not move the
// path cairo has already built.
CGPoint CGContext::noDispositivo(CGFloat x, CGFloat y) const {
  cairo_user_to_device(cr_, &x, &y);
  return {x, y};
}

// cairo's path and its mirror caminho_ must change in step: cairo paints from the first and gravar
// records the second.
void CGContext::novoCaminho() {
  cairo_new_path(cr_);
  caminho_.clear();
}

void CGContext::mover(CGFloat x, CGFloat y) {
  cairo_move_to(cr_, x, y);
  caminho_.push_back({{noDispositivo(x, y)}, false});
}

void CGContext::linha(CGFloat x, CGFloat y) {
  // Without a current point there is nothing to draw a line from: ignored.
  if (!cairo_has_current_point(cr_) || caminho_.empty()) return;
  cairo_line_to(cr_, x, y);
  // After a close, a line starts a new subpath where the closed one began.
  if (caminho_.back().fechado) caminho_.push_back({{caminho_.back().pontos.front()}, false});
  caminho_.back().pontos.push_back(noDispositivo(x, y));
}

// Each corner goes through the transform on its own, so a flipped or rotated rectangle keeps its
// true corners. The subpath is born closed, and a line added next starts again from (x0, y0),
// where cairo's current point also returns.
void CGContext::retangulo(CGRect r) {
  const CGFloat x0 = r.origin.x, y0 = r.origin.y;
  const CGFloat x1 = x0 + r.size.width, y1 = y0 + r.size.height;
  cairo_rectangle(cr_, x0, y0, r.size.width, r.size.height);
  caminho_.push_back(
      {{noDispositivo(x0, y0), noDispositivo(x1, y0), noDispositivo(x1, y1), noDispositivo(x0, y1)},
       true});
}

// cairo receives the exact curve; the mirror receives a polyline of eight chords. Without a
// current point the call is ignored, as in linha.
void CGContext::curva(CGFloat c1x, CGFloat c1y, CGFloat c2x, CGFloat c2y, CGFloat x, CGFloat y) {
  if (!cairo_has_current_point(cr_) || caminho_.empty()) return;
  double x0 = 0, y0 = 0;
  // Read before cairo_curve_to, which moves the current point to (x, y). It comes back in user
  // space, like the control points, so the blend below is made there and only its result is mapped
  // to the device.
  cairo_get_current_point(cr_, &x0, &y0);
  cairo_curve_to(cr_, c1x, c1y, c2x, c2y, x, y);
  if (caminho_.back().fechado) caminho_.push_back({{caminho_.back().pontos.front()}, false});
  constexpr int kPassos = 8;
  for (int i = 1; i <= kPassos; ++i) {
    const double t = static_cast<double>(i) / kPassos, u = 1 - t;
    // Bernstein weights of the start, the two controls and the end. At i = 4, t is 0.5 and they
    // are 0.125, 0.375, 0.375 and 0.125; at i = 8 only d is left, so the last chord ends exactly
    // on (x, y).
    const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
    caminho_.back().pontos.push_back(
        noDispositivo(a * x0 + b * c1x + c * c2x + d * x, a * y0 + b * c1y + c * c2y + d * y));
  }
}

// A null or fully transparent colour turns the shadow off, since pintarSombra looks at sombraCor
// alone to decide. A negative blur counts as 0.
void CGContext::definirSombra(CGSize deslocamento, CGFloat desfoque, CGColorRef cor) {
  atual_.sombraDeslocamento = deslocamento;
  atual_.sombraDesfoque = std::max<CGFloat>(0, desfoque);
  atual_.sombraCor = (cor && CGColorGetAlpha(cor) > 0) ? std::move(cor) : nullptr;
}

namespace {

// Three passes of a box blur approximate a Gaussian of deviation `sigma` (in pixels) over an
// image of 8-bit channels, `canais` to a pixel (1 for an alpha mask, 4 for premultiplied ARGB).
void desfocar(unsigned char* dados, int largura, int altura, int passo, double sigma,
              int canais = 1) {
  if (sigma <= 0.05) return;
  // Three boxes of width 2r + 1 have a total variance of r(r + 1); setting that equal to sigma
  // squared and solving for r gives this formula. For sigma 2 it yields 1.56, rounded to a radius
  // of 2, a box of 5 pixels.
  const int raio =
      std::max(1, static_cast<int>(std::lround((std::sqrt(4 * sigma * sigma + 1) - 1) / 2)));
  std::vector<int> linha(static_cast<std::size_t>(std::max(largura, altura)));
  // Blurs one row or column in place. The values are first copied to linha, because the window
  // still needs the original of pixels already overwritten. What lies outside the image counts as
  // 0, so edges fade.
  auto passada = [&](int n, auto ler, auto escrever) {
    for (int i = 0; i < n; ++i) linha[static_cast<std::size_t>(i)] = ler(i);
    int soma = 0;
    for (int i = -raio; i <= raio; ++i)
      soma += (i >= 0 && i < n) ? linha[static_cast<std::size_t>(i)] : 0;
    for (int i = 0; i < n; ++i) {
      escrever(i, soma / (2 * raio + 1));
      // The window slides by one: the value leaving on the left is subtracted and the one entering
      // on the right added, so the cost does not grow with the radius.
      const int sai = i - raio, entra = i + raio + 1;
      if (sai >= 0) soma -= linha[static_cast<std::size_t>(sai)];
      if (entra < n) soma += linha[static_cast<std::size_t>(entra)];
    }
  };
  for (int vez = 0; vez < 3; ++vez) {
    // Channels are blurred apart but with the same window and the same rounding down, so a
    // premultiplied colour never ends up above its alpha.
    for (int c = 0; c < canais; ++c) {
      for (int y = 0; y < altura; ++y) {
        unsigned char* l = dados + static_cast<std::ptrdiff_t>(y) * passo + c;
        passada(
            largura, [&](int i) { return static_cast<int>(l[i * canais]); },
            [&](int i, int v) { l[i * canais] = static_cast<unsigned char>(v); });
      }
      for (int x = 0; x < largura; ++x) {
        unsigned char* coluna = dados + x * canais + c;
        passada(
            altura,
            [&](int i) { return static_cast<int>(coluna[static_cast<std::ptrdiff_t>(i) * passo]); },
            [&](int i, int v) {
              coluna[static_cast<std::ptrdiff_t>(i) * passo] = static_cast<unsigned char>(v);
            });
      }
    }
  }
}

}  // namespace

// Paints the shadow of the current path, leaving that path in place for the fill that follows, and
// returns its measures in device pixels. Returns nothing when no shadow is set.
std::optional<mac_simulado::OperacaoDesenhada::Sombra> CGContext::pintarSombra(bool parImpar) {
  if (!atual_.sombraCor) return std::nullopt;
  cairo_matrix_t m;
  cairo_get_matrix(cr_, &m);
  // The square root of the determinant's absolute value is the transform's mean scale, with flips
  // ignored. Scaling by 2 and 2 gives 2, so an offset of 3 units becomes 6 pixels.
  const double escala = std::sqrt(std::abs(m.xx * m.yy - m.xy * m.yx));
  cairo_save(cr_);
  // Under the identity matrix the path is copied and measured in device pixels. cairo_restore
  // brings back the matrix but does not affect the path.
  cairo_identity_matrix(cr_);
  cairo_path_t* noDispositivo = cairo_copy_path(cr_);
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  cairo_path_extents(cr_, &x1, &y1, &x2, &y2);
  cairo_restore(cr_);
  mac_simulado::OperacaoDesenhada::Sombra sombra;
  sombra.dx = atual_.sombraDeslocamento.width * escala;
  // The offset is in a space whose y grows upwards; the device's grows downwards.
  sombra.dy = -atual_.sombraDeslocamento.height * escala;
  sombra.desfoque = atual_.sombraDesfoque * escala;
  sombra.cor = mac_simulado::desenho::corDe(atual_.sombraCor);
  // The deviation used below is half the blur, so 1.5 times the blur is three deviations, plus 2
  // pixels to spare. A blur of 4 gives a margin of 8, and the mask is that much larger on every
  // side.
  const int margem = static_cast<int>(std::ceil(sombra.desfoque * 1.5)) + 2;
  const int ix = static_cast<int>(std::floor(x1)) - margem;
  const int iy = static_cast<int>(std::floor(y1)) - margem;
  const int largura = static_cast<int>(std::ceil(x2)) + margem - ix;
  const int altura = static_cast<int>(std::ceil(y2)) + margem - iy;
  if (largura > 0 && altura > 0 && x2 > x1) {
    cairo_surface_t* mascara = cairo_image_surface_create(CAIRO_FORMAT_A8, largura, altura);
    cairo_t* m2 = cairo_create(mascara);
    // Moves the mask's origin to the corner (ix, iy) of the enlarged extent, so the path in device
    // pixels lands inside the small image.
    cairo_translate(m2, -ix, -iy);
    cairo_append_path(m2, noDispositivo);
    cairo_set_fill_rule(m2, parImpar ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
    cairo_fill(m2);
    cairo_destroy(m2);
    cairo_surface_flush(mascara);
    // cairo has to be flushed before its pixels are touched directly and told afterwards, with
    // mark_dirty, that they changed.
    desfocar(cairo_image_surface_get_data(mascara), largura, altura,
             cairo_image_surface_get_stride(mascara), sombra.desfoque / 2);
    cairo_surface_mark_dirty(mascara);
    cairo_save(cr_);
    // The mask is already in device pixels, so it is placed without the transform; the clip still
    // applies. Its alpha is multiplied by the shadow colour's own.
    cairo_identity_matrix(cr_);
    usarCor(cr_, atual_.sombraCor);
    cairo_mask_surface(cr_, mascara, ix + sombra.dx, iy + sombra.dy);
    cairo_restore(cr_);
    cairo_surface_destroy(mascara);
  }
  cairo_path_destroy(noDispositivo);
  return sombra;
}

// Closing keeps the subpath in caminho_ and only marks it; linha and curva look at the mark to
// open a new one from the same starting point.
void CGContext::fechar() {
  if (!cairo_has_current_point(cr_) || caminho_.empty()) return;
  cairo_close_path(cr_);
  caminho_.back().fechado = true;
}

// Takes the subpaths by value so that callers can move caminho_ in. The colour is resolved here,
// so the record does not follow later colour changes.
void CGContext::gravar(mac_simulado::OperacaoDesenhada::Tipo tipo, const CGColorRef& cor,
                       Subcaminhos subcaminhos) {
  // A lone point paints nothing.
  std::erase_if(subcaminhos, [](const auto& s) { return s.pontos.size() < 2; });
  if (subcaminhos.empty()) return;
  mac_simulado::OperacaoDesenhada op;
  op.tipo = tipo;
  op.cor = mac_simulado::desenho::corDe(cor);
  op.subcaminhos = std::move(subcaminhos);
  if (tipo == mac_simulado::OperacaoDesenhada::Tipo::traco) {
    // The pen's width is measured along each user axis after the transform: width 1 under a scale
    // of 2 by 3 is recorded as 2 and 3. The vector lengths keep this right under rotation too.
    const double w = cairo_get_line_width(cr_);
    double ax = w, ay = 0, bx = 0, by = w;
    cairo_user_to_device_distance(cr_, &ax, &ay);
    cairo_user_to_device_distance(cr_, &bx, &by);
    op.larguraDaLinhaX = std::hypot(ax, ay);
    op.larguraDaLinhaY = std::hypot(bx, by);
  }
  gravacao_.push_back(std::move(op));
}

// The shadow goes first so that the shape lies over it, and because cairo_fill at the end consumes
// the path that pintarSombra needs.
void CGContext::preencher(bool parImpar) {
  using Tipo = mac_simulado::OperacaoDesenhada::Tipo;
  const auto sombra = pintarSombra(parImpar);
  gravar(parImpar ? Tipo::preenchimentoParImpar : Tipo::preenchimento, atual_.preenchimento,
         std::move(caminho_));
  if (sombra && !gravacao_.empty()) gravacao_.back().sombra = sombra;
  // A moved-from vector has no guaranteed content; clearing it matches cairo's path, which is
  // empty after cairo_fill.
  caminho_.clear();
  cairo_set_fill_rule(cr_, parImpar ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
  usarCor(cr_, atual_.preenchimento);
  cairo_fill(cr_);
}

void CGContext::tracar() {
  gravar(mac_simulado::OperacaoDesenhada::Tipo::traco, atual_.traco, std::move(caminho_));
  caminho_.clear();
  usarCor(cr_, atual_.traco);
  cairo_stroke(cr_);
}

// Painting a rectangle of its own: the current path is put aside and given back after.
void CGContext::tracarRetangulo(CGRect r) {
  // The copy is in user coordinates and the transform does not change before it is appended again,
  // so the path returns to the same pixels. The mirror must be moved out before novoCaminho clears
  // it.
  cairo_path_t* guardado = cairo_copy_path(cr_);
  Subcaminhos espelho = std::move(caminho_);
  novoCaminho();
  retangulo(r);
  tracar();
  // cairo_stroke has emptied the path by now, so what is appended is the whole current path once
  // more.
  cairo_append_path(cr_, guardado);
  cairo_path_destroy(guardado);
  caminho_ = std::move(espelho);
}

// Works as tracarRetangulo does, but through preencher, so the rectangle also gets the shadow when
// one is set.
void CGContext::preencherRetangulo(CGRect r) {
  cairo_path_t* guardado = cairo_copy_path(cr_);
  Subcaminhos espelho = std::move(caminho_);
  novoCaminho();
  retangulo(r);
  preencher(false);
  cairo_append_path(cr_, guardado);
  cairo_path_destroy(guardado);
  caminho_ = std::move(espelho);
}

// ---- Colours --------------------------------------------------------------------------------

CGColorRef mac::CGColorCreateSRGB(CGFloat red, CGFloat green, CGFloat blue, CGFloat alpha) {
  return std::make_shared<const CGColor>(red, green, blue, alpha);
}

// Each colour is made on the first call and shared from then on. Any other name gives null, which
// the colour setters below ignore.
CGColorRef mac::CGColorGetConstantColor(std::string_view nome) {
  static const CGColorRef preto = CGColorCreateSRGB(0, 0, 0, 1);
  static const CGColorRef branco = CGColorCreateSRGB(1, 1, 1, 1);
  static const CGColorRef transparente = CGColorCreateSRGB(0, 0, 0, 0);
  if (nome == kCGColorBlack) return preto;
  if (nome == kCGColorWhite) return branco;
  if (nome == kCGColorClear) return transparente;
  return nullptr;
}

// ---- The functions code calls ---------------------------------------------------------------

void mac::CGContextScaleCTM(const CGContextRef& c, CGFloat sx, CGFloat sy) {
  // Changes the transform for what comes next; points already added stay in place. A stroke uses
  // the transform in force when it is painted, so its width does follow.
  if (c) cairo_scale(c->cairo(), sx, sy);
}
void mac::CGContextTranslateCTM(const CGContextRef& c, CGFloat tx, CGFloat ty) {
  if (c) cairo_translate(c->cairo(), tx, ty);
}
void mac::CGContextSaveGState(const CGContextRef& c) {
  if (c) c->salvar();
}
void mac::CGContextRestoreGState(const CGContextRef& c) {
  if (c) c->restaurar();
}
void mac::CGContextSetFillColorWithColor(const CGContextRef& c, const CGColorRef& cor) {
  if (c && cor) c->definirPreenchimento(cor);
}
void mac::CGContextSetStrokeColorWithColor(const CGContextRef& c, const CGColorRef& cor) {
  if (c && cor) c->definirTraco(cor);
}
void mac::CGContextSetLineWidth(const CGContextRef& c, CGFloat largura) {
  // A negative width, or one that is not a number, leaves the previous width in force.
  if (c && largura >= 0) cairo_set_line_width(c->cairo(), largura);
}
void mac::CGContextBeginPath(const CGContextRef& c) {
  if (c) c->novoCaminho();
}
void mac::CGContextMoveToPoint(const CGContextRef& c, CGFloat x, CGFloat y) {
  if (c) c->mover(x, y);
}
void mac::CGContextAddLineToPoint(const CGContextRef& c, CGFloat x, CGFloat y) {
  if (c) c->linha(x, y);
}
void mac::CGContextAddLines(const CGContextRef& c, const CGPoint* pontos, std::size_t quantidade) {
  // The first point always starts a new subpath, even if one is open. A single point makes a
  // subpath that gravar discards.
  if (!c || !pontos || quantidade == 0) return;
  c->mover(pontos[0].x, pontos[0].y);
  for (std::size_t i = 1; i < quantidade; ++i) c->linha(pontos[i].x, pontos[i].y);
}
void mac::CGContextAddRect(const CGContextRef& c, CGRect r) {
  if (c) c->retangulo(r);
}
void mac::CGContextAddCurveToPoint(const CGContextRef& c, CGFloat cp1x, CGFloat cp1y, CGFloat cp2x,
                                   CGFloat cp2y, CGFloat x, CGFloat y) {
  if (c) c->curva(cp1x, cp1y, cp2x, cp2y, x, y);
}
void mac::CGContextAddEllipseInRect(const CGContextRef& c, CGRect r) {
  if (!c) return;
  // Four cubic quarters, the usual approximation of a circle's arc.
  constexpr double k = 0.5522847498;
  // For a rectangle at 0, 0 of 100 by 50, the path starts at (100, 25) and passes through (50,
  // 50), (0, 25) and (50, 0) before returning. The mirror gets 1 + 4 × 8 = 33 points.
  const double cx = CGRectGetMidX(r), cy = CGRectGetMidY(r);
  const double rx = r.size.width / 2, ry = r.size.height / 2;
  c->mover(cx + rx, cy);
  c->curva(cx + rx, cy + k * ry, cx + k * rx, cy + ry, cx, cy + ry);
  c->curva(cx - k * rx, cy + ry, cx - rx, cy + k * ry, cx - rx, cy);
  c->curva(cx - rx, cy - k * ry, cx - k * rx, cy - ry, cx, cy - ry);
  c->curva(cx + k * rx, cy - ry, cx + rx, cy - k * ry, cx + rx, cy);
  c->fechar();
}
void mac::CGContextSetShadowWithColor(const CGContextRef& c, CGSize deslocamento, CGFloat desfoque,
                                      const CGColorRef& cor) {
  // Unlike the colour setters, this one lets a null colour through, since that is how a shadow is
  // removed.
  if (c) c->definirSombra(deslocamento, desfoque, cor);
}
void mac::CGContextClosePath(const CGContextRef& c) {
  if (c) c->fechar();
}
void mac::CGContextFillPath(const CGContextRef& c) {
  if (c) c->preencher(false);
}
void mac::CGContextEOFillPath(const CGContextRef& c) {
  if (c) c->preencher(true);
}
void mac::CGContextStrokePath(const CGContextRef& c) {
  if (c) c->tracar();
}
void mac::CGContextFillRect(const CGContextRef& c, CGRect r) {
  if (c) c->preencherRetangulo(r);
}
void mac::CGContextStrokeRect(const CGContextRef& c, CGRect r) {
  if (c) c->tracarRetangulo(r);
}

namespace mac_simulado::desenho {

// Replaces what is already painted under the rounded rectangle with a blurred copy of itself. It
// reads and writes pixels directly, so any target that is not an image of 32-bit pixels is left as
// it is.
void desfocarAtras(cairo_t* cr, CGRect r, CGFloat raio, double sigma) {
  cairo_surface_t* alvo = cairo_get_target(cr);
  if (cairo_surface_get_type(alvo) != CAIRO_SURFACE_TYPE_IMAGE) return;
  const cairo_format_t formato = cairo_image_surface_get_format(alvo);
  if (formato != CAIRO_FORMAT_ARGB32 && formato != CAIRO_FORMAT_RGB24) return;
  // The shape's extent in the target's pixels, and a margin around it, so that its edge is
  // blurred with what lies next to it and not with nothing.
  double x1 = r.origin.x, y1 = r.origin.y;
  double x2 = CGRectGetMaxX(r), y2 = CGRectGetMaxY(r);
  cairo_user_to_device(cr, &x1, &y1);
  cairo_user_to_device(cr, &x2, &y2);
  double dx = 0, dy = 0;
  cairo_surface_get_device_offset(alvo, &dx, &dy);
  // Beyond three deviations a Gaussian weighs almost nothing: a sigma of 4 needs 12 pixels of
  // surroundings.
  const int margem = static_cast<int>(std::ceil(sigma * 3));
  const int largura = cairo_image_surface_get_width(alvo);
  const int altura = cairo_image_surface_get_height(alvo);
  const int ix = std::max(0, static_cast<int>(std::floor(std::min(x1, x2) - dx)) - margem);
  const int iy = std::max(0, static_cast<int>(std::floor(std::min(y1, y2) - dy)) - margem);
  const int fx = std::min(largura, static_cast<int>(std::ceil(std::max(x1, x2) - dx)) + margem);
  const int fy = std::min(altura, static_cast<int>(std::ceil(std::max(y1, y2) - dy)) + margem);
  if (fx <= ix || fy <= iy) return;
  cairo_surface_flush(alvo);
  cairo_surface_t* copia = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, fx - ix, fy - iy);
  cairo_surface_flush(copia);
  const int passoDoAlvo = cairo_image_surface_get_stride(alvo);
  const int passo = cairo_image_surface_get_stride(copia);
  // The top byte of an RGB24 pixel is undefined, while the copy is ARGB32, so alpha is forced to
  // 255 there. Left alone, it could make the copy transparent.
  const bool opaco = formato == CAIRO_FORMAT_RGB24;
  unsigned char* origem = cairo_image_surface_get_data(alvo);
  unsigned char* destino = cairo_image_surface_get_data(copia);
  for (int j = iy; j < fy; ++j) {
    const auto* de =
        reinterpret_cast<const uint32_t*>(origem + static_cast<std::ptrdiff_t>(j) * passoDoAlvo +
                                          static_cast<std::ptrdiff_t>(ix) * 4);
    auto* para = reinterpret_cast<uint32_t*>(destino + static_cast<std::ptrdiff_t>(j - iy) * passo);
    for (int i = 0; i < fx - ix; ++i) para[i] = opaco ? (de[i] | 0xff000000u) : de[i];
  }
  desfocar(destino, fx - ix, fy - iy, passo, sigma, 4);
  cairo_surface_mark_dirty(copia);
  cairo_save(cr);
  // The shape is clipped while the caller's transform is still in force; only then is the matrix
  // reset, because the copy is measured in pixels.
  retanguloArredondado(cr, r, raio);
  cairo_clip(cr);
  cairo_identity_matrix(cr);
  cairo_set_source_surface(cr, copia, ix + dx, iy + dy);
  // The copy must replace the sharp pixels. Blended over them, a translucent copy would let them
  // show through.
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_paint(cr);
  cairo_restore(cr);
  cairo_surface_destroy(copia);
}

}  // namespace mac_simulado::desenho
