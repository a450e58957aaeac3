// Runs scenarios on the simulated Mac with the kit's problem reports in an application: when
// launching finishes, the crash check runs as the launch sequence runs it (standard user
// defaults, on the main thread, before anything else is shown). The verb "suporte" opens a menu
// holding the kit's problem-report item, or reports a problem directly (with a report file
// attached, as the crash offer does).
#include <memory>

#include "MacSimulado/Aplicativos.h"
#include "MacSimulado/Cenario.h"
#include "MacSimulado/Mac.h"
#include "MacSimulado/Transcricao.h"
#include "Plataforma/AppKit/NSApplication.h"
#include "Plataforma/AppKit/NSMenu.h"
#include "Plataforma/Foundation.h"
#include "QuenKit/Suporte.h"

namespace {

class Delegado : public NSApplicationDelegate {
 public:
  void applicationDidFinishLaunching() override {
    quenkit::Suporte::verificarQuedaAnterior(NSUserDefaults::standardUserDefaults());
    mac_simulado::transcrever("teste", "lançamento terminou");
  }
};

void verboSuporte(const mac_simulado::Argumentos& a) {
  const char* uso = "suporte menu | relata [anexo <caminho>] | leitor | verifica";
  const auto& o = a.em(0, "o que fazer");
  if (o == "menu") {
    a.exigir(1, 1, uso);
    // A menu as a status item opens it, with the kit's item; the scenario goes on inside it.
    auto menu = NSMenu::init();
    menu->addItem(quenkit::Suporte::itemDeMenu());
    menu->popUpMenuPositioningItem(nullptr, CGPointMake(1100, 876), nullptr);
  } else if (o == "relata") {
    if (a.tamanho() == 1) {
      quenkit::Suporte::relatar();
    } else {
      a.exigir(3, 3, uso);
      if (a.palavras()[1] != "anexo") throw mac_simulado::ErroDeCenario(std::string("uso: ") + uso);
      quenkit::Suporte::relatar(NSURL::fileURLWithPath(a.palavras()[2]));
    }
  } else if (o == "leitor") {
    a.exigir(1, 1, uso);
    mac_simulado::transcrever("teste",
                              std::string("leitor de e-mail: ") +
                                  quenkit::Suporte::nome(quenkit::Suporte::leitorDeEmail()));
  } else if (o == "verifica") {
    a.exigir(1, 1, uso);
    // As at a launch the user made: the application may come forward.
    mac_simulado::usuarioInteragiuComOPrograma();
    quenkit::Suporte::verificarQuedaAnterior(NSUserDefaults::standardUserDefaults());
    mac_simulado::transcrever("teste", "verificação voltou");
  } else {
    throw mac_simulado::ErroDeCenario(std::string("uso: ") + uso);
  }
}

const mac_simulado::Registro rSuporte{
    {"suporte", "suporte menu | relata [anexo <caminho>] | leitor | verifica",
     "abre um menu com o item de relatar um problema, relata direto (ou com um relatório "
     "anexado), mostra o leitor de e-mail achado, ou verifica de novo os relatórios de erro",
     verboSuporte}};

}  // namespace

int main() {
  auto& aplicacao = NSApplication::sharedApplication();
  static const auto delegado = std::make_shared<Delegado>();
  aplicacao.setDelegate(delegado);
  aplicacao.setActivationPolicy(NSApplicationActivationPolicyAccessory);
  aplicacao.run();
}
