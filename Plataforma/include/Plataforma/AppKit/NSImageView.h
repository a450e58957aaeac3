#pragma once
// A view that shows an image, scaled into its bounds.
#include <memory>
#include <string>

#include "Plataforma/AppKit/NSColor.h"
#include "Plataforma/AppKit/NSImage.h"
#include "Plataforma/AppKit/NSView.h"

enum NSImageScaling : long {
  NSImageScaleProportionallyDown = 0,     // shrinks to fit, keeping proportions; never enlarges
  NSImageScaleAxesIndependently = 1,      // fills the bounds, stretching
  NSImageScaleNone = 2,                   // natural size, centred
  NSImageScaleProportionallyUpOrDown = 3  // fits the bounds, keeping proportions
};

class NSImageView : public NSView {
 public:
  using NSView::NSView;
  static std::shared_ptr<NSImageView> imageViewWithImage(std::shared_ptr<NSImage> imagem);

  const std::shared_ptr<NSImage>& image() const { return imagem_; }
  void setImage(std::shared_ptr<NSImage> imagem) { imagem_ = std::move(imagem); }
  NSImageScaling imageScaling() const { return escala_; }
  void setImageScaling(NSImageScaling escala) { escala_ = escala; }
  // Colours a template image; without it a template image takes the label colour.
  const std::shared_ptr<NSColor>& contentTintColor() const { return tinta_; }
  void setContentTintColor(std::shared_ptr<NSColor> cor) { tinta_ = std::move(cor); }

  // The image's size.
  CGSize intrinsicContentSize() const override;
  void drawRect(CGRect dirtyRect) override;
  // Where the image lands within the bounds under the current scaling.
  CGRect retanguloDaImagem() const;

 protected:
  std::string papelPadrao() const override { return "AXImage"; }
  bool elementoPadrao() const override { return true; }

 private:
  std::shared_ptr<NSImage> imagem_;
  NSImageScaling escala_ = NSImageScaleProportionallyDown;
  std::shared_ptr<NSColor> tinta_;
};
