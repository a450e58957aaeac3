#pragma once
// The graphics context that drawing code draws into. There is a current one only while the
// system is drawing (an image's handler, a view's drawRect); at any other time there is none.
#include <memory>

#include "Plataforma/CoreGraphics.h"

namespace mac {

class NSGraphicsContext {
 public:
  // Wraps a Core Graphics context; `flipped` tells drawing code that y grows downwards.
  static std::shared_ptr<NSGraphicsContext> graphicsContextWithCGContext(CGContextRef contexto,
                                                                         bool flipped);
  // The current context, or null.
  static std::shared_ptr<NSGraphicsContext> currentContext();
  // Makes `contexto` (or nothing, with null) the current context.
  static void setCurrentContext(std::shared_ptr<NSGraphicsContext> contexto);
  // Save and restore the graphics state of the current context; nothing without one.
  static void saveGraphicsState();
  static void restoreGraphicsState();

  // Held by reference, never copied.
  NSGraphicsContext(const NSGraphicsContext&) = delete;
  NSGraphicsContext& operator=(const NSGraphicsContext&) = delete;

  CGContextRef CGContext() const;
  bool isFlipped() const;

  // The context's state, defined by the backend.
  struct Dados;

 private:
  NSGraphicsContext();
  std::shared_ptr<Dados> dados_;
};

}  // namespace mac
