// Scenario verbs of the screen.
#include "MacSimulado/Cenario.h"
#include "MacSimulado/Tela.h"
#include "MacSimulado/Transcricao.h"

using namespace mac;

namespace mac_simulado {
namespace {

// "aparencia clara" and "aparencia escura".
void mudarAparencia(const Argumentos& a) {
  const std::string& nome = a.palavras()[0];
  definirAparencia(nome == "clara" ? Aparencia::clara : Aparencia::escura);
  transcrever("tela", "aparência " + nome);
}

const Registro aparenciaDoMac{{
    .nome = "aparencia",
    .ajuda = "muda a aparência do Mac: cores dinâmicas e barra de menus",
    .acoes = {{"clara", "", 0, 0, mudarAparencia}, {"escura", "", 0, 0, mudarAparencia}},
}};

}  // namespace
}  // namespace mac_simulado
