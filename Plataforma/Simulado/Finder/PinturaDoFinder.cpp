// The Finder's windows in pictures of the screen, as macOS Sonoma draws them in list view: the
// rounded frame with its shadow, the sidebar with the favourites, the toolbar with the folder's
// name, and the list of the folder's items with their icons, dates, sizes and kinds; the
// selected rows in the accent colour in the key window of the active Finder, grey otherwise.
// They lie under the program's own windows; the dialog about a name clash lies in front of them.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <string_view>
#include <tuple>

#include "Desenho/Desenho.h"
#include "Desenho/IconeGenerico.h"
#include "Janelas/Moldura.h"
#include "MacSimulado/Aplicativos.h"
#include "MacSimulado/Finder.h"
#include "MacSimulado/Mac.h"
#include "Nucleo/Simulado.h"
#include "Plataforma/AppKit/NSFont.h"
#include "Plataforma/AppKit/NSImage.h"
#include "Plataforma/AppKit/NSScreen.h"

using namespace mac;

namespace fs = std::filesystem;

namespace mac_simulado {
namespace {

constexpr double kRaio = 10;
constexpr double kBarraLateral = 180;  // the sidebar's width
constexpr double kBarraDeFerramentas = 52;
constexpr double kCabecalho = 28;  // the list's column headers
constexpr double kLinha = 24;
constexpr double kRecuo = 10;  // rows and their highlight stand this far from the list's edges

struct Paleta {
  Cor lateral, ferramentas, lista, listaAlternada, divisoria, texto, secundario, terciario, simbolo,
      destaque, destaqueInativo, textoDestacado, lateralSelecionada, separadorDeColunas;
};

Paleta paleta(bool escura) {
  if (escura) {
    return {{0.176, 0.173, 0.188, 1}, {0.188, 0.188, 0.196, 1}, {0.118, 0.118, 0.118, 1},
            {0.157, 0.157, 0.161, 1}, {0, 0, 0, 0.55},          {1, 1, 1, 0.88},
            {1, 1, 1, 0.55},          {1, 1, 1, 0.3},           {0.039, 0.518, 1, 1},
            {0.0, 0.345, 0.816, 1},   {0.275, 0.275, 0.282, 1}, {1, 1, 1, 1},
            {1, 1, 1, 0.1},           {1, 1, 1, 0.12}};
  }
  return {{0.914, 0.910, 0.925, 1},
          {0.980, 0.980, 0.980, 1},
          {1, 1, 1, 1},
          {0.957, 0.961, 0.961, 1},
          {0, 0, 0, 0.1},
          {0, 0, 0, 0.85},
          {0, 0, 0, 0.5},
          {0, 0, 0, 0.3},
          {0, 0.478, 1, 1},
          {0.0, 0.388, 0.882, 1},
          {0.863, 0.863, 0.863, 1},
          {1, 1, 1, 1},
          {0, 0, 0, 0.08},
          {0, 0, 0, 0.1}};
}

const NSFont& fonte(double tamanho, NSFontWeight peso = NSFontWeightRegular) {
  static std::map<std::pair<double, double>, std::shared_ptr<NSFont>> fontes;
  auto& f = fontes[{tamanho, peso}];
  if (!f) f = NSFont::systemFontOfSize(tamanho, peso);
  return *f;
}

enum class Alinhamento { esquerda, direita };

// Writes the text on one line, vertically centred on `centro`, cut with an ellipsis to
// `largura` points.
void escrever(cairo_t* cr, const std::string& texto, double x, double centro, double largura,
              const NSFont& f, const Cor& cor, Alinhamento alinhamento = Alinhamento::esquerda,
              PangoEllipsizeMode corte = PANGO_ELLIPSIZE_END) {
  if (largura <= 0 || texto.empty()) return;
  auto layout = desenho::criarLayout(texto, &f, cr);
  pango_layout_set_ellipsize(layout.get(), corte);
  pango_layout_set_width(layout.get(), static_cast<int>(largura * PANGO_SCALE));
  pango_layout_set_single_paragraph_mode(layout.get(), TRUE);
  PangoRectangle logico;
  pango_layout_get_extents(layout.get(), nullptr, &logico);
  const double w = static_cast<double>(logico.width) / PANGO_SCALE;
  const double h = static_cast<double>(logico.height) / PANGO_SCALE;
  desenho::usarCor(cr, cor);
  cairo_move_to(cr, alinhamento == Alinhamento::direita ? x + largura - w : x, centro - h / 2);
  pango_cairo_show_layout(cr, layout.get());
  cairo_new_path(cr);  // no current point left for the next path to start from
}

// ---- Icons ------------------------------------------------------------------------------------

// The blue folder, in a square of `lado` points whose top-left is (x, y).
void iconeDePasta(cairo_t* cr, double x, double y, double lado) {
  const double u = lado / 16;
  // The back, with its tab.
  cairo_new_path(cr);
  cairo_move_to(cr, x + 1 * u, y + 3.6 * u);
  cairo_arc(cr, x + 2.2 * u, y + 3.4 * u, 1.2 * u, M_PI, 1.5 * M_PI);
  cairo_line_to(cr, x + 5.8 * u, y + 2.2 * u);
  cairo_line_to(cr, x + 7.2 * u, y + 3.6 * u);
  cairo_line_to(cr, x + 13.8 * u, y + 3.6 * u);
  cairo_arc(cr, x + 13.8 * u, y + 4.8 * u, 1.2 * u, 1.5 * M_PI, 2 * M_PI);
  cairo_line_to(cr, x + 15 * u, y + 12 * u);
  cairo_line_to(cr, x + 1 * u, y + 12 * u);
  cairo_close_path(cr);
  cairo_set_source_rgb(cr, 0.290, 0.600, 0.890);
  cairo_fill(cr);
  // The front.
  desenho::retanguloArredondado(cr, CGRectMake(x + 1 * u, y + 5 * u, 14 * u, 8.8 * u), 1.2 * u);
  auto* g = cairo_pattern_create_linear(0, y + 5 * u, 0, y + 13.8 * u);
  cairo_pattern_add_color_stop_rgb(g, 0, 0.494, 0.776, 0.984);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.396, 0.706, 0.957);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  cairo_rectangle(cr, x + 1 * u, y + 5 * u, 14 * u, 0.6 * u);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
  cairo_fill(cr);
}

// A colour band some document kinds carry on their icon.
std::optional<Cor> corDoDocumento(const std::string& nome) {
  auto ponto = nome.rfind('.');
  if (ponto == std::string::npos) return std::nullopt;
  std::string ext = nome.substr(ponto + 1);
  for (auto& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (ext == "pdf") return Cor{0.878, 0.235, 0.200, 1};
  if (ext == "numbers" || ext == "csv") return Cor{0.204, 0.690, 0.314, 1};
  if (ext == "pages") return Cor{0.976, 0.565, 0.141, 1};
  if (ext == "key") return Cor{0.110, 0.478, 0.965, 1};
  if (ext == "jpg" || ext == "jpeg" || ext == "png" || ext == "heic" || ext == "gif")
    return Cor{0.529, 0.357, 0.851, 1};
  return std::nullopt;
}

// A white page with its corner folded, grey lines for text, and the kind's colour if it has one.
void iconeDeDocumento(cairo_t* cr, double x, double y, double lado, const std::string& nome) {
  const double u = lado / 16;
  const double l = x + 3 * u, t = y + 0.8 * u, r = x + 13 * u, b = y + 15.2 * u, dobra = 3.4 * u;
  cairo_new_path(cr);
  cairo_move_to(cr, l, t);
  cairo_line_to(cr, r - dobra, t);
  cairo_line_to(cr, r, t + dobra);
  cairo_line_to(cr, r, b);
  cairo_line_to(cr, l, b);
  cairo_close_path(cr);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_fill_preserve(cr);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.32);
  cairo_set_line_width(cr, 0.6 * u);
  cairo_stroke(cr);
  cairo_new_path(cr);
  cairo_move_to(cr, r - dobra, t);
  cairo_line_to(cr, r - dobra, t + dobra);
  cairo_line_to(cr, r, t + dobra);
  cairo_close_path(cr);
  cairo_set_source_rgb(cr, 0.86, 0.86, 0.87);
  cairo_fill_preserve(cr);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.32);
  cairo_stroke(cr);
  if (auto cor = corDoDocumento(nome)) {
    cairo_rectangle(cr, l + 0.3 * u, b - 4.2 * u, r - l - 0.6 * u, 2.6 * u);
    desenho::usarCor(cr, *cor);
    cairo_fill(cr);
  } else {
    cairo_set_source_rgba(cr, 0, 0, 0, 0.22);
    for (int i = 0; i < 4; ++i) {
      cairo_rectangle(cr, l + 1.6 * u, t + (5.6 + 2 * i) * u, (i == 3 ? 4 : 6.6) * u, 0.7 * u);
    }
    cairo_fill(cr);
  }
}

