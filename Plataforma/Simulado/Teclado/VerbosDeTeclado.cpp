// Scenario verbs of the keyboard layouts.
#include "MacSimulado/Cenario.h"
#include "MacSimulado/Teclados.h"
#include "MacSimulado/Transcricao.h"

namespace mac_simulado {
namespace {

// Registers two verbs that report through the transcript: one selects a keyboard layout by name,
// the other lists the known layouts in one line with the current one marked.
const Registro teclado{{
    "teclado",
    "teclado <nome>",
    "troca o layout de teclado atual (a próxima tradução de tecla já usa o novo)",
    comErrosDe<ErroDeTeclado>([](const Argumentos& argumentos) {
      const std::string& nome = argumentos.palavras()[0];
      // Selecting comes first, so a name that makes it throw leaves no transcript line announcing
      // the switch.
      selecionarTeclado(nome);
      transcrever("teclado", nome);
    }),
    1,
    1,
}};

const Registro listaDeTeclados{{
    "teclados",
    "teclados",
    "lista os layouts de teclado conhecidos, marcando o atual",
    [](const Argumentos&) {
      std::string lista;
      for (const std::string& nome : teclados()) {
        if (!lista.empty()) lista += ", ";
        lista += nome == tecladoAtual() ? nome + " (atual)" : nome;
      }
      transcrever("teclado", "conhecidos: " + lista);
    },
    0,
    0,
}};

}  // namespace
}  // namespace mac_simulado
