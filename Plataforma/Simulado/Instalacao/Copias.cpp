// Other copies of the application beside the program under test, the running applications by
// bundle identifier, and asking an application to quit or forcing it to.
#include <algorithm>
#include <cstdio>

#include "Aplicativos/AplicativosEmExecucao.h"
#include "MacSimulado/Cenario.h"
#include "MacSimulado/Instalacao.h"
#include "MacSimulado/Programa.h"
#include "MacSimulado/Relogio.h"
#include "MacSimulado/Transcricao.h"
#include "Nucleo/Simulado.h"
#include "Plataforma/AppKit/NSApplication.h"
#include "Plataforma/Dispatch.h"

using namespace mac;

namespace mac_simulado {
namespace {

// Puts further running applications with the program's bundle identifier into the shared table
// aplicativos(), and answers the program's NSRunningApplication calls from that same table. The
// "copia" verb opens, closes and lists the copies; the saiApos and resisteAForca given at opening
// later decide how terminate() and forceTerminate() turn out. Departures go through sair(), except
// that of the live program under test, which has its own shutdown. A delayed departure runs later
// from a timer, when its pid may belong to another application, so the launch order number is kept
// with the pid.
std::string segundos(double s) {
  char texto[32];
  std::snprintf(texto, sizeof texto, "%g s", s);
  return texto;
}

std::string quem(const Aplicativo& app) {
  return app.nome + " (pid " + std::to_string(app.pid) + ")";
}

// The name of the bundle at the path, else the program's own.
std::string nomeDoBundleEm(const std::string& caminho) {
  auto outro = NSBundle::bundleWithURL(NSURL::fileURLWithPath(caminho));
  if (auto nome = outro ? nomeDoBundle(*outro) : std::nullopt) return *nome;
  return nomeDoProprioAplicativo();
}

// The application leaves the running applications (the one in front before it comes back).
void sair(int32_t pid, const std::string& como) {
  // Looked up by pid on entry, so a departure for an application already gone does nothing and
  // writes nothing.
  auto* app = aplicativoPorPid(pid);
  if (!app) return;
  // An ended process of the program that was still ending is gone now.
  processoDoProgramaAcabou(pid);
  auto& a = aplicativos();
  // The name and the front flag are taken now because app points into the table: once the entry is
  // erased below, the pointer must not be used.
  std::string nome = quem(*app);
  bool naFrente = a.frente == pid;
  if (a.teclado == pid) a.teclado.reset();
  if (naFrente) a.frente.reset();
  std::erase(a.ordemDeAtivacao, pid);
  a.porPid.erase(pid);
  transcrever("app", nome + " " + como);
  if (!naFrente) return;
  // Read from the end, where the latest activation stands; the departing pid has already been
  // taken out. Hidden applications are passed over, and when no visible one is left, nothing is
  // activated and the front stays empty.
  for (auto it = a.ordemDeAtivacao.rbegin(); it != a.ordemDeAtivacao.rend(); ++it) {
    auto* outro = aplicativoPorPid(*it);
    if (outro && !outro->escondido) {
      ativar(*outro);
      return;
    }
  }
}

// The running application the handle stands for, unless it has ended.
Aplicativo* aindaRodando(const NSRunningApplication& r) {
  // The handle's own state is asked first because a pid can be given out again: by pid alone, an
  // old handle could reach the newcomer that now holds its number.
  if (r.isTerminated()) return nullptr;
  return aplicativoPorPid(r.processIdentifier());
}

}  // namespace

int32_t abrirOutraCopia(const OutraCopia& copia) {
  auto identificador = NSBundle::mainBundle().bundleIdentifier();
  // Copies are found through the identifier they share with the program, so without one there is
  // nothing to open.
  if (!identificador)
    throw ErroDeAplicativo("o programa sob teste não tem identificador de bundle");
  std::string caminho = normalizarCaminhoMac(copia.caminhoDoBundle);
  auto& a = aplicativos();
  if (programaRodando()) esteProcesso();  // the program under test keeps its own pid
  int32_t pid = 600;
  if (copia.pid) {
    pid = *copia.pid;
    // A requested pid must be positive and free both among the applications and among the
    // processes, which draw on the same numbers.
    if (pid <= 0 || a.porPid.count(pid) || processoExiste(pid)) {
      throw ErroDeAplicativo("pid " + std::to_string(pid) + " inválido ou em uso");
    }
  } else {
    while (a.porPid.count(pid) || processoExiste(pid)) ++pid;
  }
  Aplicativo app;
  app.pid = pid;
  app.nome = nomeDoBundleEm(caminho);
  app.bundle = identificador;
  app.caminhoDoBundle = caminho;
  app.ordemDeLancamento = novaOrdemDeLancamento();
  app.saiApos = copia.saiApos;
  app.resisteAForca = copia.resisteAForca;
  app.outraCopia = true;
  // The table receives its own copy of app, so a change made to the local one after this line
  // would not reach it.
  a.porPid.emplace(pid, app);
  // No value means it never quits when asked, 0.0 means at once, and a value such as 2.5 reads
  // "sai 2.5 s depois do pedido".
  std::string comoSai = !copia.saiApos ? "nunca sai a pedido"
                        : *copia.saiApos == 0.0
                            ? "sai quando pedem"
                            : "sai " + segundos(*copia.saiApos) + " depois do pedido";
  transcrever("app", "outra cópia: " + quem(app) + " de " + caminho + ", bundle " + *identificador +
                         "; " + comoSai + (copia.resisteAForca ? "; resiste a sair à força" : ""));
  return pid;
}

void fecharOutraCopia(int32_t pid) {
  auto* app = aplicativoPorPid(pid);
  // Only copies may be closed this way, never the Finder or the program itself. It is a direct
  // departure, not a request, so even a copy that never quits or resists force leaves.
  if (!app || !app->outraCopia) {
    throw ErroDeAplicativo("nenhuma outra cópia tem o pid " + std::to_string(pid));
  }
  sair(pid, "sai");
}

std::vector<std::string> descreverCopias() {
  std::vector<const Aplicativo*> copias;
  for (const auto& [pid, app] : aplicativos().porPid) {
    if (app.outraCopia) copias.push_back(&app);
  }
  std::sort(copias.begin(), copias.end(), [](const Aplicativo* x, const Aplicativo* y) {
    return x->ordemDeLancamento < y->ordemDeLancamento;
  });
  std::vector<std::string> linhas;
  for (const auto* app : copias) {
    linhas.push_back(quem(*app) + " de " + app->caminhoDoBundle.value_or("?") +
                     (app->vaiSair ? ", saindo" : ""));
  }
  return linhas;
}

namespace {

// An action's handler, run with the applications' and the disk's errors as scenario errors.
const auto nasCopias = comErrosDe<ErroDeAplicativo, ErroDeDisco>;

// "copia abre <caminho.app> [pid <n>] [sai|sai-apos <duração>|nunca-sai] [resiste]".
void abrirCopia(const Argumentos& a) {
  OutraCopia copia;
  copia.caminhoDoBundle = a.palavras()[1];
  // Word 0 is the action and word 1 the path, so options start at 2. In "abre X.app pid 700
  // resiste", "pid" at 2 takes 700 at 3 through ++i, and the loop goes on with "resiste" at 4. Of
  // several quitting options, the last one wins.
  for (std::size_t i = 2; i < a.tamanho(); ++i) {
    const auto& opcao = a.palavras()[i];
    if (opcao == "pid") {
      auto pid = lerInteiro(a.em(++i, "o pid"), "o pid");
      // The range is checked on the number as read, before it is narrowed to 32 bits.
      if (pid <= 0 || pid > 99999) throw ErroDeCenario("pid inválido: " + std::to_string(pid));
      copia.pid = static_cast<int32_t>(pid);
    } else if (opcao == "sai") {
      copia.saiApos = 0.0;
    } else if (opcao == "sai-apos") {
      copia.saiApos = lerDuracao(a.em(++i, "a duração"));
    } else if (opcao == "nunca-sai") {
      copia.saiApos.reset();
    } else if (opcao == "resiste") {
      copia.resisteAForca = true;
    } else {
      throw ErroDeUso{};
    }
  }
  abrirOutraCopia(copia);
}

Registro rCopia{
    {.nome = "copia",
     .ajuda = "outras cópias do programa sob teste, com o mesmo identificador de bundle: "
              "como respondem ao pedido de sair e a sair à força",
     .acoes = {
         {"abre", "<caminho.app> [pid <n>] [sai|sai-apos <duração>|nunca-sai] [resiste]", 1, 6,
          nasCopias(abrirCopia)},
         {"fecha", "<pid>", 1, 1, nasCopias([](const Argumentos& a) {
            fecharOutraCopia(static_cast<int32_t>(lerInteiro(a.palavras()[1], "o pid")));
          })},
         {"lista", "", 0, 0,
          [](const Argumentos&) {
            auto linhas = descreverCopias();
            if (linhas.empty()) transcrever("app", "nenhuma outra cópia rodando");
            for (const auto& l : linhas) transcrever("app", "outra cópia: " + l);
          }},
     }}};

}  // namespace
}  // namespace mac_simulado