// The icon an application's bundle names in its Info.plist, read once per bundle.
std::shared_ptr<NSImage> iconeDoBundle(const fs::path& bundle) {
  static std::map<fs::path, std::shared_ptr<NSImage>> lidos;
  auto achado = lidos.find(bundle);
  if (achado != lidos.end()) return achado->second;
  std::shared_ptr<NSImage> icone;
  std::ifstream entrada(bundle / "Contents" / "Info.plist", std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(entrada)), std::istreambuf_iterator<char>());
  std::string problema;
  if (plist_t raiz = bytes.empty() ? nullptr : lerListaDePropriedades(bytes, problema)) {
    auto valor = dePlist(raiz);
    plist_free(raiz);
    const auto* info = valor ? valorComo<PLDictionary>(*valor) : nullptr;
    auto it = info ? info->find("CFBundleIconFile") : PLDictionary::const_iterator{};
    if (info && it != info->end()) {
      if (const auto* nome = valorComo<std::string>(it->second)) {
        std::string arquivo = *nome;
        if (fs::path(arquivo).extension().empty()) arquivo += ".icns";
        // The name stays inside the bundle's resources.
        if (arquivo.find('/') == std::string::npos && arquivo != ".." && arquivo != ".") {
          if (auto mac = caminhoMac(bundle / "Contents" / "Resources" / arquivo)) {
            icone = NSImage::initWithContentsOfFile(*mac);
          }
        }
      }
    }
  }
  lidos[bundle] = icone;
  return icone;
}

// The icon of an item of the folder `pasta` (Mac path) by its kind.
void iconeDoItem(cairo_t* cr, const ItemDaJanela& item, const std::string& pasta, double x,
                 double y, double lado) {
  switch (item.icone) {
    case ItemDaJanela::Icone::pasta:
      iconeDePasta(cr, x, y, lado);
      break;
    case ItemDaJanela::Icone::aplicativo: {
      fs::path real;
      try {
        real = caminhoReal((pasta == "/" ? "" : pasta) + "/" + item.nomeNoDisco);
      } catch (const ErroDeDisco&) {
      }
      desenho::pintarIconeDeAplicativo(cr, iconeDoBundle(real), x, y, lado);
      break;
    }
    case ItemDaJanela::Icone::documento:
      iconeDeDocumento(cr, x, y, lado, item.nomeNoDisco);
      break;
  }
}

// ---- The sidebar's symbols, drawn in the accent colour, 16 points across ----------------------

enum class Simbolo { mesa, documentos, transferencias, aplicativos };

