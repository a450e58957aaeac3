#pragma once
// The interface language of an application built on the kit: the Mac's own (automatic),
// Portuguese or English, kept as the application's own "AppleLanguages" override. The platform
// picks the localization at launch, so a new choice takes effect through a relaunch.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Plataforma/Foundation.h"

using namespace mac;

namespace mac {
class NSMenuItem;
}  // namespace mac

namespace quenkit {

class Idioma {
 public:
  enum Caso { automatico, portugues, ingles };

  constexpr Idioma(Caso caso) : caso_(caso) {}  // NOLINT: a case converts to the enumeration
  constexpr operator Caso() const { return caso_; }

  // The three cases, in the submenu's order.
  static constexpr std::array<Caso, 3> allCases = {automatico, portugues, ingles};

  // "automatico", "portugues", "ingles"; building from anything else gives nothing.
  std::string_view rawValue() const;
  static std::optional<Idioma> deRawValue(std::string_view valor);

  // The languages stored in the domain `dominio` (the application's bundle identifier) of
  // `defaults`, read as the Mac reads them at launch: the strings of the "AppleLanguages" list,
  // in order, other entries passed over; empty when there is no list. Only that domain is read,
  // never the global one.
  static std::vector<std::string> lista(const NSUserDefaults& defaults,
                                        const std::optional<std::string>& dominio);
  // The choice stored there, from the first of those languages: the language the application
  // was launched in, unless the list changed since.
  static Idioma atual(const NSUserDefaults& defaults, const std::optional<std::string>& dominio);
  // Stores this choice in `defaults`: automatic removes the override.
  void gravar(NSUserDefaults& defaults) const;

  // A menu item titled `titulo` whose submenu offers the three choices, the current one
  // checked; choosing one calls `aoEscolher` with it (even the one already checked). The
  // submenu owns its target.
  static std::shared_ptr<NSMenuItem> itemDeMenu(const std::string& titulo,
                                                const std::string& automatico,
                                                const NSUserDefaults& defaults,
                                                const std::optional<std::string>& dominio,
                                                std::function<void(Idioma)> aoEscolher);

  // Starts a shell that waits for this process to end and opens the bundle again, then ends
  // the application. Outside a ".app" bundle it does nothing; when the shell cannot start, the
  // failure is logged and the application keeps running.
  static void reabrirApp();

 private:
  Caso caso_;
};

}  // namespace quenkit
