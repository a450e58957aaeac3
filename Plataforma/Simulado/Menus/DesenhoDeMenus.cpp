// The geometry of menus and how open menus are painted, after the Mac's own look: rounded
// translucent panels, 22-point rows, a check-mark column, key equivalents right-aligned with
// their modifier glyphs, thin separators, chevrons for submenus, and a rounded accent-coloured
// highlight under the pointer.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "Desenho/Desenho.h"
#include "MenusAbertosEBarra.h"
#include "Plataforma/AppKit/NSColor.h"
#include "Plataforma/AppKit/NSFont.h"

using namespace mac;

namespace mac_simulado::menus {
namespace {

// Built on the first call and kept for the whole run. geometria measures with it and escrever
// draws with it by default, so the widths set aside match the text painted.
const NSFont& fonteDoMenu() {
  static auto fonte = NSFont::systemFontOfSize(13);
  return *fonte;
}

// Gap kept after a title, before either its key text or its submenu chevron.
constexpr CGFloat kEspacoAntesDaTecla = 24;
constexpr CGFloat kLarguraDaSeta = 14;
constexpr CGFloat kLarguraMinima = 120;

}  // namespace

// Builds the label in a fixed glyph order: Control, Option, Shift, Command, then the key. Key "s"
// with the Command mask gives "⌘S"; key "S" with the same mask gives "⇧⌘S". An item with no key
// gives an empty string, which callers take as nothing to measure or draw.
std::string textoDaTecla(const NSMenuItem& item) {
  const std::string& tecla = item.keyEquivalent();
  if (tecla.empty()) return {};
  NSEventModifierFlags m = item.keyEquivalentModifierMask();
  std::string letra = tecla;
  // The size test keeps UTF-8 keys of several bytes away from the one-byte character functions,
  // and the casts keep negative char values out of them.
  if (letra.size() == 1 && std::isalpha(static_cast<unsigned char>(letra[0]))) {
    // A capital letter implies Shift, the same rule combina applies when matching. It has to be
    // read before the next step turns every letter into a capital.
    if (std::isupper(static_cast<unsigned char>(letra[0]))) m |= NSEventModifierFlagShift;
    letra[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(letra[0])));
  } else if (letra == "\r") {
    letra = "↩";
  } else if (letra == "\x1b") {
    letra = "⎋";
  } else if (letra == " ") {
    letra = "Espaço";
  }
  std::string texto;
  if (m & NSEventModifierFlagControl) texto += "⌃";
  if (m & NSEventModifierFlagOption) texto += "⌥";
  if (m & NSEventModifierFlagShift) texto += "⇧";
  if (m & NSEventModifierFlagCommand) texto += "⌘";
  return texto + letra;
}

// Stacks the visible rows from the top, each topo being a distance down from the menu's top edge,
// and takes the widest row as the menu's width. Nothing is cached: painting, size() and the
// lookups by row each call it again, so a change to the items shows at the next call.
Geometria geometria(const NSMenu& menu) {
  Geometria g;
  CGFloat y = kMargemVertical;
  CGFloat largura = std::max(kLarguraMinima, menu.minimumWidth());
  for (const auto& item : menu.itemArray()) {
    // Hidden items get no Linha, so an index into linhas can differ from the index in itemArray.
    if (item->isHidden()) continue;
    Linha linha{item, y, kAlturaDaLinha};
    // A view decides its row's height by its own frame, and its width counts with no title or
    // margin added. pintarMenu tests for a view first as well, so layout and painting agree.
    if (item->view()) {
      linha.altura = item->view()->frame().size.height;
      largura = std::max(largura, item->view()->frame().size.width);
    } else if (item->isSeparatorItem()) {
      linha.altura = kAlturaDoSeparador;
    } else {
      CGFloat w =
          kInicioDoTitulo + std::ceil(desenho::medirTexto(item->title(), &fonteDoMenu()).width);
      if (auto tecla = textoDaTecla(*item); !tecla.empty())
        w += kEspacoAntesDaTecla + std::ceil(desenho::medirTexto(tecla, &fonteDoMenu()).width);
      // Adds 24 + 14 - 6 = 32 points for the chevron and the gap before it.
      if (item->submenu()) w += kEspacoAntesDaTecla + kLarguraDaSeta - 6;
      largura = std::max(largura, w + kMargemDireita);
    }
    g.linhas.push_back(linha);
    y += linha.altura;
  }
  // y already holds the top margin and all row heights, so one more margin closes the bottom. A
  // menu with no visible rows is two margins high.
  g.tamanho = CGSizeMake(std::ceil(largura), y + kMargemVertical);
  return g;
}