void simbolo(cairo_t* cr, Simbolo s, double cx, double cy, const Cor& cor) {
  cairo_new_path(cr);
  desenho::usarCor(cr, cor);
  cairo_set_line_width(cr, 1.3);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  switch (s) {
    case Simbolo::mesa:  // a display on its foot
      desenho::retanguloArredondado(cr, CGRectMake(cx - 7.5, cy - 6, 15, 10), 1.8);
      cairo_stroke(cr);
      cairo_move_to(cr, cx, cy + 4);
      cairo_line_to(cr, cx, cy + 6.5);
      cairo_move_to(cr, cx - 3.5, cy + 6.8);
      cairo_line_to(cr, cx + 3.5, cy + 6.8);
      cairo_stroke(cr);
      break;
    case Simbolo::documentos:  // a page with its corner folded
      cairo_move_to(cr, cx - 5, cy - 7);
      cairo_line_to(cr, cx + 1.5, cy - 7);
      cairo_line_to(cr, cx + 5, cy - 3.5);
      cairo_line_to(cr, cx + 5, cy + 7);
      cairo_line_to(cr, cx - 5, cy + 7);
      cairo_close_path(cr);
      cairo_move_to(cr, cx + 1.5, cy - 7);
      cairo_line_to(cr, cx + 1.5, cy - 3.5);
      cairo_line_to(cr, cx + 5, cy - 3.5);
      cairo_stroke(cr);
      break;
    case Simbolo::transferencias:  // an arrow down in a circle
      cairo_arc(cr, cx, cy, 7, 0, 2 * M_PI);
      cairo_stroke(cr);
      cairo_move_to(cr, cx, cy - 4);
      cairo_line_to(cr, cx, cy + 3.5);
      cairo_move_to(cr, cx - 3.2, cy + 0.5);
      cairo_line_to(cr, cx, cy + 3.7);
      cairo_line_to(cr, cx + 3.2, cy + 0.5);
      cairo_stroke(cr);
      break;
    case Simbolo::aplicativos:  // the "A" of pencil, brush and ruler
      cairo_move_to(cr, cx - 6, cy + 7);
      cairo_line_to(cr, cx, cy - 7);
      cairo_line_to(cr, cx + 6, cy + 7);
      cairo_move_to(cr, cx - 4.5, cy + 2.5);
      cairo_line_to(cr, cx + 4.5, cy + 2.5);
      cairo_stroke(cr);
      break;
  }
}

// ---- The window -------------------------------------------------------------------------------

struct Coluna {
  const char* pt;
  const char* en;
  double largura;
  Alinhamento alinhamento;
};

void desenharBarraLateral(cairo_t* cr, const JanelaDoFinder& janela, double altura, const Paleta& p,
                          bool pt, bool ativa) {
  desenho::usarCor(cr, p.lateral);
  cairo_rectangle(cr, 0, 0, kBarraLateral, altura);
  cairo_fill(cr);
  desenho::usarCor(cr, p.divisoria);
  cairo_rectangle(cr, kBarraLateral - 1, 0, 1, altura);
  cairo_fill(cr);

  escrever(cr, pt ? "Favoritos" : "Favorites", 18, kBarraDeFerramentas + 12, kBarraLateral - 28,
           fonte(11, NSFontWeightSemibold), p.terciario);
  const std::string casa = pastaPessoal();
  struct Favorito {
    Simbolo simbolo;
    std::string caminho;
  } favoritos[] = {{Simbolo::mesa, casa + "/Desktop"},
                   {Simbolo::documentos, casa + "/Documents"},
                   {Simbolo::transferencias, casa + "/Downloads"},
                   {Simbolo::aplicativos, "/Applications"}};
  double y = kBarraDeFerramentas + 24;
  for (const auto& f : favoritos) {
    const double centro = y + 14;
    if (mesmoCaminho(f.caminho, janela.pasta)) {
      desenho::retanguloArredondado(cr, CGRectMake(kRecuo, y + 1, kBarraLateral - 2 * kRecuo, 26),
                                    5);
      desenho::usarCor(cr, p.lateralSelecionada);
      cairo_fill(cr);
    }
    // The symbols take the accent colour in the key window of the active Finder.
    simbolo(cr, f.simbolo, 30, centro, ativa ? p.simbolo : p.secundario);
    escrever(cr, nomeParaMostrar(f.caminho), 46, centro, kBarraLateral - 56, fonte(13), p.texto);
    y += 28;
  }
}

