#pragma once
// Images drawn by a handler. The handler runs each time the image is drawn, at whatever size and
// scale it is drawn, so the picture stays sharp; it draws into the current graphics context.
#include <functional>
#include <memory>
#include <string>

#include "Plataforma/CoreFoundation.h"
#include "Plataforma/CoreGraphics.h"

namespace mac {

class NSImage {
 public:
  // Receives the destination rectangle, in the current context's user space, and answers
  // whether it drew.
  using DrawingHandler = std::function<bool(CGRect)>;

  // An image of `size` points. When `flipped`, the handler draws with the origin at the top-left
  // of the rectangle and y growing downwards.
  static std::shared_ptr<NSImage> imageWithSize(CGSize size, bool flipped,
                                                DrawingHandler drawingHandler);

  // An image read from PNG, SVG or icns data, at the size the data gives (an SVG document's
  // width and height, a bitmap's pixels as points, an icon's largest representation as 512
  // points at 2×); drawn at any size from the best representation. Null when the data is none
  // of these or is damaged.
  static std::shared_ptr<NSImage> initWithData(CFDataRef dados);
  // The same from a file on the Mac's disk; null when it cannot be read.
  static std::shared_ptr<NSImage> initWithContentsOfFile(const std::string& caminho);

  // A copy would share the image, size and all; the Mac's copy is an image of its own. Not
  // copied here: an image is held by reference.
  NSImage(const NSImage&) = delete;
  NSImage& operator=(const NSImage&) = delete;

  CGSize size() const;
  void setSize(CGSize tamanho);
  bool isFlipped() const;

  // A template image carries no colour of its own: only its alpha counts, and whoever shows it
  // tints it (the menu bar for its appearance, an image view with its tint colour).
  void setTemplate(bool isTemplate);
  bool isTemplate() const;

  void setAccessibilityDescription(std::string descricao);
  const std::string& accessibilityDescription() const;

  // Draws the image into `rect` of the current graphics context, running the handler with the
  // rectangle's size. Answers the handler's result; false, drawing nothing, when there is no
  // current context.
  bool drawInRect(CGRect rect) const;

  // The handler itself, as the image's drawing representation holds it.
  const DrawingHandler& drawingHandler() const;

  // The image's state, defined by the backend.
  struct Dados;

 private:
  NSImage(CGSize tamanho, bool invertida, DrawingHandler desenhar);
  std::shared_ptr<Dados> dados_;
};

}  // namespace mac
