// Activation on the simulated Mac: which application is in front, the process under test
// coming forward, hiding and yielding, and one application activating another. The keyboard
// follows the application in front.
#include "Aplicativos/AplicativosEmExecucao.h"
#include "MacSimulado/Mac.h"
#include "MacSimulado/Relogio.h"
#include "MacSimulado/Transcricao.h"
#include "Nucleo/Simulado.h"
#include "Plataforma/AppKit/NSRunningApplication.h"
#include "Plataforma/Foundation.h"

using namespace mac;

namespace mac_simulado {

namespace {

RecebedorDeTeclas recebedor = nullptr;

// The application that comes forward when the one in front goes away: the most recent one
// still running and not hidden.
Aplicativo* anteriorNaFrente(int32_t saindo) {
  auto& a = aplicativos();
  // ativar keeps the order from oldest to newest, so the walk goes backwards. The one leaving is
  // skipped because it is still in the list.
  for (auto it = a.ordemDeAtivacao.rbegin(); it != a.ordemDeAtivacao.rend(); ++it) {
    if (*it == saindo) continue;
    auto* app = aplicativoPorPid(*it);
    if (app && !app->escondido) return app;
  }
  return nullptr;
}

// Whether the system lets the program come to the front now. Before macOS 14 it always does;
// from 14 on only after the user's interaction with it, when the application in front has
// yielded to it, or when no application is in front.
bool ativacaoConcedida(const Aplicativo& eu) {
  auto& a = aplicativos();
  if (sistema().maior < 14 || !a.frente) return true;
  // The limit itself still counts, and a grant does not use the interaction up: further requests
  // inside the same interval are granted as well.
  if (a.interacaoComOPrograma && agora() - *a.interacaoComOPrograma <= kDuracaoDaInteracao) {
    return true;
  }
  auto* frente = aplicativoPorPid(*a.frente);
  if (frente && frente->cedeuPara == eu.pid) {
    // A yield, unlike an interaction, serves for one activation and is spent here.
    frente->cedeuPara.reset();
    return true;
  }
  return false;
}

}  // namespace

// Finds the entry of the process under test or creates it on first use, so callers need not
// register it beforehand. After reiniciarAplicativos has emptied the list, the next call makes it
// again.
Aplicativo& esteProcesso() {
  int32_t pid = NSProcessInfo::processInfo().processIdentifier();
  auto& lista = aplicativos().porPid;
  auto it = lista.find(pid);
  if (it != lista.end() && it->second.proprio) return it->second;
  if (it != lista.end()) {
    // A scenario gave this pid to another application: the process under test takes it over.
    lista.erase(it);
  }
  Aplicativo app;
  app.pid = pid;
  app.nome = nomeDoProprioAplicativo();
  app.bundle = NSBundle::mainBundle().bundleIdentifier();
  if (estadoDoMac().bundleReal) app.caminhoDoBundle = NSBundle::mainBundle().bundlePath();
  // Uses the program's own launch order instead of drawing a new one as abrirAplicativo does.
  app.ordemDeLancamento = ordemDeLancamentoDoPrograma();
  app.proprio = true;
  return lista.emplace(pid, app).first->second;
}

// Copies the identity only. Active and hidden are not stored, so isActive and isHidden look up the
// live entry each time.
std::shared_ptr<NSRunningApplication> aplicativoEmExecucao(const Aplicativo& app) {
  auto dados = std::make_shared<NSRunningApplication::Dados>();
  dados->pid = app.pid;
  dados->bundle = app.bundle;
  dados->nome = app.nome;
  dados->caminhoDoBundle = app.caminhoDoBundle;
  dados->ordemDeLancamento = app.ordemDeLancamento;
  return std::make_shared<NSRunningApplication>(dados);
}

// Brings the application forward without asking whether it may; callers such as
// ativarProprioProcesso and activateFromApplication decide that first.
void ativar(Aplicativo& app, const std::string& motivo) {
  auto& a = aplicativos();
  // Both conditions are read before they are cleared below, since the transcript line tells what
  // changed.
  bool saiuDoEsconderijo = app.escondido;
  const bool janelasAtras = app.proprio && a.programaAtras;
  if (app.proprio) {
    a.programaAtras = false;
    ++a.vezesNaFrente;
  }
  app.escondido = false;
  a.frente = app.pid;
  a.teclado = app.pid;
  // Removing before appending keeps each pid once, with the newest last: 600, 601, 602 becomes
  // 601, 602, 600 when 600 is activated.
  std::erase(a.ordemDeAtivacao, app.pid);
  a.ordemDeAtivacao.push_back(app.pid);
  transcrever("app", app.nome + " na frente" + (motivo.empty() ? "" : " " + motivo) +
                         (saiuDoEsconderijo ? ", deixa de estar escondido" : "") +
                         (janelasAtras ? ", suas janelas vêm à frente" : ""));
}

void definirRecebedorDoProprioProcesso(RecebedorDeTeclas r) {
  recebedor = r;
}

// Until a receiver is set, the event is dropped without an error.
void entregarAoProprioProcesso(const CGEventRef& evento) {
  if (recebedor) recebedor(evento);
}

// Looks the pid up directly, as esteProcesso would create the entry just to answer a question. The
// pid may also belong to a scenario's application, hence the test of proprio.
bool processoProprioEscondido() {
  auto* app = aplicativoPorPid(NSProcessInfo::processInfo().processIdentifier());
  return app && app->proprio && app->escondido;
}

bool proprioProcessoAtivo() {
  auto frente = aplicativos().frente;
  auto* app = frente ? aplicativoPorPid(*frente) : nullptr;
  return app && app->proprio;
}

void ativarProprioProcesso() {
  auto& eu = esteProcesso();
  auto& a = aplicativos();
  // Already in front and visible: returning here keeps vezesNaFrente from counting an activation
  // that changes nothing.
  if (a.frente == eu.pid && !eu.escondido) return;
  if (!ativacaoConcedida(eu)) {
    // The refusal is remembered until ativar brings the program forward or a new launch clears it;
    // programaAtras reports it.
    a.programaAtras = true;
    transcrever("app",
                eu.nome + " pediu a frente; recusada: " + nomeDaFrente() + " segue na frente");
    return;
  }
  ativar(eu);
}

void usuarioInteragiuComOPrograma() {
  aplicativos().interacaoComOPrograma = agora();
}

// Only decides, changing nothing: the text is the reason to be passed to ativar once the opening
// ends, and an empty result means that neither condition for activation holds.
std::optional<std::string> ativacaoAoAbrirPeloPrograma() {
  auto& a = aplicativos();
  const auto& eu = esteProcesso();
  if (a.frente == eu.pid && !eu.escondido) {
    return "(aberto pelo workspace a pedido de " + eu.nome +
           ", que estava na frente: o sistema o ativa ao terminar de abrir)";
  }
  if (a.interacaoComOPrograma && agora() - *a.interacaoComOPrograma <= kDuracaoDaInteracao) {
    return "(aberto pelo workspace a pedido de " + eu.nome +
           ", logo após a ação do usuário: o sistema o ativa ao terminar de abrir)";
  }
  return std::nullopt;
}

void programaLancado(bool peloUsuario) {
  auto& a = aplicativos();
  // An interaction with the previous process must not help the new one, so the interval restarts
  // only when the user did the launching.
  a.interacaoComOPrograma.reset();
  if (peloUsuario) a.interacaoComOPrograma = agora();
  a.programaAtras = false;
  // A new instance that Launch Services opened with activation comes forward now, whoever is in
  // front: the request was granted when it was made.
  auto* entrada = aplicativoPorPid(NSProcessInfo::processInfo().processIdentifier());
  if (entrada && !entrada->proprio && entrada->ativarAoAbrir) {
    // Copied, not referenced: esteProcesso erases this entry, which has the same pid but is not
    // marked as the program's own, and the text would go with it.
    const std::string motivo = *entrada->ativarAoAbrir;
    ativar(esteProcesso(), motivo);
  }
}

int64_t vezesQueOProgramaVeioAFrente() {
  return aplicativos().vezesNaFrente;
}

bool outroAppNaFrente() {
  return aplicativos().frente.has_value() && !proprioProcessoAtivo();
}

bool programaAtras() {
  auto& a = aplicativos();
  return a.programaAtras && !proprioProcessoAtivo();
}

std::string nomeDaFrente() {
  auto frente = aplicativos().frente;
  auto* app = frente ? aplicativoPorPid(*frente) : nullptr;
  return app ? app->nome : "nenhum app";
}

void frenteCedeA(const std::string& nome) {
  auto& a = aplicativos();
  auto* frente = a.frente ? aplicativoPorPid(*a.frente) : nullptr;
  if (!frente) throw ErroDeAplicativo("nenhum app na frente para ceder a ativação");
  // The program may have no entry yet, and exigirAplicativo would then reject its name;
  // esteProcesso creates it.
  const bool programa = nome == nomeDoProprioAplicativo();
  auto& alvo = programa ? esteProcesso() : exigirAplicativo(nome);
  if (alvo.pid == frente->pid) throw ErroDeAplicativo(nome + " já está na frente");
  // Nothing comes forward yet. The yield waits until ativacaoConcedida finds it when the program
  // asks for the front, and a later yield replaces it.
  frente->cedeuPara = alvo.pid;
  transcrever("app", frente->nome + " cede a ativação a " + alvo.nome);
}

void esconderProprioProcesso() {
  auto& eu = esteProcesso();
  if (eu.escondido) return;
  // Set before a successor is sought, and even when another application is in front; in that case
  // hiding changes neither front nor keyboard.
  eu.escondido = true;
  eu.cedeuPara.reset();
  transcrever("app", eu.nome + " se esconde");
  auto& a = aplicativos();
  if (a.frente != eu.pid) return;
  if (auto* outro = anteriorNaFrente(eu.pid)) {
    ativar(*outro);
  } else {
    // With no visible application left to follow, front and keyboard are emptied together. The
    // program's next request is then granted, because nobody is in front.
    a.frente.reset();
    a.teclado.reset();
    transcrever("app", "nenhum app na frente");
  }
}

// An unknown pid or the program's own is ignored silently. Otherwise the yield is only recorded,
// and front and keyboard stay where they are.
void cederAtivacaoDoProprioProcesso(int32_t pid) {
  auto& eu = esteProcesso();
  auto* outro = aplicativoPorPid(pid);
  if (!outro || outro->pid == eu.pid) return;
  eu.cedeuPara = pid;
  transcrever("app", eu.nome + " cede a ativação a " + outro->nome);
}

}  // namespace mac_simulado

