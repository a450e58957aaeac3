#pragma once
// The displays, in the system's order; coordinates in points with the origin at the bottom-left
// of the main display.
#include <memory>
#include <vector>

#include "Plataforma/CoreGraphics.h"

class NSScreen {
 public:
  NSScreen(CGRect frame, CGRect visibleFrame) : frame_(frame), visivel_(visibleFrame) {}
  static std::vector<std::shared_ptr<NSScreen>> screens();
  // The screen with the key window, or the first one; none when there is no screen.
  static std::shared_ptr<NSScreen> mainScreen();
  CGRect frame() const { return frame_; }
  // The frame less the menu bar and the Dock.
  CGRect visibleFrame() const { return visivel_; }

 private:
  CGRect frame_;
  CGRect visivel_;
};
