// Drawing on the null backend: colours, fonts, paths and images keep their values (paths, fonts
// and images in the common code), text is measured by a fixed rule, and every drawing context
// draws nothing (there is no screen).
#include <cmath>
#include <filesystem>

#include "Comum/AppKit/NSAttributedString.h"
#include "Comum/AppKit/NSBezierPath.h"
#include "Comum/AppKit/NSFont.h"
#include "Comum/AppKit/NSGraphicsContext.h"
#include "Comum/AppKit/NSImage.h"
#include "Comum/AppKit/NSShadow.h"
#include "Comum/Foundation.h"
#include "Nulo.h"
#include "Plataforma/AppKit.h"
#include "Plataforma/CoreGraphics.h"
#include "Plataforma/CoreText.h"

using namespace mac;

// ---- Core Graphics --------------------------------------------------------------------------

class mac::CGContext {};

// The name is compared with the three known constants, and any other gives null, so a caller must
// be ready for no colour. Each call makes a new object: two blacks are equal in value but not the
// same pointer.
CGColorRef mac::CGColorGetConstantColor(std::string_view nome) {
  if (nome == kCGColorBlack) return std::make_shared<CGColor>(0, 0, 0, 1);
  if (nome == kCGColorWhite) return std::make_shared<CGColor>(1, 1, 1, 1);
  if (nome == kCGColorClear) return std::make_shared<CGColor>(0, 0, 0, 0);
  return nullptr;
}

CGColorRef mac::CGColorCreateSRGB(CGFloat red, CGFloat green, CGFloat blue, CGFloat alpha) {
  return std::make_shared<CGColor>(red, green, blue, alpha);
}

// None of these calls reads its arguments, so a null context does no harm, and there is no matrix,
// path or state stack to keep in balance.
void mac::CGContextScaleCTM(const CGContextRef&, CGFloat, CGFloat) {}
void mac::CGContextTranslateCTM(const CGContextRef&, CGFloat, CGFloat) {}
void mac::CGContextSaveGState(const CGContextRef&) {}
void mac::CGContextRestoreGState(const CGContextRef&) {}
void mac::CGContextSetFillColorWithColor(const CGContextRef&, const CGColorRef&) {}
void mac::CGContextSetStrokeColorWithColor(const CGContextRef&, const CGColorRef&) {}
void mac::CGContextSetLineWidth(const CGContextRef&, CGFloat) {}
void mac::CGContextSetShadowWithColor(const CGContextRef&, CGSize, CGFloat, const CGColorRef&) {}
void mac::CGContextBeginPath(const CGContextRef&) {}
void mac::CGContextMoveToPoint(const CGContextRef&, CGFloat, CGFloat) {}
void mac::CGContextAddLineToPoint(const CGContextRef&, CGFloat, CGFloat) {}
void mac::CGContextAddLines(const CGContextRef&, const CGPoint*, std::size_t) {}
void mac::CGContextAddRect(const CGContextRef&, CGRect) {}
void mac::CGContextAddCurveToPoint(const CGContextRef&, CGFloat, CGFloat, CGFloat, CGFloat, CGFloat,
                                   CGFloat) {}
void mac::CGContextAddEllipseInRect(const CGContextRef&, CGRect) {}
void mac::CGContextClosePath(const CGContextRef&) {}
void mac::CGContextFillPath(const CGContextRef&) {}
void mac::CGContextEOFillPath(const CGContextRef&) {}
void mac::CGContextStrokePath(const CGContextRef&) {}
void mac::CGContextFillRect(const CGContextRef&, CGRect) {}
void mac::CGContextStrokeRect(const CGContextRef&, CGRect) {}

// ---- Graphics contexts: there is no current one outside drawing, and nothing draws ----------

namespace {
// One for the whole process, not one per thread. It holds a share, so the context set last stays
// alive until another, or null, replaces it.
std::shared_ptr<NSGraphicsContext> contextoAtual;
}

// Making a context only records the Core Graphics context and its orientation; it becomes current
// when it is passed to setCurrentContext.
std::shared_ptr<NSGraphicsContext> NSGraphicsContext::graphicsContextWithCGContext(
    CGContextRef contexto, bool flipped) {
  std::shared_ptr<NSGraphicsContext> c(new NSGraphicsContext());
  c->dados_->contexto = std::move(contexto);
  c->dados_->invertido = flipped;
  return c;
}
std::shared_ptr<NSGraphicsContext> NSGraphicsContext::currentContext() {
  return contextoAtual;
}
void NSGraphicsContext::setCurrentContext(std::shared_ptr<NSGraphicsContext> contexto) {
  contextoAtual = std::move(contexto);
}
// Neither call touches contextoAtual: a context set between the two is still the current one after
// the restore.
void NSGraphicsContext::saveGraphicsState() {}
void NSGraphicsContext::restoreGraphicsState() {}

// ---- Colours --------------------------------------------------------------------------------

