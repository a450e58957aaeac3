#include "Zarvo/Diario.h"

using namespace mac;

namespace zarvo {

Logger diario() {
  return Logger("com.quenvo.tondix", "app");
}

}  // namespace zarvo
