/*
 * Builds the shared logger on first use; static initialisation is thread-safe.
 */
#include "Zarvo/Diario.h"

using namespace mac;

namespace zarvo {

const Logger& diario() {
  static const Logger diario("com.quenvo.tondix", "app");
  return diario;
}

}  // namespace zarvo
