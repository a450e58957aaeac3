#pragma once
// The offer to move into the Applications folder: an application opened straight from its disk
// image, or from the quarantine location the system uses for downloaded applications, offers
// once per launch to install itself in /Applications, and then opens the installed copy and
// quits.
#include <string>

#include "Plataforma/Foundation.h"

using namespace mac;

namespace quenkit {

// The offer's texts, from the kit's string tables in the application's language.
struct TextosDoMover {
  static TextosDoMover atual();

  std::string titulo(const std::string& app) const;
  std::string explicacao(const std::string& app) const;
  std::string explicacaoDaFalha(const std::string& app) const;
  std::string botaoMover() const;
  std::string botaoAgoraNao() const;
  std::string tituloDaFalha() const;

  bool operator==(const TextosDoMover&) const = default;
};

namespace MoverParaAplicativos {

// Whether a bundle at this path should be offered the move: it lies in a quarantine location
// (the path holds "/AppTranslocation/") or on a mounted volume (it begins with "/Volumes/").
// Both tests are case-sensitive.
bool precisaMover(const std::string& caminho);

// Where the bundle named `nomeDoApp` ("Tondix.app") goes: /Applications/<nomeDoApp>.
NSURL destino(const std::string& nomeDoApp);

// The whole offer: when the running bundle needs the move (and this is no automated test run),
// asks the user; on yes, sends an older copy in /Applications to the Trash, copies the bundle
// there, clears its quarantine attribute, opens the copy as a new instance and quits once the
// system has answered. A failure shows an alert and the application carries on. Main thread
// only; blocks while its alerts are shown.
// Answers true when the installed copy has been opened and this one is about to quit: the rest
// of the start-up (the status item, the first-run notices and their markers) belongs to the new
// copy, which would otherwise start as if it had already been seen once.
bool oferecerSePreciso();

}  // namespace MoverParaAplicativos
}  // namespace quenkit
