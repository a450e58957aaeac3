// Runs a scenario, or the interactive console, on the simulated Mac without any application.
#include "MacSimulado/Execucao.h"

int main() {
  auto opcoes = mac_simulado::lerOpcoes(
      mac_simulado::argumentosDoPrograma(),
      "mac-simulado: o Mac simulado sozinho, sem aplicativo: o disco, as preferências, o\n"
      "teclado, o Finder, as telas... Os verbos de cada parte estão em docs/cenarios/.");
  mac_simulado::prepararMac(opcoes);
  return mac_simulado::executarEntrada(opcoes);
}
