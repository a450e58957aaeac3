#pragma once
// What the benchmarks that run scenario lines share: the resident size, one line run as the
// scenario runner runs it, Tondix opened for a returning user, and rounds of lines run until a
// number of actions.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "MacSimulado/Cenario.h"
#include "MacSimulado/Relogio.h"

namespace bench_apoio {

// Resident size of the process, in kB.
inline int64_t residente() {
  std::ifstream statm("/proc/self/statm");
  int64_t total = 0, paginas = 0;
  statm >> total >> paginas;
  return paginas * (::sysconf(_SC_PAGESIZE) / 1024);
}

// One line as the scenario runner does it: a wait lets the clock run, any other line runs and
// then the tasks it made due at once.
inline void executar(const std::string& linha) {
  if (linha.rfind("espera ", 0) == 0) {
    mac_simulado::correrPor(mac_simulado::lerDuracao(linha.substr(7)));
  } else {
    mac_simulado::executarLinha(linha);
    mac_simulado::correrPor(0);
  }
}

// Tondix opened with the permission, not for the first time: the welcome window and the
// permission notice would take the front.
inline void abrirParaQuemVolta() {
  for (const char* linha : {"preferencia escreve app boasVindasVista bool sim",
                            "preferencia escreve app tondix.permissaoAvisada bool sim",
                            "acessibilidade permite", "programa abre"}) {
    executar(linha);
  }
}

struct Rodadas {
  int64_t feitas = 0;
  int64_t kBNoDecimo = 0;  // the resident size once a tenth of the actions was done
};

// Runs `rodada` over and over until `acoes` actions are done. A round that no longer runs is a
// broken benchmark, not a figure: it stops with its reason.
inline Rodadas rodarAte(const std::vector<std::string>& rodada, int64_t acoes) {
  Rodadas r;
  try {
    while (r.feitas < acoes) {
      for (const auto& linha : rodada) executar(linha);
      r.feitas += static_cast<int64_t>(rodada.size());
      if (!r.kBNoDecimo && r.feitas >= acoes / 10) r.kBNoDecimo = residente();
    }
  } catch (const mac_simulado::ErroDeCenario& erro) {
    std::fprintf(stderr, "o cenário do benchmark quebrou: %s\n", erro.what());
    std::exit(1);
  }
  return r;
}

}  // namespace bench_apoio
