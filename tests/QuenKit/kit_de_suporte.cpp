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

using namespace mac;

namespace {

class Delegado : public NSApplicationDelegate {
 public:
  void applicationDidFinishLaunching() override {
    quenkit::Suporte::verificarQuedaAnterior(NSUserDefaults::standardUserDefaults());
    mac_simulado::transcrever("teste", "lançamento terminou");
  }
};

const mac_simulado::Registro rSuporte{
    {.nome = "suporte",
     .ajuda = "abre um menu com o item de relatar um problema, relata direto (ou com um relatório "
              "anexado), mostra o leitor de e-mail achado, ou verifica de novo os relatórios de "
              "erro",
     .acoes = {
         {"menu", "", 0, 0,
          [](const mac_simulado::Argumentos&) {
            // A menu as a status item opens it, with the kit's item; the scenario goes on inside
            // it.
            auto menu = NSMenu::init();
            menu->addItem(quenkit::Suporte::itemDeMenu());
            menu->popUpMenuPositioningItem(nullptr, CGPointMake(1100, 876), nullptr);
          }},
         {"relata", "[anexo <caminho>]", 0, 2,
          [](const mac_simulado::Argumentos& a) {
            if (a.tamanho() == 1) {
              quenkit::Suporte::relatar();
              return;
            }
            if (a.tamanho() != 3 || a.palavras()[1] != "anexo") throw mac_simulado::ErroDeUso{};
            quenkit::Suporte::relatar(NSURL::fileURLWithPath(a.palavras()[2]));
          }},
         {"leitor", "", 0, 0,
          [](const mac_simulado::Argumentos&) {
            mac_simulado::transcrever(
                "teste", std::string("leitor de e-mail: ") +
                             quenkit::Suporte::nome(quenkit::Suporte::leitorDeEmail()));
          }},
         {"verifica", "", 0, 0,
          [](const mac_simulado::Argumentos&) {
            // As at a launch the user made: the application may come forward.
            mac_simulado::usuarioInteragiuComOPrograma();
            quenkit::Suporte::verificarQuedaAnterior(NSUserDefaults::standardUserDefaults());
            mac_simulado::transcrever("teste", "verificação voltou");
          }},
     }}};

}  // namespace

int main() {
  auto& aplicacao = NSApplication::sharedApplication();
  static const auto delegado = std::make_shared<Delegado>();
  aplicacao.setDelegate(delegado);
  aplicacao.setActivationPolicy(NSApplicationActivationPolicyAccessory);
  aplicacao.run();
}
