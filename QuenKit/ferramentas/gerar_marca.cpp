// Makes the maker's wordmark: the word QUENVO set in the brand font (Barlow Condensed ExtraBold)
// turned by cairo into ONE path, with the amber square at the top right, in a view box of
// 438.7 × 100; in dark ink (clara) and light ink (negativa). Writes a C++ header that keeps both
// documents as base64 text, and the two SVG files beside it:
//   gerar_marca FONTE.woff2 SAIDA.h PASTA_DOS_SVG
#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>
#include <woff2/decode.h>
#include <woff2/output.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The view box in user units. The word may use the width left of the square and the gap: 438.7 -
// 20 - 10 = 408.7.
constexpr double kLargura = 438.7;
constexpr double kAltura = 100;
constexpr double kLadoDoQuadrado = 20;
constexpr double kVao = 10;  // between the last letter and the square

// Formats a coordinate with at most two decimals and no trailing zeros. "%.2f" always writes a
// decimal point, so trimming zeros stops there and cannot eat into the integer part: 100 goes
// "100.00", "100.", "100", and 438.7 stays "438.7".
std::string numero(double v) {
  char b[32];
  std::snprintf(b, sizeof b, "%.2f", v);
  std::string s = b;
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  // A tiny negative such as -0.001 prints as "-0.00" and is trimmed to "-0".
  return s == "-0" ? "0" : s;
}

// Each group of three bytes becomes 24 bits, read out as four 6-bit indexes into the alphabet.
// Empty input gives an empty string.
std::string base64(const std::string& bytes) {
  static const char* a = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string s;
  std::size_t i = 0;
  // Written as i + 2 < size because size() is unsigned: size() - 2 would wrap around for strings
  // shorter than two bytes.
  for (; i + 2 < bytes.size(); i += 3) {
    // The casts matter where char is signed: the UTF-8 bytes of accented letters would otherwise
    // sign-extend and spoil the neighbouring bits.
    const unsigned v = (static_cast<unsigned char>(bytes[i]) << 16) |
                       (static_cast<unsigned char>(bytes[i + 1]) << 8) |
                       static_cast<unsigned char>(bytes[i + 2]);
    s += a[(v >> 18) & 63];
    s += a[(v >> 12) & 63];
    s += a[(v >> 6) & 63];
    s += a[v & 63];
  }
  // One or two bytes remain; the missing ones count as zero bits and '=' pads the group to four.
  // "M" gives "TQ==" and "Ma" gives "TWE=".
  if (i < bytes.size()) {
    unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
    if (i + 1 < bytes.size()) v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
    s += a[(v >> 18) & 63];
    s += a[(v >> 12) & 63];
    s += (i + 1 < bytes.size()) ? a[(v >> 6) & 63] : '=';
    s += '=';
  }
  return s;
}

// Lays out one letter's outline into cr's path at the origin; answers its ink box.
PangoRectangle letra(cairo_t* cr, const char* c, PangoFontDescription* fonte) {
  // The outline is added to whatever path cr already holds, under its current transformation. The
  // box returned is in Pango units (PANGO_SCALE to one unit) and ignores that transformation, so
  // the measuring pass and the drawing pass can share this function.
  PangoLayout* l = pango_cairo_create_layout(cr);
  pango_layout_set_font_description(l, fonte);
  pango_layout_set_text(l, c, -1);
  PangoRectangle tinta, logico;
  pango_layout_get_extents(l, &tinta, &logico);
  pango_cairo_layout_path(cr, l);
  g_object_unref(l);
  return tinta;
}