// Copies the picture into a temporary cairo image and paints it shrunk by escala, so its pixels
// land one to one when the context is scaled by escala. At escala 2, a picture 200 pixels wide
// covers 100 points.
void pintarQuadro(cairo_t* cr, const Quadro& quadro, double x, double y, double escala) {
  if (quadro.largura() <= 0 || quadro.altura() <= 0) return;
  cairo_surface_t* sup =
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, quadro.largura(), quadro.altura());
  // Cairo asks for a flush before its pixels are touched directly and for mark_dirty afterwards;
  // otherwise it may draw from stale contents.
  cairo_surface_flush(sup);
  unsigned char* dados = cairo_image_surface_get_data(sup);
  const int passo = cairo_image_surface_get_stride(sup);
  for (int j = 0; j < quadro.altura(); ++j) {
    // Rows are found by the stride cairo reports, which may be larger than width times four.
    auto* linha = reinterpret_cast<uint32_t*>(dados + static_cast<std::ptrdiff_t>(j) * passo);
    for (int i = 0; i < quadro.largura(); ++i) {
      const Cor c = quadro.pixel(i, j);
      // ARGB32 holds colours already multiplied by alpha. Red 1 at alpha 0.5 is stored as
      // lround(127.5) = 128; unmultiplied, translucent pixels would come out too bright.
      auto canal = [&c](double v) { return static_cast<uint32_t>(std::lround(v * c.a * 255)); };
      linha[i] = (static_cast<uint32_t>(std::lround(c.a * 255)) << 24) | (canal(c.r) << 16) |
                 (canal(c.g) << 8) | canal(c.b);
    }
  }
  cairo_surface_mark_dirty(sup);
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, 1 / escala, 1 / escala);
  cairo_set_source_surface(cr, sup, 0, 0);
  cairo_paint(cr);
  cairo_restore(cr);
  cairo_surface_destroy(sup);
}