// Back and forward, the folder's name, the view buttons (the list's chosen) and the search.
void desenharBarraDeFerramentas(cairo_t* cr, const JanelaDoFinder& janela, double largura,
                                const Paleta& p, bool ativa) {
  desenho::usarCor(cr, p.ferramentas);
  cairo_rectangle(cr, kBarraLateral, 0, largura - kBarraLateral, kBarraDeFerramentas);
  cairo_fill(cr);
  desenho::usarCor(cr, p.divisoria);
  cairo_rectangle(cr, kBarraLateral, kBarraDeFerramentas - 1, largura - kBarraLateral, 1);
  cairo_fill(cr);

  const double c = kBarraDeFerramentas / 2;
  Cor glifo = p.secundario;
  if (!ativa) glifo.a *= 0.6;
  cairo_set_line_width(cr, 1.6);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  for (int i = 0; i < 2; ++i) {  // nowhere to go back or forward to: both dimmed
    const double x = kBarraLateral + 20 + 28 * i, d = i == 0 ? 1 : -1;
    Cor apagado = glifo;
    apagado.a *= 0.5;
    desenho::usarCor(cr, apagado);
    cairo_move_to(cr, x + 3 * d, c - 6);
    cairo_line_to(cr, x - 3 * d, c);
    cairo_line_to(cr, x + 3 * d, c + 6);
    cairo_stroke(cr);
  }
  Cor titulo = p.texto;
  if (!ativa) titulo.a *= 0.55;
  const double xTitulo = kBarraLateral + 76;
  const double direita = largura - 196;
  escrever(cr, nomeParaMostrar(janela.pasta), xTitulo, c, direita - xTitulo - 12,
           fonte(15, NSFontWeightBold), titulo);

  // The view buttons: icons and list, the list chosen.
  const double xv = largura - 184;
  desenho::retanguloArredondado(cr, CGRectMake(xv + 32, c - 11, 30, 22), 5);
  Cor fundoEscolhido = p.texto;
  fundoEscolhido.a = 0.08;
  desenho::usarCor(cr, fundoEscolhido);
  cairo_fill(cr);
  desenho::usarCor(cr, glifo);
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 2; ++j)
      desenho::retanguloArredondado(cr, CGRectMake(xv + 9 + 7 * i, c - 6 + 7 * j, 5, 5), 1);
  cairo_fill(cr);
  cairo_set_line_width(cr, 1.5);
  for (int i = 0; i < 3; ++i) {
    const double y = c - 4.5 + 4.5 * i;
    cairo_move_to(cr, xv + 41, y);
    cairo_line_to(cr, xv + 41.2, y);
    cairo_move_to(cr, xv + 44.5, y);
    cairo_line_to(cr, xv + 53, y);
  }
  cairo_stroke(cr);
  // Share: a box with an arrow up.
  const double xs = largura - 96;
  cairo_set_line_width(cr, 1.4);
  cairo_move_to(cr, xs - 3, c - 2);
  cairo_line_to(cr, xs - 6, c - 2);
  cairo_line_to(cr, xs - 6, c + 8);
  cairo_line_to(cr, xs + 6, c + 8);
  cairo_line_to(cr, xs + 6, c - 2);
  cairo_line_to(cr, xs + 3, c - 2);
  cairo_move_to(cr, xs, c + 3);
  cairo_line_to(cr, xs, c - 9);
  cairo_move_to(cr, xs - 3.2, c - 6);
  cairo_line_to(cr, xs, c - 9.2);
  cairo_line_to(cr, xs + 3.2, c - 6);
  cairo_stroke(cr);
  // Search: a magnifying glass.
  const double xb = largura - 36;
  cairo_set_line_width(cr, 1.6);
  cairo_arc(cr, xb - 1.5, c - 1.5, 5.5, 0, 2 * M_PI);
  cairo_stroke(cr);
  cairo_move_to(cr, xb + 2.6, c + 2.6);
  cairo_line_to(cr, xb + 6.5, c + 6.5);
  cairo_stroke(cr);
}

void desenharLista(cairo_t* cr, const JanelaDoFinder& janela, double largura, double altura,
                   const Paleta& p, bool pt, bool destaqueAtivo) {
  const double x0 = kBarraLateral, y0 = kBarraDeFerramentas;
  cairo_save(cr);
  cairo_rectangle(cr, x0, y0, largura - x0, altura - y0);
  cairo_clip(cr);
  desenho::usarCor(cr, p.lista);
  cairo_paint(cr);

  // The columns share the list's width: the name takes what the others leave.
  const double util = largura - x0 - 2 * kRecuo;
  Coluna colunas[] = {{"Nome", "Name", 0, Alinhamento::esquerda},
                      {"Data de Modificação", "Date Modified", 172, Alinhamento::esquerda},
                      {"Tamanho", "Size", 78, Alinhamento::direita},
                      {"Tipo", "Kind", 0, Alinhamento::esquerda}};
  // The name takes a third of the width and no less than 190 points, the kind what is left;
  // past the window's edge a column is cut, as the Finder cuts it.
  colunas[0].largura = std::max(190.0, util * 0.34);
  colunas[3].largura = std::max(100.0, util - colunas[0].largura - 172 - 78);
  double inicio[4];
  {
    double x = x0 + kRecuo;
    for (int i = 0; i < 4; ++i) {
      inicio[i] = x;
      x += colunas[i].largura;
    }
  }
  constexpr double kFolga = 8;  // text inside a column keeps this far from its edges

  // The rows.
  const auto itens = itensDaJanela(janela);
  const double primeira = y0 + kCabecalho;
  for (std::size_t i = 0; primeira + i * kLinha < altura; ++i) {
    if (i % 2 == 1) {  // the list's stripes go on below its last item
      desenho::usarCor(cr, p.listaAlternada);
      cairo_rectangle(cr, x0, primeira + i * kLinha, largura - x0, kLinha);
      cairo_fill(cr);
    }
  }
  // The selection: one rounded band for each run of selected rows.
  for (std::size_t i = 0; i < itens.size(); ++i) {
    if (!itens[i].selecionado) continue;
    std::size_t fim = i;
    while (fim + 1 < itens.size() && itens[fim + 1].selecionado) ++fim;
    desenho::retanguloArredondado(
        cr, CGRectMake(x0 + kRecuo, primeira + i * kLinha, util, (fim - i + 1) * kLinha), 5);
    desenho::usarCor(cr, destaqueAtivo ? p.destaque : p.destaqueInativo);
    cairo_fill(cr);
    i = fim;
  }
  for (std::size_t i = 0; i < itens.size(); ++i) {
    const double topo = primeira + i * kLinha;
    if (topo >= altura) break;
    const auto& item = itens[i];
    const double centro = topo + kLinha / 2;
    const bool branco = item.selecionado && destaqueAtivo;
    const Cor texto = branco ? p.textoDestacado : p.texto;
    Cor secundario = branco ? p.textoDestacado : p.secundario;
    if (branco) secundario.a = 0.9;

    double x = inicio[0] + 6;
    if (item.icone == ItemDaJanela::Icone::pasta) {  // the disclosure triangle
      Cor seta = branco ? p.textoDestacado : p.secundario;
      desenho::usarCor(cr, seta);
      cairo_set_line_width(cr, 1.4);
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
      cairo_move_to(cr, x + 2, centro - 3.5);
      cairo_line_to(cr, x + 5.5, centro);
      cairo_line_to(cr, x + 2, centro + 3.5);
      cairo_stroke(cr);
    }
    x += 14;
    iconeDoItem(cr, item, janela.pasta, x, centro - 8, 16);
    x += 16 + 6;
    escrever(cr, item.nome, x, centro, inicio[0] + colunas[0].largura - x - kFolga, fonte(13),
             texto, Alinhamento::esquerda, PANGO_ELLIPSIZE_MIDDLE);
    const std::string data = item.modificado ? dataParaMostrar(*item.modificado) : "--";
    const std::string* valores[] = {&data, &item.tamanho, &item.tipo};
    for (int c = 1; c < 4; ++c) {
      escrever(cr, *valores[c - 1], inicio[c] + kFolga, centro, colunas[c].largura - 2 * kFolga,
               fonte(13), secundario, colunas[c].alinhamento);
    }
  }

  // The column headers, over the list, the sorted column (by name, ascending) in bold with its
  // chevron.
  desenho::usarCor(cr, p.lista);
  cairo_rectangle(cr, x0, y0, largura - x0, kCabecalho);
  cairo_fill(cr);
  desenho::usarCor(cr, p.divisoria);
  cairo_rectangle(cr, x0, y0 + kCabecalho - 1, largura - x0, 1);
  cairo_fill(cr);
  const double centro = y0 + kCabecalho / 2;
  for (int c = 0; c < 4; ++c) {
    const auto& coluna = colunas[c];
    const double xTexto = c == 0 ? inicio[0] + 6 : inicio[c] + kFolga;
    const double larguraTexto =
        c == 0 ? coluna.largura - 6 - kFolga - 14 : coluna.largura - 2 * kFolga;
    escrever(cr, pt ? coluna.pt : coluna.en, xTexto, centro, larguraTexto,
             fonte(11, c == 0 ? NSFontWeightBold : NSFontWeightMedium), p.secundario,
             coluna.alinhamento);
    if (c == 0) {  // sorted by name, ascending
      const double xs = inicio[0] + coluna.largura - kFolga - 5;
      desenho::usarCor(cr, p.secundario);
      cairo_set_line_width(cr, 1.3);
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
      cairo_move_to(cr, xs - 3.5, centro + 1.8);
      cairo_line_to(cr, xs, centro - 1.8);
      cairo_line_to(cr, xs + 3.5, centro + 1.8);
      cairo_stroke(cr);
    }
    if (c > 0) {
      desenho::usarCor(cr, p.separadorDeColunas);
      cairo_rectangle(cr, inicio[c], y0 + 6, 1, kCabecalho - 12);
      cairo_fill(cr);
    }
  }
  cairo_restore(cr);
}

