#pragma once
// The general pasteboard's contents, as the parts of the simulated Mac that read or write it
// see them, and who is using it now.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Plataforma/AppKit/NSPasteboard.h"
#include "Plataforma/Foundation.h"

using namespace mac;

namespace mac_simulado {

// ---- The pasteboard -------------------------------------------------------------------------

struct Area {
  NSInteger contagem = 17;
  std::vector<NSURL> arquivos;
  std::optional<std::string> texto;
  // Who wrote the contents: an application's name ("" for one the scenario does not name), or
  // nothing when the program under test wrote them itself.
  std::optional<std::string> dono = std::string();
};
Area& area();

// While one lives, the pasteboard is used by one of the Mac's own applications (the Finder, an
// application that copies its text), not by the program under test: what is written is that
// application's, and what is read is not the program's, so the pasteboard's privacy stays out
// of it. The Finder's keys are delivered inside one (its ⌘V and ⌥⌘V are the user's own paste).
class UsoDeOutroApp {
 public:
  explicit UsoDeOutroApp(std::string nome);
  ~UsoDeOutroApp();
  UsoDeOutroApp(const UsoDeOutroApp&) = delete;
  UsoDeOutroApp& operator=(const UsoDeOutroApp&) = delete;
};

// The system's alert that asks whether the program may paste, drawn by a part that knows
// alerts and installed by it at start-up. `programa` is the program's name, `origem` the name of
// the application the contents come from ("" when unnamed). It runs modally until answered and
// gives the answer (nothing when it closed unanswered); `responder` answers the open one.
struct PerguntaDaArea {
  std::function<std::optional<bool>(const std::string& programa, const std::string& origem)>
      perguntar;
  std::function<void(bool permite)> responder;
};
void instalarPerguntaDaArea(PerguntaDaArea pergunta);
// The buttons' titles of that alert, in the Mac's language.
std::string tituloDePermitirColar();
std::string tituloDeNaoPermitirColar();

}  // namespace mac_simulado
