#pragma once
// What the drawing pieces of the simulated Mac share among themselves (not part of the control
// interface): the concrete drawing context over cairo, the appearance colours resolve in, and
// text layout with pango.
#include <cairo.h>
#include <pango/pangocairo.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "MacSimulado/Tela.h"
#include "Plataforma/AppKit/NSColor.h"
#include "Plataforma/AppKit/NSFont.h"
#include "Plataforma/AppKit/NSGraphicsContext.h"
#include "Plataforma/CoreGraphics.h"

using namespace mac;

// A Core Graphics context that draws with cairo into whatever surface its cairo context targets
// and records every painting operation in device pixels.
class mac::CGContext {
 public:
  // Takes its own reference to `cr`.
  explicit CGContext(cairo_t* cr);
  ~CGContext();
  CGContext(const CGContext&) = delete;
  CGContext& operator=(const CGContext&) = delete;

  cairo_t* cairo() const { return cr_; }

  void salvar();
  void restaurar();
  void definirPreenchimento(CGColorRef cor) { atual_.preenchimento = std::move(cor); }
  void definirTraco(CGColorRef cor) { atual_.traco = std::move(cor); }
  // The current path, built in cairo and mirrored in device pixels for the record.
  void novoCaminho();
  void mover(CGFloat x, CGFloat y);
  void linha(CGFloat x, CGFloat y);
  void retangulo(CGRect r);
  // A cubic curve; the record keeps it as a polyline through points along it.
  void curva(CGFloat c1x, CGFloat c1y, CGFloat c2x, CGFloat c2y, CGFloat x, CGFloat y);
  void fechar();
  // The shadow of later painting (offset in points, y upwards); none with a null colour.
  void definirSombra(CGSize deslocamento, CGFloat desfoque, CGColorRef cor);

  void preencher(bool parImpar);
  void tracar();
  void tracarRetangulo(CGRect r);
  void preencherRetangulo(CGRect r);

  const std::vector<mac_simulado::OperacaoDesenhada>& gravacao() const { return gravacao_; }

 private:
  struct Estado {
    CGColorRef preenchimento;
    CGColorRef traco;
    CGSize sombraDeslocamento{0, 0};
    CGFloat sombraDesfoque = 0;
    CGColorRef sombraCor;
  };
  // Paints the shadow of cairo's current path (kept) under what is about to be filled, and
  // answers how it was cast, in device pixels.
  std::optional<mac_simulado::OperacaoDesenhada::Sombra> pintarSombra(bool parImpar);
  using Subcaminhos = std::vector<mac_simulado::OperacaoDesenhada::Subcaminho>;
  void gravar(mac_simulado::OperacaoDesenhada::Tipo tipo, const CGColorRef& cor,
              Subcaminhos subcaminhos);
  CGPoint noDispositivo(CGFloat x, CGFloat y) const;
  static void usarCor(cairo_t* cr, const CGColorRef& cor);

  cairo_t* cr_;
  Estado atual_;
  std::vector<Estado> pilha_;
  Subcaminhos caminho_;
  std::vector<mac_simulado::OperacaoDesenhada> gravacao_;
};

namespace mac_simulado::desenho {

// While one of these lives, dynamic colours resolve in `aparencia` instead of the Mac's.
class AparenciaDeDesenho {
 public:
  explicit AparenciaDeDesenho(Aparencia aparencia);
  ~AparenciaDeDesenho();
  AparenciaDeDesenho(const AparenciaDeDesenho&) = delete;
  AparenciaDeDesenho& operator=(const AparenciaDeDesenho&) = delete;

