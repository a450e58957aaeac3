// Scenario verbs for processes: a task started as the program would start it, `open` of a
// bundle, and the list of processes.
#include "MacSimulado/Cenario.h"
#include "MacSimulado/Programa.h"
#include "MacSimulado/Transcricao.h"
#include "Plataforma/Foundation.h"

namespace mac_simulado {
namespace {

// Goes through NSTask as the program would, so a refusal set by `recusa` can be tried from the
// scenario as well.
void tarefaVerbo(const Argumentos& a) {
  const char* uso = "tarefa lanca <executável> [<argumento>...] | recusa <descrição>|nenhuma";
  const auto& acao = a.em(0, "a ação (lanca, recusa)");
  if (acao == "recusa") {
    a.exigir(2, 2, uso);
    // The word "nenhuma" becomes an empty optional, which lifts the refusal; another description
    // is passed on as the reason.
    recusarTarefas(a.palavras()[1] == "nenhuma" ? std::nullopt
                                                : std::optional<std::string>(a.palavras()[1]));
    return;
  }
  if (acao != "lanca" && acao != "lança") throw ErroDeCenario(std::string("uso: ") + uso);
  const auto& executavel = a.em(1, "o executável");
  NSTask tarefa;
  tarefa.setExecutableURL(NSURL::fileURLWithPath(executavel));
  // em(1) has already thrown if the executable was missing, so begin() + 2 is at most end().
  // "tarefa lanca /bin/ls -l" gives the arguments {"-l"}.
  tarefa.setArguments({a.palavras().begin() + 2, a.palavras().end()});
  std::optional<NSError> erro;
  // A failed launch is a result to record, not a scenario error, so the scenario goes on.
  if (!tarefa.launchAndReturnError(&erro) && erro) {
    transcrever("tarefa", "erro: " + erro->localizedDescription());
  }
}

void abrirVerbo(const Argumentos& a) {
  a.exigir(1, 1, "abre <caminho.app>");
  std::string erro;
  // Written before opening, so that this line precedes whatever the opened program transcribes.
  transcrever("open", a.em(0, "o caminho"));
  if (!abrirBundle(a.em(0, "o caminho"), &erro)) transcrever("open", "erro: " + erro);
}

void processosVerbo(const Argumentos& a) {
  a.exigir(0, 0, "processos");
  transcrever("processos", "programa: " + std::string(programaRodando() ? "rodando" : "terminado") +
                               " (pid " + std::to_string(pidDoPrograma()) + ")");
  for (auto pid : processosDoMac()) transcrever("processos", "do Mac: " + std::to_string(pid));
}

// Nothing uses these objects by name: constructing them during static initialisation is what
// registers the verbs.
Registro rTarefa{{"tarefa",
                  "tarefa lanca <executável> [<argumento>...] | recusa <descrição>|nenhuma",
                  "lança um programa como o programa sob teste faria (NSTask), ou faz o sistema "
                  "recusar as tarefas",
                  tarefaVerbo}};
Registro rAbre{
    {"abre", "abre <caminho.app>", "abre um bundle como o Finder ou o open fariam", abrirVerbo}};
Registro rProcessos{{"processos", "processos",
                     "mostra o processo do programa e os processos do Mac", processosVerbo}};

}  // namespace
}  // namespace mac_simulado
