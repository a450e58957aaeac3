#include "Zarvo/SomDeCorte.h"

#include "Plataforma/Foundation.h"

namespace zarvo {

const std::shared_ptr<NSSound>& SomDeCorte::som() {
  static const std::shared_ptr<NSSound> som = []() -> std::shared_ptr<NSSound> {
    auto url = NSBundle::mainBundle().URLForResource("corte", "wav");
    if (!url) return nullptr;
    return NSSound::initWithContentsOfURL(*url, true);
  }();
  return som;
}

}  // namespace zarvo
