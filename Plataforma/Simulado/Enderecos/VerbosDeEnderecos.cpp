// Scenario verbs for URLs: which application opens each scheme, other applications that open
// URLs, and URLs opened by someone other than the program under test.
#include "MacSimulado/Cenario.h"
#include "MacSimulado/Enderecos.h"
#include "MacSimulado/Transcricao.h"
#include "Plataforma/AppKit/NSWorkspace.h"

namespace mac_simulado {
namespace {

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

void urlVerbo(const Argumentos& a) {
  const char* uso =
      "url padrao <esquema> <identificador>|nenhum | abre <url> | app <identificador> <nome> "
      "<caminho.app> correio|navegador|outro | apps";
  const auto& o = a.em(0, "o que fazer");
  try {
    if (o == "padrao") {
      a.exigir(3, 3, uso);
      const auto& id = a.palavras()[2];
      definirAppPadrao(a.palavras()[1],
                       id == "nenhum" ? std::nullopt : std::optional<std::string>(id));
    } else if (o == "abre") {
      a.exigir(2, 2, uso);
      auto url = NSURL::URLWithString(a.palavras()[1]);
      if (!url) throw ErroDeCenario("URL inválida: " + entreAspas(a.palavras()[1]));
      NSWorkspace::sharedWorkspace().openURL(*url);
    } else if (o == "app") {
      a.exigir(5, 5, uso);
      const auto& tipo = a.palavras()[4];
      AppDeURLs app{a.palavras()[1], a.palavras()[2], a.palavras()[3], TipoDeApp::outro};
      if (tipo == "correio") {
        app.tipo = TipoDeApp::correio;
      } else if (tipo == "navegador") {
        app.tipo = TipoDeApp::navegador;
      } else if (tipo != "outro") {
        throw ErroDeCenario(std::string("uso: ") + uso);
      }
      instalarAppDeURLs(app);
      transcrever("url", "app " + app.nome + " (" + app.identificador + ", " +
                             nomeDoTipo(app.tipo) + ") em " + app.caminho);
    } else if (o == "apps") {
      a.exigir(1, 1, uso);
      for (const auto& app : appsDeURLs()) {
        transcrever("url", app.identificador + ": " + app.nome + " (" + nomeDoTipo(app.tipo) +
                               ") em " + app.caminho);
      }
      for (const char* e : {"mailto", "http", "https", "x-apple.systempreferences"}) {
        auto id = appPadrao(e);
        transcrever("url", std::string(e) + ": " + id.value_or("nenhum app"));
      }
    } else {
      throw ErroDeCenario(std::string("uso: ") + uso);
    }
  } catch (const ErroDeEndereco& e) {
    throw ErroDeCenario(e.what());
  }
}

const Registro rUrl{{"url", "url padrao|abre|app|apps ...",
                     "o app padrão de cada esquema de URL (mailto, https, ...), outros apps que "
                     "abrem URLs, e uma URL aberta por outro app",
                     urlVerbo}};

}  // namespace
}  // namespace mac_simulado
