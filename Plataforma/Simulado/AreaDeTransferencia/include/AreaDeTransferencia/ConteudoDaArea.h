#pragma once
// The general pasteboard's contents, as the parts of the simulated Mac that read or write it
// see them.
#include <optional>
#include <string>
#include <vector>

#include "Plataforma/AppKit/NSPasteboard.h"
#include "Plataforma/Foundation.h"

namespace mac_simulado {

// ---- The pasteboard -------------------------------------------------------------------------

struct Area {
  NSInteger contagem = 17;
  std::vector<NSURL> arquivos;
  std::optional<std::string> texto;
};
Area& area();

}  // namespace mac_simulado