using namespace mac_simulado;

std::vector<std::shared_ptr<NSRunningApplication>>
NSRunningApplication::runningApplicationsWithBundleIdentifier(const std::string& identificador) {
  if (programaRodando()) esteProcesso();
  std::vector<const Aplicativo*> achados;
  for (const auto& [pid, app] : aplicativos().porPid) {
    if (app.bundle == identificador) achados.push_back(&app);
  }
  // Oldest launch first, whatever order the table keeps its entries in.
  std::sort(achados.begin(), achados.end(), [](const Aplicativo* x, const Aplicativo* y) {
    return x->ordemDeLancamento < y->ordemDeLancamento;
  });
  std::vector<std::shared_ptr<NSRunningApplication>> lista;
  for (const auto* app : achados) lista.push_back(aplicativoEmExecucao(*app));
  return lista;
}

std::optional<NSURL> NSRunningApplication::bundleURL() const {
  if (!dados_ || !dados_->caminhoDoBundle) return std::nullopt;
  return NSURL::fileURLWithPath(*dados_->caminhoDoBundle);
}

// True means the request was delivered, not that the application has quit or will. The order of
// the cases matters: the Finder refuses, the program under test takes its own path, and only the
// others follow their saiApos.
bool NSRunningApplication::terminate() {
  auto* app = aindaRodando(*this);
  if (!app) return false;
  if (app->pid == pidDoFinder) {
    transcrever("app", "o Finder não sai a pedido");
    return false;
  }
  transcrever("app", quem(*app) + " recebe o pedido de sair");
  // An entry of the program whose process is no longer the current one has nobody left to hear the
  // request, so it is removed and the answer is false.
  if (app->proprio && !(programaRodando() && app->pid == pidDoPrograma())) {
    sair(app->pid, "já tinha terminado");
    return false;
  }
  if (app->proprio) {
    // The program under test hears it as the user's Quit, on its next turn.
    DispatchQueue::main().async([] { NSApplication::sharedApplication().terminate(); });
    return true;
  }
  // An instance still waiting to start has its launch cancelled before its entry goes, whatever
  // its saiApos says.
  if (auto espera = instanciaEmEspera(); espera && espera->pid == app->pid) {
    cancelarInstanciaEmEspera();
    sair(app->pid, "sai");
    return true;
  }
  // A repeated request keeps the first deadline and schedules no second departure.
  if (app->vaiSair) return true;
  if (!app->saiApos) {
    transcrever("app", quem(*app) + " não responde ao pedido");
    return true;
  }
  app->vaiSair = true;
  int32_t pid = app->pid;
  uint64_t ordem = app->ordemDeLancamento;
  // The timer holds the pid and launch order, not app, whose entry may be gone by then. Asked at
  // 10 s with saiApos 2, a copy leaves at 12 s; if it was forced out at 11 s and a new copy took
  // the pid, the order differs and the new one stays.
  agendar(agora() + *app->saiApos, [pid, ordem] {
    auto* ainda = aplicativoPorPid(pid);
    if (ainda && ainda->ordemDeLancamento == ordem) sair(pid, "sai");
  });
  return true;
}

// Takes effect at once, without regard to saiApos or to a departure already scheduled. Like
// terminate(), it can answer true for an application that keeps running, here one with
// resisteAForca.
bool NSRunningApplication::forceTerminate() {
  auto* app = aindaRodando(*this);
  if (!app) return false;
  if (app->pid == pidDoFinder) {
    transcrever("app", "o Finder não sai à força");
    return false;
  }
  if (app->resisteAForca) {
    transcrever("app", quem(*app) + " é forçado a sair e continua rodando");
    return true;
  }
  if (app->proprio) {
    transcrever("app", quem(*app) + " é forçado a sair");
    encerrarPrograma();
    // As a killed process: nothing of the program runs after this.
    deixarProcessoDoPrograma();
    return true;
  }
  if (auto espera = instanciaEmEspera(); espera && espera->pid == app->pid) {
    cancelarInstanciaEmEspera();
  }
  sair(app->pid, "é forçado a sair");
  return true;
}
