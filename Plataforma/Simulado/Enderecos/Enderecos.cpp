// The applications that open URLs on the simulated Mac, the default one for each scheme, and the
// workspace's calls that reach them.
#include "MacSimulado/Enderecos.h"

#include <plist/plist.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>

#include "MacSimulado/Mac.h"
#include "MacSimulado/Transcricao.h"
#include "Plataforma/AppKit/NSWorkspace.h"

using namespace mac;

namespace fs = std::filesystem;

namespace mac_simulado {
namespace {

// Keeps which applications exist, which one each scheme opens with, and which URLs were opened,
// then routes an opened URL to the code that plays the receiving application. A URL travels from
// its scheme to an identifier, from there to an application, and last to a receiver. The table of
// applications, defaults and opened URLs returns to its starting content when the Mac is reset,
// while receivers sit in a second store that the reset does not touch. Defaults hold identifiers
// rather than applications, so an application must be installed before a scheme can point to it.
struct Tabela {
  std::map<std::string, AppDeURLs> apps;
  std::map<std::string, std::string> padrao;  // scheme -> identifier
  std::vector<std::string> abertas;
};

Tabela inicial() {
  Tabela r;
  for (const auto& app : std::vector<AppDeURLs>{
           {"com.apple.mail", "Mail", "/System/Applications/Mail.app", TipoDeApp::correio},
           {"org.mozilla.thunderbird", "Thunderbird", "/Applications/Thunderbird.app",
            TipoDeApp::correio},
           {"com.apple.Safari", "Safari", "/Applications/Safari.app", TipoDeApp::navegador},
           {"com.google.Chrome", "Google Chrome", "/Applications/Google Chrome.app",
            TipoDeApp::navegador},
           {"org.mozilla.firefox", "Firefox", "/Applications/Firefox.app", TipoDeApp::navegador},
           {"com.apple.systempreferences", "System Settings",
            "/System/Applications/System Settings.app", TipoDeApp::ajustes},
       }) {
    r.apps.emplace(app.identificador, app);
  }
  r.padrao = {{"mailto", "com.apple.mail"},
              {"http", "com.apple.Safari"},
              {"https", "com.apple.Safari"},
              {"x-apple.systempreferences", "com.apple.systempreferences"}};
  return r;
}

Tabela& registro() {
  // Built on first use, so static initializers elsewhere can call in whatever order they run, and
  // never destroyed, so late callers at exit still find it.
  static auto& r = *new Tabela(inicial());
  return r;
}

struct Receptores {
  std::map<TipoDeApp, ReceptorDeURL> porTipo;
  std::map<std::string, ReceptorDeURL> porApp;
};

// Receivers outlive resets: they are what the pieces of the simulated Mac do, not its state.
Receptores& receptores() {
  static auto& r = *new Receptores;
  return r;
}

// Assigns into the same object instead of replacing it, so references obtained from registro()
// stay valid across a reset.
RegistroDeReinicio reinicio([] { registro() = inicial(); });

std::string minusculas(std::string s) {
  for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Expects a letter first, then letters, digits, "+", "-" or "."; "x-apple.systempreferences"
// passes, while "mailto:" fails on its colon and an empty string fails at once.
bool esquemaValido(const std::string& e) {
  if (e.empty() || !std::isalpha(static_cast<unsigned char>(e[0]))) return false;
  return std::all_of(e.begin(), e.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
  });
}

void escreverInfoPlist(const AppDeURLs& app, const fs::path& arquivo) {
  plist_t dic = plist_new_dict();
  plist_dict_set_item(dic, "CFBundleIdentifier", plist_new_string(app.identificador.c_str()));
  plist_dict_set_item(dic, "CFBundleName", plist_new_string(app.nome.c_str()));
  plist_dict_set_item(dic, "CFBundleDisplayName", plist_new_string(app.nome.c_str()));
  plist_dict_set_item(dic, "CFBundlePackageType", plist_new_string("APPL"));
  char* xml = nullptr;
  uint32_t tamanho = 0;
  // The dictionary owns the nodes set into it, so one plist_free releases them all. The XML is a
  // separate buffer that the library allocates, which is why it outlives the dictionary and is
  // freed on its own below.
  plist_to_xml(dic, &xml, &tamanho);
  plist_free(dic);
  std::error_code erro;
  fs::create_directories(arquivo.parent_path(), erro);
  std::ofstream saida(arquivo, std::ios::binary | std::ios::trunc);
  if (xml) saida.write(xml, tamanho);
  free(xml);
}

}  // namespace

void instalarAppDeURLs(const AppDeURLs& app) {
  if (app.identificador.empty() || app.nome.empty()) {
    throw ErroDeEndereco("app sem identificador ou sem nome");
  }
  // The size test comes before compare because size() - 4 would wrap around on a shorter path. The
  // shortest path accepted has five characters, "/.app".
  if (app.caminho.empty() || app.caminho[0] != '/' || app.caminho.size() < 5 ||
      app.caminho.compare(app.caminho.size() - 4, 4, ".app") != 0) {
    throw ErroDeEndereco("o caminho de um app é absoluto e termina em .app: " +
                         entreAspas(app.caminho));
  }
  // Called only for its check, with the result dropped: a path the disk refuses is reported here
  // as ErroDeEndereco, before the table changes.
  try {
    caminhoReal(app.caminho);
  } catch (const ErroDeDisco& e) {
    throw ErroDeEndereco(e.what());
  }
  // Replacing an entry leaves the defaults alone, so schemes that already point to this identifier
  // open with the new data.
  registro().apps[app.identificador] = app;
}

std::optional<AppDeURLs> appDeURLs(const std::string& identificador) {
  auto& apps = registro().apps;
  auto it = apps.find(identificador);
  if (it == apps.end()) return std::nullopt;
  return it->second;
}

std::vector<AppDeURLs> appsDeURLs() {
  std::vector<AppDeURLs> lista;
  for (const auto& [id, app] : registro().apps) lista.push_back(app);
  return lista;
}

void definirReceptorDoTipo(TipoDeApp tipo, ReceptorDeURL receptor) {
  receptores().porTipo[tipo] = std::move(receptor);
}

void definirReceptorDeURL(const std::string& identificador, ReceptorDeURL receptor) {
  receptores().porApp[identificador] = std::move(receptor);
}

void definirAppPadrao(const std::string& esquema, std::optional<std::string> identificador) {
  // Schemes are stored in lower case and appPadrao lowers its argument too, so "MAILTO" and
  // "mailto" share one entry. The error below still quotes the scheme as it was typed.
  auto e = minusculas(esquema);
  if (!esquemaValido(e)) throw ErroDeEndereco("esquema inválido: " + entreAspas(esquema));
  auto& r = registro();
  if (!identificador) {
    r.padrao.erase(e);
    transcrever("url", "nenhum app abre " + e + ":");
    return;
  }
  auto it = r.apps.find(*identificador);
  if (it == r.apps.end()) {
    std::string conhecidos;
    for (const auto& [id, app] : r.apps) conhecidos += (conhecidos.empty() ? "" : ", ") + id;
    throw ErroDeEndereco("app desconhecido " + entreAspas(*identificador) +
                         " (conhecidos: " + conhecidos + ")");
  }
  r.padrao[e] = *identificador;
  transcrever("url", e + ": abre com " + it->second.nome + " (" + *identificador + ")");
}

std::optional<std::string> appPadrao(const std::string& esquema) {
  auto& p = registro().padrao;
  auto it = p.find(minusculas(esquema));
  if (it == p.end()) return std::nullopt;
  return it->second;
}

// Writes Info.plist only when none exists, so one already on the disk is kept as it is. The file
// goes under the real path, but the answer is the path as the simulated Mac knows it.
std::string prepararBundleDoApp(const AppDeURLs& app) {
  auto info = caminhoReal(app.caminho) / "Contents" / "Info.plist";
  std::error_code erro;
  if (!fs::exists(info, erro)) escreverInfoPlist(app, info);
  return app.caminho;
}

const std::vector<std::string>& urlsAbertas() {
  return registro().abertas;
}

}  // namespace mac_simulado

