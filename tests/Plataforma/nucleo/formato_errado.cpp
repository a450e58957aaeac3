// A log message whose format does not match its arguments must not compile. Each CASO holds
// one mistake; CASO 0 is right and must compile, so that a failure of the others is theirs.
#include <cstdint>
#include <string>

#include "Plataforma/Log.h"

using namespace mac;

void usar(const Logger& l) {
#if CASO == 0
  l.log("certo %{public}s %{public}d %{public}ld 100%%", "a", 1, int64_t{2});
  l.error("certo %{public}s", std::string("a"));
  l.log(OS_LOG_TYPE_ERROR, "certo");
#elif CASO == 1
  l.log("x %{public}d", std::string("a"));
#elif CASO == 2
  l.log("x %{public}s", 5);
#elif CASO == 3
  l.log("x %{public}d", int64_t{5});
#elif CASO == 4
  l.error("x %{public}ld", int32_t{5});
#elif CASO == 5
  l.log("x %{public}s %{public}s", "a");
#elif CASO == 6
  l.log("x", "a");
#elif CASO == 7
  l.log("x %{private}s", "a");
#elif CASO == 8
  l.log("x %s", "a");
#elif CASO == 9
  l.error("100% certo");
#elif CASO == 10
  l.log("x %{public}d", true);
#elif CASO == 11
  l.log(OS_LOG_TYPE_DEFAULT, "x %{public}d %{public}d", 1);
#else
#error "CASO desconhecido"
#endif
}
