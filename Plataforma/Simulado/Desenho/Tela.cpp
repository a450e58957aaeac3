// The screen of the simulated Mac: bitmaps, images as the menu bar shows them, view trees, and
// PNG files of them.
#include "MacSimulado/Tela.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include "Desenho/Desenho.h"
#include "Plataforma/AppKit/NSGraphicsContext.h"
#include "Plataforma/AppKit/NSVisualEffectView.h"

using namespace mac;

namespace mac_simulado {

namespace {

// Draws images and view trees into off-screen bitmaps and hands back their pixels, which can be
// queried or saved as PNG. A Prancheta sets up the surface and its coordinates, drawing goes
// through its context while that is the current one, and quadro() copies the result into a Quadro.
// Images are drawn into a group first, so that tint and dimming touch only them and not the bar
// behind. View trees are laid out, then painted from parent to child with graphics states saved
// around each step.
constexpr Cor kBarraClara{0.92, 0.92, 0.92, 1};
constexpr Cor kBarraEscura{0.17, 0.17, 0.18, 1};
constexpr Cor kGlifoNaBarraClara{0, 0, 0, 1};
constexpr Cor kGlifoNaBarraEscura{1, 1, 1, 1};
// A dimmed status button shows its image at this fraction of its alpha.
constexpr double kAlfaEsmaecido = 0.3;

// Rounds to the nearest pixel, halves away from zero (18.5 gives 19), and turns negative sizes
// into 0.
int pixels(double v) {
  return std::max(0, static_cast<int>(std::lround(v)));
}

}  // namespace

// ---- Pictures -------------------------------------------------------------------------------

Cor Quadro::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= largura_ || y >= altura_) return {};
  const uint32_t p = pixels_[static_cast<std::size_t>(y) * largura_ + x];
  const double a = ((p >> 24) & 0xff) / 255.0;
  if (a == 0) return {};
  // The stored channels are multiplied by alpha, so this divides it out: 64 at alpha 128 gives
  // 0.5. Rounding can push the quotient above 1, which the min below cuts off; alpha 0 has already
  // returned.
  auto canal = [&](int deslocamento) { return ((p >> deslocamento) & 0xff) / 255.0 / a; };
  return {std::min(1.0, canal(16)), std::min(1.0, canal(8)), std::min(1.0, canal(0)), a};
}

bool Quadro::transparente() const {
  // A picture with no pixels counts as transparent.
  return std::all_of(pixels_.begin(), pixels_.end(), [](uint32_t p) { return (p >> 24) == 0; });
}

CGRect Quadro::contornoOpaco(double limiar) const {
  // The limits start inside out, so x1 stays at -1 when no pixel is above the threshold.
  int x0 = largura_, y0 = altura_, x1 = -1, y1 = -1;
  for (int y = 0; y < altura_; ++y)
    for (int x = 0; x < largura_; ++x)
      if (pixel(x, y).a > limiar) {
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
      }
  if (x1 < 0) return CGRectZero;
  // Both ends are included, hence the + 1: columns 3 to 7 are 5 wide.
  return CGRectMake(x0, y0, x1 - x0 + 1, y1 - y0 + 1);
}

bool Quadro::salvarPNG(const std::string& caminho, std::string* erro) const {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, largura_, altura_);
  cairo_surface_flush(s);
  unsigned char* dados = cairo_image_surface_get_data(s);
  const int passo = cairo_image_surface_get_stride(s);
  // Rows are copied one at a time because cairo's stride may be longer than the row's own bytes.
  for (int y = 0; y < altura_ && dados; ++y)
    std::memcpy(dados + static_cast<std::ptrdiff_t>(y) * passo,
                pixels_.data() + static_cast<std::size_t>(y) * largura_,
                static_cast<std::size_t>(largura_) * 4);
  cairo_surface_mark_dirty(s);
  const cairo_status_t estado = cairo_surface_write_to_png(s, caminho.c_str());
  cairo_surface_destroy(s);
  if (estado == CAIRO_STATUS_SUCCESS) return true;
  if (erro) *erro = "não foi possível gravar " + caminho + ": " + cairo_status_to_string(estado);
  return false;
}

Prancheta::Prancheta(int larguraEmPixels, int alturaEmPixels, double escalaX, double escalaY,
                     bool invertida)
    : largura_(std::max(0, larguraEmPixels)), altura_(std::max(0, alturaEmPixels)) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, largura_, altura_);
  cairo_t* cr = cairo_create(s);
  // The cairo context holds its own reference to the surface, so this one can go.
  cairo_surface_destroy(s);
  if (invertida) {
    cairo_scale(cr, escalaX, escalaY);
  } else {
    // Puts the origin at the bottom-left with y upwards: on a board 44 pixels high at scale 2, y =
    // 0 falls on pixel 44 and y = 22 on pixel 0.
    cairo_translate(cr, 0, altura_);
    cairo_scale(cr, escalaX, -escalaY);
  }
  contexto_ = std::make_shared<CGContext>(cr);
  cairo_destroy(cr);
}

