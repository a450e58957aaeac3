#pragma once
// Opening URLs on the simulated Mac: the applications that open them, the default one for each
// scheme (set by the scenario, as the user sets it in the system), and what each application
// does with a URL it receives. Every URL opened goes to the transcript exactly as it was given.
//
// A fresh Mac knows Mail (com.apple.mail), Thunderbird (org.mozilla.thunderbird), Safari
// (com.apple.Safari), Chrome (com.google.Chrome), Firefox (org.mozilla.firefox) and System
// Settings (com.apple.systempreferences); Mail opens "mailto", Safari "http" and "https", System
// Settings "x-apple.systempreferences".
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "Plataforma/Foundation.h"

using namespace mac;

namespace mac_simulado {

// A request about URL applications that cannot be met (an unknown identifier, a bad scheme).
// Nothing has changed when it is thrown.
struct ErroDeEndereco : std::runtime_error {
  using std::runtime_error::runtime_error;
};

enum class TipoDeApp { correio, navegador, ajustes, outro };

// An application that opens URLs. Its bundle (Contents/Info.plist with the identifier and the
// name) lies at `caminho` on the disk whenever someone asks where the application is.
struct AppDeURLs {
  std::string identificador;  // "com.apple.mail"
  std::string nome;           // "Mail"
  std::string caminho;        // "/System/Applications/Mail.app"
  TipoDeApp tipo = TipoDeApp::outro;
};

// What an application does with a URL it was asked to open.
using ReceptorDeURL = std::function<void(const AppDeURLs& app, const NSURL& url)>;

// Adds an application, or replaces the one with the same identifier.
void instalarAppDeURLs(const AppDeURLs& app);
std::optional<AppDeURLs> appDeURLs(const std::string& identificador);
std::vector<AppDeURLs> appsDeURLs();

// What every application of a kind does with the URLs it opens, or one application in
// particular (which wins over its kind). Kept when the Mac is reset: the pieces of the simulated
// Mac register them once. Without a receiver, opening only shows in the transcript.
void definirReceptorDoTipo(TipoDeApp tipo, ReceptorDeURL receptor);
void definirReceptorDeURL(const std::string& identificador, ReceptorDeURL receptor);

// The default application for a scheme ("mailto", "https"; any case), or none: then nothing
// opens such URLs. Throws ErroDeEndereco for an unknown identifier or a bad scheme.
void definirAppPadrao(const std::string& esquema, std::optional<std::string> identificador);
std::optional<std::string> appPadrao(const std::string& esquema);

// The bundle folder of the application, laid on the disk if it is not there yet.
std::string prepararBundleDoApp(const AppDeURLs& app);

// The URLs opened since the Mac started, exactly as they were opened.
const std::vector<std::string>& urlsAbertas();

}  // namespace mac_simulado
