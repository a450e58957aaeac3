// Core Graphics over cairo. Paths are built in cairo as the calls come; painting sets cairo's
// source from the fill or stroke colour and records the operation in device pixels.
#include "Plataforma/CoreGraphics.h"

#include <cmath>
#include <vector>

#include "Desenho.h"

// A new context paints in opaque black with lines one unit wide, as on the platform.
CGContext::CGContext(cairo_t* cr) : cr_(cairo_reference(cr)) {
  atual_.preenchimento = CGColorGetConstantColor(kCGColorBlack);
  atual_.traco = atual_.preenchimento;
  cairo_set_line_width(cr_, 1);
}

CGContext::~CGContext() {
  cairo_destroy(cr_);
}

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

void CGContext::gravar(mac_simulado::OperacaoDesenhada::Tipo tipo, const CGColorRef& cor) {
  mac_simulado::OperacaoDesenhada op;
  op.tipo = tipo;
  op.cor = mac_simulado::desenho::corDe(cor);
  if (tipo == mac_simulado::OperacaoDesenhada::Tipo::traco) {
    double w = cairo_get_line_width(cr_);
    double ax = w, ay = 0, bx = 0, by = w;
    cairo_user_to_device_distance(cr_, &ax, &ay);
    cairo_user_to_device_distance(cr_, &bx, &by);
    op.larguraDaLinhaX = std::hypot(ax, ay);
    op.larguraDaLinhaY = std::hypot(bx, by);
  }
  cairo_path_t* caminho = cairo_copy_path_flat(cr_);
  for (int i = 0; i < caminho->num_data; i += caminho->data[i].header.length) {
    const cairo_path_data_t& d = caminho->data[i];
    switch (d.header.type) {
      case CAIRO_PATH_MOVE_TO:
        op.subcaminhos.emplace_back();
        [[fallthrough]];
      case CAIRO_PATH_LINE_TO: {
        double x = caminho->data[i + 1].point.x, y = caminho->data[i + 1].point.y;
        cairo_user_to_device(cr_, &x, &y);
        if (op.subcaminhos.empty()) op.subcaminhos.emplace_back();
        op.subcaminhos.back().pontos.push_back({x, y});
        break;
      }
      case CAIRO_PATH_CLOSE_PATH:
        if (!op.subcaminhos.empty()) op.subcaminhos.back().fechado = true;
        break;
      case CAIRO_PATH_CURVE_TO:  // never in a flattened path
        break;
    }
  }
  cairo_path_destroy(caminho);
  // cairo opens a new subpath at the start point after a close; a lone point paints nothing.
  std::erase_if(op.subcaminhos, [](const auto& s) { return s.pontos.size() < 2; });
  if (!op.subcaminhos.empty()) gravacao_.push_back(std::move(op));
}

