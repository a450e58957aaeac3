#pragma once
// A view that shows a translucent material: what lies behind it, blurred and tinted.
#include "Plataforma/AppKit/NSView.h"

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
  using NSView::NSView;

  NSVisualEffectMaterial material() const { return material_; }
  void setMaterial(NSVisualEffectMaterial material) { material_ = material; }
  NSVisualEffectBlendingMode blendingMode() const { return mistura_; }
  void setBlendingMode(NSVisualEffectBlendingMode mistura) { mistura_ = mistura; }
  NSVisualEffectState state() const { return estado_; }
  void setState(NSVisualEffectState estado) { estado_ = estado; }

  void drawRect(CGRect dirtyRect) override;

 private:
  NSVisualEffectMaterial material_ = NSVisualEffectMaterialHUDWindow;
  NSVisualEffectBlendingMode mistura_ = NSVisualEffectBlendingModeBehindWindow;
  NSVisualEffectState estado_ = NSVisualEffectStateFollowsWindowActiveState;
};
