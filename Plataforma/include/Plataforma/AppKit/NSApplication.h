#pragma once
// The shared application, its delegate and its activation policy.
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "Plataforma/AppKit/NSRunningApplication.h"

#include "Plataforma/AppKit/NSAttributedString.h"
#include "Plataforma/AppKit/NSEvent.h"
#include "Plataforma/AppKit/NSImage.h"
#include "Plataforma/NSObject.h"

namespace mac {

class NSApplication;
class NSWindow;

// What the application tells its delegate. The application holds its delegate weakly.
class NSApplicationDelegate {
 public:
  virtual ~NSApplicationDelegate() = default;
  virtual void applicationDidFinishLaunching() {}
  // The user opened the application again while it runs; true lets the platform do its usual.
  virtual bool applicationShouldHandleReopen(bool /*hasVisibleWindows*/) { return true; }
  // The application is about to end (`terminate`).
  virtual void applicationWillTerminate() {}
};

enum NSApplicationActivationPolicy : long {
  NSApplicationActivationPolicyRegular = 0,
  NSApplicationActivationPolicyAccessory = 1,
  NSApplicationActivationPolicyProhibited = 2,
};

// The options of the standard about panel, by key. A key the panel does not know, or a value
// of the wrong kind for its key, is ignored. Besides the named keys, "Copyright" holds the
// copyright line (a string; empty shows none).
using NSAboutPanelOptionKey = std::string;
using NSAboutPanelOptionValue =
    std::variant<std::string, std::shared_ptr<NSAttributedString>, std::shared_ptr<NSImage>>;
using NSAboutPanelOptions = std::map<NSAboutPanelOptionKey, NSAboutPanelOptionValue>;
// Shown under the version; an attributed string (a plain string is shown in the default font).
inline const NSAboutPanelOptionKey NSAboutPanelOptionCredits = "Credits";
// The name; otherwise the main bundle's "CFBundleName", or the process name.
inline const NSAboutPanelOptionKey NSAboutPanelOptionApplicationName = "ApplicationName";
// The icon; otherwise the application's icon.
inline const NSAboutPanelOptionKey NSAboutPanelOptionApplicationIcon = "ApplicationIcon";
// The build, shown in brackets; otherwise "CFBundleVersion".
inline const NSAboutPanelOptionKey NSAboutPanelOptionVersion = "Version";
// The version; otherwise "CFBundleShortVersionString".
inline const NSAboutPanelOptionKey NSAboutPanelOptionApplicationVersion = "ApplicationVersion";

// The application object of the process: each process of the program has its own, and so
// whatever is attached to it (objc_setAssociatedObject) lasts exactly as long as the process.
class NSApplication : public NSObject {
 public:
  static NSApplication& sharedApplication();

  void setDelegate(const std::shared_ptr<NSApplicationDelegate>& delegado);
  std::shared_ptr<NSApplicationDelegate> delegate() const;

  bool setActivationPolicy(NSApplicationActivationPolicy politica);
  NSApplicationActivationPolicy activationPolicy() const;

  // Runs the event loop: it hands the main run loop to whatever drives this Mac. It does not
  // return; the process ends when the loop does.
  [[noreturn]] void run();
  // Ends the application: the delegate is told, then its process ends (nothing after this call
  // runs).
  void terminate();
  // Brings the application to the front (out of hiding); the keyboard follows it. From macOS 14
  // on it is a request the system may refuse: it is normally granted right after the user
  // interacted with the application, or when the active application yields to it
  // (`yieldActivationToApplication`, `activateFromApplication`). A refused request leaves the
  // application's new windows and alerts behind the active application.
  void activate();
  // Before macOS 14, `ignorar` brings the application forward whatever the user is doing; from
  // 14 on (where it is deprecated) the flag has no effect, and this is `activate`.
  void activateIgnoringOtherApps(bool ignorar);
  bool isActive() const;
  // Hides the application's windows; the application that was in front before it comes back.
  void hide();
  bool isHidden() const;
  // Lets `aplicativo` take the front from this one (it then activates from this application).
  void yieldActivationToApplication(const NSRunningApplication& aplicativo);

  // The application's windows and panels, on screen or not, in the order they were made.
  std::vector<std::shared_ptr<NSWindow>> windows() const;
  // The window that receives the keys, if any.
  std::shared_ptr<NSWindow> keyWindow() const;

  // The event the application is handling now (the click on a status item that sent an
  // action), or null outside the handling of an event.
  std::shared_ptr<NSEvent> currentEvent() const;
  // Sends an action to `alvo`, or, without one, to the delegate when it responds. Answers
  // whether someone received it.
  bool sendAction(const SEL& acao, const std::shared_ptr<NSObject>& alvo, const id& remetente);
  // Shows the application's standard about panel (one per application) as the key window: the
  // icon, the name in bold, "Version x (y)", the credits and the copyright line, centred. Shown
  // again, the same panel comes forward with the new options.
  void orderFrontStandardAboutPanelWithOptions(const NSAboutPanelOptions& opcoes);
  void orderFrontStandardAboutPanel();

  // The application's icon: the icon file the main bundle's "CFBundleIconFile" names among its
  // resources, or the system's generic application icon.
  std::shared_ptr<NSImage> applicationIconImage() const;

  // The application's state, defined by the backend.
  struct Dados;

 private:
  NSApplication();
  // What only a backend reaches (each backend defines it for itself).
  friend struct PlataformaInterna;
  std::shared_ptr<Dados> dados_;
};

inline NSApplication& NSApp() {
  return NSApplication::sharedApplication();
}

}  // namespace mac
