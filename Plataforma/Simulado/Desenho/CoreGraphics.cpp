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

CGPoint CGContext::noDispositivo(CGFloat x, CGFloat y) const {
  cairo_user_to_device(cr_, &x, &y);
  return {x, y};
}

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

void CGContext::retangulo(CGRect r) {
  const CGFloat x0 = r.origin.x, y0 = r.origin.y;
  const CGFloat x1 = x0 + r.size.width, y1 = y0 + r.size.height;
  cairo_rectangle(cr_, x0, y0, r.size.width, r.size.height);
  caminho_.push_back(
      {{noDispositivo(x0, y0), noDispositivo(x1, y0), noDispositivo(x1, y1), noDispositivo(x0, y1)},
       true});
}

void CGContext::fechar() {
  if (!cairo_has_current_point(cr_) || caminho_.empty()) return;
  cairo_close_path(cr_);
  caminho_.back().fechado = true;
}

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
    const double w = cairo_get_line_width(cr_);
    double ax = w, ay = 0, bx = 0, by = w;
    cairo_user_to_device_distance(cr_, &ax, &ay);
    cairo_user_to_device_distance(cr_, &bx, &by);
    op.larguraDaLinhaX = std::hypot(ax, ay);
    op.larguraDaLinhaY = std::hypot(bx, by);
  }
  gravacao_.push_back(std::move(op));
}

void CGContext::preencher(bool parImpar) {
  using Tipo = mac_simulado::OperacaoDesenhada::Tipo;
  gravar(parImpar ? Tipo::preenchimentoParImpar : Tipo::preenchimento, atual_.preenchimento,
         std::move(caminho_));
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
  cairo_path_t* guardado = cairo_copy_path(cr_);
  Subcaminhos espelho = std::move(caminho_);
  novoCaminho();
  retangulo(r);
  tracar();
  cairo_append_path(cr_, guardado);
  cairo_path_destroy(guardado);
  caminho_ = std::move(espelho);
}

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
  if (c) c->novoCaminho();
}
void CGContextMoveToPoint(const CGContextRef& c, CGFloat x, CGFloat y) {
  if (c) c->mover(x, y);
}
void CGContextAddLineToPoint(const CGContextRef& c, CGFloat x, CGFloat y) {
  if (c) c->linha(x, y);
}
void CGContextAddLines(const CGContextRef& c, const CGPoint* pontos, std::size_t quantidade) {
  if (!c || !pontos || quantidade == 0) return;
  c->mover(pontos[0].x, pontos[0].y);
  for (std::size_t i = 1; i < quantidade; ++i) c->linha(pontos[i].x, pontos[i].y);
}
void CGContextAddRect(const CGContextRef& c, CGRect r) {
  if (c) c->retangulo(r);
}
void CGContextClosePath(const CGContextRef& c) {
  if (c) c->fechar();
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