// Whether the folder (Mac path) is the top of a mounted volume, as a disk image is: its window
// opens in icon view with the toolbar and sidebar hidden, as disk images are laid out.
bool ehVolume(const std::string& pasta) {
  constexpr std::string_view kVolumes = "/Volumes/";
  return pasta.size() > kVolumes.size() && pasta.starts_with(kVolumes) &&
         pasta.find('/', kVolumes.size()) == std::string::npos;
}

// The Applications alias a disk image carries beside the application: the Applications folder
// with its "A" and the small curved arrow of an alias.
void aliasDeAplicativos(cairo_t* cr, double x, double y, double lado) {
  iconeDePasta(cr, x, y, lado);
  const double u = lado / 16;
  cairo_save(cr);
  cairo_translate(cr, x + 8 * u, y + 9.4 * u);
  cairo_scale(cr, lado / 48, lado / 48);
  simbolo(cr, Simbolo::aplicativos, 0, 0, Cor{0.16, 0.42, 0.74, 0.9});
  cairo_restore(cr);
  cairo_save(cr);
  desenho::retanguloArredondado(cr, CGRectMake(x + 1.6 * u, y + 10 * u, 3.6 * u, 3.6 * u), 0.6 * u);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_fill_preserve(cr);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.5);
  cairo_set_line_width(cr, 0.2 * u);
  cairo_stroke(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_width(cr, 0.45 * u);
  cairo_move_to(cr, x + 2.4 * u, y + 12.9 * u);
  cairo_curve_to(cr, x + 2.4 * u, y + 11.4 * u, x + 3 * u, y + 11 * u, x + 4.4 * u, y + 11 * u);
  cairo_stroke(cr);
  cairo_move_to(cr, x + 3.5 * u, y + 10.3 * u);
  cairo_line_to(cr, x + 4.5 * u, y + 11 * u);
  cairo_line_to(cr, x + 3.5 * u, y + 11.7 * u);
  cairo_stroke(cr);
  cairo_restore(cr);
}

