#pragma once
// Buttons: push buttons with a bezel or without, toggles, check boxes.
//
// A click (mouse down and up inside) highlights the button while the button is pressed, moves
// the state on for the types that keep one, and sends the action to the target.
#include <cstdint>
#include <memory>
#include <string>

#include "Plataforma/AppKit/NSAttributedString.h"
#include "Plataforma/AppKit/NSCell.h"
#include "Plataforma/AppKit/NSColor.h"
#include "Plataforma/AppKit/NSControl.h"

namespace mac {

enum NSButtonType : unsigned long {
  NSButtonTypeMomentaryLight = 0,
  NSButtonTypePushOnPushOff = 1,
  NSButtonTypeToggle = 2,
  NSButtonTypeSwitch = 3,  // a check box
  NSButtonTypeRadio = 4,
  NSButtonTypeMomentaryChange = 5,
  NSButtonTypeOnOff = 6,
  NSButtonTypeMomentaryPushIn = 7,
};

class NSButton : public NSControl {
 public:
  explicit NSButton(CGRect frame = CGRectZero);
  // A bordered push button with a title, sized to fit, sending `acao` to `alvo`.
  static std::shared_ptr<NSButton> buttonWithTitle(std::string titulo,
                                                   const std::shared_ptr<NSObject>& alvo, SEL acao);

  const std::string& title() const;
  void setTitle(std::string titulo);
  // The title with its attributes; when set it is drawn as it is, and `title` is its text.
  const std::shared_ptr<NSAttributedString>& attributedTitle() const;
  void setAttributedTitle(std::shared_ptr<NSAttributedString> titulo);

  NSButtonType buttonType() const;
  void setButtonType(NSButtonType tipo);
  NSControlStateValue state() const;
  void setState(NSControlStateValue estado);
  // With a bezel (the default) or only the title.
  bool isBordered() const;
  void setBordered(bool borda);
  // Colours a borderless button's title; a bordered one keeps the label colour.
  const std::shared_ptr<NSColor>& contentTintColor() const;
  void setContentTintColor(std::shared_ptr<NSColor> cor);

  // A key that clicks the button while its window is key: "\r" (Return) makes it the window's
  // default button, drawn in the accent colour.
  const std::string& keyEquivalent() const;
  void setKeyEquivalent(std::string tecla);
  // The modifier flags (the Quartz event flags' bits) held with the key equivalent.
  uint64_t keyEquivalentModifierMask() const;
  void setKeyEquivalentModifierMask(uint64_t m);
  // Clicks the button when the event's key with its modifiers (⇧, ⌃, ⌥, ⌘) is its key
  // equivalent and it is enabled; answers whether it did.
  bool performKeyEquivalent(const NSEvent& evento) override;

  // A click as if by the user: highlight, state, action.
  void performClick();
  void mouseDown(NSEvent& evento) override;

  CGSize intrinsicContentSize() const override;
  void drawRect(CGRect dirtyRect) override;
  std::string accessibilityValue() const override;

  // The button's own state, defined by the backend.
  struct Dados;

  // By the button's type (AXCheckBox, AXRadioButton, AXButton) unless set otherwise.
  std::string accessibilityRole() const override;

 private:
  std::shared_ptr<Dados> dados_;
};

}  // namespace mac
