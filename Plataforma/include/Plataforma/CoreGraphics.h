#pragma once
// Core Graphics as the application draws with it: geometry in points, colours, and a drawing
// context with a current path, a transformation and a graphics-state stack.
//
// Geometry follows the platform: a rectangle's origin is its bottom-left corner and y grows
// upwards, unless a context or a view says it is flipped (origin top-left, y downwards).
#include <cstddef>
#include <memory>
#include <string_view>

namespace mac {

using CGFloat = double;

struct CGPoint {
  CGFloat x = 0;
  CGFloat y = 0;
  friend bool operator==(const CGPoint&, const CGPoint&) = default;
};

struct CGSize {
  CGFloat width = 0;
  CGFloat height = 0;
  friend bool operator==(const CGSize&, const CGSize&) = default;
};

struct CGRect {
  CGPoint origin;
  CGSize size;
  friend bool operator==(const CGRect&, const CGRect&) = default;
};

inline constexpr CGPoint CGPointMake(CGFloat x, CGFloat y) {
  return {x, y};
}
inline constexpr CGSize CGSizeMake(CGFloat width, CGFloat height) {
  return {width, height};
}
inline constexpr CGRect CGRectMake(CGFloat x, CGFloat y, CGFloat width, CGFloat height) {
  return {{x, y}, {width, height}};
}
inline constexpr CGPoint CGPointZero{};
inline constexpr CGSize CGSizeZero{};
inline constexpr CGRect CGRectZero{};

inline constexpr CGFloat CGRectGetMinX(const CGRect& r) {
  return r.origin.x;
}
inline constexpr CGFloat CGRectGetMinY(const CGRect& r) {
  return r.origin.y;
}
inline constexpr CGFloat CGRectGetMaxX(const CGRect& r) {
  return r.origin.x + r.size.width;
}
inline constexpr CGFloat CGRectGetMaxY(const CGRect& r) {
  return r.origin.y + r.size.height;
}
inline constexpr CGFloat CGRectGetMidX(const CGRect& r) {
  return r.origin.x + r.size.width / 2;
}
inline constexpr CGFloat CGRectGetMidY(const CGRect& r) {
  return r.origin.y + r.size.height / 2;
}
inline constexpr CGFloat CGRectGetWidth(const CGRect& r) {
  return r.size.width;
}
inline constexpr CGFloat CGRectGetHeight(const CGRect& r) {
  return r.size.height;
}
// The point is inside when it lies on the left or bottom edge or strictly within the rectangle.
inline constexpr bool CGRectContainsPoint(const CGRect& r, const CGPoint& p) {
  return p.x >= CGRectGetMinX(r) && p.x < CGRectGetMaxX(r) && p.y >= CGRectGetMinY(r) &&
         p.y < CGRectGetMaxY(r);
}
inline constexpr CGRect CGRectInset(const CGRect& r, CGFloat dx, CGFloat dy) {
  return {{r.origin.x + dx, r.origin.y + dy}, {r.size.width - 2 * dx, r.size.height - 2 * dy}};
}

// An immutable colour in the sRGB space, with straight (not premultiplied) alpha.
class CGColor {
 public:
  CGColor(CGFloat red, CGFloat green, CGFloat blue, CGFloat alpha)
      : componentes_{red, green, blue, alpha} {}
  // red, green, blue, alpha
  const CGFloat* components() const { return componentes_; }

 private:
  CGFloat componentes_[4];
};
using CGColorRef = std::shared_ptr<const CGColor>;

inline constexpr std::string_view kCGColorBlack = "kCGColorBlack";
inline constexpr std::string_view kCGColorWhite = "kCGColorWhite";
inline constexpr std::string_view kCGColorClear = "kCGColorClear";

// One of the constant colours named above; null for any other name.
CGColorRef CGColorGetConstantColor(std::string_view nome);
CGColorRef CGColorCreateSRGB(CGFloat red, CGFloat green, CGFloat blue, CGFloat alpha);
inline CGFloat CGColorGetAlpha(const CGColorRef& cor) {
  return cor ? cor->components()[3] : 0;
}
inline const CGFloat* CGColorGetComponents(const CGColorRef& cor) {
  return cor ? cor->components() : nullptr;
}

// A drawing destination. Its concrete form belongs to the system; code only holds it and
// passes it to the functions below. Every function does nothing when given null.
class CGContext;
using CGContextRef = std::shared_ptr<CGContext>;

// Transformation: later drawing is scaled about the current origin.
void CGContextScaleCTM(const CGContextRef& c, CGFloat sx, CGFloat sy);
void CGContextTranslateCTM(const CGContextRef& c, CGFloat tx, CGFloat ty);

// Graphics state: transformation, colours, line width and clipping, kept on a stack.
void CGContextSaveGState(const CGContextRef& c);
void CGContextRestoreGState(const CGContextRef& c);

void CGContextSetFillColorWithColor(const CGContextRef& c, const CGColorRef& cor);
void CGContextSetStrokeColorWithColor(const CGContextRef& c, const CGColorRef& cor);
void CGContextSetLineWidth(const CGContextRef& c, CGFloat largura);
// A shadow under everything painted afterwards in this graphics state: `deslocamento` in the
// base space (a negative height is downwards), `desfoque` the blur radius; a null colour (or
// zero alpha) turns it off.
void CGContextSetShadowWithColor(const CGContextRef& c, CGSize deslocamento, CGFloat desfoque,
                                 const CGColorRef& cor);

// The current path. Points are in the context's current user space.
void CGContextBeginPath(const CGContextRef& c);
void CGContextMoveToPoint(const CGContextRef& c, CGFloat x, CGFloat y);
void CGContextAddLineToPoint(const CGContextRef& c, CGFloat x, CGFloat y);
// Starts a new subpath at the first point and adds a line to each following point in order.
// With no points, the path is left as it is.
void CGContextAddLines(const CGContextRef& c, const CGPoint* pontos, std::size_t quantidade);
void CGContextAddRect(const CGContextRef& c, CGRect retangulo);
// A cubic Bézier curve from the current point through two control points to (x, y).
void CGContextAddCurveToPoint(const CGContextRef& c, CGFloat cp1x, CGFloat cp1y, CGFloat cp2x,
                              CGFloat cp2y, CGFloat x, CGFloat y);
// The ellipse that fits the rectangle, as a closed subpath.
void CGContextAddEllipseInRect(const CGContextRef& c, CGRect retangulo);
void CGContextClosePath(const CGContextRef& c);

// Painting. Filling and stroking the current path consume it.
void CGContextFillPath(const CGContextRef& c);    // non-zero winding rule
void CGContextEOFillPath(const CGContextRef& c);  // even-odd rule
void CGContextStrokePath(const CGContextRef& c);
// These paint a rectangle of their own and leave the current path untouched.
void CGContextFillRect(const CGContextRef& c, CGRect retangulo);
void CGContextStrokeRect(const CGContextRef& c, CGRect retangulo);

}  // namespace mac
