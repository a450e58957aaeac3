#include "QuenKit/Diario.h"

#include "Plataforma/Foundation.h"

namespace quenkit {

const Logger& diario() {
  static const Logger logger(
      NSBundle::mainBundle().bundleIdentifier().value_or("com.quenvo.quenkit"), "quenkit");
  return logger;
}

}  // namespace quenkit
