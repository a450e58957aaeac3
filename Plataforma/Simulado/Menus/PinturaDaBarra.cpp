// How the menu bar's contents and the open menus go into pictures of the screen, and pictures of
// the menu bar and the open menus alone.
#include <algorithm>
#include <cmath>
#include <vector>

#include "Desenho/Desenho.h"
#include "MacSimulado/Aplicativos.h"
#include "MacSimulado/Janelas.h"
#include "MacSimulado/Mac.h"
#include "MacSimulado/Programa.h"
#include "MenusAbertosEBarra.h"
#include "Plataforma/AppKit/NSFont.h"

using namespace mac;

namespace mac_simulado {
namespace menus {
namespace {

// Paints the menu bar's contents into pictures of the screen, and crops pictures of the bar or of
// the open menus. Two painters, registered while static objects are initialized, receive a cairo
// context, the screen rectangle and a scale. pintarBarra fills the bar from the left with the
// front application's name and menus, puts the status items where itensDaBarra says, and sets the
// clock back from the right end. The capture functions draw nothing themselves: they work out a
// rectangle in screen points, where y grows upwards, and hand it to capturarRegiaoDaTela.
Cor corDoTextoDaBarra(Aparencia a) {
  return a == Aparencia::escura ? Cor{1, 1, 1, 0.92} : Cor{0, 0, 0, 0.86};
}

// `x` is the text's left edge and `centro` the line its logical box is centred on. Pango measures
// in units of 1/PANGO_SCALE point (1024), so a logical height of 16384 is 16 points, and around a
// centre of 12 the box starts at 4.
void escreverNaBarra(cairo_t* cr, const std::string& texto, CGFloat x, CGFloat centro,
                     const NSFont& fonte, const Cor& cor) {
  auto layout = desenho::criarLayout(texto, &fonte, cr);
  PangoRectangle logico;
  pango_layout_get_extents(layout.get(), nullptr, &logico);
  desenho::usarCor(cr, cor);
  cairo_move_to(cr, x, centro - static_cast<double>(logico.height) / PANGO_SCALE / 2);
  pango_cairo_show_layout(cr, layout.get());
}

// The Control Center's glyph: two small switches, one above the other.
void centroDeControle(cairo_t* cr, CGFloat cx, CGFloat cy, const Cor& cor) {
  desenho::usarCor(cr, cor);
  cairo_set_line_width(cr, 1.3);
  for (int i = 0; i < 2; ++i) {
    // The centres fall 3.6 above and 3.6 below cy; each outline is 5.2 high, which leaves 2 points
    // between the two. The radius 2.6 is half the height, so the ends are fully round.
    const CGFloat y = cy - 3.6 + i * 7.2;
    desenho::retanguloArredondado(cr, CGRectMake(cx - 7, y - 2.6, 14, 5.2), 2.6);
    cairo_stroke(cr);
    // The knob sits at the right in the upper switch and at the left in the lower one.
    // cairo_stroke has emptied the path, so the arc is not joined to the outline.
    const CGFloat bolinha = i == 0 ? cx + 4.4 : cx - 4.4;
    cairo_arc(cr, bolinha, y, 1.9, 0, 2 * 3.14159265358979);
    cairo_fill(cr);
  }
}

// The menus an application other than the program shows after its name, in the Mac's language:
// the Finder's and TextEdit's own, and the standard ones of a document application for any other.
const std::vector<const char*>& menusDoAplicativo(int32_t pid) {
  using Menus = std::vector<const char*>;
  static const Menus finderPt = {"Arquivo", "Editar", "Visualizar", "Ir", "Janela", "Ajuda"};
  static const Menus finderEn = {"File", "Edit", "View", "Go", "Window", "Help"};
  static const Menus textEditPt = {"Arquivo",    "Editar", "Formatar",
                                   "Visualizar", "Janela", "Ajuda"};
  static const Menus textEditEn = {"File", "Edit", "Format", "View", "Window", "Help"};
  static const Menus padraoPt = {"Arquivo", "Editar", "Visualizar", "Janela", "Ajuda"};
  static const Menus padraoEn = {"File", "Edit", "View", "Window", "Help"};
  // The language is read at each call, while the lists are static so that the returned reference
  // stays valid.
  const bool pt = macEmPortugues();
  if (pid == pidDoFinder) return pt ? finderPt : finderEn;
  if (nomeDoAplicativo(pid) == "TextEdit") return pt ? textEditPt : textEditEn;
  return pt ? padraoPt : padraoEn;
}

}  // namespace

void pintarBarra(cairo_t* cr, CGRect tela, double escala, Aparencia aparencia) {
  desenho::AparenciaDeDesenho forcada(aparencia);
  const Cor texto = corDoTextoDaBarra(aparencia);
  const CGFloat altura = alturaDaBarra();
  const CGFloat centro = altura / 2;
  cairo_scale(cr, escala, escala);

  // The application in front names the menu bar, after the Apple menu.
  static auto negrito = NSFont::systemFontOfSize(13, NSFontWeightBold);
  static auto normal = NSFont::systemFontOfSize(13);
  CGFloat x = 14;
  desenho::usarCor(cr, texto);
  cairo_arc(cr, x + 6, centro + 0.8, 5.6, 0, 2 * 3.14159265358979);
  cairo_fill(cr);
  cairo_arc(cr, x + 9.2, centro - 5.8, 2.2, 0, 2 * 3.14159265358979);
  cairo_fill(cr);
  // The name starts at 14 + 32 = 46 points; the 20 is the same gap that follows the name and each
  // title below.
  x += 12 + 20;
  if (auto pid = aplicativoNaFrente()) {
    const std::string nome = nomeDoAplicativo(*pid).value_or("");
    escreverNaBarra(cr, nome, x, centro, *negrito, texto);
    x += desenho::medirTexto(nome, negrito.get()).width + 20;
    // The program's own menu bar is its main menu, which a menu-bar utility leaves empty.
    if (!programaRodando() || *pid != pidDoPrograma()) {
      for (const char* titulo : menusDoAplicativo(*pid)) {
        escreverNaBarra(cr, titulo, x, centro, *normal, texto);
        x += desenho::medirTexto(titulo, normal.get()).width + 20;
      }
    }
  }

  // The status items.
  auto aberto = itemComMenuAberto();
  for (const auto& i : itensDaBarra()) {
    // Turns the item's screen x into an x inside the picture; y is 0 because the bar is the top
    // band of it.
    const CGRect f = CGRectMake(i.frame.origin.x - tela.origin.x, 0, i.frame.size.width, altura);
    const auto& botao = *i.item->button();
    // The open menu's item is compared by identity; with no menu open `aberto` is null and matches
    // no item.
    if (aberto == i.item || botao.isHighlighted()) {
      desenho::retanguloArredondado(cr, CGRectMake(f.origin.x, 1.5, f.size.width, altura - 3), 5);
      cairo_set_source_rgba(
          cr, aparencia == Aparencia::escura ? 1 : 0, aparencia == Aparencia::escura ? 1 : 0,
          aparencia == Aparencia::escura ? 1 : 0, aparencia == Aparencia::escura ? 0.2 : 0.1);
      cairo_fill(cr);
    }
    CGFloat conteudo = 0;
    const CGSize img = botao.image() ? botao.image()->size() : CGSizeMake(0, 0);
    CGFloat larguraDoTitulo =
        botao.title().empty() ? 0
                              : std::ceil(desenho::medirTexto(botao.title(), normal.get()).width);
    // The 4-point gap counts only when there are both an image and a title: 18 + 30 + 4 = 52,
    // which in a frame 68 wide starts 8 points in.
    conteudo = img.width + larguraDoTitulo + (img.width > 0 && larguraDoTitulo > 0 ? 4 : 0);
    CGFloat cx = f.origin.x + (f.size.width - conteudo) / 2;
    if (botao.image()) {
      AspectoNaBarra aspecto;
      aspecto.aparencia = aparencia;
      aspecto.esmaecido = botao.appearsDisabled();
      const auto desenho = desenharImagem(*botao.image(), img, escala, aspecto);
      // Whole pixels, so that the glyph stays sharp.
      const double px = std::round(cx * escala) / escala;
      const double py = std::round((centro - img.height / 2) * escala) / escala;
      pintarQuadro(cr, desenho.quadro, px, py, escala);
      cx += img.width + 4;
    }
    if (!botao.title().empty()) {
      Cor cor = texto;
      // The title fades through its alpha (0.92 becomes 0.322 in dark mode); the image fades
      // through `aspecto`.
      if (botao.appearsDisabled()) cor.a *= 0.35;
      escreverNaBarra(cr, botao.title(), cx, centro, *normal, cor);
    }
  }

  // The Control Center and the clock, at the right end.
  const std::string relogio = textoDoRelogio();
  const CGFloat larguraDoRelogio = std::ceil(desenho::medirTexto(relogio, normal.get()).width);
  // With a screen 1440 wide and a clock of 62.3 points, rounded up to 63, the text starts at 1367
  // and the Control Center is centred 20 points before it, at 1347.
  const CGFloat xRelogio = tela.size.width - 10 - larguraDoRelogio;
  escreverNaBarra(cr, relogio, xRelogio, centro, *normal, texto);
  centroDeControle(cr, xRelogio - 8 - 12, centro, texto);
}

namespace {

// The constant exists to run the registrations before main uses them. Each painter asks for the
// appearance when it paints, so a later change of appearance shows in the next picture.
const bool pintoresRegistrados = [] {
  desenho::registrarPintorDaTela(
      desenho::CamadaDaTela::barraDeMenus,
      [](cairo_t* cr, CGRect tela, double escala) { pintarBarra(cr, tela, escala, aparencia()); });
  desenho::registrarPintorDaTela(
      desenho::CamadaDaTela::acimaDasJanelas,
      [](cairo_t* cr, CGRect tela, double escala) { pintarMenus(cr, tela, escala, aparencia()); });
  return true;
}();

}  // namespace
}  // namespace menus

// The bar is the top band of the main screen: on one 900 points high from y 0, a bar of 24 starts
// at y 876.
bool capturarBarra(const std::string& arquivo, double escala, std::string* erro) {
  const CGRect tela = menus::telaPrincipal();
  const CGFloat altura = menus::alturaDaBarra();
  return capturarRegiaoDaTela(
      CGRectMake(tela.origin.x, CGRectGetMaxY(tela) - altura, tela.size.width, altura), arquivo,
      escala, erro);
}

bool capturarMenus(const std::string& arquivo, double escala, std::string* erro) {
  const auto& abertos = menus::pilha();
  if (abertos.empty()) {
    if (erro) *erro = "nenhum menu aberto";
    return false;
  }
  const CGRect tela = menus::telaPrincipal();
  CGFloat x0 = abertos.front().frame.origin.x, x1 = CGRectGetMaxX(abertos.front().frame);
  CGFloat y0 = abertos.front().frame.origin.y;
  // Finds the leftmost, rightmost and lowest edges of the open menus; their tops do not matter, as
  // the picture reaches up to the top of the screen.
  for (const auto& a : abertos) {
    x0 = std::min(x0, a.frame.origin.x);
    x1 = std::max(x1, CGRectGetMaxX(a.frame));
    y0 = std::min(y0, a.frame.origin.y);
  }
  // Room for the shadows, and the menu bar above the menus.
  constexpr CGFloat kFolga = 24;
  // The height gets the margin once, to make up for the lowered bottom edge. Menus from x 300 to
  // 500 with their lowest edge at 600, on a screen whose top is 900, give x 276, y 576, width 248
  // and height 324, which ends exactly at 900.
  const CGRect regiao =
      CGRectMake(x0 - kFolga, y0 - kFolga, x1 - x0 + 2 * kFolga, CGRectGetMaxY(tela) - y0 + kFolga);
  return capturarRegiaoDaTela(regiao, arquivo, escala, erro);
}

}  // namespace mac_simulado
