// System Settings on the simulated Mac: the pane a URL names, the Accessibility list, the
// program's login item (Service Management), and the system's own request for the
// Accessibility permission.
#include "MacSimulado/Ajustes.h"

#include "Desenho/Desenho.h"
#include "MacSimulado/Acessibilidade.h"
#include "MacSimulado/Aplicativos.h"
#include "MacSimulado/Enderecos.h"
#include "MacSimulado/Mac.h"
#include "MacSimulado/Programa.h"
#include "MacSimulado/Transcricao.h"
#include "Plataforma/Foundation.h"
#include "Plataforma/ServiceManagement.h"
#include "TextosDoSistema.h"

using namespace mac;

namespace mac_simulado {
namespace {

const std::string kEsquema = "x-apple.systempreferences:";
// The name by which the application is looked up, opened and brought forward, so it stays
// untranslated; text for the screen goes through `textoDoSistema`.
const std::string kNomeDosAjustes = "System Settings";
const std::string kIdDosAjustes = "com.apple.systempreferences";

// All the state of the simulated settings, in one object so that a restart can put it back with a
// single assignment.
struct Ajustes {
  EstadoDosAjustes estado;
  SMAppServiceStatus item = SMAppServiceStatusNotRegistered;
  // When true, registering leaves the login item waiting for the user's approval instead of
  // enabled.
  bool pedeAprovacao = false;
  // While it holds a text, registering is refused with that text as the error's description;
  // `falhaDesregistro` does the same for unregistering.
  std::optional<std::string> falhaRegistro;
  std::optional<std::string> falhaDesregistro;
  // Applications switched off in the Menu Bar pane.
  std::set<std::string> foraDaBarra;
};

// Held outside Ajustes, so that resetting the state leaves the callback installed.
std::function<void()>& aoMudarABarra() {
  static auto& f = *new std::function<void()>;
  return f;
}

// Made on first use and never destroyed, so it can be reached from other static initializers and
// while the process ends.
Ajustes& ajustes() {
  static auto& a = *new Ajustes;
  return a;
}

// Assigns a fresh value to the same object: references got earlier from `ajustes()` stay valid and
// read the initial state.
RegistroDeReinicio reinicio([] { ajustes() = Ajustes{}; });

const char* nomeDoEstado(SMAppServiceStatus s) {
  switch (s) {
    case SMAppServiceStatusNotRegistered:
      return "não registrado";
    case SMAppServiceStatusEnabled:
      return "ligado";
    case SMAppServiceStatusRequiresApproval:
      return "esperando aprovação";
    case SMAppServiceStatusNotFound:
      return "não encontrado";
  }
  // Reached only by a value outside the four named ones.
  return "?";
}

struct Painel {
  const char* id;
  const char* nome;
};
// The panes a URL can name, each with the system text that titles it. An id absent from this table
// opens the main pane.
const Painel kPaineis[] = {
    {"com.apple.systempreferences.GeneralSettings", "General"},
    {"com.apple.preference.security", "Privacy & Security"},
    {"com.apple.LoginItems-Settings.extension", "Login Items"},
    {"com.apple.MenuBar-Settings.extension", "Menu Bar"},
};
const char* const kPainelDaBarra = "com.apple.MenuBar-Settings.extension";
const char* const kPainelPrincipal = "com.apple.systempreferences.GeneralSettings";

// Where System Settings is, named as it shows it, in the Mac's language.
std::string descreverLugar() {
  const auto& e = ajustes().estado;
  // Starts as the raw id, so a pane that isn't in the table is still described by something.
  std::string nome = e.painel;
  for (const auto& p : kPaineis) {
    if (e.painel == p.id) nome = textoDoSistema(p.nome);
  }
  // Login Items is shown under General, giving "General › Login Items" in English; the
  // Accessibility anchor adds a level after the pane, as in "Privacy & Security › Accessibility".
  if (e.painel == "com.apple.LoginItems-Settings.extension")
    nome = textoDoSistema("General") + " › " + nome;
  if (e.ancora == "Privacy_Accessibility") nome += " › " + textoDoSistema("Accessibility");
  return nome;
}

// Opens the application only when it has no process yet, then brings it forward in either case.
void aFrente() {
  if (!pidDoAplicativo(kNomeDosAjustes)) abrirAplicativo(kNomeDosAjustes, kIdDosAjustes);
  trazerParaFrente(kNomeDosAjustes);
}

void aoPedirPermissao() {
  auto& a = ajustes();
  a.estado.pedidoNaTela = true;
  // The program enters the list once, switched off, and stays there whatever the answer; later
  // requests show the question again without repeating this transcript line.
  if (!a.estado.programaNaAcessibilidade) {
    a.estado.programaNaAcessibilidade = true;
    transcrever("ajustes", nomeDoProprioAplicativo() + " aparece em " +
                               textoDoSistema("Privacy & Security") + " › " +
                               textoDoSistema("Accessibility") + " (desligado)");
  }
}

void abrirURLRecebida(const AppDeURLs&, const NSURL& url) {
  abrirAjustesPelaURL(url.absoluteString());
}

// Its initializer runs with the file's other statics and is what connects the settings to the rest
// of the simulated Mac; the value itself carries nothing. The description blocks read `ajustes()`
// when they are called, so they show the state of that moment.
const bool gancho = [] {
  definirAoMostrarPedidoDePermissao(aoPedirPermissao);
  // What System Settings and the request show on the screen, for "tela lista".
  desenho::registrarDescricaoDeAplicativo(pidDosAjustes, [] {
    std::vector<std::string> linhas;
    if (ajustes().estado.aberto) {
      linhas.push_back(textoDoSistema("System Settings") + ": janela em " + descreverLugar());
    }
    return linhas;
  });
  desenho::registrarDescricaoDaTela(desenho::CamadaDaTela::acimaDasJanelas, [] {
    std::vector<std::string> linhas;
    if (ajustes().estado.pedidoNaTela) {
      linhas.push_back(
          "pedido do sistema: “" + nomeDoProprioAplicativo() +
          textoDoSistema("” would like to control this computer using accessibility features.") +
          " (" + textoDoSistema("Open System Settings") + ", " + textoDoSistema("Deny") + ")");
    }
    return linhas;
  });
  // What System Settings does with the "x-apple.systempreferences:" URLs it is given.
  definirReceptorDoTipo(TipoDeApp::ajustes, abrirURLRecebida);
  return true;
}();

// The domain and code are the same for each refusal; only the description tells them apart.
NSError erroDoSistema(const std::string& descricao) {
  return NSError::errorWithDomain("SMAppServiceErrorDomain", 1,
                                  {{NSLocalizedDescriptionKey, descricao}});
}

}  // namespace

// Takes the pane as given, without looking it up in the table. An absent anchor clears the one
// left by an earlier visit.
void abrirAjustesNoPainel(const std::string& painel, const std::optional<std::string>& ancora) {
  auto& e = ajustes().estado;
  e.aberto = true;
  e.painel = painel;
  e.ancora = ancora;
  // The state is already set at this point, since the description written to the transcript below
  // is made from it.
  aFrente();
  transcrever("ajustes", textoDoSistema("System Settings") + " na frente, em " + descreverLugar());
}

void abrirAjustesPelaURL(const std::string& url) {
  std::optional<std::string> painel;
  std::optional<std::string> ancora;
  if (url.starts_with(kEsquema)) {
    auto resto = url.substr(kEsquema.size());
    // What follows the scheme splits at the first "?":
    // "com.apple.preference.security?Privacy_Accessibility" gives the pane
    // "com.apple.preference.security" and the anchor "Privacy_Accessibility". With no "?", `q` is
    // npos and the whole rest is the id.
    auto q = resto.find('?');
    std::string id = resto.substr(0, q);
    for (const auto& p : kPaineis) {
      // The Menu Bar pane exists from macOS 26 on.
      if (id == p.id && (id != kPainelDaBarra || sistema().maior >= 26)) painel = id;
    }
    // An anchor is looked at only once the pane is known. One that doesn't belong to the pane is
    // noted and dropped, and the pane still opens.
    if (painel && q != std::string::npos) {
      auto a = resto.substr(q + 1);
      if (*painel == "com.apple.preference.security" && a == "Privacy_Accessibility") {
        ancora = a;
      } else {
        transcrever("ajustes", "âncora desconhecida \"" + a + "\"; fica no painel");
      }
    }
  }
  // Catches another scheme, an unknown id, and the Menu Bar pane on a system before 26.
  if (!painel) {
    transcrever("ajustes", "URL desconhecida \"" + url + "\"; abre no painel principal");
    painel = kPainelPrincipal;
  }
  abrirAjustesNoPainel(*painel, ancora);
}

// A reference to the live state, not a copy: what it shows changes with later calls.
const EstadoDosAjustes& estadoDosAjustes() {
  return ajustes().estado;
}

std::optional<int32_t> pidDosAjustes() {
  return pidDoAplicativo(kNomeDosAjustes);
}

// Valid only while the request is on screen, so each request is answered once. Neither answer
// grants the permission here; opening leads only to the pane.
void responderPedidoDeAcessibilidade(bool abrir) {
  auto& e = ajustes().estado;
  if (!e.pedidoNaTela)
    throw std::runtime_error("o pedido de permissão do sistema não está na tela");
  e.pedidoNaTela = false;
  transcrever("acessibilidade",
              "pedido do sistema: " + textoDoSistema(abrir ? "Open System Settings" : "Deny"));
  if (abrir) abrirAjustesNoPainel("com.apple.preference.security", "Privacy_Accessibility");
}

bool permitidoNaBarraDeMenus(const std::string& app) {
  // Only the applications switched off are stored, so one never mentioned is allowed. Before 26
  // the set isn't consulted at all.
  return sistema().maior < 26 || !ajustes().foraDaBarra.contains(app);
}

void permitirNaBarraDeMenus(const std::string& app, bool permitido) {
  if (sistema().maior < 26) {
    throw std::runtime_error("o painel Menu Bar dos Ajustes só existe a partir do macOS 26");
  }
  auto& fora = ajustes().foraDaBarra;
  // The casts give both branches the type void, as `erase` and `insert` return different types.
  // Repeating a choice leaves the set as it was.
  permitido ? (void)fora.erase(app) : (void)fora.insert(app);
  transcrever("ajustes", textoDoSistema("Menu Bar") + ": o usuário " +
                             std::string(permitido ? "liga" : "desliga") + " \"" +
                             textoDoSistema("Allow in the Menu Bar") + "\" de " + app);
  // Called after the set has changed, so a callback that asks `permitidoNaBarraDeMenus` gets the
  // new answer. It is called even when the choice changed nothing.
  if (aoMudarABarra()) aoMudarABarra()();
}

// Holds a single callback: a new one replaces the last, and an empty function turns the notice
// off.
void definirAoMudarABarraDeMenus(std::function<void()> aoMudar) {
  aoMudarABarra() = std::move(aoMudar);
}

// Lists only the applications switched off, in the set's alphabetical order; an empty list means
// none is.
std::vector<std::string> descreverPainelDaBarra() {
  std::vector<std::string> linhas;
  for (const auto& app : ajustes().foraDaBarra) linhas.push_back(app);
  return linhas;
}

// Sets the status directly, with no check of the transition and no transcript line, unlike the
// user's actions below.
void definirEstadoDoItemDeInicio(SMAppServiceStatus estado) {
  ajustes().item = estado;
}
void definirRegistroPedeAprovacao(bool pede) {
  ajustes().pedeAprovacao = pede;
}
// The failure stays for each later attempt until nullopt clears it or the state is reset.
void definirFalhaDoRegistro(std::optional<std::string> descricao) {
  ajustes().falhaRegistro = std::move(descricao);
}
void definirFalhaDoDesregistro(std::optional<std::string> descricao) {
  ajustes().falhaDesregistro = std::move(descricao);
}

// Only an item waiting for approval can be approved; in another state it throws, naming that
// state, and changes nothing.
void aprovarItemDeInicio() {
  auto& a = ajustes();
  if (a.item != SMAppServiceStatusRequiresApproval) {
    throw std::runtime_error(std::string("o item de início não espera aprovação (está ") +
                             nomeDoEstado(a.item) + ")");
  }
  a.item = SMAppServiceStatusEnabled;
  transcrever("ajustes",
              textoDoSistema("Login Items") + ": o usuário liga " + nomeDoProprioAplicativo());
}

void removerItemDeInicio() {
  auto& a = ajustes();
  // The user can remove an item that is enabled or one still waiting for approval.
  if (a.item != SMAppServiceStatusEnabled && a.item != SMAppServiceStatusRequiresApproval) {
    throw std::runtime_error(std::string("não há item de início para remover (está ") +
                             nomeDoEstado(a.item) + ")");
  }
  a.item = SMAppServiceStatusNotRegistered;
  transcrever("ajustes",
              textoDoSistema("Login Items") + ": o usuário remove " + nomeDoProprioAplicativo());
}

std::string descreverItemDeInicio() {
  return nomeDoEstado(ajustes().item);
}

}  // namespace mac_simulado

