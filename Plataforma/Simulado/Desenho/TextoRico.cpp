// Attributed strings, laid out by pango paragraph by paragraph: each paragraph takes its
// alignment, spacing and line breaking from the paragraph style of its first run.
#include <algorithm>
#include <cmath>

#include "Comum/AppKit/NSAttributedString.h"
#include "Comum/AppKit/NSFont.h"
#include "Desenho/Desenho.h"
#include "Plataforma/AppKit/NSAttributedString.h"

using namespace mac;

namespace {

// Turns an attributed string into pango layouts, one for each piece between line breaks, and
// either adds up their sizes or paints them with cairo. Both paths cut the text with paragrafos
// and pass each piece to dispor, which converts the runs into pango attributes and applies the
// paragraph style, so measuring and painting follow the same rules. Measuring needs no drawing
// context, while painting needs a current one and does nothing without it.
template <class T>
std::shared_ptr<T> atributo(const NSAttributes& atributos, const NSAttributedStringKey& nome) {
  auto it = atributos.find(nome);
  if (it == atributos.end()) return nullptr;
  // A value of another type stored under the key counts as absent, just like a missing key.
  if (auto* valor = std::get_if<std::shared_ptr<T>>(&it->second)) return *valor;
  return nullptr;
}

// Attributed text without a font is in the system font of 12 points.
const std::shared_ptr<NSFont>& fontePadrao() {
  static const auto fonte = NSFont::systemFontOfSize(12);
  return fonte;
}

struct Paragrafo {
  std::size_t inicio = 0, fim = 0;  // bytes of the text, without the line break
};

// A break at the very end still opens an empty paragraph: "a\n" gives {0, 1} and {2, 2}. Empty
// text gives the single paragraph {0, 0}, so the list is never empty.
std::vector<Paragrafo> paragrafos(const std::string& texto) {
  std::vector<Paragrafo> lista;
  std::size_t inicio = 0;
  while (true) {
    const std::size_t quebra = texto.find('\n', inicio);
    if (quebra == std::string::npos) {
      lista.push_back({inicio, texto.size()});
      break;
    }
    lista.push_back({inicio, quebra});
    inicio = quebra + 1;
  }
  return lista;
}

// Clamping comes before scaling because 1.2 would become 78642, which does not fit in 16 bits.
guint16 canal(double v) {
  return static_cast<guint16>(std::lround(std::clamp(v, 0.0, 1.0) * 65535));
}

// A pango layout of one paragraph with the runs' fonts and colours; `largura` < 0 lays it out
// on one line.
struct Disposicao {
  mac_simulado::desenho::Layout layout;
  // Not null once dispor returns, so callers read the paragraph spacing from it without a check.
  std::shared_ptr<NSParagraphStyle> estilo;
  CGFloat altura = 0;
  CGFloat largura = 0;
};

Disposicao dispor(const NSAttributedString::Dados& texto, const Paragrafo& p, CGFloat largura,
                  cairo_t* cr) {
  const std::string trecho = texto.texto.substr(p.inicio, p.fim - p.inicio);
  Disposicao d;
  d.layout = mac_simulado::desenho::criarLayout(trecho, fontePadrao().get(), cr);
  PangoAttrList* lista = pango_attr_list_new();
  for (const auto& run : texto.trechos) {
    // Runs count bytes from the start of the whole text, pango from the start of the paragraph. A
    // run over 4..10 in a paragraph over 6..12 is cut to 6..10 and becomes the attribute range
    // 0..4.
    const std::size_t a = std::max(run.inicio, p.inicio);
    const std::size_t b = std::min(run.inicio + run.tamanho, p.fim);
    if (!d.estilo && run.inicio <= p.inicio && p.inicio <= run.inicio + run.tamanho)
      d.estilo = atributo<NSParagraphStyle>(run.atributos, NSParagraphStyleAttributeName);
    // In an empty paragraph every run ends up here, which is why the style is looked up before
    // this test.
    if (a >= b) continue;
    const auto inicio = static_cast<guint>(a - p.inicio), fim = static_cast<guint>(b - p.inicio);
    auto fonte = atributo<NSFont>(run.atributos, NSFontAttributeName);
    PangoFontDescription* descricao =
        mac_simulado::desenho::descricaoDaFonte(fonte ? fonte.get() : fontePadrao().get());
    PangoAttribute* attr = pango_attr_font_desc_new(descricao);
    // The attribute keeps its own copy of the description, so this one is freed at once.
    pango_font_description_free(descricao);
    attr->start_index = inicio;
    attr->end_index = fim;
    pango_attr_list_insert(lista, attr);
    auto cor = atributo<NSColor>(run.atributos, NSForegroundColorAttributeName);
    const mac_simulado::Cor c =
        mac_simulado::desenho::corDe((cor ? cor : NSColor::blackColor())->CGColor());
    // Pango's foreground attribute carries only red, green and blue; opacity needs the separate
    // alpha attribute below. The list takes ownership of each attribute inserted, so none is freed
    // here.
    attr = pango_attr_foreground_new(canal(c.r), canal(c.g), canal(c.b));
    attr->start_index = inicio;
    attr->end_index = fim;
    pango_attr_list_insert(lista, attr);
    attr = pango_attr_foreground_alpha_new(canal(c.a));
    attr->start_index = inicio;
    attr->end_index = fim;
    pango_attr_list_insert(lista, attr);
  }
  pango_layout_set_attributes(d.layout.get(), lista);
  // The layout holds its own reference to the list by now.
  pango_attr_list_unref(lista);
  if (!d.estilo) d.estilo = NSParagraphStyle::defaultParagraphStyle();

  PangoLayout* l = d.layout.get();
  pango_layout_set_spacing(l, static_cast<int>(d.estilo->lineSpacing() * PANGO_SCALE));
  // Without a width there is nothing to align against or wrap at, so alignment and line breaking
  // are skipped.
  if (largura >= 0) {
    pango_layout_set_width(l, static_cast<int>(largura * PANGO_SCALE));
    switch (d.estilo->alignment()) {
      case NSTextAlignmentCenter:
        pango_layout_set_alignment(l, PANGO_ALIGN_CENTER);
        break;
      case NSTextAlignmentRight:
        pango_layout_set_alignment(l, PANGO_ALIGN_RIGHT);
        break;
      case NSTextAlignmentJustified:
        pango_layout_set_justify(l, TRUE);
        break;
      default:
        break;
    }
    switch (d.estilo->lineBreakMode()) {
      case NSLineBreakByCharWrapping:
        pango_layout_set_wrap(l, PANGO_WRAP_CHAR);
        break;
      case NSLineBreakByTruncatingHead:
        pango_layout_set_ellipsize(l, PANGO_ELLIPSIZE_START);
        break;
      case NSLineBreakByTruncatingMiddle:
        pango_layout_set_ellipsize(l, PANGO_ELLIPSIZE_MIDDLE);
        break;
      case NSLineBreakByTruncatingTail:
        pango_layout_set_ellipsize(l, PANGO_ELLIPSIZE_END);
        break;
      case NSLineBreakByClipping:
        // Takes back the width set above: the line runs on past the edge and the clip in desenhar
        // cuts it.
        pango_layout_set_width(l, -1);
        break;
      default:
        pango_layout_set_wrap(l, PANGO_WRAP_WORD);
        break;
    }
  }
  PangoRectangle logico;
  // The logical rectangle, unlike the ink one, gives an empty paragraph the height of a line.
  // Pango units are divided back into points: 15360 / 1024 = 15.
  pango_layout_get_extents(l, nullptr, &logico);
  d.altura = static_cast<CGFloat>(logico.height) / PANGO_SCALE;
  d.largura = static_cast<CGFloat>(logico.width) / PANGO_SCALE;
  return d;
}

// With `quebrar`, text wraps at the rectangle's width and is clipped to it; without, each
// paragraph stays on one line and the rectangle only says where the text starts.
void desenhar(const NSAttributedString::Dados& texto, CGRect retangulo, bool quebrar) {
  CGContext* contexto = mac_simulado::desenho::contextoAtual();
  if (!contexto) return;
  cairo_t* cr = contexto->cairo();
  cairo_save(cr);
  // The clip is set before the flip below, while the rectangle's y-up coordinates still hold.
  if (quebrar) {
    cairo_rectangle(cr, retangulo.origin.x, retangulo.origin.y, retangulo.size.width,
                    retangulo.size.height);
    cairo_clip(cr);
  }
  // Text is laid out from the top-left, y downwards.
  cairo_translate(cr, retangulo.origin.x, CGRectGetMaxY(retangulo));
  // For a rectangle with y = 10 and height 40 the origin is now at 50, and a paragraph at y = 15
  // lands at 35.
  cairo_scale(cr, 1, -1);
  CGFloat y = 0;
  for (const auto& p : paragrafos(texto.texto)) {
    Disposicao d = dispor(texto, p, quebrar ? retangulo.size.width : -1, cr);
    cairo_move_to(cr, 0, y);
    pango_cairo_show_layout(cr, d.layout.get());
    y += d.altura + d.estilo->paragraphSpacing();
  }
  cairo_restore(cr);
}

}  // namespace

