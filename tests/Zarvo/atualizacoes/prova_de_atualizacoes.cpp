// Runs scenarios on the simulated Mac with the application's update checking in it: a small
// application whose launch arms it (as the launch sequence will) and says which version runs,
// and the verb "prova" that opens a menu with the update row (as the status menu will) or arms
// checking again.
#include <memory>

#include "MacSimulado/Cenario.h"
#include "MacSimulado/Transcricao.h"
#include "Plataforma/AppKit/NSApplication.h"
#include "Plataforma/Foundation.h"
#include "Zarvo/Atualizacoes.h"

using namespace mac;

namespace {

class Delegado : public NSApplicationDelegate {
 public:
  std::shared_ptr<zarvo::Atualizacoes> atualizacoes = zarvo::Atualizacoes::criar();

  void applicationDidFinishLaunching() override {
    const auto& pacote = NSBundle::mainBundle();
    auto texto = [&pacote](const char* chave) {
      auto v = pacote.objectForInfoDictionaryKey(chave);
      return v && v->isString() ? *valorComo<std::string>(*v) : std::string("?");
    };
    mac_simulado::transcrever("prova", "abriu a versão " + texto("CFBundleShortVersionString") +
                                           " (" + texto("CFBundleVersion") + ")");
    atualizacoes->ligar();
  }
};

// An action's handler, given the running application's update checking.
mac_simulado::ExecutorDeVerbo nasAtualizacoes(void (*f)(zarvo::Atualizacoes&)) {
  return [f](const mac_simulado::Argumentos&) {
    auto delegado =
        std::dynamic_pointer_cast<Delegado>(NSApplication::sharedApplication().delegate());
    if (!delegado) throw mac_simulado::ErroDeCenario("o programa não está aberto");
    f(*delegado->atualizacoes);
  };
}

const mac_simulado::Registro r{
    {.nome = "prova",
     .ajuda = "abre um menu com a linha de atualizações, ou arma a verificação de novo",
     .acoes = {
         {"menu", "", 0, 0, nasAtualizacoes([](zarvo::Atualizacoes& atualizacoes) {
            auto menu = NSMenu::init();
            menu->addItem(atualizacoes.item());
            menu->popUpMenuPositioningItem(nullptr, CGPointMake(1200, 870), nullptr);
          })},
         {"liga", "", 0, 0, nasAtualizacoes([](zarvo::Atualizacoes& atualizacoes) {
            atualizacoes.ligar();
            mac_simulado::transcrever(
                "prova", atualizacoes.ligado() ? "verificação armada" : "verificação desligada");
          })},
     }}};

}  // namespace

int main() {
  auto& aplicacao = NSApplication::sharedApplication();
  // The application holds its delegate weakly; main's frame keeps it for the whole process.
  auto delegado = std::make_shared<Delegado>();
  aplicacao.setDelegate(delegado);
  aplicacao.setActivationPolicy(NSApplicationActivationPolicyAccessory);
  aplicacao.run();
}