std::shared_ptr<NSColor> NSColor::doCatalogo(const char* nome, Componentes claro,
                                             Componentes escuro) {
  // Every colour in this section is made here, from a name and two sets of components, light then
  // dark, each in the order red, green, blue, alpha and from 0 to 1. Each call allocates, so
  // colours are not to be compared by pointer.
  return std::shared_ptr<NSColor>(new NSColor(nome, claro, escuro));
}

std::shared_ptr<NSColor> NSColor::clearColor() {
  return doCatalogo("clearColor", {0, 0, 0, 0}, {0, 0, 0, 0});
}
std::shared_ptr<NSColor> NSColor::blackColor() {
  return doCatalogo("blackColor", {0, 0, 0, 1}, {0, 0, 0, 1});
}
std::shared_ptr<NSColor> NSColor::whiteColor() {
  return doCatalogo("whiteColor", {1, 1, 1, 1}, {1, 1, 1, 1});
}
std::shared_ptr<NSColor> NSColor::labelColor() {
  // The label colours are black in the light set and white in the dark one, and their rank lies in
  // the alpha alone: 0.85 here, then 0.5 or 0.55, 0.26 or 0.25, and 0.1.
  return doCatalogo("labelColor", {0, 0, 0, 0.85}, {1, 1, 1, 0.85});
}
std::shared_ptr<NSColor> NSColor::secondaryLabelColor() {
  return doCatalogo("secondaryLabelColor", {0, 0, 0, 0.5}, {1, 1, 1, 0.55});
}
std::shared_ptr<NSColor> NSColor::tertiaryLabelColor() {
  return doCatalogo("tertiaryLabelColor", {0, 0, 0, 0.26}, {1, 1, 1, 0.25});
}
std::shared_ptr<NSColor> NSColor::quaternaryLabelColor() {
  return doCatalogo("quaternaryLabelColor", {0, 0, 0, 0.1}, {1, 1, 1, 0.1});
}
std::shared_ptr<NSColor> NSColor::controlAccentColor() {
  return doCatalogo("controlAccentColor", {0, 0.48, 1, 1}, {0.04, 0.52, 1, 1});
}
std::shared_ptr<NSColor> NSColor::colorWithSRGBRed(CGFloat red, CGFloat green, CGFloat blue,
                                                   CGFloat alpha) {
  // Both sets get the same components, so a colour given by its numbers does not change with the
  // appearance.
  return doCatalogo("", {red, green, blue, alpha}, {red, green, blue, alpha});
}

std::shared_ptr<NSColor> NSColor::colorWithAlphaComponent(CGFloat alpha) const {
  auto claro = claro_, escuro = escuro_;
  // The alpha is replaced, not multiplied, and in both sets: labelColor, at 0.85, asked for 0.5
  // has 0.5 and not 0.425. The name is carried over, so two colours of one name may differ in
  // alpha.
  claro[3] = escuro[3] = alpha;
  return doCatalogo(nome_.c_str(), claro, escuro);
}

// The light appearance: the null backend has no other.
CGFloat NSColor::alphaComponent() const {
  return claro_[3];
}
CGColorRef NSColor::CGColor() const {
  // Resolved from the light set, as alphaComponent is: labelColor gives black at 0.85. The dark
  // set is not consulted.
  return CGColorCreateSRGB(claro_[0], claro_[1], claro_[2], claro_[3]);
}
void NSColor::set() const {}
void NSColor::setFill() const {}
void NSColor::setStroke() const {}

void NSShadow::set() const {}

// ---- Fonts ----------------------------------------------------------------------------------

std::shared_ptr<NSFont> NSFont::systemFontOfSize(CGFloat tamanho) {
  // The shorter forms fill in the regular weight, then the standard width, and the fullest one
  // builds the font, so a change there reaches all three.
  return systemFontOfSize(tamanho, NSFontWeightRegular);
}
std::shared_ptr<NSFont> NSFont::systemFontOfSize(CGFloat tamanho, NSFontWeight peso) {
  return systemFontOfSize(tamanho, peso, NSFontWidthStandard);
}
std::shared_ptr<NSFont> NSFont::systemFontOfSize(CGFloat tamanho, NSFontWeight peso,
                                                 NSFontWidth largura) {
  std::shared_ptr<NSFont> fonte(new NSFont());
  fonte->dados_->familia = ".AppleSystemUIFont";
  fonte->dados_->tamanho = tamanho;
  fonte->dados_->peso = peso;
  fonte->dados_->largura = largura;
  return fonte;
}
std::shared_ptr<NSFont> NSFont::monospacedSystemFontOfSize(CGFloat tamanho, NSFontWeight peso) {
  std::shared_ptr<NSFont> fonte(new NSFont());
  // The width is not set here and keeps its default. The family has no effect on measuring:
  // NSAttributedString::size reads only the point size, so this font and the system font of the
  // same size give equal widths.
  fonte->dados_->familia = ".AppleSystemUIFontMonospaced";
  fonte->dados_->tamanho = tamanho;
  fonte->dados_->peso = peso;
  return fonte;
}
// Any name gives a font: the null backend measures every font alike.
std::shared_ptr<NSFont> NSFont::fontWithName(const std::string& nome, CGFloat tamanho) {
  std::shared_ptr<NSFont> fonte(new NSFont());
  // The name given serves as both family and font name, while the system fonts above set only the
  // family.
  fonte->dados_->familia = nome;
  fonte->dados_->nome = nome;
  fonte->dados_->tamanho = tamanho;
  return fonte;
}

