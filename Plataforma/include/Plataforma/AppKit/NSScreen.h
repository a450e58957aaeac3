#pragma once
// The displays, in the system's order; coordinates in points with the origin at the bottom-left
// of the main display.
#include <memory>
#include <vector>

#include "Plataforma/CoreGraphics.h"

namespace mac {

class NSScreen {
 public:
  static std::vector<std::shared_ptr<NSScreen>> screens();
  // The screen with the key window, or the first one; none when there is no screen.
  static std::shared_ptr<NSScreen> mainScreen();
  CGRect frame() const;
  // The frame less the menu bar and the Dock.
  CGRect visibleFrame() const;

  // Held by reference, never copied.
  NSScreen(const NSScreen&) = delete;
  NSScreen& operator=(const NSScreen&) = delete;

  // The screen's state, defined by the backend.
  struct Dados;

 private:
  NSScreen();
  std::shared_ptr<Dados> dados_;
};

}  // namespace mac
