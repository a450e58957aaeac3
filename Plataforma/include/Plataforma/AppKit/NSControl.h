#pragma once
// Controls: views that send an action to a target when the user works them.
#include <memory>
#include <string>

#include "Plataforma/AppKit/NSFont.h"
#include "Plataforma/AppKit/NSView.h"
#include "Plataforma/NSObject.h"

class NSControl : public NSView {
 public:
  using NSView::NSView;

  // The target is held weakly; without one (or when it does not respond) nothing is sent.
  std::shared_ptr<NSObject> target() const { return alvo_.lock(); }
  void setTarget(const std::shared_ptr<NSObject>& alvo) { alvo_ = alvo; }
  const SEL& action() const { return acao_; }
  void setAction(SEL acao) { acao_ = std::move(acao); }
  // Sends `acao` to `alvo` with this control as the sender; false when nobody received it.
  bool sendAction(const SEL& acao, const std::shared_ptr<NSObject>& alvo);

  bool isEnabled() const { return habilitado_; }
  void setEnabled(bool habilitado) { habilitado_ = habilitado; }
  bool isHighlighted() const { return realcado_; }
  void setHighlighted(bool realcado) {
    realcado_ = realcado;
    setNeedsDisplay(true);
  }
  // The font of the control's text; the system font of 13 points unless set.
  const std::shared_ptr<NSFont>& font() const { return fonte_; }
  void setFont(std::shared_ptr<NSFont> fonte) { fonte_ = std::move(fonte); }

  // Makes the frame the size the content asks for, keeping its origin.
  void sizeToFit();

 protected:
  bool elementoPadrao() const override { return true; }

 private:
  std::weak_ptr<NSObject> alvo_;
  SEL acao_;
  bool habilitado_ = true;
  bool realcado_ = false;
  std::shared_ptr<NSFont> fonte_ = NSFont::systemFontOfSize(NSFont::systemFontSize());
};
