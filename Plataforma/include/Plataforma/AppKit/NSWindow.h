#pragma once
// Windows and panels, ordered on screen by level. Frames are in screen points, origin at the
// bottom-left.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "Plataforma/AppKit/NSAppearance.h"
#include "Plataforma/AppKit/NSColor.h"
#include "Plataforma/AppKit/NSView.h"
#include "Plataforma/CoreGraphics.h"

namespace mac {

using NSWindowStyleMask = uint64_t;
inline constexpr NSWindowStyleMask NSWindowStyleMaskBorderless = 0;
inline constexpr NSWindowStyleMask NSWindowStyleMaskTitled = 1 << 0;
inline constexpr NSWindowStyleMask NSWindowStyleMaskClosable = 1 << 1;
inline constexpr NSWindowStyleMask NSWindowStyleMaskMiniaturizable = 1 << 2;
inline constexpr NSWindowStyleMask NSWindowStyleMaskResizable = 1 << 3;
inline constexpr NSWindowStyleMask NSWindowStyleMaskNonactivatingPanel = 1 << 7;
inline constexpr NSWindowStyleMask NSWindowStyleMaskFullSizeContentView = 1 << 15;

enum NSBackingStoreType : long { NSBackingStoreBuffered = 2 };

enum NSWindowTitleVisibility : long { NSWindowTitleVisible = 0, NSWindowTitleHidden = 1 };

// Whether any part of the window can be seen on screen (occlusionState).
using NSWindowOcclusionState = uint64_t;
inline constexpr NSWindowOcclusionState NSWindowOcclusionStateVisible = 1 << 1;
// Posted by a window whose occlusion state changed; the notification's object is the window.
inline const std::string NSWindowDidChangeOcclusionStateNotification =
    "NSWindowDidChangeOcclusionStateNotification";

// Posted by a window that is about to close; the notification's object is the window.
inline const std::string NSWindowWillCloseNotification = "NSWindowWillCloseNotification";

using NSWindowLevel = long;
inline constexpr NSWindowLevel NSNormalWindowLevel = 0;
inline constexpr NSWindowLevel NSFloatingWindowLevel = 3;
inline constexpr NSWindowLevel NSStatusWindowLevel = 25;

using NSWindowCollectionBehavior = uint64_t;
inline constexpr NSWindowCollectionBehavior NSWindowCollectionBehaviorCanJoinAllSpaces = 1 << 0;
inline constexpr NSWindowCollectionBehavior NSWindowCollectionBehaviorTransient = 1 << 3;
inline constexpr NSWindowCollectionBehavior NSWindowCollectionBehaviorIgnoresCycle = 1 << 6;
inline constexpr NSWindowCollectionBehavior NSWindowCollectionBehaviorFullScreenAuxiliary = 1 << 8;

class NSWindow;

// Changes made through a window's animator run over the current animation group's duration.
class NSWindowAnimator {
 public:
  explicit NSWindowAnimator(NSWindow& janela) : janela_(janela) {}
  void setAlphaValue(CGFloat alfa);

 private:
  NSWindow& janela_;
};

class NSWindow : public std::enable_shared_from_this<NSWindow> {
 public:
  static std::shared_ptr<NSWindow> initWithContentRect(CGRect conteudo, NSWindowStyleMask estilo,
                                                       NSBackingStoreType armazenamento,
                                                       bool adiar);
  virtual ~NSWindow();
  NSWindow(const NSWindow&) = delete;
  NSWindow& operator=(const NSWindow&) = delete;

  NSWindowStyleMask styleMask() const;
  void setLevel(NSWindowLevel nivel);
  NSWindowLevel level() const;
  void setBackgroundColor(std::shared_ptr<NSColor> cor);
  std::shared_ptr<NSColor> backgroundColor() const;
  void setOpaque(bool opaca);
  bool isOpaque() const;
  void setHasShadow(bool sombra);
  bool hasShadow() const;
  void setIgnoresMouseEvents(bool ignora);
  bool ignoresMouseEvents() const;
  void setHidesOnDeactivate(bool esconde);
  bool hidesOnDeactivate() const;
  // A window released when closed leaves the application's list of windows as it closes.
  void setReleasedWhenClosed(bool libera);
  bool isReleasedWhenClosed() const;
  void setCollectionBehavior(NSWindowCollectionBehavior comportamento);
  NSWindowCollectionBehavior collectionBehavior() const;
  void setTitle(std::string titulo);
  const std::string& title() const;
  // The title bar: drawn in the window's colour under the content (with a full-size content
  // view, the content shows through it), and whether the title text shows in it.
  void setTitlebarAppearsTransparent(bool transparente);
  bool titlebarAppearsTransparent() const;
  void setTitleVisibility(NSWindowTitleVisibility visibilidade);
  NSWindowTitleVisibility titleVisibility() const;
  void setMovableByWindowBackground(bool movel);
  bool isMovableByWindowBackground() const;
  // The appearance the window draws in; null follows the Mac's.
  void setAppearance(std::shared_ptr<NSAppearance> aparencia);
  std::shared_ptr<NSAppearance> appearance() const;

