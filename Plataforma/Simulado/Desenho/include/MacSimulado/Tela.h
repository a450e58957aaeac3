#pragma once
// The simulated Mac's screen, as tests and scenarios see it: the appearance (light or dark),
// pictures of images and view trees as real pixels, PNG files of them, and a record of what
// drawing code painted.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Plataforma/AppKit/NSImage.h"
#include "Plataforma/AppKit/NSView.h"
#include "Plataforma/CoreGraphics.h"

using namespace mac;

namespace mac_simulado {

// ---- Appearance -----------------------------------------------------------------------------
// The Mac's appearance; dynamic colours (labelColor and its kin) and the menu bar follow it.
enum class Aparencia { clara, escura };
void definirAparencia(Aparencia aparencia);
Aparencia aparencia();

// ---- Pictures -------------------------------------------------------------------------------

// A colour with straight alpha, every component from 0 to 1.
struct Cor {
  double r = 0, g = 0, b = 0, a = 0;
};

// One painting operation as drawing code made it, in device pixels of the picture (origin at
// the top-left, y downwards), whatever transformation was in force.
struct OperacaoDesenhada {
  enum class Tipo { preenchimento, preenchimentoParImpar, traco };
  struct Subcaminho {
    std::vector<CGPoint> pontos;
    bool fechado = false;
  };
  Tipo tipo = Tipo::preenchimento;
  std::vector<Subcaminho> subcaminhos;
  Cor cor;
  // For strokes, how thick the line shows in pixels across a vertical line (x) and across a
  // horizontal one (y).
  double larguraDaLinhaX = 0;
  double larguraDaLinhaY = 0;
  // The shadow cast under the painting, in device pixels (dy downwards), if one was set.
  struct Sombra {
    double dx = 0, dy = 0, desfoque = 0;
    Cor cor;
  };
  std::optional<Sombra> sombra;
};

// Pixels and the operations that painted them.
class Quadro {
 public:
  Quadro() = default;
  // `argb`: premultiplied 32-bit pixels, row after row.
  Quadro(int largura, int altura, std::vector<uint32_t> argb,
         std::vector<OperacaoDesenhada> operacoes)
      : largura_(largura),
        altura_(altura),
        pixels_(std::move(argb)),
        operacoes_(std::move(operacoes)) {}

  int largura() const { return largura_; }
  int altura() const { return altura_; }
  // The pixel at column x and row y (from the top); fully transparent outside the picture.
  Cor pixel(int x, int y) const;
  // True when no pixel has any alpha.
  bool transparente() const;
  // The smallest rectangle, in pixels from the top-left, that holds every pixel whose alpha is
  // above `limiar`; zero when there is none.
  CGRect contornoOpaco(double limiar = 0) const;
  const std::vector<OperacaoDesenhada>& operacoes() const { return operacoes_; }

  // Writes a PNG file. False, with the reason in `erro`, when the file cannot be written.
  bool salvarPNG(const std::string& caminho, std::string* erro = nullptr) const;

 private:
  int largura_ = 0;
  int altura_ = 0;
  std::vector<uint32_t> pixels_;
  std::vector<OperacaoDesenhada> operacoes_;
};

// A transparent bitmap with a Core Graphics context on it, for drawing code under test.
// `escalaX` and `escalaY` are pixels per point; unless `invertida`, the context's origin is at
// the bottom-left, as on the platform.
class Prancheta {
 public:
  Prancheta(int larguraEmPixels, int alturaEmPixels, double escalaX = 1, double escalaY = 1,
            bool invertida = false);
  ~Prancheta();
  Prancheta(const Prancheta&) = delete;
  Prancheta& operator=(const Prancheta&) = delete;

  const CGContextRef& contexto() const { return contexto_; }
  // What has been drawn so far.
  Quadro quadro() const;

 private:
  CGContextRef contexto_;
  int largura_;
  int altura_;
};

// ---- Images ---------------------------------------------------------------------------------

// How the menu bar shows a template image: a dark glyph on a light bar, a light glyph on a dark
// one, at reduced alpha when the status button is dimmed.
struct AspectoNaBarra {
  std::optional<Aparencia> aparencia;  // the Mac's when absent
  bool esmaecido = false;
  bool comFundoDaBarra = false;  // paints the bar behind the image instead of transparency
};

struct ImagemDesenhada {
  bool desenhou = false;  // what the image's drawing handler answered
  Quadro quadro;
};

// Draws the image into a rectangle of `tamanho` points (the image's own size when absent) at
// `escala` pixels per point, as the menu bar shows it. With `semContexto`, the image is drawn
// while there is no current graphics context, as when code draws outside any drawing pass.
ImagemDesenhada desenharImagem(const NSImage& imagem, std::optional<CGSize> tamanho = {},
                               double escala = 1, const AspectoNaBarra& aspecto = {},
                               bool semContexto = false);

// A PNG of the image at any size in pixels, as the menu bar shows it.
bool exportarImagemPNG(const NSImage& imagem, int larguraEmPixels, int alturaEmPixels,
                       const std::string& caminho, const AspectoNaBarra& aspecto = {},
                       std::string* erro = nullptr);

// ---- Views ----------------------------------------------------------------------------------

struct OpcoesDeVista {
  double escala = 1;                   // pixels per point
  std::optional<Aparencia> aparencia;  // the Mac's when absent
  std::optional<Cor> fundo;            // what lies behind the view; transparent when absent
  double margem = 0;                   // points of background around the view
};

// Lays the tree out and draws it as the screen would: layer backgrounds, rounded corners and
// their clipping, visual-effect materials, images, labels, and whatever views draw themselves.
Quadro desenharVista(NSView& raiz, const OpcoesDeVista& opcoes = {});

}  // namespace mac_simulado
