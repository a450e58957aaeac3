#pragma once
// A view that shows an image, scaled into its bounds.
#include <memory>
#include <string>

#include "Plataforma/AppKit/NSColor.h"
#include "Plataforma/AppKit/NSImage.h"
#include "Plataforma/AppKit/NSView.h"

namespace mac {

enum NSImageScaling : long {
  NSImageScaleProportionallyDown = 0,     // shrinks to fit, keeping proportions; never enlarges
  NSImageScaleAxesIndependently = 1,      // fills the bounds, stretching
  NSImageScaleNone = 2,                   // natural size, centred
  NSImageScaleProportionallyUpOrDown = 3  // fits the bounds, keeping proportions
};

class NSImageView : public NSView {
 public:
  explicit NSImageView(CGRect frame = CGRectZero);
  static std::shared_ptr<NSImageView> imageViewWithImage(std::shared_ptr<NSImage> imagem);

  const std::shared_ptr<NSImage>& image() const;
  void setImage(std::shared_ptr<NSImage> imagem);
  NSImageScaling imageScaling() const;
  void setImageScaling(NSImageScaling escala);
  // Colours a template image; without it a template image takes the label colour.
  const std::shared_ptr<NSColor>& contentTintColor() const;
  void setContentTintColor(std::shared_ptr<NSColor> cor);

  // The image's size.
  CGSize intrinsicContentSize() const override;
  void drawRect(CGRect dirtyRect) override;

  // The image view's own state, defined by the backend.
  struct Dados;

  // AXImage, and an accessibility element, unless set otherwise.
  std::string accessibilityRole() const override;
  bool isAccessibilityElement() const override;

 private:
  std::shared_ptr<Dados> dados_;
};

}  // namespace mac