bool mac::CTFontManagerRegisterFontsForURL(const NSURL& url, CTFontManagerScope scope,
                                           std::string* erro) {
  std::error_code e;
  // Success means no more than process scope and a path to a regular file: the font itself is
  // neither opened nor kept. With the error_code form a path that cannot be examined counts as not
  // a file instead of throwing.
  if (scope != kCTFontManagerScopeProcess || !std::filesystem::is_regular_file(url.path(), e)) {
    // The message is optional and written only on failure; after a success the caller's string
    // holds whatever it held before.
    if (erro) *erro = url.path() + ": não registrada";
    return false;
  }
  return true;
}

bool mac::CTFontManagerUnregisterFontsForURL(const NSURL&, CTFontManagerScope, std::string*) {
  // Registration keeps nothing, so there is nothing to undo, and a URL that was never registered
  // succeeds too.
  return true;
}

// ---- Text: measured by a fixed rule ---------------------------------------------------------

std::shared_ptr<NSParagraphStyle> NSParagraphStyle::defaultParagraphStyle() {
  return std::make_shared<NSParagraphStyle>();
}

// Each character half as wide as the font is tall, each line 1.2 times as tall.
CGSize NSAttributedString::size() const {
  CGFloat largura = 0, linha = 0, altura = 0, tamanho = NSFont::systemFontSize();
  CGFloat alturaDaLinha = 0;
  const std::string& texto = dados_->texto;
  for (const auto& t : dados_->trechos) {
    if (auto f = t.atributos.find(NSFontAttributeName); f != t.atributos.end()) {
      if (auto fonte = std::get_if<std::shared_ptr<NSFont>>(&f->second); fonte && *fonte) {
        tamanho = (*fonte)->pointSize();
      }
    }
    // Runs are counted in bytes of the UTF-8 text, and the second condition stops a run that
    // reaches beyond its end.
    for (std::size_t i = t.inicio; i < t.inicio + t.tamanho && i < texto.size(); ++i) {
      auto c = static_cast<unsigned char>(texto[i]);
      // Taken before the newline test, so that a newline gives its line a height even when nothing
      // else is on it: "\n" alone at 10 points is 24 tall, two empty lines.
      alturaDaLinha = std::max(alturaDaLinha, tamanho * 1.2);
      if (c == '\n') {
        largura = std::max(largura, linha);
        altura += alturaDaLinha;
        linha = 0;
        continue;
      }
      // Bytes of the form 10xxxxxx continue a UTF-8 character and add no width: "é" is two bytes
      // but counts once, 5 wide at 10 points.
      if ((c & 0xc0) != 0x80) linha += tamanho * 0.5;
    }
  }
  // Empty text is still one line tall, with no width.
  if (texto.empty()) return {0, tamanho * 1.2};
  // The last line has no newline to close it, so its width and height are counted here.
  largura = std::max(largura, linha);
  altura += alturaDaLinha;
  return {largura, altura};
}

CGRect NSAttributedString::boundingRectWithSize(CGSize tamanho) const {
  auto s = size();
  // A width of zero or less means no limit, which also keeps the division below from dividing by
  // zero. The height offered is not consulted.
  if (tamanho.width > 0 && s.width > tamanho.width) {
    // Wrapping is estimated from the widest line: text 25 wide in a width of 10 takes 2.5, rounded
    // up to 3, so the result is 10 wide and three times the height.
    auto linhas = std::ceil(s.width / tamanho.width);
    s = {tamanho.width, s.height * linhas};
  }
  return {CGPointZero, s};
}

void NSAttributedString::drawInRect(CGRect) const {}
void NSAttributedString::drawAtPoint(CGPoint) const {}

// ---- Paths ----------------------------------------------------------------------------------

void NSBezierPath::fill() const {}
void NSBezierPath::stroke() const {}
void NSBezierPath::fillRect(CGRect) {}

// ---- Images ---------------------------------------------------------------------------------

// Image data is not decoded: an image of data has no size of its own.
std::shared_ptr<NSImage> NSImage::initWithData(CFDataRef dados) {
  // Only empty data is refused. Other bytes give an image whatever they hold, so a result that is
  // not null does not show that the data was a picture.
  if (CFDataGetLength(dados) == 0) return nullptr;
  return imageWithSize({0, 0}, false, [](CGRect) { return true; });
}

std::shared_ptr<NSImage> NSImage::initWithContentsOfFile(const std::string& caminho) {
  std::error_code erro;
  // A missing file or a directory gives null, and a path that cannot be examined does too, without
  // throwing. The contents are not read.
  if (!std::filesystem::is_regular_file(caminho, erro)) return nullptr;
  return imageWithSize({0, 0}, false, [](CGRect) { return true; });
}

bool NSImage::drawInRect(CGRect) const {
  // Reported as done, so a caller sees no failure, though the image's drawing handler is not run.
  return true;
}
