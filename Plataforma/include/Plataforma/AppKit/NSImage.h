#pragma once
// Images drawn by a handler. The handler runs each time the image is drawn, at whatever size and
// scale it is drawn, so the picture stays sharp; it draws into the current graphics context.
#include <functional>
#include <memory>
#include <string>

#include "Plataforma/CoreGraphics.h"

class NSImage {
 public:
  // Receives the destination rectangle, in the current context's user space, and answers
  // whether it drew.
  using DrawingHandler = std::function<bool(CGRect)>;

  // An image of `size` points. When `flipped`, the handler draws with the origin at the top-left
  // of the rectangle and y growing downwards.
  static std::shared_ptr<NSImage> imageWithSize(CGSize size, bool flipped,
                                                DrawingHandler drawingHandler);

  CGSize size() const { return tamanho_; }
  bool isFlipped() const { return invertida_; }

  // A template image carries no colour of its own: only its alpha counts, and whoever shows it
  // tints it (the menu bar for its appearance, an image view with its tint colour).
  void setTemplate(bool isTemplate) { modelo_ = isTemplate; }
  bool isTemplate() const { return modelo_; }

  void setAccessibilityDescription(std::string descricao) { descricao_ = std::move(descricao); }
  const std::string& accessibilityDescription() const { return descricao_; }

  // Draws the image into `rect` of the current graphics context, running the handler with the
  // rectangle's size. Answers the handler's result; false, drawing nothing, when there is no
  // current context.
  bool drawInRect(CGRect rect) const;

  // The handler itself, as the image's drawing representation holds it.
  const DrawingHandler& drawingHandler() const { return desenhar_; }

 private:
  NSImage(CGSize tamanho, bool invertida, DrawingHandler desenhar)
      : tamanho_(tamanho), invertida_(invertida), desenhar_(std::move(desenhar)) {}

  CGSize tamanho_;
  bool invertida_;
  DrawingHandler desenhar_;
  bool modelo_ = false;
  std::string descricao_;
};
