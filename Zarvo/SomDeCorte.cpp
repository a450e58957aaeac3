/*
 * Hands out one lazily loaded sound per object.
 */
#include "Zarvo/SomDeCorte.h"

#include "Plataforma/Foundation.h"

using namespace mac;

namespace zarvo {

const std::shared_ptr<NSSound>& SomDeCorte::som() {
  if (!carregado_) {
    // Marks the attempt, not its success, so a failed load isn't retried.
    carregado_ = true;
    if (auto url = NSBundle::mainBundle().URLForResource("corte", "wav")) {
      som_ = NSSound::initWithContentsOfURL(*url, true);
    }
  }
  return som_;
}

}  // namespace zarvo