namespace {

struct Paleta {
  Cor fundo, bordaDeFora, bordaDeDentro, separador, destaque, textoDestacado;
};

Paleta paleta(Aparencia a) {
  if (a == Aparencia::escura) {
    return {{0.16, 0.16, 0.17, 0.82}, {0, 0, 0, 0.55},      {1, 1, 1, 0.16},
            {1, 1, 1, 0.12},          {0.0, 0.45, 0.93, 1}, {1, 1, 1, 1}};
  }
  return {{0.93, 0.93, 0.93, 0.80}, {0, 0, 0, 0.16},      {1, 1, 1, 0.5},
          {0, 0, 0, 0.11},          {0.0, 0.43, 0.92, 1}, {1, 1, 1, 1}};
}

Cor corDinamica(const std::shared_ptr<NSColor>& cor) {
  return desenho::corDe(cor->CGColor());
}

// Places the text's left edge at x and centres it on centroY by the layout's logical height. That
// height comes from the font's line and not from the ink, so titles with and without descenders
// sit on the same baseline.
void escrever(cairo_t* cr, const std::string& texto, CGFloat x, CGFloat centroY, const Cor& cor,
              const NSFont& fonte = fonteDoMenu()) {
  auto layout = desenho::criarLayout(texto, &fonte, cr);
  PangoRectangle logico;
  pango_layout_get_extents(layout.get(), nullptr, &logico);
  const double altura = static_cast<double>(logico.height) / PANGO_SCALE;
  desenho::usarCor(cr, cor);
  cairo_move_to(cr, x, centroY - altura / 2);
  pango_cairo_show_layout(cr, layout.get());
}

CGFloat larguraDoTexto(const std::string& texto) {
  return desenho::medirTexto(texto, &fonteDoMenu()).width;
}

// Strokes a short arm down to (cx - 1.3, cy + 3.2) and a long one up to (cx + 4, cy - 3.6), with y
// growing downwards. Saving and restoring keeps the pen settings from reaching the caller's later
// strokes.
void marcaDeVerificacao(cairo_t* cr, CGFloat cx, CGFloat cy, const Cor& cor) {
  cairo_save(cr);
  desenho::usarCor(cr, cor);
  cairo_set_line_width(cr, 1.6);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_move_to(cr, cx - 4, cy + 0.2);
  cairo_line_to(cr, cx - 1.3, cy + 3.2);
  cairo_line_to(cr, cx + 4, cy - 3.6);
  cairo_stroke(cr);
  cairo_restore(cr);
}

// The line is 7 points long, and its round caps add 0.8 at each end, 8.6 in all.
void tracoMisto(cairo_t* cr, CGFloat cx, CGFloat cy, const Cor& cor) {
  cairo_save(cr);
  desenho::usarCor(cr, cor);
  cairo_set_line_width(cr, 1.6);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_move_to(cr, cx - 3.5, cy);
  cairo_line_to(cr, cx + 3.5, cy);
  cairo_stroke(cr);
  cairo_restore(cr);
}

void setaDeSubmenu(cairo_t* cr, CGFloat cx, CGFloat cy, const Cor& cor) {
  cairo_save(cr);
  desenho::usarCor(cr, cor);
  cairo_set_line_width(cr, 1.5);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_move_to(cr, cx - 1.8, cy - 4.2);
  cairo_line_to(cr, cx + 2.2, cy);
  cairo_line_to(cr, cx - 1.8, cy + 4.2);
  cairo_stroke(cr);
  cairo_restore(cr);
}

// How far the menu's material blurs what lies behind it, in points.
constexpr double kDesfoqueDoMaterial = 10;

// A soft shadow around a rounded rectangle, outside it only (its inside shows the blurred
// backdrop): layers of growing size and falling alpha.
void sombra(cairo_t* cr, CGRect r, CGFloat raio) {
  cairo_save(cr);
  // Under the even-odd rule the rounded rectangle cuts a hole in the larger one, so the clip lets
  // paint through only around the panel. The 40-point margin leaves room for the largest layer,
  // which reaches 8.64 points out plus 4 down.
  cairo_rectangle(cr, r.origin.x - 40, r.origin.y - 40, r.size.width + 80, r.size.height + 80);
  desenho::retanguloArredondado(cr, r, raio);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_clip(cr);
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  // Every layer has the same alpha; the fading comes from overlap. Where all twelve cover a point
  // the darkness adds up to about 0.29, and at the outer rim a single layer leaves 0.028.
  for (int i = 12; i >= 1; --i) {
    const double d = i * 1.2;
    // Moving the origin by d * 0.6 and growing the size by d * 1.2 keeps each layer centred on the
    // panel, and the extra 4 drops the shadow below it.
    CGRect c = CGRectMake(r.origin.x - d * 0.6, r.origin.y - d * 0.6 + 4, r.size.width + d * 1.2,
                          r.size.height + d * 1.2);
    desenho::retanguloArredondado(cr, c, raio + d * 0.6);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.028);
    cairo_fill(cr);
  }
  cairo_restore(cr);
}