std::shared_ptr<NSParagraphStyle> NSParagraphStyle::defaultParagraphStyle() {
  static const auto estilo = std::make_shared<NSParagraphStyle>();
  return estilo;
}

namespace {

// Spacing counts only between paragraphs: two of height 15 with a spacing of 4 measure 34, not 38.
// Empty text returns early, as its one empty paragraph would otherwise add a line's height.
CGSize medir(const NSAttributedString::Dados& texto, CGFloat largura) {
  if (texto.texto.empty()) return {0, 0};
  CGSize tamanho{0, 0};
  bool primeiro = true;
  CGFloat espacoAnterior = 0;
  for (const auto& p : paragrafos(texto.texto)) {
    Disposicao d = dispor(texto, p, largura, nullptr);
    tamanho.width = std::max(tamanho.width, d.largura);
    tamanho.height += d.altura + (primeiro ? 0 : espacoAnterior);
    espacoAnterior = d.estilo->paragraphSpacing();
    primeiro = false;
  }
  return tamanho;
}

}  // namespace

CGSize NSAttributedString::size() const {
  return medir(*dados_, -1);
}

// A negative width is raised to 0, since dispor would take it as a request not to wrap. The height
// given is not used.
CGRect NSAttributedString::boundingRectWithSize(CGSize tamanho) const {
  return CGRect{{0, 0}, medir(*dados_, std::max<CGFloat>(tamanho.width, 0))};
}

void NSAttributedString::drawInRect(CGRect retangulo) const {
  desenhar(*dados_, retangulo, true);
}

void NSAttributedString::drawAtPoint(CGPoint ponto) const {
  // The point is the bottom-left corner, but desenhar starts from the rectangle's top edge, so the
  // height must be known first.
  const CGSize s = size();
  desenhar(*dados_, CGRect{ponto, s}, false);
}