void CGContext::preencher(bool parImpar) {
  using Tipo = mac_simulado::OperacaoDesenhada::Tipo;
  gravar(parImpar ? Tipo::preenchimentoParImpar : Tipo::preenchimento, atual_.preenchimento);
  cairo_set_fill_rule(cr_, parImpar ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
  usarCor(cr_, atual_.preenchimento);
  cairo_fill(cr_);
}

void CGContext::tracar() {
  gravar(mac_simulado::OperacaoDesenhada::Tipo::traco, atual_.traco);
  usarCor(cr_, atual_.traco);
  cairo_stroke(cr_);
}

namespace {

// Runs `pintar` on a path made of the rectangle alone, then gives the current path back.
template <typename F>
void comCaminhoProprio(cairo_t* cr, CGRect r, F pintar) {
  cairo_path_t* guardado = cairo_copy_path(cr);
  cairo_new_path(cr);
  cairo_rectangle(cr, r.origin.x, r.origin.y, r.size.width, r.size.height);
  pintar();
  cairo_new_path(cr);
  cairo_append_path(cr, guardado);
  cairo_path_destroy(guardado);
}

}  // namespace

void CGContext::tracarRetangulo(CGRect r) {
  comCaminhoProprio(cr_, r, [this] { tracar(); });
}

void CGContext::preencherRetangulo(CGRect r) {
  comCaminhoProprio(cr_, r, [this] { preencher(false); });
}

// ---- Colours --------------------------------------------------------------------------------

CGColorRef CGColorCreateSRGB(CGFloat red, CGFloat green, CGFloat blue, CGFloat alpha) {
  return std::make_shared<const CGColor>(red, green, blue, alpha);
}

CGColorRef CGColorGetConstantColor(std::string_view nome) {
  static const CGColorRef preto = CGColorCreateSRGB(0, 0, 0, 1);
  static const CGColorRef branco = CGColorCreateSRGB(1, 1, 1, 1);
  static const CGColorRef transparente = CGColorCreateSRGB(0, 0, 0, 0);
  if (nome == kCGColorBlack) return preto;
  if (nome == kCGColorWhite) return branco;
  if (nome == kCGColorClear) return transparente;
  return nullptr;
}

// ---- The functions code calls ---------------------------------------------------------------

void CGContextScaleCTM(const CGContextRef& c, CGFloat sx, CGFloat sy) {
  if (c) cairo_scale(c->cairo(), sx, sy);
}
void CGContextTranslateCTM(const CGContextRef& c, CGFloat tx, CGFloat ty) {
  if (c) cairo_translate(c->cairo(), tx, ty);
}
void CGContextSaveGState(const CGContextRef& c) {
  if (c) c->salvar();
}
void CGContextRestoreGState(const CGContextRef& c) {
  if (c) c->restaurar();
}
void CGContextSetFillColorWithColor(const CGContextRef& c, const CGColorRef& cor) {
  if (c && cor) c->definirPreenchimento(cor);
}
void CGContextSetStrokeColorWithColor(const CGContextRef& c, const CGColorRef& cor) {
  if (c && cor) c->definirTraco(cor);
}
void CGContextSetLineWidth(const CGContextRef& c, CGFloat largura) {
  if (c && largura >= 0) cairo_set_line_width(c->cairo(), largura);
}
void CGContextBeginPath(const CGContextRef& c) {
  if (c) cairo_new_path(c->cairo());
}
void CGContextMoveToPoint(const CGContextRef& c, CGFloat x, CGFloat y) {
  if (c) cairo_move_to(c->cairo(), x, y);
}
void CGContextAddLineToPoint(const CGContextRef& c, CGFloat x, CGFloat y) {
  // Without a current point there is nothing to draw a line from: ignored.
  if (c && cairo_has_current_point(c->cairo())) cairo_line_to(c->cairo(), x, y);
}
void CGContextAddLines(const CGContextRef& c, const CGPoint* pontos, std::size_t quantidade) {
  if (!c || !pontos || quantidade == 0) return;
  cairo_move_to(c->cairo(), pontos[0].x, pontos[0].y);
  for (std::size_t i = 1; i < quantidade; ++i) cairo_line_to(c->cairo(), pontos[i].x, pontos[i].y);
}
void CGContextAddRect(const CGContextRef& c, CGRect r) {
  if (c) cairo_rectangle(c->cairo(), r.origin.x, r.origin.y, r.size.width, r.size.height);
}
void CGContextClosePath(const CGContextRef& c) {
  if (c && cairo_has_current_point(c->cairo())) cairo_close_path(c->cairo());
}
void CGContextFillPath(const CGContextRef& c) {
  if (c) c->preencher(false);
}
void CGContextEOFillPath(const CGContextRef& c) {
  if (c) c->preencher(true);
}
void CGContextStrokePath(const CGContextRef& c) {
  if (c) c->tracar();
}
void CGContextFillRect(const CGContextRef& c, CGRect r) {
  if (c) c->preencherRetangulo(r);
}
void CGContextStrokeRect(const CGContextRef& c, CGRect r) {
  if (c) c->tracarRetangulo(r);
}
