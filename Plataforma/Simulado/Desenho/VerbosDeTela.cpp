// Scenario verbs of the screen.
#include "MacSimulado/Cenario.h"
#include "MacSimulado/Tela.h"
#include "MacSimulado/Transcricao.h"

namespace mac_simulado {
namespace {

const Registro aparenciaDoMac{{
    "aparencia",
    "aparencia clara|escura",
    "muda a aparência do Mac: cores dinâmicas e barra de menus",
    [](const Argumentos& argumentos) {
      argumentos.exigir(1, 1, "aparencia clara|escura");
      const std::string& nome = argumentos.em(0, "clara ou escura");
      if (nome != "clara" && nome != "escura")
        throw ErroDeCenario("aparência desconhecida: \"" + nome + "\" (clara ou escura)");
      definirAparencia(nome == "clara" ? Aparencia::clara : Aparencia::escura);
      transcrever("tela", "aparência " + nome);
    },
}};

}  // namespace
}  // namespace mac_simulado
