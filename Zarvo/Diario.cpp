#include "Zarvo/Diario.h"

namespace zarvo {

const Logger& diario() {
  static const Logger logger("com.quenvo.tondix", "app");
  return logger;
}

}  // namespace zarvo