// `d`, `tinta` and `nome` go in unescaped, so they must hold nothing special to XML or to the JSON
// inside the metadata. The square's left edge lands at 438.7 - 20 = 418.7.
std::string documento(const std::string& d, const char* tinta, const char* nome) {
  std::ostringstream s;
  s << "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " << numero(kLargura) << ' '
    << numero(kAltura) << "\" width=\"" << numero(kLargura) << "\" height=\"" << numero(kAltura)
    << "\">"
    << "<metadata>{\"manifesto\":\"credenciais de conteúdo\",\"titulo\":\"Quenvo " << nome
    << "\",\"gerador\":\"gerar_marca (Tondix)\",\"acoes\":[\"criado: a palavra QUENVO em Barlow "
       "Condensed ExtraBold (SIL Open Font License), contornada num único caminho pelo cairo\"]"
       ",\"assinatura\":null}</metadata>"
    << "<path fill=\"" << tinta << "\" d=\"" << d << "\"/>"
    << "<rect x=\"" << numero(kLargura - kLadoDoQuadrado) << "\" y=\"0\" width=\""
    << numero(kLadoDoQuadrado) << "\" height=\"" << numero(kLadoDoQuadrado)
    << "\" fill=\"#FF9F0A\"/></svg>";
  return s.str();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "uso: gerar_marca FONTE.woff2 SAIDA.h PASTA_DOS_SVG\n");
    return 2;
  }
  // pango leaves WOFF2 files out (HarfBuzz does not read them): the TrueType font inside is
  // unpacked next to the SVG files first.
  std::string arquivo = argv[1];
  {
    std::ifstream f(arquivo, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(f)),
                               std::istreambuf_iterator<char>());
    // Any other format skips this block and is loaded from its own path. An unreadable file gives
    // no bytes, so it too falls through, to the Fontconfig check below.
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "wOF2", 4) == 0) {
      // The size comes from the font's own header, so it is capped before memory is reserved for
      // it.
      std::string sfnt(std::min(woff2::ComputeWOFF2FinalSize(bytes.data(), bytes.size()),
                                woff2::kDefaultMaxSize),
                       '\0');
      woff2::WOFF2StringOut saida(&sfnt);
      if (!woff2::ConvertWOFF2ToTTF(bytes.data(), bytes.size(), &saida)) {
        std::fprintf(stderr, "gerar_marca: WOFF2 ilegível: %s\n", argv[1]);
        return 1;
      }
      // The buffer was sized from the header's figure; only the bytes really written belong to the
      // font.
      sfnt.resize(saida.Size());
      arquivo = std::string(argv[3]) + "/fonte-da-marca.ttf";
      // The temporary stream closes at the end of this statement, so the file is complete before
      // Fontconfig opens it.
      std::ofstream(arquivo, std::ios::binary)
          .write(sfnt.data(), static_cast<std::streamsize>(sfnt.size()));
    }
  }
  if (!FcConfigAppFontAddFile(nullptr, reinterpret_cast<const FcChar8*>(arquivo.c_str()))) {
    std::fprintf(stderr, "gerar_marca: fonte ilegível: %s\n", argv[1]);
    return 1;
  }
  // Pango's font map caches what Fontconfig told it, so it must hear of the added font before any
  // layout is made.
  pango_fc_font_map_config_changed(PANGO_FC_FONT_MAP(pango_cairo_font_map_get_default()));
  PangoFontDescription* fonte = pango_font_description_new();
  pango_font_description_set_family(fonte, "Barlow Condensed ExtraBold");
  pango_font_description_set_weight(fonte, static_cast<PangoWeight>(800));
  pango_font_description_set_absolute_size(fonte, 100.0 * PANGO_SCALE);

  // Nothing is ever painted: the surface exists only because a cairo context needs one, so a
  // single pixel is enough.
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
  cairo_t* cr = cairo_create(s);
  cairo_font_options_t* opcoes = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(opcoes, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(opcoes, CAIRO_HINT_STYLE_NONE);
  cairo_set_font_options(cr, opcoes);
  cairo_font_options_destroy(opcoes);

  // The letters' ink boxes at 100 points, to find the scale and the tracking.
  const char* letras[] = {"Q", "U", "E", "N", "V", "O"};
  std::vector<PangoRectangle> caixas;
  // y grows downwards, so the top is the smallest value and the base the largest. Both are shared
  // by all the letters, which keeps them on one baseline.
  double topo = 1e9, base = -1e9, soma = 0;
  for (const char* c : letras) {
    cairo_new_path(cr);
    PangoRectangle t = letra(cr, c, fonte);
    caixas.push_back(t);
    topo = std::min(topo, t.y / double(PANGO_SCALE));
    base = std::max(base, (t.y + t.height) / double(PANGO_SCALE));
    soma += t.width / double(PANGO_SCALE);
  }
  // The letters fill the height; the square keeps its corner, so the word ends before it.
  const double escala = kAltura / (base - topo);
  const double larguraDaPalavra = kLargura - kLadoDoQuadrado - kVao;
  // Six letters leave five gaps. The width is divided by the scale because `soma` and `x` are in
  // unscaled units: with ink 80 high the scale is 1.25, 408.7 / 1.25 = 326.96, and letters adding
  // up to 300 leave 26.96 / 5 = 5.392 per gap.
  const double espaco = (larguraDaPalavra / escala - soma) / 5;
  cairo_new_path(cr);
  double x = 0;
  for (std::size_t i = 0; i < caixas.size(); ++i) {
    cairo_save(cr);
    cairo_scale(cr, escala, escala);
    // Coming after the scale, this shift is in unscaled units. Subtracting the ink box's x drops
    // the side bearing, so the ink itself starts at `x`, and -topo brings the highest ink to y =
    // 0.
    cairo_translate(cr, x - caixas[i].x / double(PANGO_SCALE), -topo);
    letra(cr, letras[i], fonte);
    // Restoring undoes the transformation but not the path, which cairo keeps outside the saved
    // state; that is how the letters add up.
    cairo_restore(cr);
    x += caixas[i].width / double(PANGO_SCALE) + espaco;
  }
  // The whole word as one path.
  cairo_path_t* caminho = cairo_copy_path(cr);
  std::ostringstream d;
  // An element is a header followed by its points, and length counts both, so the points start at
  // p[1] and the step lands on the next header.
  for (int i = 0; i < caminho->num_data; i += caminho->data[i].header.length) {
    const cairo_path_data_t* p = &caminho->data[i];
    switch (p->header.type) {
      case CAIRO_PATH_MOVE_TO:
        d << 'M' << numero(p[1].point.x) << ' ' << numero(p[1].point.y);
        break;
      case CAIRO_PATH_LINE_TO:
        d << 'L' << numero(p[1].point.x) << ' ' << numero(p[1].point.y);
        break;
      case CAIRO_PATH_CURVE_TO:
        // Two control points, then the end point, in the order SVG's C command takes them.
        d << 'C' << numero(p[1].point.x) << ' ' << numero(p[1].point.y) << ' '
          << numero(p[2].point.x) << ' ' << numero(p[2].point.y) << ' ' << numero(p[3].point.x)
          << ' ' << numero(p[3].point.y);
        break;
      case CAIRO_PATH_CLOSE_PATH:
        d << 'Z';
        break;
    }
  }
  cairo_path_destroy(caminho);
  cairo_destroy(cr);
  cairo_surface_destroy(s);
  pango_font_description_free(fonte);

  const std::string clara = documento(d.str(), "#0B0B0C", "clara");
  const std::string negativa = documento(d.str(), "#EDEBE6", "negativa");
  std::ofstream(std::string(argv[3]) + "/marca-quenvo-clara.svg") << clara;
  std::ofstream(std::string(argv[3]) + "/marca-quenvo-negativa.svg") << negativa;
  std::ofstream h(argv[2]);
  // The base64 alphabet has no quote or backslash, so the text fits in a string literal without
  // escaping.
  h << "// Made by gerar_marca: the maker's wordmark as SVG documents in base64.\n"
       "#pragma once\n#include <string_view>\n"
    << "inline constexpr std::string_view kMarcaQuenvoClara = \"" << base64(clara) << "\";\n"
    << "inline constexpr std::string_view kMarcaQuenvoNegativa = \"" << base64(negativa) << "\";\n";
  if (!h) {
    std::fprintf(stderr, "gerar_marca: não gravou %s\n", argv[2]);
    return 1;
  }
  return 0;
}
