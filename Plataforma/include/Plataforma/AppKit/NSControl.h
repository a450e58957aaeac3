#pragma once
// Controls: views that send an action to a target when the user works them.
#include <memory>
#include <string>

#include "Plataforma/AppKit/NSFont.h"
#include "Plataforma/AppKit/NSView.h"
#include "Plataforma/NSObject.h"

namespace mac {

class NSControl : public NSView {
 public:
  explicit NSControl(CGRect frame = CGRectZero);

  // The target is held weakly; without one (or when it does not respond) nothing is sent.
  std::shared_ptr<NSObject> target() const;
  void setTarget(const std::shared_ptr<NSObject>& alvo);
  const SEL& action() const;
  void setAction(SEL acao);
  // Sends `acao` to `alvo` with this control as the sender; false when nobody received it.
  bool sendAction(const SEL& acao, const std::shared_ptr<NSObject>& alvo);

  bool isEnabled() const;
  void setEnabled(bool habilitado);
  bool isHighlighted() const;
  void setHighlighted(bool realcado);
  // The font of the control's text; the system font of 13 points unless set.
  const std::shared_ptr<NSFont>& font() const;
  void setFont(std::shared_ptr<NSFont> fonte);

  // Makes the frame the size the content asks for, keeping its origin.
  void sizeToFit();

  // The control's own state, defined by the backend.
  struct Dados;

  // A control is an accessibility element unless set otherwise.
  bool isAccessibilityElement() const override;

 private:
  std::shared_ptr<Dados> dados_;
};

}  // namespace mac
