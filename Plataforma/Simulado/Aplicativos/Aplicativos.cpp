// Running applications on the simulated Mac: the workspace's frontmost application and the owner
// of the keyboard.
#include "MacSimulado/Aplicativos.h"

#include "Aplicativos/AplicativosEmExecucao.h"
#include "MacSimulado/Transcricao.h"
#include "Nucleo/Simulado.h"
#include "Plataforma/AppKit/NSWorkspace.h"

using namespace mac;

namespace mac_simulado {

namespace {

Aplicativos inicial() {
  Aplicativos a;
  Aplicativo finder;
  finder.pid = pidDoFinder;
  finder.nome = nomeDoFinder;
  finder.bundle = "com.apple.finder";
  // AXUIElementGetAttributeValueCount counts selected rows only when the focused element belongs
  // to the Finder's pid and has exactly this role. With another role here that request would
  // answer kAXErrorAttributeUnsupported.
  finder.papel = {PapelDoFoco::Tipo::papel, "AXOutline"};
  a.porPid.emplace(finder.pid, finder);
  return a;
}

}  // namespace

// The state is built on the first call, so static initialisers elsewhere can use it in any order.
// It is never deleted, so it also stays valid for code that runs at exit.
Aplicativos& aplicativos() {
  static auto& a = *new Aplicativos(inicial());
  return a;
}

// Assigns into the same object, so a reference to the whole state survives, but a pointer to one
// Aplicativo taken before the call must not be used after it.
void reiniciarAplicativos() {
  aplicativos() = inicial();
}

// The pointer leads into porPid and lasts only as long as that entry; fecharAplicativo, for one,
// ends it.
Aplicativo* aplicativoPorNome(const std::string& nome) {
  for (auto& [pid, app] : aplicativos().porPid) {
    if (app.nome == nome) return &app;
  }
  return nullptr;
}

Aplicativo* aplicativoPorPid(int32_t pid) {
  auto& l = aplicativos().porPid;
  auto it = l.find(pid);
  return it == l.end() ? nullptr : &it->second;
}

// For callers to whom an unknown name is an error; the message lists the names that are open. It
// creates nothing, so the process under test is found here only after esteProcesso has made its
// entry.
Aplicativo& exigirAplicativo(const std::string& nome) {
  if (auto* app = aplicativoPorNome(nome)) return *app;
  std::string conhecidos;
  for (const auto& [pid, app] : aplicativos().porPid) {
    conhecidos += (conhecidos.empty() ? "" : ", ") + app.nome;
  }
  throw ErroDeAplicativo("app desconhecido \"" + nome + "\" (abertos: " + conhecidos + ")");
}

// The checks come before any change, so a refused opening leaves the list as it was. Opening does
// not activate: front, keyboard and activation order stay the same.
int32_t abrirAplicativo(const std::string& nome, std::optional<std::string> bundleIdentifier,
                        std::optional<int32_t> pid) {
  auto& a = aplicativos();
  if (nome.empty()) throw ErroDeAplicativo("app sem nome");
  // Names must be unique here because the other functions find an application by its name.
  if (aplicativoPorNome(nome)) throw ErroDeAplicativo("já existe um app \"" + nome + "\"");
  if (pid && (*pid <= 0 || a.porPid.count(*pid))) {
    throw ErroDeAplicativo("pid " + std::to_string(*pid) + " inválido ou em uso");
  }
  // Without a requested pid the first free number from 600 on is taken: with 600 and 601 in use,
  // the application gets 602. A number freed by closing can be given out again.
  int32_t escolhido = 600;
  if (pid) {
    escolhido = *pid;
  } else {
    while (a.porPid.count(escolhido)) ++escolhido;
  }
  Aplicativo app;
  app.pid = escolhido;
  app.nome = nome;
  app.bundle = std::move(bundleIdentifier);
  // Tells this launch from an earlier one that had the same pid and name; isTerminated compares
  // it.
  app.ordemDeLancamento = novaOrdemDeLancamento();
  a.porPid.emplace(escolhido, app);
  transcrever("app", nome + " aberto (pid " + std::to_string(escolhido) + ", bundle " +
                         app.bundle.value_or("nenhum") + ")");
  return escolhido;
}

void fecharAplicativo(const std::string& nome) {
  auto& app = exigirAplicativo(nome);
  if (app.pid == pidDoFinder) throw ErroDeAplicativo("o Finder não fecha");
  auto& a = aplicativos();
  // Copied because app refers to the map entry that is erased below.
  int32_t pid = app.pid;
  // Front, keyboard and menu must not keep a pid that has no entry. No successor is chosen:
  // closing the application in front leaves nobody there, while esconderProprioProcesso activates
  // the previous one.
  if (a.frente == pid) a.frente.reset();
  if (a.teclado == pid) a.teclado.reset();
  if (a.menuAberto == pid) a.menuAberto.reset();
  std::erase(a.ordemDeAtivacao, pid);
  // Read before the entry goes. Secure input outlives the application that turned it on, so its
  // name is kept in a separate list.
  const bool deixou = app.entradaSegura;
  if (deixou) a.entradaSeguraDeixadaPor.push_back(nome);
  a.porPid.erase(pid);
  transcrever("app", nome + " fechado" +
                         (deixou ? "; a entrada segura que ele ligou continua ligada" : ""));
}

void trazerParaFrente(const std::string& nome) {
  ativar(exigirAplicativo(nome));
}

void nenhumAplicativoNaFrente() {
  aplicativos().frente.reset();
  aplicativos().teclado.reset();
  transcrever("app", "nenhum app na frente");
}

// While a menu tracks, the keyboard belongs to the menu. Whether Accessibility then reports the
// menu's owner as the focused application is not documented; this Mac reports it, as screen
// readers read the menu's items.
void abrirMenuDoAplicativo(const std::string& nome) {
  auto& app = exigirAplicativo(nome);
  auto& a = aplicativos();
  if (app.proprio) throw ErroDeAplicativo("os menus do próprio programa abrem por barra clica");
  // There is room for one saved keyboard owner, so a second menu would overwrite the one to return
  // to.
  if (a.menuAberto) throw ErroDeAplicativo("um menu de outro app já está aberto");
  // Must be saved before the keyboard moves to the menu's owner, or closing the menu could not
  // give it back.
  a.tecladoAntesDoMenu = a.teclado;
  a.menuAberto = app.pid;
  a.teclado = app.pid;
  transcrever("app", "um menu de " + nome + " abre e tem o teclado");
}

void fecharMenuDoAplicativo() {
  auto& a = aplicativos();
  if (!a.menuAberto) throw ErroDeAplicativo("nenhum menu de outro app está aberto");
  auto* app = aplicativoPorPid(*a.menuAberto);
  const std::string nome = app ? app->nome : "?";
  // The keyboard goes back only if the menu's owner still has it; if ativar or darTecladoA moved
  // it meanwhile, the newer owner keeps it. The saved owner may have closed while the menu was
  // open, and then the keyboard is left without an owner.
  if (a.teclado == a.menuAberto) {
    a.teclado = a.tecladoAntesDoMenu && aplicativoPorPid(*a.tecladoAntesDoMenu)
                    ? a.tecladoAntesDoMenu
                    : std::nullopt;
  }
  a.menuAberto.reset();
  a.tecladoAntesDoMenu.reset();
  transcrever("app", "o menu de " + nome + " fecha");
}

// Moves the keyboard and leaves the front alone, so the two can belong to different applications
// until the next ativar joins them again.
void darTecladoA(const std::string& nome) {
  auto& app = exigirAplicativo(nome);
  aplicativos().teclado = app.pid;
  transcrever("app", "um painel de " + nome + " tem o teclado");
}

void tecladoSemDono() {
  aplicativos().teclado.reset();
  transcrever("app", "o teclado não tem dono");
}

std::optional<int32_t> pidDoAplicativo(const std::string& nome) {
  if (auto* app = aplicativoPorNome(nome)) return app->pid;
  return std::nullopt;
}

std::optional<std::string> nomeDoAplicativo(int32_t pid) {
  if (auto* app = aplicativoPorPid(pid)) return app->nome;
  return std::nullopt;
}

std::optional<int32_t> aplicativoNaFrente() {
  return aplicativos().frente;
}
std::vector<int32_t> ordemDeAtivacao() {
  return aplicativos().ordemDeAtivacao;
}
std::optional<int32_t> donoDoTeclado() {
  return aplicativos().teclado;
}

void definirTextoSelecionado(const std::string& nome, const std::string& texto) {
  exigirAplicativo(nome).textoSelecionado = texto;
}

std::vector<std::string> descreverAplicativos() {
  std::vector<std::string> linhas;
  const auto& a = aplicativos();
  for (const auto& [pid, app] : a.porPid) {
    std::string linha = app.nome + " (pid " + std::to_string(pid) + ", bundle " +
                        app.bundle.value_or("nenhum") + ")";
    if (a.frente == pid) linha += ", na frente";
    if (a.teclado == pid) linha += ", com o teclado";
    linhas.push_back(linha);
  }
  return linhas;
}

}  // namespace mac_simulado

