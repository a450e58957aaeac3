#pragma once
// Attributed strings: text whose runs carry a font, a colour and a paragraph style, measured
// and drawn by the system.
#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "Plataforma/AppKit/NSColor.h"
#include "Plataforma/AppKit/NSFont.h"
#include "Plataforma/CoreGraphics.h"

namespace mac {

enum NSTextAlignment : long {
  NSTextAlignmentLeft = 0,
  NSTextAlignmentRight = 1,
  NSTextAlignmentCenter = 2,
  NSTextAlignmentJustified = 3,
  NSTextAlignmentNatural = 4,
};

enum NSLineBreakMode : unsigned long {
  NSLineBreakByWordWrapping = 0,
  NSLineBreakByCharWrapping = 1,
  NSLineBreakByClipping = 2,
  NSLineBreakByTruncatingHead = 3,
  NSLineBreakByTruncatingTail = 4,
  NSLineBreakByTruncatingMiddle = 5,
};

class NSParagraphStyle {
 public:
  NSParagraphStyle();
  virtual ~NSParagraphStyle();
  // A copy would share the style, so that changing a mutable one would change the other; the
  // Mac's copy is a style of its own. Not copied here: a style is held by reference.
  NSParagraphStyle(const NSParagraphStyle&) = delete;
  NSParagraphStyle& operator=(const NSParagraphStyle&) = delete;
  // Natural alignment, no spacing, word wrapping.
  static std::shared_ptr<NSParagraphStyle> defaultParagraphStyle();

  NSTextAlignment alignment() const;
  // Space after a paragraph, in points, before the next one begins.
  CGFloat paragraphSpacing() const;
  // Space between the lines of one paragraph, in points.
  CGFloat lineSpacing() const;
  NSLineBreakMode lineBreakMode() const;

  // The style's state, defined by the backend.
  struct Dados;

 private:
  friend class NSMutableParagraphStyle;
  std::shared_ptr<Dados> dados_;
};

class NSMutableParagraphStyle : public NSParagraphStyle {
 public:
  void setAlignment(NSTextAlignment alinhamento);
  void setParagraphSpacing(CGFloat espaco);
  void setLineSpacing(CGFloat espaco);
  void setLineBreakMode(NSLineBreakMode quebra);
};

// The attributes of a run, by name. A value of the wrong kind for its name is ignored.
using NSAttributedStringKey = std::string;
using NSAttributeValue = std::variant<std::shared_ptr<NSFont>, std::shared_ptr<NSColor>,
                                      std::shared_ptr<NSParagraphStyle>, std::string, CGFloat>;
using NSAttributes = std::map<NSAttributedStringKey, NSAttributeValue>;

inline const NSAttributedStringKey NSFontAttributeName = "NSFont";
inline const NSAttributedStringKey NSForegroundColorAttributeName = "NSColor";
inline const NSAttributedStringKey NSBackgroundColorAttributeName = "NSBackgroundColor";
inline const NSAttributedStringKey NSParagraphStyleAttributeName = "NSParagraphStyle";
inline const NSAttributedStringKey NSLinkAttributeName = "NSLink";

class NSAttributedString;

// One run of an attributed string: `tamanho` bytes of its UTF-8 text from `inicio`, all with the
// same attributes.
struct TrechoDeTexto {
  std::size_t inicio = 0;
  std::size_t tamanho = 0;
  NSAttributes atributos;
};

// The runs of the text, in order.
std::vector<TrechoDeTexto> trechosDoTexto(const NSAttributedString& texto);

class NSAttributedString {
 public:
  explicit NSAttributedString(std::string texto = {}, NSAttributes atributos = {});
  virtual ~NSAttributedString();
  // As the Mac's copy: the same text and attributes, apart from the original from then on.
  NSAttributedString(const NSAttributedString& outro);
  NSAttributedString& operator=(const NSAttributedString& outro);

  const std::string& string() const;
  // The length in UTF-16 units, as the platform counts characters.
  std::size_t length() const;

  // The size the text takes when drawn on one line per paragraph: the widest paragraph, and
  // the paragraphs' heights with the spacing between them. A run without a font is in the
  // default font (the system font of 12 points); without a colour it is black.
  CGSize size() const;
  // The rectangle the text takes when each paragraph wraps within `tamanho.width` (as
  // `boundingRectWithSize:options:` with line-fragment origins): origin zero, the widest line,
  // and the paragraphs' heights with the spacing between them. The height given is not a limit.
  CGRect boundingRectWithSize(CGSize tamanho) const;
  // Draws the text into the current graphics context with the top-left of its first line at
  // the top of the rectangle, wrapping or truncating each paragraph within its width as its
  // paragraph style says, and clipped to the rectangle.
  void drawInRect(CGRect retangulo) const;
  // Draws the text unwrapped, its bottom-left at `ponto`.
  void drawAtPoint(CGPoint ponto) const;

  // The string's state, defined by the backend.
  struct Dados;

 private:
  friend class NSMutableAttributedString;
  friend std::vector<TrechoDeTexto> trechosDoTexto(const NSAttributedString& texto);
  std::shared_ptr<Dados> dados_;
};

class NSMutableAttributedString : public NSAttributedString {
 public:
  using NSAttributedString::NSAttributedString;
  void appendAttributedString(const NSAttributedString& outro);
};

}  // namespace mac
