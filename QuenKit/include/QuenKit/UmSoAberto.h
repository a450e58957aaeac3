#pragma once
// One copy at a time: when an application built on the kit starts, every other running copy of
// it (the same bundle identifier, another process) is asked to quit, and forced to after about
// three seconds. The newest launch always wins.
#include <cstdint>
#include <vector>

namespace quenkit::UmSoAberto {

// How long the other copies are given to quit, and the slices in which the main run loop keeps
// serving meanwhile.
inline constexpr double esperaMaxima = 3.0;
inline constexpr double fatiaDaEspera = 0.1;

// Closes the other running copies. Does nothing outside an ".app" bundle, without a bundle
// identifier, or in an automated test run (an environment variable whose name contains
// "AUTOTESTE" or "PROVA"). Main thread only; may block the caller for about three seconds while
// the main run loop goes on.
void fecharCopiasAntigas();

// The identifiers in `abertos` other than `eu`, in their order, repeated ones kept.
std::vector<int32_t> paraFechar(int32_t eu, const std::vector<int32_t>& abertos);

}  // namespace quenkit::UmSoAberto
