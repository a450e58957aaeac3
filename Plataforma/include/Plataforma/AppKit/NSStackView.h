#pragma once
// A view that lines up its arranged views in a row or a column, at their fitting sizes, with a
// fixed spacing between them.
#include <memory>
#include <vector>

#include "Plataforma/AppKit/NSView.h"

namespace mac {

enum NSUserInterfaceLayoutOrientation : long {
  NSUserInterfaceLayoutOrientationHorizontal = 0,
  NSUserInterfaceLayoutOrientationVertical = 1,
};

class NSStackView : public NSView {
 public:
  explicit NSStackView(CGRect frame = CGRectZero);
  // A horizontal stack of the views, in order; each becomes a subview laid out by the stack.
  static std::shared_ptr<NSStackView> stackViewWithViews(
      const std::vector<std::shared_ptr<NSView>>& vistas);

  void addArrangedSubview(const std::shared_ptr<NSView>& vista);
  const std::vector<std::shared_ptr<NSView>>& arrangedSubviews() const;

  NSUserInterfaceLayoutOrientation orientation() const;
  void setOrientation(NSUserInterfaceLayoutOrientation orientacao);
  // Across the stack: top, centre Y or bottom for a row; leading, centre X or trailing (left and
  // right alike) for a column.
  NSLayoutAttribute alignment() const;
  void setAlignment(NSLayoutAttribute alinhamento);
  CGFloat spacing() const;
  void setSpacing(CGFloat espaco);

  CGSize fittingSize() const override;
  // Arranged views go one after the other from the leading (or top) edge.
  void layout() override;

  // The stack's own state, defined by the backend.
  struct Dados;

 private:
  std::shared_ptr<Dados> dados_;
};

}  // namespace mac