Prancheta::~Prancheta() = default;

Quadro Prancheta::quadro() const {
  cairo_surface_t* s = cairo_get_target(contexto_->cairo());
  // Pending drawing must reach the memory before it is read. The picture is a copy, so later
  // drawing on the board does not change it.
  cairo_surface_flush(s);
  std::vector<uint32_t> argb(static_cast<std::size_t>(largura_) * altura_);
  const unsigned char* dados = cairo_image_surface_get_data(s);
  const int passo = cairo_image_surface_get_stride(s);
  for (int y = 0; y < altura_ && dados; ++y)
    std::memcpy(argb.data() + static_cast<std::size_t>(y) * largura_,
                dados + static_cast<std::ptrdiff_t>(y) * passo,
                static_cast<std::size_t>(largura_) * 4);
  return Quadro(largura_, altura_, std::move(argb), contexto_->gravacao());
}

// ---- Images ---------------------------------------------------------------------------------

namespace {

ImagemDesenhada desenharNaBarra(const NSImage& imagem, CGSize pontos, int largura, int altura,
                                const AspectoNaBarra& aspecto, bool semContexto) {
  // The two axes scale separately, so the points fill the pixels exactly: 18 points in 36 pixels
  // give 2. An empty size falls back to 1 instead of dividing by zero.
  const double escalaX = pontos.width > 0 ? largura / pontos.width : 1;
  const double escalaY = pontos.height > 0 ? altura / pontos.height : 1;
  Prancheta prancheta(largura, altura, escalaX, escalaY);
  ImagemDesenhada resultado;
  // Runs the handler with no current context at all, so a handler that asks for one gets null; the
  // result shows whether it still claims to have drawn. Neither background nor tint is applied.
  if (semContexto) {
    desenho::ContextoCorrente nenhum(nullptr);
    const auto& desenhar = imagem.drawingHandler();
    resultado.desenhou = desenhar && desenhar(CGRect{CGPointZero, pontos});
    resultado.quadro = prancheta.quadro();
    return resultado;
  }
  // The requested appearance wins over the Mac's current one.
  const bool escura = aspecto.aparencia.value_or(aparencia()) == Aparencia::escura;
  cairo_t* cr = prancheta.contexto()->cairo();
  if (aspecto.comFundoDaBarra) {
    desenho::usarCor(cr, escura ? kBarraEscura : kBarraClara);
    cairo_paint(cr);
  }
  // The group keeps the image apart from the bar's background, so the mask or alpha below applies
  // to the image alone.
  cairo_push_group(cr);
  {
    desenho::ContextoCorrente corrente(
        NSGraphicsContext::graphicsContextWithCGContext(prancheta.contexto(), false));
    resultado.desenhou = imagem.drawInRect(CGRect{CGPointZero, pontos});
  }
  cairo_pattern_t* desenho = cairo_pop_group(cr);
  const double alfa = aspecto.esmaecido ? kAlfaEsmaecido : 1;
  if (imagem.isTemplate()) {
    Cor tinta = escura ? kGlifoNaBarraEscura : kGlifoNaBarraClara;
    // A template image is dimmed through its tint's alpha, since the mask takes no alpha of its
    // own.
    tinta.a *= alfa;
    desenho::usarCor(cr, tinta);
    cairo_mask(cr, desenho);
  } else {
    cairo_set_source(cr, desenho);
    cairo_paint_with_alpha(cr, alfa);
  }
  cairo_pattern_destroy(desenho);
  resultado.quadro = prancheta.quadro();
  return resultado;
}

}  // namespace

ImagemDesenhada desenharImagem(const NSImage& imagem, std::optional<CGSize> tamanho, double escala,
                               const AspectoNaBarra& aspecto, bool semContexto) {
  // Without a requested size the image's own is used, in points; the scale then turns it into
  // pixels.
  const CGSize pontos = tamanho.value_or(imagem.size());
  return desenharNaBarra(imagem, pontos, pixels(pontos.width * escala),
                         pixels(pontos.height * escala), aspecto, semContexto);
}

bool exportarImagemPNG(const NSImage& imagem, int larguraEmPixels, int alturaEmPixels,
                       const std::string& caminho, const AspectoNaBarra& aspecto,
                       std::string* erro) {
  if (larguraEmPixels <= 0 || alturaEmPixels <= 0) {
    if (erro) *erro = "tamanho de imagem inválido para " + caminho;
    return false;
  }
  // The image's full size is stretched to the pixels asked for, so other proportions distort it.
  return desenharNaBarra(imagem, imagem.size(), larguraEmPixels, alturaEmPixels, aspecto, false)
      .quadro.salvarPNG(caminho, erro);
}

// ---- Views ----------------------------------------------------------------------------------

