/*
 * Makes a logger named after the main bundle, with a fixed fallback.
 */
#include "QuenKit/Diario.h"

#include "Plataforma/Foundation.h"

namespace quenkit {

Logger diario() {
  return Logger(NSBundle::mainBundle().bundleIdentifier().value_or("com.quenvo.quenkit"),
                "quenkit");
}

}  // namespace quenkit
