#pragma once
// Text fields; here, the non-editable labels that show text.
#include <memory>
#include <string>

#include "Plataforma/AppKit/NSAttributedString.h"
#include "Plataforma/AppKit/NSColor.h"
#include "Plataforma/AppKit/NSControl.h"
#include "Plataforma/AppKit/NSFont.h"

namespace mac {

class NSTextField : public NSControl {
 public:
  explicit NSTextField(CGRect frame = CGRectZero);
  // A label: no border, no background, not editable, in the system font of 13 points and the
  // label colour, on one line that is clipped, sized to fit its text.
  static std::shared_ptr<NSTextField> labelWithString(std::string texto);
  // A label whose text wraps at word boundaries within the width its frame is given.
  static std::shared_ptr<NSTextField> wrappingLabelWithString(std::string texto);
  // A label showing an attributed string as it is.
  static std::shared_ptr<NSTextField> labelWithAttributedString(
      std::shared_ptr<NSAttributedString> texto);

  const std::string& stringValue() const;
  void setStringValue(std::string texto);
  // Null unless an attributed string was set; `stringValue` is then its text.
  const std::shared_ptr<NSAttributedString>& attributedStringValue() const;
  void setAttributedStringValue(std::shared_ptr<NSAttributedString> texto);
  const std::shared_ptr<NSColor>& textColor() const;
  void setTextColor(std::shared_ptr<NSColor> cor);
  // A field that draws its background fills its bounds with the background colour first.
  bool drawsBackground() const;
  void setDrawsBackground(bool desenha);
  const std::shared_ptr<NSColor>& backgroundColor() const;
  void setBackgroundColor(std::shared_ptr<NSColor> cor);
  // Truncating modes end a line that does not fit in an ellipsis (…); wrapping modes break it.
  NSLineBreakMode lineBreakMode() const;
  void setLineBreakMode(NSLineBreakMode quebra);
  NSTextAlignment alignment() const;
  void setAlignment(NSTextAlignment alinhamento);
  // The width a wrapping label breaks its lines at when asked for its size (0: its frame's).
  CGFloat preferredMaxLayoutWidth() const;
  void setPreferredMaxLayoutWidth(CGFloat largura);

  // The text as laid out in the font, plus the field's margin of 2 points on either side.
  CGSize intrinsicContentSize() const override;
  void drawRect(CGRect dirtyRect) override;
  std::string accessibilityValue() const override;

  // The field's own state, defined by the backend.
  struct Dados;

  // AXStaticText unless set otherwise.
  std::string accessibilityRole() const override;

 private:
  std::shared_ptr<Dados> dados_;
};

}  // namespace mac
