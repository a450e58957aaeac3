#pragma once
// The shared application, its delegate and its activation policy.
#include <memory>

#include "Plataforma/AppKit/NSImage.h"

class NSApplication;

// What the application tells its delegate. The application holds its delegate weakly.
class NSApplicationDelegate {
 public:
  virtual ~NSApplicationDelegate() = default;
  virtual void applicationDidFinishLaunching() {}
  // The user opened the application again while it runs; true lets the platform do its usual.
  virtual bool applicationShouldHandleReopen(bool /*hasVisibleWindows*/) { return true; }
};

enum NSApplicationActivationPolicy : long {
  NSApplicationActivationPolicyRegular = 0,
  NSApplicationActivationPolicyAccessory = 1,
  NSApplicationActivationPolicyProhibited = 2,
};

class NSApplication {
 public:
  static NSApplication& sharedApplication();

  void setDelegate(const std::shared_ptr<NSApplicationDelegate>& delegado) { delegado_ = delegado; }
  std::shared_ptr<NSApplicationDelegate> delegate() const { return delegado_.lock(); }

  bool setActivationPolicy(NSApplicationActivationPolicy politica);
  NSApplicationActivationPolicy activationPolicy() const { return politica_; }

  // Runs the event loop: it hands the main run loop to whatever drives this Mac. It does not
  // return; the process ends when the loop does.
  [[noreturn]] void run();
  // Asks the application to quit: the event loop ends.
  void terminate();
  void activate();
  void activateIgnoringOtherApps(bool ignorar);
  bool isActive() const { return ativo_; }

  // The application's icon: the icon file the main bundle's "CFBundleIconFile" names among its
  // resources, or the system's generic application icon.
  std::shared_ptr<NSImage> applicationIconImage() const;

  // Called by the platform when launching has finished (the simulated Mac's "app abre").
  void terminarLancamento();
  bool lancada() const { return lancada_; }

 private:
  NSApplication() = default;
  std::weak_ptr<NSApplicationDelegate> delegado_;
  NSApplicationActivationPolicy politica_ = NSApplicationActivationPolicyRegular;
  bool ativo_ = false;
  bool lancada_ = false;
};

inline NSApplication& NSApp() {
  return NSApplication::sharedApplication();
}
