#pragma once
// How the launch benchmark starts Tondix on the backend of the build (Simulado/ or Nulo/ beside
// this file): the program, its arguments and the environment it adds, for a returning user whose
// Mac has granted the permission, so that the launch ends listening.
#include <string>
#include <vector>

namespace bench_apoio {

struct Lancamento {
  std::vector<std::string> argumentos;  // the program first
  std::vector<std::string> ambiente;    // NOME=valor, added to the benchmark's own
  // The launch's variables alone, without the benchmark's: an application the Mac launches gets
  // the few that launchd gives it, not a developer's shell's, however many those are.
  bool soOAmbienteProprio = false;
  // Launched once before the measured launches (the first start writes what a returning user
  // has: the welcome seen).
  bool precisaDeUmaPrimeiraVez = false;
};

// `pasta` is an empty folder of the run's own, for whatever the launch keeps.
Lancamento lancamento(const std::string& pasta);

// The floor under it: a process that starts and ends doing nothing of the application's, with
// what the launched program loads (on the null backend, the same shared libraries; on the
// simulated Mac, the simulated Mac running no scenario line). What a launch costs above it is
// the application's own.
Lancamento processoVazio(const std::string& pasta);

}  // namespace bench_apoio
