// Scenario verbs for URLs: which application opens each scheme, other applications that open
// URLs, and URLs opened by someone other than the program under test.
#include "MacSimulado/Cenario.h"
#include "MacSimulado/Enderecos.h"
#include "MacSimulado/Transcricao.h"
#include "Plataforma/AppKit/NSWorkspace.h"

using namespace mac;

namespace mac_simulado {
namespace {

// Translates the scenario verb `url` into calls on the table of URL applications and writes the
// results to the transcript. Its actions set or remove a scheme's default, open a URL through the
// shared workspace as the program itself would, install an application, and list what is known.
// Errors about addresses pass through a common wrapper, so the handlers don't catch them.
const char* nomeDoTipo(TipoDeApp t) {
  switch (t) {
    case TipoDeApp::correio:
      return "correio";
    case TipoDeApp::navegador:
      return "navegador";
    case TipoDeApp::ajustes:
      return "ajustes";
    case TipoDeApp::outro:
      break;
  }
  return "outro";
}

// An action's handler, run with the URL errors as scenario errors.
const auto comoUrl = comErrosDe<ErroDeEndereco>;

// The two numbers after the usage text bound the argument count, so handlers index words without
// checking. Word 0 is the action: in "padrao mailto nenhum", the scheme is word 1 and the
// identifier word 2.
const Registro rUrl{
    {.nome = "url",
     .ajuda = "o app padrão de cada esquema de URL (mailto, https, ...), outros apps que "
              "abrem URLs, e uma URL aberta por outro app",
     .acoes = {
         {"padrao", "<esquema> <identificador>|nenhum", 2, 2, comoUrl([](const Argumentos& a) {
            const auto& id = a.palavras()[2];
            definirAppPadrao(a.palavras()[1],
                             id == "nenhum" ? std::nullopt : std::optional<std::string>(id));
          })},
         {"abre", "<url>", 1, 1, comoUrl([](const Argumentos& a) {
            auto url = NSURL::URLWithString(a.palavras()[1]);
            if (!url) throw ErroDeCenario("URL inválida: " + entreAspas(a.palavras()[1]));
            // The answer is not needed, as openURL itself transcribes that no application opens
            // the URL.
            NSWorkspace::sharedWorkspace().openURL(*url);
          })},
         {"app", "<identificador> <nome> <caminho.app> correio|navegador|outro", 4, 4,
          comoUrl([](const Argumentos& a) {
            const auto& tipo = a.palavras()[4];
            AppDeURLs app{a.palavras()[1], a.palavras()[2], a.palavras()[3], TipoDeApp::outro};
            if (tipo == "correio") {
              app.tipo = TipoDeApp::correio;
            } else if (tipo == "navegador") {
              app.tipo = TipoDeApp::navegador;
            } else if (tipo != "outro") {
              // Words outside the three in the usage text end here, "ajustes" included, before
              // anything is installed.
              throw ErroDeUso();
            }
            instalarAppDeURLs(app);
            transcrever("url", "app " + app.nome + " (" + app.identificador + ", " +
                                   nomeDoTipo(app.tipo) + ") em " + app.caminho);
          })},
         {"apps", "", 0, 0, comoUrl([](const Argumentos&) {
            for (const auto& app : appsDeURLs()) {
              transcrever("url", app.identificador + ": " + app.nome + " (" + nomeDoTipo(app.tipo) +
                                     ") em " + app.caminho);
            }
            // Only these four schemes are listed; a default set for another one, such as "ftp",
            // does not show here.
            for (const char* e : {"mailto", "http", "https", "x-apple.systempreferences"}) {
              auto id = appPadrao(e);
              transcrever("url", std::string(e) + ": " + id.value_or("nenhum app"));
            }
          })},
     }}};

}  // namespace
}  // namespace mac_simulado
