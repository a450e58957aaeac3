// Tasks on the simulated Mac: the few programs it knows how to run itself, and the shell that
// waits for the program to end and opens its bundle again.
#include <map>
#include <regex>
#include <set>

#include "Comum/Foundation/NSError.h"
#include "Comum/Foundation/NSTask.h"
#include "MacSimulado/Programa.h"
#include "MacSimulado/Relogio.h"
#include "MacSimulado/Transcricao.h"
#include "Nucleo/Simulado.h"
#include "Plataforma/Foundation.h"

using namespace mac;

namespace mac_simulado {
namespace {

// Created on first use, so registrars in other source files can fill it during static
// initialisation, whatever their order.
std::map<std::string, ProgramaConhecido>& conhecidos() {
  static auto& mapa = *new std::map<std::string, ProgramaConhecido>;
  return mapa;
}

// Processes now running; launchAndReturnError adds them and terminarProcessoDoMac removes them.
std::set<int32_t>& vivos() {
  static auto& conjunto = *new std::set<int32_t>;
  return conjunto;
}

// Exit statuses by process. An entry appears only when the process ends.
std::map<int32_t, int>& estados() {
  static auto& mapa = *new std::map<int32_t, int>;
  return mapa;
}

// While this holds a description, launches that pass the other checks fail with it.
std::optional<std::string>& recusa() {
  static auto& r = *new std::optional<std::string>;
  return r;
}

// The known programs are kept: their registrars run once, at static initialisation, and would not
// fill the table again.
RegistroDeReinicio reinicio([] {
  vivos().clear();
  estados().clear();
  recusa().reset();
});

// A word of a command line as the transcript shows it: in double quotes, byte for byte, with
// only \ and " escaped.
std::string citar(const std::string& palavra) {
  std::string s = "\"";
  for (char c : palavra) {
    if (c == '"' || c == '\\') s += '\\';
    s += c;
  }
  return s + "\"";
}

std::string linhaDeComando(const std::string& executavel, const std::vector<std::string>& args) {
  std::string s = executavel;
  for (const auto& a : args) s += " " + citar(a);
  return s;
}

std::string nomeDoArquivo(const std::string& caminho) {
  auto barra = caminho.rfind('/');
  return barra == std::string::npos ? caminho : caminho.substr(barra + 1);
}

// ---- /bin/sh ----------------------------------------------------------------------------------
// The only script it runs: wait, polling, until a process is gone, then open the bundle given as
// $0. Anything else is refused.
const std::regex kScriptDeReabrir(
    R"(while /bin/kill -0 ([0-9]{1,9}) 2>/dev/null; do /bin/sleep ([0-9]{1,3}(\.[0-9]{1,3})?); done; /usr/bin/open "\$0")");

struct Espera {
  int32_t alvo;
  double intervalo;
  std::string bundle;
};

// Takes exactly "-c", the script and the bundle path, which the shell sees as $0. The whole script
// must match, so extra text before or after it is refused.
std::optional<Espera> lerScript(const std::vector<std::string>& args) {
  std::smatch m;
  if (args.size() != 3 || args[0] != "-c" || !std::regex_match(args[1], m, kScriptDeReabrir)) {
    return std::nullopt;
  }
  double intervalo = std::stod(m[2].str());
  // With a zero interval, verificar would keep rescheduling itself for the same instant.
  if (!(intervalo > 0)) return std::nullopt;
  // The pattern allows at most nine digits, so the identifier fits in int32_t.
  return Espera{static_cast<int32_t>(std::stol(m[1].str())), intervalo, args[2]};
}

// One turn of the script's loop, which reschedules itself while the target exists. With checks at
// 10.0 and 10.5, a target gone at 10.2 has its bundle opened at 10.5.
void verificar(int32_t pid, const Espera& e) {
  // The shell may have ended, or the Mac been reset, since this check was scheduled; then nothing
  // more happens.
  if (!processoDoMacExiste(pid)) return;
  if (processoExiste(e.alvo)) {
    // The wait is captured by value because this call's reference may be gone when the check runs.
    agendar(agora() + e.intervalo, [pid, e] { verificar(pid, e); });
    return;
  }
  transcrever("processo", std::to_string(pid) + " (sh): o processo " + std::to_string(e.alvo) +
                              " não existe mais; /usr/bin/open " + citar(e.bundle));
  std::string erro;
  bool aberto = abrirBundle(e.bundle, &erro);
  if (!aberto) transcrever("processo", std::to_string(pid) + " (open): " + erro);
  // The shell ends with the status of its last command, so a failed open gives 1.
  terminarProcessoDoMac(pid, aberto ? 0 : 1);
}

// The first function returns the reason for refusing the arguments, or nullopt to accept them; the
// second starts the process.
RegistroDePrograma rSh{"/bin/sh",
                       {[](const std::vector<std::string>& args) -> std::optional<std::string> {
                          if (lerScript(args)) return std::nullopt;
                          return std::string(
                              "o Mac simulado só roda em /bin/sh o script que espera um processo "
                              "acabar e abre o bundle dado como $0");
                        },
                        [](int32_t pid, const std::vector<std::string>& args) {
                          // Dereferenced without a test because launchAndReturnError calls this
                          // only after the first function has accepted the same arguments.
                          auto espera = *lerScript(args);
                          // The shell's first test runs as soon as it has started.
                          agendar(agora(), [pid, espera] { verificar(pid, espera); });
                        }}};

}  // namespace

// Registering the same path again replaces the earlier program.
RegistroDePrograma::RegistroDePrograma(std::string executavel, ProgramaConhecido programa) {
  conhecidos()[std::move(executavel)] = std::move(programa);
}

bool processoDoMacExiste(int32_t pid) {
  return vivos().count(pid) > 0;
}

std::vector<int32_t> processosDoMac() {
  return {vivos().begin(), vivos().end()};
}

// Gives nullopt both for a process still running and for an unknown one.
std::optional<int> statusDoProcessoDoMac(int32_t pid) {
  auto it = estados().find(pid);
  if (it == estados().end()) return std::nullopt;
  return it->second;
}

// Passing nullopt lets tasks start again.
void recusarTarefas(std::optional<std::string> descricao) {
  recusa() = std::move(descricao);
}

void terminarProcessoDoMac(int32_t pid, int status) {
  // Only a live process can end, so a second call neither changes the recorded status nor adds to
  // the transcript.
  if (vivos().erase(pid)) {
    estados()[pid] = status;
    transcrever("processo", std::to_string(pid) + " terminou com status " + std::to_string(status));
  }
}

}  // namespace mac_simulado