// A disk image's window: the volume's name in the title bar, its items as 96-point icons in a
// row, the Applications alias after them and a large arrow from the application to it, on a
// plain background.
void desenharJanelaDeVolume(cairo_t* cr, const JanelaDoFinder& janela, double largura,
                            double altura, const Paleta& p, bool escura, bool ativa) {
  constexpr double kTitulo = 28, kIconeGrande = 96;
  desenho::usarCor(cr, escura ? Cor{0.16, 0.16, 0.17, 1} : Cor{1, 1, 1, 1});
  cairo_paint(cr);
  desenho::usarCor(cr, p.ferramentas);
  cairo_rectangle(cr, 0, 0, largura, kTitulo);
  cairo_fill(cr);
  desenho::usarCor(cr, p.divisoria);
  cairo_rectangle(cr, 0, kTitulo - 1, largura, 1);
  cairo_fill(cr);
  const std::string nome = janela.pasta.substr(janela.pasta.rfind('/') + 1);
  {
    auto layout = desenho::criarLayout(nome, &fonte(13, NSFontWeightSemibold), cr);
    PangoRectangle logico;
    pango_layout_get_extents(layout.get(), nullptr, &logico);
    const double w = static_cast<double>(logico.width) / PANGO_SCALE;
    const double h = static_cast<double>(logico.height) / PANGO_SCALE;
    desenho::usarCor(cr, ativa ? p.texto : p.secundario);
    cairo_move_to(cr, (largura - w) / 2, (kTitulo - h) / 2);
    pango_cairo_show_layout(cr, layout.get());
    cairo_new_path(cr);
  }
  desenharBotoesDaMoldura(cr, 20, kTitulo / 2, {true, true, true}, escura, ativa);

  const auto itens = itensDaPasta(janela.pasta);
  const std::size_t n = itens.size() + 1;
  const double passo = std::min(220.0, largura / static_cast<double>(n + 1));
  const double inicio = (largura - passo * static_cast<double>(n - 1)) / 2;
  const double topo = kTitulo + (altura - kTitulo - kIconeGrande - 30) / 2;
  for (std::size_t i = 0; i < n; ++i) {
    const double centro = inicio + passo * static_cast<double>(i);
    const double x = centro - kIconeGrande / 2;
    cairo_save(cr);
    if (i + 1 < n) {
      iconeDoItem(cr, itens[i], janela.pasta, x, topo, kIconeGrande);
    } else {
      aliasDeAplicativos(cr, x, topo, kIconeGrande);
    }
    cairo_restore(cr);
    const std::string texto =
        i + 1 < n ? itens[i].nome : (macEmPortugues() ? "Aplicativos" : "Applications");
    auto layout = desenho::criarLayout(texto, &fonte(13, NSFontWeightMedium), cr);
    pango_layout_set_width(layout.get(), static_cast<int>((passo - 12) * PANGO_SCALE));
    pango_layout_set_ellipsize(layout.get(), PANGO_ELLIPSIZE_MIDDLE);
    pango_layout_set_alignment(layout.get(), PANGO_ALIGN_CENTER);
    desenho::usarCor(cr, p.texto);
    cairo_move_to(cr, centro - (passo - 12) / 2, topo + kIconeGrande + 6);
    pango_cairo_show_layout(cr, layout.get());
    cairo_new_path(cr);
  }
  // The arrow from the application to the alias, when the image holds just the application.
  if (itens.size() == 1 && itens[0].icone == ItemDaJanela::Icone::aplicativo) {
    const double de = inicio + kIconeGrande / 2 + 14, ate = inicio + passo - kIconeGrande / 2 - 14;
    const double meio = topo + kIconeGrande / 2;
    if (ate - de > 30) {
      desenho::usarCor(cr, escura ? Cor{1, 1, 1, 0.35} : Cor{0, 0, 0, 0.28});
      cairo_set_line_width(cr, 6);
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
      cairo_move_to(cr, de, meio);
      cairo_line_to(cr, ate - 12, meio);
      cairo_stroke(cr);
      cairo_move_to(cr, ate, meio);
      cairo_line_to(cr, ate - 18, meio - 14);
      cairo_line_to(cr, ate - 18, meio + 14);
      cairo_close_path(cr);
      cairo_fill(cr);
    }
  }
}

// Begins a window of w × h device pixels whose top-left is at (x, y): its shadow, then cairo
// saved, moved to that corner, clipped to the rounded frame and scaled to points. The caller
// restores cairo.
void abrirMoldura(cairo_t* cr, double x, double y, double w, double h, double escala, bool ativa,
                  bool escura) {
  desenharSombraDaMoldura(cr, x, y, w, h, escala, ativa, escura);
  cairo_save(cr);
  cairo_translate(cr, x, y);
  desenho::retanguloArredondado(cr, CGRectMake(0, 0, w, h), kRaio * escala);
  cairo_clip(cr);
  cairo_scale(cr, escala, escala);
}

// One window, its frame's top-left at (x, y) in pixels of `cr`.
void desenharJanelaDoFinder(cairo_t* cr, const JanelaDoFinder& janela, double x, double y,
                            double escala, bool ativa, bool escura) {
  const Paleta p = paleta(escura);
  const bool pt = macEmPortugues();
  const double largura = janela.moldura.size.width, altura = janela.moldura.size.height;
  const double w = largura * escala, h = altura * escala;
  abrirMoldura(cr, x, y, w, h, escala, ativa, escura);
  if (ehVolume(janela.pasta)) {
    desenharJanelaDeVolume(cr, janela, largura, altura, p, escura, ativa);
    cairo_restore(cr);
    desenharContornoDaMoldura(cr, x, y, w, h, escala, escura);
    return;
  }
  desenharBarraLateral(cr, janela, altura, p, pt, ativa);
  desenharBarraDeFerramentas(cr, janela, largura, p, ativa);
  desenharLista(cr, janela, largura, altura, p, pt, ativa);
  desenharBotoesDaMoldura(cr, 20, kBarraDeFerramentas / 2, {true, true, true}, escura, ativa);
  cairo_restore(cr);
  desenharContornoDaMoldura(cr, x, y, w, h, escala, escura);
}

// ---- The dialog about a name clash ---------------------------------------------------------

// The Finder's face: the blue and the light half split by a profile, two eyes and a smile, in a
// rounded square of `lado` points whose top-left is (x, y).
void iconeDoFinder(cairo_t* cr, double x, double y, double lado) {
  const double u = lado / 16;
  cairo_save(cr);
  desenho::retanguloArredondado(cr, CGRectMake(x + u, y + u, 14 * u, 14 * u), 3.2 * u);
  cairo_clip(cr);
  cairo_set_source_rgb(cr, 0.851, 0.925, 0.988);
  cairo_paint(cr);
  // The blue half, its edge the profile of a nose.
  cairo_move_to(cr, x, y);
  cairo_line_to(cr, x + 8.6 * u, y);
  cairo_curve_to(cr, x + 7.6 * u, y + 4 * u, x + 7 * u, y + 6.5 * u, x + 6.6 * u, y + 9 * u);
  cairo_line_to(cr, x + 8.2 * u, y + 9 * u);
  cairo_curve_to(cr, x + 8 * u, y + 11.5 * u, x + 8 * u, y + 13.5 * u, x + 8.3 * u, y + 16 * u);
  cairo_line_to(cr, x, y + 16 * u);
  cairo_close_path(cr);
  auto* g = cairo_pattern_create_linear(0, y + u, 0, y + 15 * u);
  cairo_pattern_add_color_stop_rgb(g, 0, 0.200, 0.690, 0.984);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.078, 0.447, 0.918);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  // Eyes and smile.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, 0.9 * u);
  cairo_set_source_rgb(cr, 0.059, 0.196, 0.396);
  for (double ex : {4.6, 11.2}) {
    cairo_move_to(cr, x + ex * u, y + 4.6 * u);
    cairo_line_to(cr, x + ex * u, y + 6.6 * u);
    cairo_stroke(cr);
  }
  cairo_move_to(cr, x + 3.6 * u, y + 10.6 * u);
  cairo_curve_to(cr, x + 6 * u, y + 12.6 * u, x + 10 * u, y + 12.6 * u, x + 12.4 * u, y + 10.6 * u);
  cairo_stroke(cr);
  cairo_restore(cr);
}

