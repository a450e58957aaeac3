// Scenario verbs for processes: a task started as the program would start it, `open` of a
// bundle, and the list of processes.
#include "MacSimulado/Cenario.h"
#include "MacSimulado/Programa.h"
#include "MacSimulado/Transcricao.h"
#include "Plataforma/Foundation.h"

using namespace mac;

namespace mac_simulado {
namespace {

// Word 0 is the action's name, word 1 the executable, and the rest are its arguments. The minimum
// of one word in rTarefa guarantees word 1, so with no arguments begin() + 2 equals end() and the
// list is empty.
void tarefaLanca(const Argumentos& a) {
  NSTask tarefa;
  tarefa.setExecutableURL(NSURL::fileURLWithPath(a.palavras()[1]));
  tarefa.setArguments({a.palavras().begin() + 2, a.palavras().end()});
  std::optional<NSError> erro;
  // A failed launch is a result the scenario wants to see, so it is transcribed and the next line
  // still runs, where an ErroDeCenario would stop the runner.
  if (!tarefa.launchAndReturnError(&erro) && erro) {
    transcrever("tarefa", "erro: " + erro->localizedDescription());
  }
}

void tarefaRecusa(const Argumentos& a) {
  const auto& descricao = a.palavras()[1];
  // "nenhuma" is a reserved word: it passes nullopt in place of a description, so no refusal can
  // have that word as its text.
  recusarTarefas(descricao == "nenhuma" ? std::nullopt : std::optional<std::string>(descricao));
}

void abrirVerbo(const Argumentos& a) {
  std::string erro;
  // Transcribed before the attempt, so that an error line comes after the path it concerns.
  transcrever("open", a.palavras()[0]);
  if (!abrirBundle(a.palavras()[0], &erro)) transcrever("open", "erro: " + erro);
}

void processosVerbo(const Argumentos&) {
  transcrever("processos", "programa: " + std::string(programaRodando() ? "rodando" : "terminado") +
                               " (pid " + std::to_string(pidDoPrograma()) + ")");
  for (auto pid : processosDoMac()) transcrever("processos", "do Mac: " + std::to_string(pid));
}

Registro rTarefa{
    {.nome = "tarefa",
     .ajuda = "lança um programa como o programa sob teste faria (NSTask), ou faz o "
              "sistema recusar as tarefas",
     .acoes = {
         {"lanca", "<executável> [<argumento>...]", 1, kSemLimite, tarefaLanca, {"lança"}},
         {"recusa", "<descrição>|nenhuma", 1, 1, tarefaRecusa},
     }}};
Registro rAbre{{"abre", "abre <caminho.app>", "abre um bundle como o Finder ou o open fariam",
                abrirVerbo, 1, 1}};
Registro rProcessos{{"processos", "processos",
                     "mostra o processo do programa e os processos do Mac", processosVerbo, 0, 0}};

}  // namespace
}  // namespace mac_simulado
