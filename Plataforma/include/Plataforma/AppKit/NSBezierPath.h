#pragma once
// Paths of lines and curves, filled or stroked into the current graphics context with the
// colour last set by NSColor's set, setFill or setStroke.
#include <memory>
#include <vector>

#include "Plataforma/CoreGraphics.h"

class NSBezierPath {
 public:
  enum class Elemento { mover, linha, curva, fechar };
  struct Passo {
    Elemento tipo;
    CGPoint pontos[3];  // curve: first control point, second control point, end
  };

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

  CGFloat lineWidth() const { return largura_; }
  void setLineWidth(CGFloat largura) { largura_ = largura; }
  // The smallest rectangle holding every point of the path, control points included.
  CGRect bounds() const;
  bool isEmpty() const { return passos_.empty(); }

  // Paint the path into the current graphics context; nothing without one.
  void fill() const;
  void stroke() const;
  // Paints a rectangle with the current fill colour.
  static void fillRect(CGRect retangulo);

  NSBezierPath() = default;

 private:
  void adicionarAoContexto() const;
  std::vector<Passo> passos_;
  CGFloat largura_ = 1;
};