namespace desenho {

void retanguloArredondado(cairo_t* cr, CGRect r, CGFloat raio) {
  // The radius is at most half the shorter side, or the corners would overlap: 8 in a 20 by 10
  // rectangle becomes 5.
  raio = std::clamp<CGFloat>(raio, 0, std::min(r.size.width, r.size.height) / 2);
  const double x0 = r.origin.x, y0 = r.origin.y;
  const double x1 = x0 + r.size.width, y1 = y0 + r.size.height;
  if (raio <= 0) {
    cairo_rectangle(cr, x0, y0, r.size.width, r.size.height);
    return;
  }
  constexpr double pi = std::numbers::pi;
  // Keeps cairo from joining the first arc to an earlier point of the path. The straight sides
  // need no calls, because each arc is joined to the end of the one before.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x1 - raio, y0 + raio, raio, -pi / 2, 0);
  cairo_arc(cr, x1 - raio, y1 - raio, raio, 0, pi / 2);
  cairo_arc(cr, x0 + raio, y1 - raio, raio, pi / 2, pi);
  cairo_arc(cr, x0 + raio, y0 + raio, raio, pi, 3 * pi / 2);
  cairo_close_path(cr);
}

}  // namespace desenho

namespace {

// Paints one view and then its subviews, with the origin already at the view's own corner. The
// order is background, the view's drawing, subviews, so later subviews land on top.
void desenharArvore(NSView& vista, const CGContextRef& contexto) {
  cairo_t* cr = contexto->cairo();
  CGContextSaveGState(contexto);
  // The heads-up material is dark, and what lies on it reads in the dark appearance.
  std::optional<desenho::AparenciaDeDesenho> aparenciaDoMaterial;
  if (auto* efeito = dynamic_cast<NSVisualEffectView*>(&vista);
      efeito && efeito->material() == NSVisualEffectMaterialHUDWindow)
    aparenciaDoMaterial.emplace(Aparencia::escura);

  const CGRect limites = vista.bounds();
  // Hiding a view hides its whole subtree, since the recursion stops here.
  if (vista.isHidden()) {
    CGContextRestoreGState(contexto);
    return;
  }
  // A view that draws through its layer sets the layer up now.
  if (vista.layer() && vista.wantsUpdateLayer()) vista.updateLayer();
  if (const auto& camada = vista.layer()) {
    if (camada->masksToBounds()) {
      // This clip lasts until the state saved at the start is restored, so it also cuts the
      // subviews to the rounded corners.
      desenho::retanguloArredondado(cr, limites, camada->cornerRadius());
      cairo_clip(cr);
    }
    if (camada->backgroundColor()) {
      desenho::retanguloArredondado(cr, limites, camada->cornerRadius());
      desenho::usarCor(cr, desenho::corDe(camada->backgroundColor()));
      cairo_fill(cr);
    }
  }
  // A separate state keeps whatever drawRect changes from reaching the subviews.
  CGContextSaveGState(contexto);
  vista.drawRect(limites);
  CGContextRestoreGState(contexto);
  for (const auto& sub : vista.subviews()) {
    CGContextSaveGState(contexto);
    CGContextTranslateCTM(contexto, sub->frame().origin.x, sub->frame().origin.y);
    desenharArvore(*sub, contexto);
    CGContextRestoreGState(contexto);
  }
  CGContextRestoreGState(contexto);
}

}  // namespace

Quadro desenharVista(NSView& raiz, const OpcoesDeVista& opcoes) {
  // Layout comes first because the sizes and frames read below depend on it.
  raiz.layoutSubtreeIfNeeded();
  const CGSize tamanho = raiz.frame().size;
  const double escala = opcoes.escala > 0 ? opcoes.escala : 1;
  // The margin counts on both sides: a width of 100 with a margin of 10 at scale 2 gives 240
  // pixels.
  Prancheta prancheta(pixels((tamanho.width + 2 * opcoes.margem) * escala),
                      pixels((tamanho.height + 2 * opcoes.margem) * escala), escala, escala);
  const CGContextRef& contexto = prancheta.contexto();
  // Painted before the shift by the margin, and over the whole board, margins included.
  if (opcoes.fundo) {
    desenho::usarCor(contexto->cairo(), *opcoes.fundo);
    cairo_paint(contexto->cairo());
  }
  // Declared outside the if, so that the forced appearance lasts through the drawing of the tree.
  std::optional<desenho::AparenciaDeDesenho> forcada;
  if (opcoes.aparencia) forcada.emplace(*opcoes.aparencia);
  desenho::ContextoCorrente corrente(
      NSGraphicsContext::graphicsContextWithCGContext(contexto, false));
  CGContextTranslateCTM(contexto, opcoes.margem, opcoes.margem);
  desenharArvore(raiz, contexto);
  return prancheta.quadro();
}

}  // namespace mac_simulado
