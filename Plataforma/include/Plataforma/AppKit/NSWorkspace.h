#pragma once
// The workspace: which application is in front.
#include <memory>

#include "Plataforma/AppKit/NSRunningApplication.h"

class NSWorkspace {
 public:
  static NSWorkspace& sharedWorkspace();

  // The application whose menu bar is showing, or null when there is none.
  std::shared_ptr<NSRunningApplication> frontmostApplication() const;

 private:
  NSWorkspace() = default;
};
