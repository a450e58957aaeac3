#pragma once
// A view that lines up its arranged views in a row or a column, at their fitting sizes, with a
// fixed spacing between them.
#include <memory>
#include <vector>

#include "Plataforma/AppKit/NSView.h"

enum NSUserInterfaceLayoutOrientation : long {
  NSUserInterfaceLayoutOrientationHorizontal = 0,
  NSUserInterfaceLayoutOrientationVertical = 1,
};

class NSStackView : public NSView {
 public:
  using NSView::NSView;
  // A horizontal stack of the views, in order; each becomes a subview laid out by the stack.
  static std::shared_ptr<NSStackView> stackViewWithViews(
      const std::vector<std::shared_ptr<NSView>>& vistas);

  void addArrangedSubview(const std::shared_ptr<NSView>& vista);
  const std::vector<std::shared_ptr<NSView>>& arrangedSubviews() const { return arranjadas_; }

  NSUserInterfaceLayoutOrientation orientation() const { return orientacao_; }
  void setOrientation(NSUserInterfaceLayoutOrientation orientacao);
  // Across the stack: top, centre Y or bottom for a row; leading, centre X or trailing (left and
  // right alike) for a column.
  NSLayoutAttribute alignment() const { return alinhamento_; }
  void setAlignment(NSLayoutAttribute alinhamento) { alinhamento_ = alinhamento; }
  CGFloat spacing() const { return espaco_; }
  void setSpacing(CGFloat espaco) { espaco_ = espaco; }

  CGSize fittingSize() const override;
  // Arranged views go one after the other from the leading (or top) edge.
  void layout() override;

 private:
  std::vector<std::shared_ptr<NSView>> arranjadas_;
  NSUserInterfaceLayoutOrientation orientacao_ = NSUserInterfaceLayoutOrientationHorizontal;
  NSLayoutAttribute alinhamento_ = NSLayoutAttributeCenterY;
  CGFloat espaco_ = 8;
};