using mac_simulado::aplicativoPorPid;
using mac_simulado::aplicativos;

std::shared_ptr<NSRunningApplication> NSRunningApplication::currentApplication() {
  return mac_simulado::aplicativoEmExecucao(mac_simulado::esteProcesso());
}

bool NSRunningApplication::isActive() const {
  // isTerminated comes first: it covers an object without data, and it keeps a reused pid from
  // making an old object look active.
  return !isTerminated() && aplicativos().frente == dados_->pid;
}

bool NSRunningApplication::isHidden() const {
  auto* app = isTerminated() ? nullptr : aplicativoPorPid(dados_->pid);
  return app && app->escondido;
}

bool NSRunningApplication::activateFromApplication(const NSRunningApplication& origem,
                                                   NSApplicationActivationOptions) {
  auto* alvo = isTerminated() ? nullptr : aplicativoPorPid(dados_->pid);
  auto* de = origem.isTerminated() ? nullptr : aplicativoPorPid(origem.processIdentifier());
  if (!alvo) {
    mac_simulado::transcrever("app", "ativação recusada: " + dados_->nome + " já terminou");
    return false;
  }
  // Only the application in front may hand the front to another one.
  if (!de || aplicativos().frente != de->pid) {
    mac_simulado::transcrever("app", "ativação recusada: " + alvo->nome + " não vem para a " +
                                         "frente a pedido de quem não está na frente");
    return false;
  }
  // The yield ends with this handover, whether or not it named this target.
  de->cedeuPara.reset();
  // Goes straight to ativar, so the conditions in ativacaoConcedida do not apply: being asked by
  // the application in front is enough.
  mac_simulado::ativar(*alvo, "(ativado por " + de->nome + ")");
  return true;
}