 private:
  int anterior_;
};
// The appearance dynamic colours resolve in right now.
Aparencia aparenciaDeDesenho();

Cor corDe(const CGColorRef& cor);
void usarCor(cairo_t* cr, const Cor& cor);

// A pango layout of `texto` in `fonte` (the system font of 13 points when null), laid out at
// one user unit per point with metrics that do not depend on the device scale. With a cairo
// context, the layout draws into it; without one, it only measures.
struct LiberaLayout {
  void operator()(PangoLayout* l) const { g_object_unref(l); }
};
using Layout = std::unique_ptr<PangoLayout, LiberaLayout>;
Layout criarLayout(const std::string& texto, const NSFont* fonte, cairo_t* cr = nullptr);
// How much narrower than its faces the font is drawn (1: as the faces are): the system font at a
// narrower width, which has no narrower faces of its own here.
CGFloat escalaHorizontal(const NSFont& fonte);
// A new pango description of `fonte` (the system font of 13 points when null); the caller frees it.
PangoFontDescription* descricaoDaFonte(const NSFont* fonte);
// The logical size of the laid-out text, in points.
CGSize medirTexto(const std::string& texto, const NSFont* fonte);

// The current context's drawing context, or null when nothing is being drawn.
CGContext* contextoAtual();

// Makes a context current (or none, with null) for as long as it lives, then puts the previous
// one back.
class ContextoCorrente {
 public:
  explicit ContextoCorrente(std::shared_ptr<NSGraphicsContext> c)
      : anterior_(NSGraphicsContext::currentContext()) {
    NSGraphicsContext::setCurrentContext(std::move(c));
  }
  ~ContextoCorrente() { NSGraphicsContext::setCurrentContext(anterior_); }
  ContextoCorrente(const ContextoCorrente&) = delete;
  ContextoCorrente& operator=(const ContextoCorrente&) = delete;

 private:
  std::shared_ptr<NSGraphicsContext> anterior_;
};

// What other pieces of the simulated Mac paint into a picture of the screen, registered at
// start-up: what lies on the desktop under every window (the Finder's icons of the Desktop's
// items), the menu bar's contents (status items, the clock), and what lies above every window
// (open menus). `cr` draws in pixels of the picture, origin at the screen's top-left; `tela` is
// the main display in points.
enum class CamadaDaTela { areaDeTrabalho, barraDeMenus, acimaDasJanelas };
using PintorDaTela = std::function<void(cairo_t* cr, CGRect tela, double escala)>;
void registrarPintorDaTela(CamadaDaTela camada, PintorDaTela pintor);
void pintarCamadaDaTela(CamadaDaTela camada, cairo_t* cr, CGRect tela, double escala);

// The windows of other applications the simulated Mac draws itself (the Finder's, System
// Settings'), under the program's own. Each painter belongs to an application, whose process
// `pid` answers (none while it does not run: nothing is painted); they are painted from the
// application used longest ago to the one used last (`ordemDeAtivacao`, least recent first), so
// the one in front lies on top.
void registrarPintorDeAplicativo(std::function<std::optional<int32_t>()> pid, PintorDaTela pintor);
void pintarJanelasDeAplicativos(cairo_t* cr, CGRect tela, double escala,
                                const std::vector<int32_t>& ordemDeAtivacao);

// What the same pieces show, in words, for the list of what is on the screen (`tela lista`):
// one line for each thing each shows now, from the back to the front (none while it shows
// nothing). An application's lines, like its painter, belong to its process and come in the
// order of `ordemDeAtivacao`; a layer's come in the order of registration.
using DescricaoDaTela = std::function<std::vector<std::string>()>;
void registrarDescricaoDeAplicativo(std::function<std::optional<int32_t>()> pid,
                                    DescricaoDaTela descrever);
void registrarDescricaoDaTela(CamadaDaTela camada, DescricaoDaTela descrever);
std::vector<std::string> descreverJanelasDeAplicativos(const std::vector<int32_t>& ordemDeAtivacao);
std::vector<std::string> descreverCamadaDaTela(CamadaDaTela camada);

// The icon an application the simulated Mac models draws for itself (the Finder's face, System
// Settings' gear), by its bundle identifier: drawn in a square of `lado` units whose top-left is
// (x, y) in units of `cr`. The Dock shows it; an application without one gets the generic icon.
using PintorDeIcone = std::function<void(cairo_t* cr, double x, double y, double lado)>;
void registrarIconeDeAplicativo(const std::string& bundleIdentifier, PintorDeIcone pintor);
const PintorDeIcone* iconeDeAplicativo(const std::string& bundleIdentifier);

// Adds a rounded rectangle to cairo's path.
void retanguloArredondado(cairo_t* cr, CGRect r, CGFloat raio);

// Blurs what is already painted under the rounded rectangle `r` (in units of `cr`), as the
// Mac's translucent materials blur what lies behind them: a Gaussian of deviation `sigma`, in
// the target's pixels. Does nothing when `cr` does not paint into a picture in memory.
void desfocarAtras(cairo_t* cr, CGRect r, CGFloat raio, double sigma);

// The main bundle's icon (its CFBundleIconFile, read once per file), or the generic
// application icon.
std::shared_ptr<NSImage> iconeDoBundlePrincipal();

}  // namespace mac_simulado::desenho
