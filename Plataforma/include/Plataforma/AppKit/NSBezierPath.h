#pragma once
// Paths of lines and curves, filled or stroked into the current graphics context with the
// colour last set by NSColor's set, setFill or setStroke.
#include <memory>

#include "Plataforma/CoreGraphics.h"

namespace mac {

class NSBezierPath {
 public:
  // An empty path, of line width 1.
  NSBezierPath();
  // A copy would share the path; the Mac's copy is a path of its own. Not copied here.
  NSBezierPath(const NSBezierPath&) = delete;
  NSBezierPath& operator=(const NSBezierPath&) = delete;

  static std::shared_ptr<NSBezierPath> bezierPath();
  static std::shared_ptr<NSBezierPath> bezierPathWithRect(CGRect retangulo);
  // A rectangle with its corners rounded by elliptical quarters of these radii (each limited to
  // half the rectangle's width or height).
  static std::shared_ptr<NSBezierPath> bezierPathWithRoundedRect(CGRect retangulo, CGFloat xRadius,
                                                                 CGFloat yRadius);
  // The ellipse that fits the rectangle.
  static std::shared_ptr<NSBezierPath> bezierPathWithOvalInRect(CGRect retangulo);

  void moveToPoint(CGPoint ponto);
  void lineToPoint(CGPoint ponto);
  void curveToPoint(CGPoint fim, CGPoint controle1, CGPoint controle2);
  void closePath();
  void appendBezierPath(const NSBezierPath& outro);

  CGFloat lineWidth() const;
  void setLineWidth(CGFloat largura);
  // The smallest rectangle holding every point of the path, control points included.
  CGRect bounds() const;
  bool isEmpty() const;

  // Paint the path into the current graphics context; nothing without one.
  void fill() const;
  void stroke() const;
  // Paints a rectangle with the current fill colour.
  static void fillRect(CGRect retangulo);

  // The path's state, defined by the backend.
  struct Dados;

 private:
  std::shared_ptr<Dados> dados_;
};

}  // namespace mac
