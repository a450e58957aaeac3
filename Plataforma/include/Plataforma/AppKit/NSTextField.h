#pragma once
// Text fields; here, the non-editable labels that show text.
#include <memory>
#include <string>

#include "Plataforma/AppKit/NSAttributedString.h"
#include "Plataforma/AppKit/NSColor.h"
#include "Plataforma/AppKit/NSControl.h"
#include "Plataforma/AppKit/NSFont.h"

class NSTextField : public NSControl {
 public:
  using NSControl::NSControl;
  // A label: no border, no background, not editable, in the system font of 13 points and the
  // label colour, on one line that is clipped, sized to fit its text.
  static std::shared_ptr<NSTextField> labelWithString(std::string texto);
  // A label whose text wraps at word boundaries within the width its frame is given.
  static std::shared_ptr<NSTextField> wrappingLabelWithString(std::string texto);
  // A label showing an attributed string as it is.
  static std::shared_ptr<NSTextField> labelWithAttributedString(
      std::shared_ptr<NSAttributedString> texto);

  const std::string& stringValue() const { return texto_; }
  void setStringValue(std::string texto) {
    texto_ = std::move(texto);
    textoRico_.reset();
  }
  // Null unless an attributed string was set; `stringValue` is then its text.
  const std::shared_ptr<NSAttributedString>& attributedStringValue() const { return textoRico_; }
  void setAttributedStringValue(std::shared_ptr<NSAttributedString> texto);
  const std::shared_ptr<NSColor>& textColor() const { return cor_; }
  void setTextColor(std::shared_ptr<NSColor> cor) { cor_ = std::move(cor); }
  // A field that draws its background fills its bounds with the background colour first.
  bool drawsBackground() const { return desenhaFundo_; }
  void setDrawsBackground(bool desenha) { desenhaFundo_ = desenha; }
  const std::shared_ptr<NSColor>& backgroundColor() const { return fundo_; }
  void setBackgroundColor(std::shared_ptr<NSColor> cor) { fundo_ = std::move(cor); }
  // Truncating modes end a line that does not fit in an ellipsis (…); wrapping modes break it.
  NSLineBreakMode lineBreakMode() const { return quebra_; }
  void setLineBreakMode(NSLineBreakMode quebra) { quebra_ = quebra; }
  NSTextAlignment alignment() const { return alinhamento_; }
  void setAlignment(NSTextAlignment alinhamento) { alinhamento_ = alinhamento; }
  // The width a wrapping label breaks its lines at when asked for its size (0: its frame's).
  CGFloat preferredMaxLayoutWidth() const { return larguraMaxima_; }
  void setPreferredMaxLayoutWidth(CGFloat largura) { larguraMaxima_ = largura; }

  // The text as laid out in the font, plus the field's margin of 2 points on either side.
  CGSize intrinsicContentSize() const override;
  void drawRect(CGRect dirtyRect) override;
  std::string accessibilityValue() const override { return texto_; }

 protected:
  std::string papelPadrao() const override { return "AXStaticText"; }

 private:
  std::string texto_;
  std::shared_ptr<NSAttributedString> textoRico_;
  std::shared_ptr<NSColor> cor_;
  bool desenhaFundo_ = false;
  std::shared_ptr<NSColor> fundo_;
  NSLineBreakMode quebra_ = NSLineBreakByClipping;
  NSTextAlignment alinhamento_ = NSTextAlignmentNatural;
  CGFloat larguraMaxima_ = 0;
};
