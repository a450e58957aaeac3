// What images, shadows and paragraph styles only keep and give back, the same on every backend
// that keeps their state itself; drawing, reading image files, setting a shadow and laying text out
// are each backend's.
#include <utility>

#include "Comum/AppKit/NSAttributedString.h"
#include "Comum/AppKit/NSImage.h"
#include "Comum/AppKit/NSShadow.h"

using namespace mac;

// ---- Images ---------------------------------------------------------------------------------

NSImage::NSImage(CGSize tamanho, bool invertida, DrawingHandler desenhar)
    : dados_(std::make_shared<Dados>()) {
  dados_->tamanho = tamanho;
  dados_->invertida = invertida;
  // The handler is kept, not run: making an image draws nothing, and whoever paints it fetches the
  // handler through drawingHandler().
  dados_->desenhar = std::move(desenhar);
}

// Each call makes a separate image with its own state, so changing the size or template flag of
// one leaves the others alone.
std::shared_ptr<NSImage> NSImage::imageWithSize(CGSize size, bool flipped,
                                                DrawingHandler drawingHandler) {
  return std::shared_ptr<NSImage>(new NSImage(size, flipped, std::move(drawingHandler)));
}

CGSize NSImage::size() const {
  return dados_->tamanho;
}
// Changes only the recorded size. The handler stays the same and is not run again, and the size is
// not checked.
void NSImage::setSize(CGSize tamanho) {
  dados_->tamanho = tamanho;
}
bool NSImage::isFlipped() const {
  return dados_->invertida;
}
// Just a mark on the image: its handler and size stay as they are.
void NSImage::setTemplate(bool isTemplate) {
  dados_->modelo = isTemplate;
}
bool NSImage::isTemplate() const {
  return dados_->modelo;
}
void NSImage::setAccessibilityDescription(std::string descricao) {
  dados_->descricao = std::move(descricao);
}
const std::string& NSImage::accessibilityDescription() const {
  return dados_->descricao;
}
// A reference into the image's state; copy the handler if it must outlast the image.
const NSImage::DrawingHandler& NSImage::drawingHandler() const {
  return dados_->desenhar;
}

// ---- Shadows --------------------------------------------------------------------------------

NSShadow::NSShadow() : dados_(std::make_shared<Dados>()) {}

const std::shared_ptr<NSColor>& NSShadow::shadowColor() const {
  return dados_->cor;
}
// The colour is shared with the caller, not copied.
void NSShadow::setShadowColor(std::shared_ptr<NSColor> cor) {
  dados_->cor = std::move(cor);
}
CGSize NSShadow::shadowOffset() const {
  return dados_->deslocamento;
}
void NSShadow::setShadowOffset(CGSize deslocamento) {
  dados_->deslocamento = deslocamento;
}
CGFloat NSShadow::shadowBlurRadius() const {
  return dados_->desfoque;
}
// Stored as given, with no range check, so a negative radius is handed back unchanged.
void NSShadow::setShadowBlurRadius(CGFloat raio) {
  dados_->desfoque = raio;
}

// ---- Paragraph styles -----------------------------------------------------------------------

NSParagraphStyle::NSParagraphStyle() : dados_(std::make_shared<Dados>()) {}
NSParagraphStyle::~NSParagraphStyle() = default;

NSTextAlignment NSParagraphStyle::alignment() const {
  return dados_->alinhamento;
}
// Kept apart from lineSpacing: setting either one leaves the other as it was.
CGFloat NSParagraphStyle::paragraphSpacing() const {
  return dados_->espacoDepois;
}
CGFloat NSParagraphStyle::lineSpacing() const {
  return dados_->espacoEntreLinhas;
}
NSLineBreakMode NSParagraphStyle::lineBreakMode() const {
  return dados_->quebra;
}

// The setters exist only on the mutable kind but write the state that the readers above use. Code
// holding the same object as a plain NSParagraphStyle therefore sees each change, and must take
// its own copy of the values if they are to stay fixed.
void NSMutableParagraphStyle::setAlignment(NSTextAlignment alinhamento) {
  dados_->alinhamento = alinhamento;
}
void NSMutableParagraphStyle::setParagraphSpacing(CGFloat espaco) {
  dados_->espacoDepois = espaco;
}
void NSMutableParagraphStyle::setLineSpacing(CGFloat espaco) {
  dados_->espacoEntreLinhas = espaco;
}
void NSMutableParagraphStyle::setLineBreakMode(NSLineBreakMode quebra) {
  dados_->quebra = quebra;
}