  CGRect frame() const;
  void setFrame(CGRect frame);
  void setFrameOrigin(CGPoint origem);
  // The content's size; a titled window's frame adds the title bar unless the content view
  // takes the full size of the window.
  void setContentSize(CGSize tamanho);
  void setContentView(std::shared_ptr<NSView> vista);
  std::shared_ptr<NSView> contentView() const;
  // Where the content view lies within the frame, in screen points.
  CGRect contentRectForFrameRect(CGRect frame) const;
  CGRect frameRectForContentRect(CGRect conteudo) const;
  // Places the window in the middle of the main screen's visible frame across, and somewhat
  // above the middle down it, as the Mac places a new window.
  void center();

  // The alpha now: mid-animation it is on its way to the target.
  CGFloat alphaValue() const;
  void setAlphaValue(CGFloat alfa);
  NSWindowAnimator animator() { return NSWindowAnimator(*this); }

  // To the front of the application's windows: while the system keeps the application behind
  // the front application (a refused activation), a window below the status level ordered so
  // stays behind it too.
  void orderFront();
  // To the front of its level even though the application is not active, without changing the
  // key window or the front application (the keyboard stays where it is).
  void orderFrontRegardless();
  // orderFront, then makeKeyWindow.
  void makeKeyAndOrderFront();
  void orderOut();
  // On screen: ordered in, and its application not hidden.
  bool isVisible() const;
  // NSWindowOcclusionStateVisible while some of the window can be seen: not while it is off
  // screen or covered whole (behind the front application), nor for a status item's window whose
  // item the menu bar does not show.
  NSWindowOcclusionState occlusionState() const;
  // The key window receives the keys that reach its application; there is at most one.
  void makeKeyWindow();
  bool isKeyWindow() const;
  // Titled windows can take the keys; borderless windows and panels without a title cannot.
  bool canBecomeKeyWindow() const;
  // Posts NSWindowWillCloseNotification, then takes the window off the screen (and out of the
  // application's windows when it is released when closed).
  void close();
  // Offers a key-down to the content view's tree, as a key equivalent; true when a view took it.
  bool performKeyEquivalent(const NSEvent& evento);

  // The window's state, defined by the backend.
  struct Dados;

 protected:
  NSWindow(CGRect conteudo, NSWindowStyleMask estilo);

 private:
  friend class NSWindowAnimator;
  friend class NSPanel;
  // What only a backend reaches (each backend defines it for itself).
  friend struct PlataformaInterna;
  std::shared_ptr<Dados> dados_;
};

class NSPanel : public NSWindow {
 public:
  static std::shared_ptr<NSPanel> initWithContentRect(CGRect conteudo, NSWindowStyleMask estilo,
                                                      NSBackingStoreType armazenamento, bool adiar);
  void setFloatingPanel(bool flutuante);
  bool isFloatingPanel() const;

 protected:
  NSPanel(CGRect conteudo, NSWindowStyleMask estilo);
};

// Animation groups: changes made through animators inside the group run over its duration;
// the completion handler runs on the main thread when the group's time is over.
class NSAnimationContext {
 public:
  static NSAnimationContext& currentContext();
  double duration() const;
  void setDuration(double duracao);

  static void runAnimationGroup(const std::function<void(NSAnimationContext&)>& mudancas);
  static void runAnimationGroup(const std::function<void(NSAnimationContext&)>& mudancas,
                                std::function<void()> aoTerminar);

  // The group's state, defined by the backend.
  struct Dados;

 private:
  // Contexts are made by the backend only: the current one, and one for each group.
  NSAnimationContext();
  friend struct PlataformaInterna;
  std::shared_ptr<Dados> dados_;
};

}  // namespace mac
