#include "QuenKit/Diario.h"

#include "Plataforma/Foundation.h"

using namespace mac;

namespace quenkit {

Logger diario() {
  return Logger(NSBundle::mainBundle().bundleIdentifier().value_or("com.quenvo.quenkit"),
                "quenkit");
}

}  // namespace quenkit