// A push button of the dialog, its top-left at (x, y); the default one in the accent colour.
void botaoDoDialogo(cairo_t* cr, const std::string& titulo, double x, double y, double largura,
                    bool padrao, bool escura) {
  constexpr double kAltura = 22;
  const CGRect r = CGRectMake(x + 0.5, y + 0.5, largura - 1, kAltura - 1);
  desenho::retanguloArredondado(
      cr, CGRectMake(r.origin.x, r.origin.y + 0.5, r.size.width, r.size.height), 5.5);
  desenho::usarCor(cr, Cor{0, 0, 0, escura ? 0.3 : 0.12});
  cairo_fill(cr);
  desenho::retanguloArredondado(cr, r, 5);
  desenho::usarCor(cr, padrao   ? paleta(escura).simbolo
                       : escura ? Cor{0.40, 0.40, 0.41, 1}
                                : Cor{1, 1, 1, 1});
  cairo_fill_preserve(cr);
  if (!padrao && !escura) {
    desenho::usarCor(cr, Cor{0, 0, 0, 0.1});
    cairo_set_line_width(cr, 0.5);
    cairo_stroke(cr);
  }
  cairo_new_path(cr);
  const Cor texto = padrao ? Cor{1, 1, 1, 1} : escura ? Cor{1, 1, 1, 0.88} : Cor{0, 0, 0, 0.85};
  const double w = desenho::medirTexto(titulo, &fonte(13)).width;
  escrever(cr, titulo, x + (largura - w) / 2, y + kAltura / 2, w + 1, fonte(13), texto);
}

// The dialog in front of the Finder's windows, in the Mac's language: the Finder's face, the
// question, "Apply to All" when several items clash, and Keep Both on the left, Stop and the
// default Replace on the right. `x`, `y` is its top-left in pixels of `cr`.
void desenharDialogoDoFinder(cairo_t* cr, const DialogoDoFinder& d, double x, double y,
                             double escala, bool escura) {
  const bool pt = macEmPortugues();
  const std::string pergunta =
      pt ? "Já existe um item com o nome “" + d.nome +
               "” neste local. Deseja substituí-lo pelo item que está " +
               (d.mover ? "movendo" : "copiando") + "?"
         : "An item named “" + d.nome +
               "” already exists in this location. Do you want to replace it with the one "
               "you’re " +
               (d.mover ? "moving" : "copying") + "?";
  constexpr double kLargura = 460, kMargem = 20, kIcone = 64, kBotao = 22;
  const double xTexto = kMargem + kIcone + 16, larguraTexto = kLargura - xTexto - kMargem;
  auto layout = desenho::criarLayout(pergunta, &fonte(13, NSFontWeightBold), cr);
  pango_layout_set_width(layout.get(), static_cast<int>(larguraTexto * PANGO_SCALE));
  pango_layout_set_wrap(layout.get(), PANGO_WRAP_WORD_CHAR);
  PangoRectangle logico;
  pango_layout_get_extents(layout.get(), nullptr, &logico);
  const double alturaTexto = static_cast<double>(logico.height) / PANGO_SCALE;
  const bool todos = d.conflitos > 1;
  double yCaixa = kMargem + std::max(alturaTexto, 28.0) + 12;
  double yBotoes = std::max(kMargem + kIcone, yCaixa + (todos ? 14 + 18 : 0)) + 4;
  const double altura = yBotoes + kBotao + kMargem;

  const double w = kLargura * escala, h = altura * escala;
  abrirMoldura(cr, x, y, w, h, escala, true, escura);
  desenho::usarCor(cr, escura ? Cor{0.196, 0.196, 0.200, 1} : Cor{0.925, 0.925, 0.925, 1});
  cairo_paint(cr);
  iconeDoFinder(cr, kMargem, kMargem - 4, kIcone);
  const Cor texto = escura ? Cor{1, 1, 1, 0.88} : Cor{0, 0, 0, 0.85};
  desenho::usarCor(cr, texto);
  cairo_move_to(cr, xTexto, kMargem);
  pango_cairo_show_layout(cr, layout.get());
  cairo_new_path(cr);
  if (todos) {  // the "Apply to All" check box, unticked
    desenho::retanguloArredondado(cr, CGRectMake(xTexto + 0.5, yCaixa + 0.5, 13, 13), 3.5);
    desenho::usarCor(cr, escura ? Cor{1, 1, 1, 0.12} : Cor{1, 1, 1, 1});
    cairo_fill_preserve(cr);
    desenho::usarCor(cr, escura ? Cor{1, 1, 1, 0.2} : Cor{0, 0, 0, 0.25});
    cairo_set_line_width(cr, 0.5);
    cairo_stroke(cr);
    escrever(cr, pt ? "Aplicar a Todos" : "Apply to All", xTexto + 20, yCaixa + 7,
             larguraTexto - 20, fonte(13), texto);
  }
  auto largura = [](const std::string& t) {
    return std::max(80.0, std::ceil(desenho::medirTexto(t, &fonte(13)).width) + 28);
  };
  const std::string manter = pt ? "Manter Ambos" : "Keep Both";
  const std::string parar = pt ? "Parar" : "Stop";
  const std::string substituir = pt ? "Substituir" : "Replace";
  botaoDoDialogo(cr, manter, kMargem, yBotoes, largura(manter), false, escura);
  const double xSubstituir = kLargura - kMargem - largura(substituir);
  botaoDoDialogo(cr, substituir, xSubstituir, yBotoes, largura(substituir), true, escura);
  botaoDoDialogo(cr, parar, xSubstituir - 12 - largura(parar), yBotoes, largura(parar), false,
                 escura);
  cairo_restore(cr);
  desenharContornoDaMoldura(cr, x, y, w, h, escala, escura);
}