using namespace mac_simulado;

bool NSWorkspace::openURL(const NSURL& url) {
  auto texto = url.absoluteString();
  auto id = appPadrao(url.scheme());
  auto app = id ? appDeURLs(*id) : std::nullopt;
  if (!app) {
    transcrever("url", "nenhum app abre " + texto);
    return false;
  }
  // Recorded and transcribed before the receiver runs, so a URL that the receiver opens in turn
  // comes after this one in both.
  registro().abertas.push_back(texto);
  transcrever("url", app->nome + " abre " + texto);
  // Copies: a receiver may change the registry while it runs.
  auto& r = receptores();
  ReceptorDeURL receptor;
  // The lookup goes by presence: an empty receiver registered for the application still hides the
  // one of its kind, and the test before the call then skips it.
  if (auto it = r.porApp.find(app->identificador); it != r.porApp.end()) {
    receptor = it->second;
  } else if (auto t = r.porTipo.find(app->tipo); t != r.porTipo.end()) {
    receptor = t->second;
  }
  if (receptor) receptor(*app, url);
  // True means that a default application was found, even if no receiver handled the URL.
  return true;
}

std::optional<NSURL> NSWorkspace::URLForApplicationToOpenURL(const NSURL& url) const {
  auto id = appPadrao(url.scheme());
  auto app = id ? appDeURLs(*id) : std::nullopt;
  if (!app) return std::nullopt;
  // The bundle is laid on the disk before its location is given out, so the caller can read its
  // Info.plist. A disk error is answered like a missing application, with no value.
  try {
    return NSURL::fileURLWithPath(prepararBundleDoApp(*app));
  } catch (const ErroDeDisco&) {
    return std::nullopt;
  }
}
