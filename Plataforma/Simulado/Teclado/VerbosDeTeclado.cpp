// Scenario verbs of the keyboard layouts.
#include "MacSimulado/Cenario.h"
#include "MacSimulado/Teclados.h"
#include "MacSimulado/Transcricao.h"

namespace mac_simulado {
namespace {

const Registro teclado{{
    "teclado",
    "teclado <nome>",
    "troca o layout de teclado atual (a próxima tradução de tecla já usa o novo)",
    [](const Argumentos& argumentos) {
      argumentos.exigir(1, 1, "teclado <nome>");
      const std::string& nome = argumentos.em(0, "o nome do teclado");
      try {
        selecionarTeclado(nome);
      } catch (const ErroDeTeclado& e) {
        throw ErroDeCenario(e.what());
      }
      transcrever("teclado", nome);
    },
}};

const Registro listaDeTeclados{{
    "teclados",
    "teclados",
    "lista os layouts de teclado conhecidos, marcando o atual",
    [](const Argumentos& argumentos) {
      argumentos.exigir(0, 0, "teclados");
      std::string lista;
      for (const std::string& nome : teclados()) {
        if (!lista.empty()) lista += ", ";
        lista += nome == tecladoAtual() ? nome + " (atual)" : nome;
      }
      transcrever("teclado", "conhecidos: " + lista);
    },
}};

}  // namespace
}  // namespace mac_simulado
