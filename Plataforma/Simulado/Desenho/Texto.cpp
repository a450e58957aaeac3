// Fonts and labels: pango lays the text out in the font that fontconfig finds by family name.
#include <algorithm>
#include <cmath>

#include "Desenho.h"
#include "Plataforma/AppKit/NSGraphicsContext.h"
#include "Plataforma/AppKit/NSTextField.h"

namespace {

// Makes fonts, measures text and draws labels. criarLayout is the common step: it builds a pango
// layout from a text and a font, either on a drawing context or on none for measuring, with the
// same font options both ways, so that measured sizes agree with what is drawn. A label takes its
// frame from that measurement, and drawRect later lays the same text out again inside the frame.
constexpr const char* kFamiliaDoSistema = "Inter";
constexpr const char* kFamiliaMonoespacada = "DejaVu Sans Mono";
constexpr CGFloat kTamanhoDoSistema = 13;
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
  // At 72 dots per inch one point equals one unit.
  pango_cairo_context_set_resolution(contexto, 72);
  pango_context_set_round_glyph_positions(contexto, FALSE);
}

}  // namespace

std::shared_ptr<NSFont> NSFont::systemFontOfSize(CGFloat tamanho) {
  return systemFontOfSize(tamanho, NSFontWeightRegular);
}

std::shared_ptr<NSFont> NSFont::systemFontOfSize(CGFloat tamanho, NSFontWeight peso) {
  return std::shared_ptr<NSFont>(new NSFont(kFamiliaDoSistema, tamanho, peso));
}

std::shared_ptr<NSFont> NSFont::monospacedSystemFontOfSize(CGFloat tamanho, NSFontWeight peso) {
  return std::shared_ptr<NSFont>(new NSFont(kFamiliaMonoespacada, tamanho, peso));
}

namespace mac_simulado::desenho {

// `cr` may be null when the text is only to be measured. A null `fonte` means the system family,
// regular weight and default size.
Layout criarLayout(const std::string& texto, const NSFont* fonte, cairo_t* cr) {
  PangoLayout* layout = nullptr;
  if (cr) {
    layout = pango_cairo_create_layout(cr);
    prepararContexto(pango_layout_get_context(layout));
    // The layout was made before the context's options were changed, and pango does not notice
    // such a change until told.
    pango_layout_context_changed(layout);
  } else {
    PangoContext* contexto = pango_font_map_create_context(pango_cairo_font_map_get_default());
    prepararContexto(contexto);
    layout = pango_layout_new(contexto);
    // The layout keeps its own reference to the context.
    g_object_unref(contexto);
  }
  PangoFontDescription* descricao = pango_font_description_new();
  pango_font_description_set_family(descricao,
                                    fonte ? fonte->familyName().c_str() : kFamiliaDoSistema);
  const double peso = fonte ? fonte->weight() : NSFontWeightRegular;
  // The weight is held between 100 and 1000, the range pango works in, so a weight of 50 is set as
  // 100.
  pango_font_description_set_weight(
      descricao, static_cast<PangoWeight>(std::lround(std::clamp(peso, 100.0, 1000.0))));
  const double tamanho = fonte ? fonte->pointSize() : kTamanhoDoSistema;
  // An absolute size does not depend on the resolution. Pango counts in 1/1024 of a unit, so 13
  // becomes 13312; a negative size is treated as 0.
  pango_font_description_set_absolute_size(descricao, std::max(tamanho, 0.0) * PANGO_SCALE);
  pango_layout_set_font_description(layout, descricao);
  pango_font_description_free(descricao);
  // The length is in bytes, as pango expects for UTF-8, not in characters.
  pango_layout_set_text(layout, texto.c_str(), static_cast<int>(texto.size()));
  return Layout(layout);
}

CGSize medirTexto(const std::string& texto, const NSFont* fonte) {
  Layout layout = criarLayout(texto, fonte);
  PangoRectangle logico;
  // The logical rectangle is asked for, not the ink: it includes the full line height and spaces,
  // so a text keeps its height whatever letters it has, and even an empty one is a line high.
  pango_layout_get_extents(layout.get(), nullptr, &logico);
  return {static_cast<CGFloat>(logico.width) / PANGO_SCALE,
          static_cast<CGFloat>(logico.height) / PANGO_SCALE};
}

}  // namespace mac_simulado::desenho

// ---- Labels ---------------------------------------------------------------------------------

std::shared_ptr<NSTextField> NSTextField::labelWithString(std::string texto) {
  auto rotulo = std::make_shared<NSTextField>();
  rotulo->setStringValue(std::move(texto));
  rotulo->setFont(NSFont::systemFontOfSize(kTamanhoDoSistema));
  rotulo->setTextColor(NSColor::labelColor());
  // Comes last because the size is measured from the text and the font set above.
  rotulo->setFrameSize(rotulo->intrinsicContentSize());
  return rotulo;
}

CGSize NSTextField::intrinsicContentSize() const {
  CGSize texto = mac_simulado::desenho::medirTexto(texto_, fonte_.get());
  // Rounding up keeps drawRect's clip from shaving the last fraction of a glyph. A text 40.2 wide
  // gives 41 + 4 = 45.
  return {std::ceil(texto.width) + 2 * kMargemDoRotulo, std::ceil(texto.height)};
}

// Redraws the whole bounds whatever rectangle is passed, and does nothing without a current
// context.
void NSTextField::drawRect(CGRect) {
  CGContext* contexto = mac_simulado::desenho::contextoAtual();
  if (!contexto) return;
  cairo_t* cr = contexto->cairo();
  const CGRect limites = bounds();
  cairo_save(cr);
  // Text longer than the frame is cut at its edges instead of running over neighbouring views.
  cairo_rectangle(cr, 0, 0, limites.size.width, limites.size.height);
  cairo_clip(cr);
  // Text is laid out from the top-left, y downwards.
  cairo_translate(cr, kMargemDoRotulo, limites.size.height);
  cairo_scale(cr, 1, -1);
  auto layout = mac_simulado::desenho::criarLayout(texto_, fonte_.get(), cr);
  // A label whose colour is null is drawn in the standard label colour.
  auto cor = cor_ ? cor_ : NSColor::labelColor();
  mac_simulado::desenho::usarCor(cr, mac_simulado::desenho::corDe(cor->CGColor()));
  cairo_move_to(cr, 0, 0);
  pango_cairo_show_layout(cr, layout.get());
  cairo_restore(cr);
}
