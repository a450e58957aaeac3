// The keyboard benchmarks' Mac on the simulated Mac: the Finder on the Desktop, nota.txt selected.
#include "MacDeTeclado.h"

#include <fstream>
#include <iostream>

#include "MacSimulado/Acessibilidade.h"
#include "MacSimulado/Finder.h"
#include "MacSimulado/Mac.h"
#include "MacSimulado/Relogio.h"
#include "MacSimulado/Teclado.h"
#include "MacSimulado/Transcricao.h"

using namespace mac;

namespace bench_apoio {

// The initializer saves the buffer of std::cerr as it detaches it, so setup is already silent.
MacDeTeclado::MacDeTeclado() : erros_(std::cerr.rdbuf(nullptr)) {
  mac_simulado::transcricaoParaArquivo("/dev/null");
  mac_simulado::reiniciarEventos();
  mac_simulado::reiniciarMac();
  mac_simulado::definirPermissaoDeAcessibilidade(true);
  // The temporary stream closes at the end of this statement, so the file is on disk with its
  // content before the Finder selects it by name.
  std::ofstream(mac_simulado::caminhoReal("/Users/ana/Desktop/nota.txt")) << "nota";
  mac_simulado::abrirJanelaDoFinder("/Users/ana/Desktop");
  mac_simulado::selecionarNoFinder({"nota.txt"});
}

MacDeTeclado::~MacDeTeclado() {
  mac_simulado::reiniciarEventos();
  // Gives std::cerr its buffer back, which also clears the error state left by the null one.
  std::cerr.rdbuf(erros_);
}

void MacDeTeclado::arrumar() {
  mac_simulado::reiniciarLaco();
}

}  // namespace bench_apoio
