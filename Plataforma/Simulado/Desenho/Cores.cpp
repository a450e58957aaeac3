// Colours and the appearance they resolve in.
#include <algorithm>

#include "Desenho/Desenho.h"
#include "MacSimulado/Mac.h"
#include "Plataforma/AppKit/NSColor.h"

using namespace mac;

namespace mac_simulado {

namespace {
// The appearance of the Mac itself, which holds whenever none is forced for drawing.
Aparencia aparenciaDoMac = Aparencia::clara;
// -1: none; otherwise the Aparencia in force while something is being drawn.
int aparenciaForcada = -1;

// A fresh Mac is light.
const RegistroDeReinicio reinicio{[] {
  aparenciaDoMac = Aparencia::clara;
  aparenciaForcada = -1;
}};
}  // namespace

// Does not touch a forced appearance: while an AparenciaDeDesenho lives, colours go on resolving
// in the one it set.
void definirAparencia(Aparencia a) {
  aparenciaDoMac = a;
}
Aparencia aparencia() {
  return aparenciaDoMac;
}

namespace desenho {

// Forces an appearance for as long as the object lives and remembers the one before, so these can
// nest. From -1, forcing escura and then clara gives escura back when the inner one ends and -1
// when the outer one does. They must end in reverse order.
AparenciaDeDesenho::AparenciaDeDesenho(Aparencia a) : anterior_(aparenciaForcada) {
  aparenciaForcada = static_cast<int>(a);
}
AparenciaDeDesenho::~AparenciaDeDesenho() {
  aparenciaForcada = anterior_;
}

// Colours resolve by this one, not by aparencia(), which ignores the forced value.
Aparencia aparenciaDeDesenho() {
  return aparenciaForcada < 0 ? aparenciaDoMac : static_cast<Aparencia>(aparenciaForcada);
}

// No colour means opaque black. Components are taken as red, green, blue and alpha, each limited
// to 0 to 1: 1.2 becomes 1 and -0.1 becomes 0.
Cor corDe(const CGColorRef& cor) {
  if (!cor) return {0, 0, 0, 1};
  const CGFloat* c = cor->components();
  auto limitar = [](double v) { return std::clamp(v, 0.0, 1.0); };
  return {limitar(c[0]), limitar(c[1]), limitar(c[2]), limitar(c[3])};
}

void usarCor(cairo_t* cr, const Cor& cor) {
  cairo_set_source_rgba(cr, cor.r, cor.g, cor.b, cor.a);
}

}  // namespace desenho
}  // namespace mac_simulado

// A colour carries both sets of components and picks one only when asked, which is why the shared
// static colours below stay right after the appearance changes.
std::shared_ptr<NSColor> NSColor::doCatalogo(const char* nome, Componentes claro,
                                             Componentes escuro) {
  return std::shared_ptr<NSColor>(new NSColor(nome, claro, escuro));
}

// Fixed colours look the same in both appearances.
std::shared_ptr<NSColor> NSColor::clearColor() {
  static const auto cor = doCatalogo("clearColor", {0, 0, 0, 0}, {0, 0, 0, 0});
  return cor;
}
std::shared_ptr<NSColor> NSColor::blackColor() {
  static const auto cor = doCatalogo("blackColor", {0, 0, 0, 1}, {0, 0, 0, 1});
  return cor;
}
std::shared_ptr<NSColor> NSColor::whiteColor() {
  static const auto cor = doCatalogo("whiteColor", {1, 1, 1, 1}, {1, 1, 1, 1});
  return cor;
}

// Text colours: black on light, white on dark, fading from primary to quaternary.
std::shared_ptr<NSColor> NSColor::labelColor() {
  static const auto cor = doCatalogo("labelColor", {0, 0, 0, 0.85}, {1, 1, 1, 0.85});
  return cor;
}
std::shared_ptr<NSColor> NSColor::secondaryLabelColor() {
  static const auto cor = doCatalogo("secondaryLabelColor", {0, 0, 0, 0.5}, {1, 1, 1, 0.55});
  return cor;
}
std::shared_ptr<NSColor> NSColor::tertiaryLabelColor() {
  static const auto cor = doCatalogo("tertiaryLabelColor", {0, 0, 0, 0.26}, {1, 1, 1, 0.25});
  return cor;
}
std::shared_ptr<NSColor> NSColor::quaternaryLabelColor() {
  static const auto cor = doCatalogo("quaternaryLabelColor", {0, 0, 0, 0.1}, {1, 1, 1, 0.1});
  return cor;
}
// The simulated Mac's accent is blue.
std::shared_ptr<NSColor> NSColor::controlAccentColor() {
  static const auto cor = doCatalogo("controlAccentColor", {0, 0.478, 1, 1}, {0.039, 0.518, 1, 1});
  return cor;
}

std::shared_ptr<NSColor> NSColor::colorWithSRGBRed(CGFloat red, CGFloat green, CGFloat blue,
                                                   CGFloat alpha) {
  // Not cached: each call makes a new object, with the same components for both appearances.
  return doCatalogo("sRGB", {red, green, blue, alpha}, {red, green, blue, alpha});
}

// Returns a new colour, since the original may be one of the shared statics. The same alpha goes
// to both appearances: labelColor at 0.3 loses its 0.85 in light and in dark.
std::shared_ptr<NSColor> NSColor::colorWithAlphaComponent(CGFloat alpha) const {
  Componentes claro = claro_, escuro = escuro_;
  claro[3] = escuro[3] = std::clamp(alpha, 0.0, 1.0);
  return std::shared_ptr<NSColor>(new NSColor(nome_, claro, escuro));
}

CGFloat NSColor::alphaComponent() const {
  return mac_simulado::desenho::aparenciaDeDesenho() == mac_simulado::Aparencia::escura ? escuro_[3]
                                                                                        : claro_[3];
}

// The result is fixed in the appearance of this moment. To follow a change, keep the NSColor and
// call this again when drawing.
CGColorRef NSColor::CGColor() const {
  const Componentes& c =
      mac_simulado::desenho::aparenciaDeDesenho() == mac_simulado::Aparencia::escura ? escuro_
                                                                                     : claro_;
  return CGColorCreateSRGB(c[0], c[1], c[2], c[3]);
}
