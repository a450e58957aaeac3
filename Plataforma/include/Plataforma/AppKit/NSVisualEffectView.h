#pragma once
// A view that shows a translucent material: what lies behind it, blurred and tinted.
#include <memory>

#include "Plataforma/AppKit/NSView.h"

namespace mac {

enum NSVisualEffectMaterial : long {
  // The dark material of heads-up display panels. Content inside it reads in the dark appearance.
  NSVisualEffectMaterialHUDWindow = 13,
};

enum NSVisualEffectBlendingMode : long {
  NSVisualEffectBlendingModeBehindWindow = 0,  // blends with what lies behind the window
  NSVisualEffectBlendingModeWithinWindow = 1,  // blends with the window's own content
};

enum NSVisualEffectState : long {
  NSVisualEffectStateFollowsWindowActiveState = 0,
  NSVisualEffectStateActive = 1,
  NSVisualEffectStateInactive = 2,
};

class NSVisualEffectView : public NSView {
 public:
  explicit NSVisualEffectView(CGRect frame = CGRectZero);

  NSVisualEffectMaterial material() const;
  void setMaterial(NSVisualEffectMaterial material);
  NSVisualEffectBlendingMode blendingMode() const;
  void setBlendingMode(NSVisualEffectBlendingMode mistura);
  NSVisualEffectState state() const;
  void setState(NSVisualEffectState estado);

  void drawRect(CGRect dirtyRect) override;

  // The view's own state, defined by the backend.
  struct Dados;

 private:
  std::shared_ptr<Dados> dados_;
};

}  // namespace mac