// Paints one menu with its top-left at (x, y) of the picture, in points (y downwards).
void pintarMenu(cairo_t* cr, const MenuAberto& aberto, CGFloat x, CGFloat y, double escala,
                Aparencia aparencia) {
  const NSMenu& menu = *aberto.menu;
  const Geometria g = geometria(menu);
  const Paleta p = paleta(aparencia);
  const CGRect caixa = CGRectMake(x, y, g.tamanho.width, g.tamanho.height);
  const Cor texto = corDinamica(NSColor::labelColor());
  const Cor desabilitado = corDinamica(NSColor::tertiaryLabelColor());
  const Cor secundario = corDinamica(NSColor::secondaryLabelColor());

  // The material: what lies behind the menu, blurred, under a translucent tint.
  desenho::desfocarAtras(cr, caixa, kRaioDoMenu, kDesfoqueDoMaterial * escala);
  // Follows the blur and precedes the tint: drawn any earlier, the shadow would itself be blurred
  // as part of the backdrop.
  sombra(cr, caixa, kRaioDoMenu);
  desenho::retanguloArredondado(cr, caixa, kRaioDoMenu);
  desenho::usarCor(cr, p.fundo);
  cairo_fill_preserve(cr);
  desenho::usarCor(cr, p.bordaDeFora);
  cairo_set_line_width(cr, 1 / escala);
  cairo_stroke(cr);
  // One device pixel in points, 0.5 at escala 2. The inner border is inset by that much, radius
  // included, so it runs just inside the outer one.
  const double meio = 1 / escala;
  desenho::retanguloArredondado(
      cr, CGRectMake(x + meio, y + meio, g.tamanho.width - 2 * meio, g.tamanho.height - 2 * meio),
      kRaioDoMenu - meio);
  desenho::usarCor(cr, p.bordaDeDentro);
  cairo_stroke(cr);

  cairo_save(cr);
  desenho::retanguloArredondado(cr, caixa, kRaioDoMenu);
  cairo_clip(cr);
  // The highlight is a weak reference; if its item is gone this is null and matches no row.
  auto destacado = aberto.destacado.lock();
  for (const auto& linha : g.linhas) {
    const NSMenuItem& item = *linha.item;
    const CGFloat topo = y + linha.topo;
    const CGFloat centro = topo + linha.altura / 2;
    if (item.view()) {
      OpcoesDeVista opcoes;
      opcoes.escala = escala;
      opcoes.aparencia = aparencia;
      pintarQuadro(cr, desenharVista(*item.view(), opcoes), x, topo, escala);
      continue;
    }
    if (item.isSeparatorItem()) {
      const double espessura = 1.0;
      desenho::usarCor(cr, p.separador);
      // Rounds the centre to a device pixel before placing the line. At escala 2 a centre of 30.3
      // becomes round(60.6) / 2 = 30.5, so the line runs from 30 to 31.
      cairo_rectangle(cr, x + kRecuoDoDestaque + 5, std::round(centro * escala) / escala - 0.5,
                      g.tamanho.width - 2 * (kRecuoDoDestaque + 5), espessura);
      cairo_fill(cr);
      continue;
    }
    // Compares the item itself and not its title, so rows with equal titles are told apart. A
    // disabled row under the pointer gets no highlight.
    const bool emDestaque = destacado.get() == &item && item.isEnabled();
    if (emDestaque) {
      desenho::retanguloArredondado(
          cr,
          CGRectMake(x + kRecuoDoDestaque, topo, g.tamanho.width - 2 * kRecuoDoDestaque,
                     linha.altura),
          kRaioDoDestaque);
      desenho::usarCor(cr, p.destaque);
      cairo_fill(cr);
    }
    const Cor cor = emDestaque ? p.textoDestacado : item.isEnabled() ? texto : desabilitado;
    if (item.state() == NSControlStateValueOn) marcaDeVerificacao(cr, x + 13, centro, cor);
    if (item.state() == NSControlStateValueMixed) tracoMisto(cr, x + 13, centro, cor);
    escrever(cr, item.title(), x + kInicioDoTitulo, centro, cor);
    CGFloat direita = x + g.tamanho.width - kMargemDireita;
    // The chevron takes the place of the key text, so a submenu row shows no key equivalent.
    if (item.submenu()) {
      setaDeSubmenu(cr, direita - 3, centro, cor);
    } else if (auto tecla = textoDaTecla(item); !tecla.empty()) {
      const Cor corDaTecla = emDestaque         ? p.textoDestacado
                             : item.isEnabled() ? secundario
                                                : desabilitado;
      escrever(cr, tecla, direita - larguraDoTexto(tecla), centro, corDaTecla);
    }
  }
  cairo_restore(cr);
}

}  // namespace

// Paints from the root menu to the deepest submenu, so each submenu lies over its parent. Frames
// have y growing upwards and the picture downwards: with the screen's top at 900 and a menu's top
// at 876, the menu is painted 24 points down.
void pintarMenus(cairo_t* cr, CGRect tela, double escala, Aparencia aparencia) {
  desenho::AparenciaDeDesenho forcada(aparencia);
  for (const auto& aberto : pilha()) {
    const CGRect f = aberto.frame;
    // Saved and restored for each menu, or the scale would multiply from one menu to the next.
    cairo_save(cr);
    cairo_scale(cr, escala, escala);
    pintarMenu(cr, aberto, f.origin.x - tela.origin.x, CGRectGetMaxY(tela) - CGRectGetMaxY(f),
               escala, aparencia);
    cairo_restore(cr);
  }
}

}  // namespace mac_simulado::menus