using namespace mac_simulado;

// Every check comes before an identifier is taken, so a failed launch leaves pid at 0 and the task
// can be tried again. After a successful launch pid stays set, even once the process has ended, so
// a task runs at most once.
bool NSTask::launchAndReturnError(std::optional<NSError>* erro) {
  auto falhar = [erro](std::string descricao, int64_t codigo = NSFileNoSuchFileError) {
    if (erro)
      *erro = NSError::errorWithDomain(NSCocoaErrorDomain, codigo,
                                       {{NSLocalizedDescriptionKey, std::move(descricao)}});
    return false;
  };
  if (dados_->pid != 0) {
    transcrever("tarefa", "já lançada (processo " + std::to_string(dados_->pid) + ")");
    return falhar("The task has already been launched.", 0);
  }
  if (!dados_->executavel) {
    transcrever("tarefa", "sem executável; não lançada");
    return falhar("The task has no executable.");
  }
  std::string linha = linhaDeComando(*dados_->executavel, dados_->argumentos);
  std::string semArquivo = "The file “" + nomeDoArquivo(*dados_->executavel) + "” doesn’t exist.";
  auto it = conhecidos().find(*dados_->executavel);
  if (it == conhecidos().end()) {
    transcrever("tarefa", linha + ": programa desconhecido do Mac simulado; não lançada");
    return falhar(semArquivo);
  }
  // The caller gets the same error as for a missing file; the actual reason goes only to the
  // transcript.
  if (auto motivo = it->second.aceitar(dados_->argumentos)) {
    transcrever("tarefa", linha + ": " + *motivo + "; não lançada");
    return falhar(semArquivo);
  }
  if (recusa()) {
    transcrever("tarefa", linha + ": o sistema não começou o processo (" + *recusa() + ")");
    if (erro)
      *erro = NSError::errorWithDomain(NSPOSIXErrorDomain, 35,
                                       {{NSLocalizedDescriptionKey, *recusa()}});
    return false;
  }
  dados_->pid = novoPid();
  // The process must count as live before its code starts, since verificar gives up on a pid that
  // is not in this set and terminarProcessoDoMac ignores it.
  vivos().insert(dados_->pid);
  transcrever("tarefa", "lança " + linha + " (processo " + std::to_string(dados_->pid) + ")");
  it->second.rodar(dados_->pid, dados_->argumentos);
  return true;
}

bool NSTask::isRunning() const {
  return dados_->pid != 0 && processoDoMacExiste(dados_->pid);
}

void NSTask::waitUntilExit() {
  if (!isRunning()) return;
  int32_t pid = dados_->pid;
  // Waits on a copy of the identifier, so the condition does not touch the task's data.
  girar([pid] { return !processoDoMacExiste(pid); });
}

int NSTask::terminationStatus() const {
  // The result is 0 before launch and while running as well as after success, so only isRunning
  // tells a running task from one that succeeded.
  return dados_->pid == 0 ? 0 : statusDoProcessoDoMac(dados_->pid).value_or(0);
}