using namespace mac_simulado;

SMAppService& SMAppService::mainAppService() {
  static SMAppService servico;
  return servico;
}

SMAppServiceStatus SMAppService::status() const {
  return ajustes().item;
}

bool SMAppService::registerAndReturnError(std::optional<NSError>* erro) {
  auto& a = ajustes();
  // A prepared failure comes before anything else and leaves the item's status untouched. `erro`
  // may be null, and on success it isn't written.
  if (a.falhaRegistro) {
    transcrever("ajustes", "registrar item de início: recusado (" + *a.falhaRegistro + ")");
    if (erro) *erro = erroDoSistema(*a.falhaRegistro);
    return false;
  }
  // The earlier status isn't considered: registering an enabled item again while approval is
  // required sends it back to waiting.
  a.item = a.pedeAprovacao ? SMAppServiceStatusRequiresApproval : SMAppServiceStatusEnabled;
  transcrever("ajustes", "item de início registrado: " + std::string(nomeDoEstado(a.item)));
  return true;
}

bool SMAppService::unregisterAndReturnError(std::optional<NSError>* erro) {
  auto& a = ajustes();
  if (a.falhaDesregistro) {
    transcrever("ajustes", "desregistrar item de início: recusado (" + *a.falhaDesregistro + ")");
    if (erro) *erro = erroDoSistema(*a.falhaDesregistro);
    return false;
  }
  // Tested after the prepared failure, which therefore wins even when nothing is registered. An
  // item waiting for approval passes this test and can be unregistered.
  if (a.item == SMAppServiceStatusNotRegistered || a.item == SMAppServiceStatusNotFound) {
    transcrever("ajustes", "desregistrar item de início: não estava registrado");
    if (erro) *erro = erroDoSistema("Operation not permitted");
    return false;
  }
  a.item = SMAppServiceStatusNotRegistered;
  transcrever("ajustes", "item de início desregistrado");
  return true;
}

void SMAppService::openSystemSettingsLoginItems() {
  abrirAjustesNoPainel("com.apple.LoginItems-Settings.extension", std::nullopt);
}