void pintarJanelasDoFinder(cairo_t* cr, CGRect tela, double escala) {
  const auto janelas = janelasDoFinder();
  const bool finderAtivo = aplicativoNaFrente() == pidDoFinder;
  const bool escura = aparencia() == Aparencia::escura;
  const auto dialogo = dialogoDoFinder();
  desenho::AparenciaDeDesenho forcada(aparencia());
  for (std::size_t i = 0; i < janelas.size(); ++i) {
    const auto& j = janelas[i];
    std::error_code erro;
    try {
      // The Finder closes a window whose folder has gone the next time it acts; it is not shown.
      if (!fs::is_directory(caminhoReal(j.pasta), erro)) continue;
    } catch (const ErroDeDisco&) {
      continue;
    }
    const double x = (j.moldura.origin.x - tela.origin.x) * escala;
    const double y = (CGRectGetMaxY(tela) - CGRectGetMaxY(j.moldura)) * escala;
    const bool ativa = finderAtivo && !dialogo && i + 1 == janelas.size();
    desenharJanelaDoFinder(cr, j, std::round(x), std::round(y), escala, ativa, escura);
  }
  // The dialog about a clash is centred across the screen, a fifth of the way down.
  if (dialogo) {
    const double x = (tela.size.width - 460) / 2 * escala;
    const double y = tela.size.height / 5 * escala;
    desenharDialogoDoFinder(cr, *dialogo, std::round(x), std::round(y), escala, escura);
  }
}

// ---- The Desktop ------------------------------------------------------------------------------

// The Desktop's items on the desktop, under every window, as the Finder arranges them by
// default: a column from the top-right corner downwards (then the next column to its left), each
// a 64-point icon with its name beneath in white over a soft shadow, on two lines at most,
// shortened in the middle.
void pintarMesa(cairo_t* cr, CGRect tela, double escala) {
  constexpr double kIconeDaMesa = 64, kCelulaLargura = 104, kCelulaAltura = 112, kMargemDireita = 8,
                   kMargemDeCima = 8, kLarguraDoNome = 100;
  const std::string mesa = pastaPessoal() + "/Desktop";
  const auto itens = itensDaPasta(mesa);
  if (itens.empty()) return;
  double topo = 24, fundo = tela.size.height;
  if (auto principal = NSScreen::mainScreen()) {
    const CGRect v = principal->visibleFrame();
    topo = CGRectGetMaxY(tela) - CGRectGetMaxY(v);
    fundo = CGRectGetMaxY(tela) - v.origin.y;
  }
  const int porColuna =
      std::max(1, static_cast<int>((fundo - topo - kMargemDeCima) / kCelulaAltura));
  desenho::AparenciaDeDesenho forcada(aparencia());
  cairo_save(cr);
  cairo_scale(cr, escala, escala);
  for (std::size_t i = 0; i < itens.size(); ++i) {
    const int coluna = static_cast<int>(i) / porColuna, linha = static_cast<int>(i) % porColuna;
    const double celulaX = tela.size.width - kMargemDireita - (coluna + 1) * kCelulaLargura;
    const double celulaY = topo + kMargemDeCima + linha * kCelulaAltura;
    const double x = celulaX + (kCelulaLargura - kIconeDaMesa) / 2;
    cairo_save(cr);
    iconeDoItem(cr, itens[i], mesa, x, celulaY, kIconeDaMesa);
    cairo_restore(cr);
    // The name: centred, two lines at most, the middle left out when longer.
    auto layout = desenho::criarLayout(itens[i].nome, &fonte(12, NSFontWeightMedium), cr);
    pango_layout_set_width(layout.get(), static_cast<int>(kLarguraDoNome * PANGO_SCALE));
    pango_layout_set_height(layout.get(), -2);
    pango_layout_set_wrap(layout.get(), PANGO_WRAP_WORD_CHAR);
    pango_layout_set_ellipsize(layout.get(), PANGO_ELLIPSIZE_MIDDLE);
    pango_layout_set_alignment(layout.get(), PANGO_ALIGN_CENTER);
    {  // a name broken inside a word gets no hyphen, as the Finder breaks it
      auto* atributos = pango_attr_list_new();
      pango_attr_list_insert(atributos, pango_attr_insert_hyphens_new(FALSE));
      pango_layout_set_attributes(layout.get(), atributos);
      pango_attr_list_unref(atributos);
    }
    const double nx = celulaX + (kCelulaLargura - kLarguraDoNome) / 2;
    const double ny = celulaY + kIconeDaMesa + 4;
    for (const auto& [dx, dy, a] : {std::tuple{0.0, 1.0, 0.45}, std::tuple{0.0, 0.5, 0.35},
                                    std::tuple{0.6, 1.0, 0.2}, std::tuple{-0.6, 1.0, 0.2}}) {
      cairo_set_source_rgba(cr, 0, 0, 0, a);
      cairo_move_to(cr, nx + dx, ny + dy);
      pango_cairo_show_layout(cr, layout.get());
    }
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_move_to(cr, nx, ny);
    pango_cairo_show_layout(cr, layout.get());
    cairo_new_path(cr);
  }
  cairo_restore(cr);
}

const bool pintorRegistrado = [] {
  desenho::registrarPintorDaTela(desenho::CamadaDaTela::areaDeTrabalho, pintarMesa);
  desenho::registrarIconeDeAplicativo("com.apple.finder", iconeDoFinder);
  desenho::registrarPintorDeAplicativo([] { return std::optional<int32_t>(pidDoFinder); },
                                       pintarJanelasDoFinder);
  return true;
}();

}  // namespace
}  // namespace mac_simulado
