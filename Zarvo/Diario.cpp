/*
 * Makes a new logger value at each call, keeping no state.
 */
#include "Zarvo/Diario.h"

namespace zarvo {

Logger diario() {
  return Logger("com.quenvo.tondix", "app");
}

}  // namespace zarvo
