#pragma once
// Windows and panels, ordered on screen by level. Frames are in screen points, origin at the
// bottom-left.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "Plataforma/AppKit/NSColor.h"
#include "Plataforma/AppKit/NSView.h"
#include "Plataforma/CoreGraphics.h"

using NSWindowStyleMask = uint64_t;
inline constexpr NSWindowStyleMask NSWindowStyleMaskBorderless = 0;
inline constexpr NSWindowStyleMask NSWindowStyleMaskTitled = 1 << 0;
inline constexpr NSWindowStyleMask NSWindowStyleMaskClosable = 1 << 1;
inline constexpr NSWindowStyleMask NSWindowStyleMaskNonactivatingPanel = 1 << 7;
inline constexpr NSWindowStyleMask NSWindowStyleMaskFullSizeContentView = 1 << 15;

enum NSBackingStoreType : long { NSBackingStoreBuffered = 2 };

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

  NSWindowStyleMask styleMask() const { return estilo_; }
  void setLevel(NSWindowLevel nivel) { nivel_ = nivel; }
  NSWindowLevel level() const { return nivel_; }
  void setBackgroundColor(std::shared_ptr<NSColor> cor) { fundo_ = std::move(cor); }
  std::shared_ptr<NSColor> backgroundColor() const { return fundo_; }
  void setOpaque(bool opaca) { opaca_ = opaca; }
  bool isOpaque() const { return opaca_; }
  void setHasShadow(bool sombra) { sombra_ = sombra; }
  bool hasShadow() const { return sombra_; }
  void setIgnoresMouseEvents(bool ignora) { ignoraMouse_ = ignora; }
  bool ignoresMouseEvents() const { return ignoraMouse_; }
  void setHidesOnDeactivate(bool esconde) { escondeAoDesativar_ = esconde; }
  bool hidesOnDeactivate() const { return escondeAoDesativar_; }
  void setReleasedWhenClosed(bool libera) { liberaAoFechar_ = libera; }
  void setCollectionBehavior(NSWindowCollectionBehavior comportamento) {
    comportamento_ = comportamento;
  }
  NSWindowCollectionBehavior collectionBehavior() const { return comportamento_; }
  void setTitle(std::string titulo) { titulo_ = std::move(titulo); }
  const std::string& title() const { return titulo_; }

  CGRect frame() const { return frame_; }
  void setFrame(CGRect frame) { frame_ = frame; }
  void setFrameOrigin(CGPoint origem);
  void setContentSize(CGSize tamanho);
  void setContentView(std::shared_ptr<NSView> vista);
  std::shared_ptr<NSView> contentView() const { return conteudo_; }

  // The alpha now: mid-animation it is on its way to the target.
  CGFloat alphaValue() const;
  void setAlphaValue(CGFloat alfa);
  NSWindowAnimator animator() { return NSWindowAnimator(*this); }

  void orderFrontRegardless();
  void orderOut();
  bool isVisible() const { return visivel_; }

  // A name for transcripts: "painel 1", "janela 2".
  std::string nomeNaTranscricao() const;

 protected:
  NSWindow(CGRect conteudo, NSWindowStyleMask estilo);

 private:
  friend class NSWindowAnimator;
  void animarAlfa(CGFloat alvo, double duracao);

  int numero_;
  NSWindowStyleMask estilo_;
  NSWindowLevel nivel_ = NSNormalWindowLevel;
  std::shared_ptr<NSColor> fundo_;
  bool opaca_ = true;
  bool sombra_ = true;
  bool ignoraMouse_ = false;
  bool escondeAoDesativar_ = false;
  bool liberaAoFechar_ = true;
  NSWindowCollectionBehavior comportamento_ = 0;
  std::string titulo_;
  CGRect frame_;
  std::shared_ptr<NSView> conteudo_;
  bool visivel_ = false;
  // The alpha animation in progress, if any: from `alfaInicial_` at `inicio_` to `alfa_` at
  // `inicio_ + duracao_`.
  CGFloat alfa_ = 1;
  CGFloat alfaInicial_ = 1;
  double inicio_ = 0;
  double duracao_ = 0;

 protected:
  bool painel_ = false;
};

class NSPanel : public NSWindow {
 public:
  static std::shared_ptr<NSPanel> initWithContentRect(CGRect conteudo, NSWindowStyleMask estilo,
                                                      NSBackingStoreType armazenamento, bool adiar);
  void setFloatingPanel(bool flutuante) { flutuante_ = flutuante; }
  bool isFloatingPanel() const { return flutuante_; }

 protected:
  NSPanel(CGRect conteudo, NSWindowStyleMask estilo) : NSWindow(conteudo, estilo) {
    painel_ = true;
  }

 private:
  bool flutuante_ = false;
};

// Animation groups: changes made through animators inside the group run over its duration;
// the completion handler runs on the main thread when the group's time is over.
class NSAnimationContext {
 public:
  static NSAnimationContext& currentContext();
  double duration() const { return duracao_; }
  void setDuration(double duracao) { duracao_ = duracao; }

  static void runAnimationGroup(const std::function<void(NSAnimationContext&)>& mudancas);
  static void runAnimationGroup(const std::function<void(NSAnimationContext&)>& mudancas,
                                std::function<void()> aoTerminar);

 private:
  double duracao_ = 0.25;
};
