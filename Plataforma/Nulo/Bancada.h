#pragma once
// Where a benchmark may stand in for the world the null platform lacks: the Accessibility
// permission, an application in front whose elements answer, a process that receives the keys
// posted to it. Nothing is installed in a program as shipped, and every call of the platform
// then does what the null backend always does; only the benchmarks' own set-up
// (Plataforma/Nulo/Bancada/) installs one. The application and the kit never see this header.
#include <sys/types.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "Plataforma/Accessibility.h"
#include "Plataforma/AppKit/NSRunningApplication.h"
#include "Plataforma/QuartzEvents.h"

using namespace mac;

namespace nulo {

class Bancada {
 public:
  virtual ~Bancada() = default;
  // Whether the process is trusted for Accessibility: the event tap is then made.
  virtual bool confiavel() const = 0;
  // The application in front, or null.
  virtual std::shared_ptr<NSRunningApplication> frente() const = 0;
  // An attribute of an element, as AXUIElementCopyAttributeValue answers it for a trusted
  // process.
  virtual AXError atributo(AXUIElementRef elemento, std::string_view nome,
                           CFTypeRef* valor) const = 0;
  // A key event posted to `pid`.
  virtual void recebeu(pid_t pid, CGEventRef evento) = 0;
  // Whether the log is written: a benchmark of the product's own cost keeps it quiet, as a
  // platform's log costs the platform, not the program.
  virtual bool registra() const = 0;
};

// The one installed, or null (always, in a program as shipped).
Bancada* bancada();
// Installs `b` (null: none) for the rest of the process, or until the next call.
void instalarBancada(Bancada* b);

// A running application other than this process, as the workspace would report it.
std::shared_ptr<NSRunningApplication> outroAplicativo(int32_t pid, std::string bundleIdentifier,
                                                      std::string nome);

}  // namespace nulo
