#pragma once
// Text fields; here, the non-editable labels that show one line of text.
#include <memory>
#include <string>

#include "Plataforma/AppKit/NSColor.h"
#include "Plataforma/AppKit/NSFont.h"
#include "Plataforma/AppKit/NSView.h"

class NSTextField : public NSView {
 public:
  using NSView::NSView;
  // A label: no border, no background, not editable, in the system font of 13 points and the
  // label colour, sized to fit its text.
  static std::shared_ptr<NSTextField> labelWithString(std::string texto);

  const std::string& stringValue() const { return texto_; }
  void setStringValue(std::string texto) { texto_ = std::move(texto); }
  const std::shared_ptr<NSFont>& font() const { return fonte_; }
  void setFont(std::shared_ptr<NSFont> fonte) { fonte_ = std::move(fonte); }
  const std::shared_ptr<NSColor>& textColor() const { return cor_; }
  void setTextColor(std::shared_ptr<NSColor> cor) { cor_ = std::move(cor); }

  // The text as laid out in the font, plus the field's margin of 2 points on either side.
  CGSize intrinsicContentSize() const override;
  void drawRect(CGRect dirtyRect) override;

 private:
  std::string texto_;
  std::shared_ptr<NSFont> fonte_;
  std::shared_ptr<NSColor> cor_;
};
