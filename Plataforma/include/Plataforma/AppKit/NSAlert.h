#pragma once
// Alerts: a message, an informative text and buttons, run modally.
#include <memory>
#include <string>
#include <vector>

#include "Plataforma/AppKit/NSImage.h"
#include "Plataforma/AppKit/NSWindow.h"

namespace mac {

using NSModalResponse = long;
// The answers of an alert's buttons, in the order they were added.
inline constexpr NSModalResponse NSAlertFirstButtonReturn = 1000;
inline constexpr NSModalResponse NSAlertSecondButtonReturn = 1001;
inline constexpr NSModalResponse NSAlertThirdButtonReturn = 1002;
// The modal session ended without an answer (nobody answered before the run ended).
inline constexpr NSModalResponse NSModalResponseAbort = -1001;

enum NSAlertStyle : unsigned long {
  NSAlertStyleWarning = 0,
  NSAlertStyleInformational = 1,
  NSAlertStyleCritical = 2,
};

class NSAlert {
 public:
  NSAlert();
  ~NSAlert();
  NSAlert(const NSAlert&) = delete;
  NSAlert& operator=(const NSAlert&) = delete;

  NSAlertStyle alertStyle() const;
  void setAlertStyle(NSAlertStyle estilo);
  const std::string& messageText() const;
  void setMessageText(std::string texto);
  const std::string& informativeText() const;
  void setInformativeText(std::string texto);
  // The icon shown at the top; the application's icon when none is set.
  const std::shared_ptr<NSImage>& icon() const;
  void setIcon(std::shared_ptr<NSImage> icone);

  // Adds a button after the others. The first is the default button and answers Return; a
  // button titled as a cancel ("Cancel", "Cancelar") answers Escape. An alert without added
  // buttons shows one "OK" button.
  void addButtonWithTitle(std::string titulo);
  // The titles of the buttons, in order (what the alert shows).
  std::vector<std::string> buttonTitles() const;

  // Shows the alert and runs a modal loop on the main run loop (time, timers and input go on)
  // until a button answers; returns NSAlertFirstButtonReturn + the button's position, or
  // NSModalResponseAbort when the run ends with the alert still open.
  NSModalResponse runModal();

  // The alert's panel, once runModal has shown it; null before.
  const std::shared_ptr<NSPanel>& window() const;

  // The alert's state, defined by the backend.
  struct Dados;

 private:
  std::shared_ptr<Dados> dados_;
};

}  // namespace mac
