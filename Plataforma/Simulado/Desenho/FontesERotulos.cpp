// Fonts and labels: pango lays the text out in the font that fontconfig finds by family name. The
// system font of this Mac is Inter and its monospaced system font DejaVu Sans Mono. Inter has no
// narrower faces of its own, so the system font at a narrower width is drawn by narrowing the
// standard faces horizontally.
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>

#include "Comum/AppKit/NSAttributedString.h"
#include "Comum/AppKit/NSFont.h"
#include "Comum/AppKit/NSGraphicsContext.h"
#include "Comum/AppKit/NSTextField.h"
#include "Desenho/Desenho.h"
#include "MacSimulado/ObjetosDaPlataforma.h"
#include "Plataforma/AppKit/NSGraphicsContext.h"
#include "Plataforma/AppKit/NSTextField.h"

using namespace mac;

namespace {

constexpr const char* kFamiliaDoSistema = "Inter";
constexpr const char* kFamiliaMonoespacada = "DejaVu Sans Mono";
// A label's text sits 2 points in from either side of its frame.
constexpr CGFloat kMargemDoRotulo = 2;

// Metrics at one unit per point, the same at every scale: no hinting, no rounding to pixels.
void prepararContexto(PangoContext* contexto) {
  cairo_font_options_t* opcoes = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(opcoes, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(opcoes, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_antialias(opcoes, CAIRO_ANTIALIAS_GRAY);
  pango_cairo_context_set_font_options(contexto, opcoes);
  cairo_font_options_destroy(opcoes);
  // At 72 dots per inch a point is one unit, so pango's measures are already in points.
  pango_cairo_context_set_resolution(contexto, 72);
  pango_context_set_round_glyph_positions(contexto, FALSE);
}

// Tests run from the narrowest inwards, and from the widest inwards on the other side, so the
// order matters: -0.4 is extra condensed, -0.2 condensed, -0.1 semi-condensed, and only 0 is
// normal.
PangoStretch esticamento(NSFontWidth largura) {
  if (largura <= -0.35) return PANGO_STRETCH_EXTRA_CONDENSED;
  if (largura <= -0.15) return PANGO_STRETCH_CONDENSED;
  if (largura < 0) return PANGO_STRETCH_SEMI_CONDENSED;
  if (largura >= 0.15) return PANGO_STRETCH_EXPANDED;
  if (largura > 0) return PANGO_STRETCH_SEMI_EXPANDED;
  return PANGO_STRETCH_NORMAL;
}

// The result is on the scale esticamento reads: 75 gives -0.2, which it takes as condensed, and
// 125 gives 0.2, expanded. Extremes are held at 0.4 either way, so 200 gives 0.4 and not 0.8.
NSFontWidth larguraDoFontconfig(int largura) {
  // fontconfig's widths: 100 normal, 75 condensed, 50 ultra-condensed, 125 expanded.
  return std::clamp((largura - 100) / 125.0, -0.4, 0.4);
}

}  // namespace

std::shared_ptr<NSFont> NSFont::systemFontOfSize(CGFloat tamanho) {
  return systemFontOfSize(tamanho, NSFontWeightRegular);
}

std::shared_ptr<NSFont> NSFont::systemFontOfSize(CGFloat tamanho, NSFontWeight peso) {
  std::shared_ptr<NSFont> fonte(new NSFont());
  fonte->dados_->familia = kFamiliaDoSistema;
  fonte->dados_->tamanho = tamanho;
  fonte->dados_->peso = peso;
  return fonte;
}

std::shared_ptr<NSFont> NSFont::systemFontOfSize(CGFloat tamanho, NSFontWeight peso,
                                                 NSFontWidth largura) {
  auto fonte = systemFontOfSize(tamanho, peso);
  // The scale is what drawing and measuring apply: a width of -0.2 draws at 0.8 of the natural
  // width, and nothing goes below half. A wider width keeps the scale at 1 and is left to
  // descricaoDaFonte to request as a stretch.
  fonte->dados_->largura = largura;
  // Inter has only standard faces: a narrower width narrows them as the width says.
  fonte->dados_->escala = largura < 0 ? std::max(0.5, 1 + largura) : 1;
  return fonte;
}

std::shared_ptr<NSFont> NSFont::monospacedSystemFontOfSize(CGFloat tamanho, NSFontWeight peso) {
  std::shared_ptr<NSFont> fonte(new NSFont());
  fonte->dados_->familia = kFamiliaMonoespacada;
  fonte->dados_->tamanho = tamanho;
  fonte->dados_->peso = peso;
  return fonte;
}

// Looks a face up by its exact PostScript name. FcFontList only lists what matches and never
// substitutes, so an unknown name gives null instead of another font.
std::shared_ptr<NSFont> NSFont::fontWithName(const std::string& nome, CGFloat tamanho) {
  if (nome.empty()) return nullptr;
  FcPattern* padrao = FcPatternCreate();
  FcPatternAddString(padrao, FC_POSTSCRIPT_NAME, reinterpret_cast<const FcChar8*>(nome.c_str()));
  FcObjectSet* campos = FcObjectSetBuild(FC_FAMILY, FC_WEIGHT, FC_WIDTH, nullptr);
  // The current configuration holds the installed fonts and those the process registered.
  FcFontSet* achadas = FcFontList(nullptr, padrao, campos);
  FcObjectSetDestroy(campos);
  FcPatternDestroy(padrao);
  std::shared_ptr<NSFont> fonte;
  if (achadas && achadas->nfont > 0) {
    FcPattern* p = achadas->fonts[0];
    FcChar8* familia = nullptr;
    // Used when the face does not state a weight or a width, as the getters leave their output
    // untouched on failure.
    double peso = FC_WEIGHT_REGULAR;
    int largura = FC_WIDTH_NORMAL;
    FcPatternGetString(p, FC_FAMILY, 0, &familia);
    FcPatternGetDouble(p, FC_WEIGHT, 0, &peso);
    FcPatternGetInteger(p, FC_WIDTH, 0, &largura);
    if (familia) {
      fonte = std::shared_ptr<NSFont>(new NSFont());
      // The family string belongs to the pattern, so it has to be copied before the font set is
      // destroyed below.
      fonte->dados_->familia = reinterpret_cast<const char*>(familia);
      fonte->dados_->nome = nome;
      fonte->dados_->tamanho = tamanho;
      // fontconfig numbers weights its own way (regular is 80, bold 200); this turns them into the
      // 400 and 700 that descricaoDaFonte expects.
      fonte->dados_->peso = FcWeightToOpenTypeDouble(peso);
      fonte->dados_->largura = larguraDoFontconfig(largura);
    }
  }
  if (achadas) FcFontSetDestroy(achadas);
  return fonte;
}

namespace mac_simulado::desenho {

CGFloat escalaHorizontal(const NSFont& fonte) {
  return PlataformaInterna::escalaHorizontal(fonte);
}

// The caller owns the description and must free it. A null font stands for the system font at its
// regular weight and default size.
PangoFontDescription* descricaoDaFonte(const NSFont* fonte) {
  PangoFontDescription* descricao = pango_font_description_new();
  pango_font_description_set_family(descricao,
                                    fonte ? fonte->familyName().c_str() : kFamiliaDoSistema);
  const double peso = fonte ? fonte->weight() : NSFontWeightRegular;
  pango_font_description_set_weight(
      descricao, static_cast<PangoWeight>(std::lround(std::clamp(peso, 100.0, 1000.0))));
  // A font narrowed by scaling asks for no condensed face; otherwise, were one found, the text
  // would be narrowed twice.
  if (fonte && mac_simulado::desenho::escalaHorizontal(*fonte) == 1)
    pango_font_description_set_stretch(descricao, esticamento(fonte->width()));
  const double tamanho = fonte ? fonte->pointSize() : NSFont::systemFontSize();
  // An absolute size is not multiplied by the resolution. Pango counts in units of 1/1024, so 13
  // points become 13312.
  pango_font_description_set_absolute_size(descricao, std::max(tamanho, 0.0) * PANGO_SCALE);
  return descricao;
}

// With a cairo context the layout is meant for drawing there; without one it serves for measuring
// only. Both go through prepararContexto, so measured and drawn text agree.
Layout criarLayout(const std::string& texto, const NSFont* fonte, cairo_t* cr) {
  PangoLayout* layout = nullptr;
  if (cr) {
    layout = pango_cairo_create_layout(cr);
    prepararContexto(pango_layout_get_context(layout));
    // The options were changed after the layout was created, so it has to be told to drop what it
    // worked out with the old ones.
    pango_layout_context_changed(layout);
  } else {
    PangoContext* contexto = pango_font_map_create_context(pango_cairo_font_map_get_default());
    prepararContexto(contexto);
    layout = pango_layout_new(contexto);
    // The layout holds its own reference to the context, so ours is given up here.
    g_object_unref(contexto);
  }
  PangoFontDescription* descricao = descricaoDaFonte(fonte);
  pango_layout_set_font_description(layout, descricao);
  pango_font_description_free(descricao);
  pango_layout_set_text(layout, texto.c_str(), static_cast<int>(texto.size()));
  return Layout(layout);
}

// Size of the text without wrapping to a width. Only the width takes the horizontal scale: a
// layout 100 points wide at a scale of 0.8 measures 80, with its height unchanged.
CGSize medirTexto(const std::string& texto, const NSFont* fonte) {
  Layout layout = criarLayout(texto, fonte);
  PangoRectangle logico;
  pango_layout_get_extents(layout.get(), nullptr, &logico);
  const double escala = fonte ? mac_simulado::desenho::escalaHorizontal(*fonte) : 1;
  return {static_cast<CGFloat>(logico.width) / PANGO_SCALE * escala,
          static_cast<CGFloat>(logico.height) / PANGO_SCALE};
}

}  // namespace mac_simulado::desenho

// ---- Labels ---------------------------------------------------------------------------------

namespace {

PangoAlignment alinhamentoPango(NSTextAlignment a) {
  switch (a) {
    case NSTextAlignmentRight:
      return PANGO_ALIGN_RIGHT;
    case NSTextAlignmentCenter:
      return PANGO_ALIGN_CENTER;
    default:
      return PANGO_ALIGN_LEFT;
  }
}

bool quebraLinhas(NSLineBreakMode m) {
  return m == NSLineBreakByWordWrapping || m == NSLineBreakByCharWrapping;
}

// Sets the layout's width, wrapping and ellipsis for a field `largura` points wide (text area).
void ajustarLayout(PangoLayout* layout, NSLineBreakMode quebra, NSTextAlignment alinhamento,
                   CGFloat largura, CGFloat escala) {
  // The layout is drawn under a horizontal scale, so it is given the width it has before
  // narrowing: 100 points at 0.8 are laid out in 125. A negative width, as in a frame narrower
  // than its margins, counts as 0.
  const int emPango = static_cast<int>(std::max<CGFloat>(largura, 0) / escala * PANGO_SCALE);
  pango_layout_set_alignment(layout, alinhamentoPango(alinhamento));
  if (quebraLinhas(quebra)) {
    pango_layout_set_width(layout, emPango);
    pango_layout_set_wrap(layout,
                          quebra == NSLineBreakByCharWrapping ? PANGO_WRAP_CHAR : PANGO_WRAP_WORD);
  } else if (quebra != NSLineBreakByClipping) {
    // With a width and an ellipsis mode set, pango shortens each line instead of wrapping it.
    // Break modes not named here shorten at the end.
    pango_layout_set_width(layout, emPango);
    pango_layout_set_ellipsize(layout, quebra == NSLineBreakByTruncatingHead ? PANGO_ELLIPSIZE_START
                                       : quebra == NSLineBreakByTruncatingMiddle
                                           ? PANGO_ELLIPSIZE_MIDDLE
                                           : PANGO_ELLIPSIZE_END);
  } else if (alinhamento == NSTextAlignmentCenter || alinhamento == NSTextAlignmentRight) {
    pango_layout_set_width(layout, emPango);
  }
}

}  // namespace

// The frame is measured last, since its size depends on the text and the font.
std::shared_ptr<NSTextField> NSTextField::labelWithString(std::string texto) {
  auto rotulo = std::make_shared<NSTextField>();
  rotulo->setStringValue(std::move(texto));
  rotulo->setFont(NSFont::systemFontOfSize(NSFont::systemFontSize()));
  rotulo->setTextColor(NSColor::labelColor());
  rotulo->setFrameSize(rotulo->intrinsicContentSize());
  return rotulo;
}

std::shared_ptr<NSTextField> NSTextField::wrappingLabelWithString(std::string texto) {
  auto rotulo = labelWithString(std::move(texto));
  // The frame was sized by labelWithString before this mode was set. Its width is what
  // intrinsicContentSize wraps to while larguraMaxima is not positive.
  rotulo->setLineBreakMode(NSLineBreakByWordWrapping);
  return rotulo;
}

std::shared_ptr<NSTextField> NSTextField::labelWithAttributedString(
    std::shared_ptr<NSAttributedString> texto) {
  // No font or colour is set here: the size comes from the attributed string itself.
  auto rotulo = std::make_shared<NSTextField>();
  rotulo->setAttributedStringValue(std::move(texto));
  rotulo->setFrameSize(rotulo->intrinsicContentSize());
  return rotulo;
}

// Attributed text comes first, then wrapped text, then a single measure of plain text. Sizes are
// rounded up so that the text is not cut: a width of 40.2 becomes 41, plus 4 for the margins.
CGSize NSTextField::intrinsicContentSize() const {
  if (dados_->textoRico) {
    const CGSize s = dados_->textoRico->size();
    return {std::ceil(s.width) + 2 * kMargemDoRotulo, std::ceil(s.height)};
  }
  if (quebraLinhas(dados_->quebra)) {
    const CGFloat largura = dados_->larguraMaxima > 0 ? dados_->larguraMaxima : frame().size.width;
    // Wrapping needs a width to wrap to. Without one, the label falls through and is measured as
    // unwrapped text.
    if (largura > 0) {
      auto layout = mac_simulado::desenho::criarLayout(dados_->texto, font().get());
      const CGFloat escala = font() ? mac_simulado::desenho::escalaHorizontal(*font()) : 1;
      // The text wraps inside the margins, but the size returned keeps the full width: at 200
      // points, lines break at 196 and only the height is computed.
      ajustarLayout(layout.get(), dados_->quebra, dados_->alinhamento,
                    largura - 2 * kMargemDoRotulo, escala);
      PangoRectangle logico;
      pango_layout_get_extents(layout.get(), nullptr, &logico);
      return {largura, std::ceil(static_cast<CGFloat>(logico.height) / PANGO_SCALE)};
    }
  }
  CGSize texto = mac_simulado::desenho::medirTexto(dados_->texto, font().get());
  return {std::ceil(texto.width) + 2 * kMargemDoRotulo, std::ceil(texto.height)};
}

// Lays the text out with the same width, mode and scale as drawRect and asks pango whether it was
// shortened. Attributed, clipped and wrapped labels answer false at once, as ajustarLayout gives
// them no ellipsis.
bool mac_simulado::textoTruncado(const NSTextField& rotulo) {
  const auto quebra = rotulo.lineBreakMode();
  if (rotulo.attributedStringValue() || quebra == NSLineBreakByClipping || quebraLinhas(quebra)) {
    return false;
  }
  const auto& fonte = rotulo.font();
  auto layout = mac_simulado::desenho::criarLayout(rotulo.stringValue(), fonte.get());
  const CGFloat escala = fonte ? mac_simulado::desenho::escalaHorizontal(*fonte) : 1;
  ajustarLayout(layout.get(), quebra, rotulo.alignment(),
                rotulo.bounds().size.width - 2 * kMargemDoRotulo, escala);
  return pango_layout_is_ellipsized(layout.get());
}

void NSTextField::drawRect(CGRect) {
  CGContext* contexto = mac_simulado::desenho::contextoAtual();
  if (!contexto) return;
  cairo_t* cr = contexto->cairo();
  const CGRect limites = bounds();
  // Both ways out below must undo this save, or the clip and the flipped axis would leak into
  // whatever is drawn next.
  cairo_save(cr);
  cairo_rectangle(cr, 0, 0, limites.size.width, limites.size.height);
  cairo_clip(cr);
  if (dados_->desenhaFundo && dados_->fundo) {
    mac_simulado::desenho::usarCor(cr, mac_simulado::desenho::corDe(dados_->fundo->CGColor()));
    cairo_paint(cr);
  }
  if (dados_->textoRico) {
    // The state is restored first, so the attributed string draws in the label's plain
    // coordinates, without the clip set above.
    cairo_restore(cr);
    dados_->textoRico->drawInRect(CGRectMake(
        kMargemDoRotulo, 0, limites.size.width - 2 * kMargemDoRotulo, limites.size.height));
    return;
  }
  const CGFloat escala = font() ? mac_simulado::desenho::escalaHorizontal(*font()) : 1;
  // Text is laid out from the top-left, y downwards.
  cairo_translate(cr, kMargemDoRotulo, limites.size.height);
  // The origin is now at the top of the label and y is flipped, which keeps the glyphs upright in
  // a space whose y grows upwards. Scaling after the translation leaves the 2-point margin
  // unscaled.
  cairo_scale(cr, escala, -1);
  // Created only after the transform is set, because pango takes the matrix from cairo when it
  // makes the layout.
  auto layout = mac_simulado::desenho::criarLayout(dados_->texto, font().get(), cr);
  ajustarLayout(layout.get(), dados_->quebra, dados_->alinhamento,
                limites.size.width - 2 * kMargemDoRotulo, escala);
  // The colour is resolved now, at drawing time, so the label follows the appearance in force.
  auto cor = dados_->cor ? dados_->cor : NSColor::labelColor();
  mac_simulado::desenho::usarCor(cr, mac_simulado::desenho::corDe(cor->CGColor()));
  cairo_move_to(cr, 0, 0);
  pango_cairo_show_layout(cr, layout.get());
  cairo_restore(cr);
}