// ---- The workspace --------------------------------------------------------------------------

int32_t NSRunningApplication::processIdentifier() const {
  return dados_ ? dados_->pid : -1;
}

std::optional<std::string> NSRunningApplication::bundleIdentifier() const {
  return dados_ ? dados_->bundle : std::nullopt;
}

std::optional<std::string> NSRunningApplication::localizedName() const {
  if (!dados_) return std::nullopt;
  return dados_->nome;
}

// The object is a snapshot, so the pid alone proves nothing. If an application with pid 600 closes
// and another one opens with 600, the lookup succeeds but the launch order differs, and the old
// object still counts as terminated. An object without data counts as terminated too.
bool NSRunningApplication::isTerminated() const {
  auto* app = dados_ ? mac_simulado::aplicativoPorPid(dados_->pid) : nullptr;
  return !app || app->nome != dados_->nome || app->ordemDeLancamento != dados_->ordemDeLancamento;
}

NSWorkspace& NSWorkspace::sharedWorkspace() {
  static NSWorkspace w;
  return w;
}

// Gives a new snapshot at each call, or null when no application is in front.
std::shared_ptr<NSRunningApplication> NSWorkspace::frontmostApplication() const {
  auto frente = mac_simulado::aplicativos().frente;
  if (!frente) return nullptr;
  auto* app = mac_simulado::aplicativoPorPid(*frente);
  if (!app) return nullptr;
  return mac_simulado::aplicativoEmExecucao(*app);
}
