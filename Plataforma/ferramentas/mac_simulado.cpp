// Runs a scenario, or the interactive console, on the simulated Mac without any application.
#include <iostream>

#include "MacSimulado/Execucao.h"
#include "MacSimulado/Mac.h"

int main() {
  auto opcoes = mac_simulado::lerOpcoes(mac_simulado::argumentosDoPrograma());
  mac_simulado::prepararMac(opcoes);
  int codigo = mac_simulado::executarEntrada(opcoes);
  if (!opcoes.console) {
    std::cerr << "disco do Mac simulado: " << mac_simulado::raizDoDisco().string() << "\n";
  }
  return codigo;
}
