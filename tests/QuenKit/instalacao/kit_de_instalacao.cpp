// A small menu-bar application around the kit's start-up services: when its launching finishes
// it closes the other running copies of itself and offers the move into Applications, saying
// each step in the transcript. It runs as the program under test (hosted, so that a new instance
// opened from /Applications really launches again), with the Tondix bundle as its main bundle.
// The verb "kit atalho" gives it a global hot key of the kit, so that a relaunch can show the
// hot keys starting afresh in each process.
#include <memory>
#include <vector>

#include "MacSimulado/Cenario.h"
#include "MacSimulado/Transcricao.h"
#include "Plataforma/AppKit/NSApplication.h"
#include "QuenKit/AtalhoGlobal.h"
#include "QuenKit/MoverParaAplicativos.h"
#include "QuenKit/UmSoAberto.h"

using namespace mac;

namespace {

using mac_simulado::transcrever;

class Delegado : public NSApplicationDelegate {
 public:
  std::shared_ptr<quenkit::AtalhosGlobais> atalhos = quenkit::AtalhosGlobais::criar();
  std::vector<std::shared_ptr<quenkit::AtalhoGlobal>> criados;

  void applicationDidFinishLaunching() override {
    transcrever(
        "kit", "lançamento de " + NSBundle::mainBundle().bundlePath() + ": fecha as outras cópias");
    quenkit::UmSoAberto::fecharCopiasAntigas();
    transcrever("kit", "lançamento: a oferta de mover para Aplicativos");
    quenkit::MoverParaAplicativos::oferecerSePreciso();
    transcrever("kit", "lançamento: fim");
  }
  bool applicationShouldHandleReopen(bool janelasVisiveis) override {
    transcrever("kit", std::string("aberto de novo (janelas visíveis: ") +
                           (janelasVisiveis ? "sim" : "não") + ")");
    return false;
  }
};

// ⌥⌘K (key code 40), a hot key of the kit registered by the running process.
void criarAtalho(const mac_simulado::Argumentos&) {
  auto delegado =
      std::dynamic_pointer_cast<Delegado>(NSApplication::sharedApplication().delegate());
  if (!delegado) throw mac_simulado::ErroDeCenario("o programa não está aberto");
  auto atalho = delegado->atalhos->criar(40, cmdKey | optionKey, "mostrar",
                                         [] { transcrever("kit", "atalho mostrar apertado"); });
  transcrever("kit", "atalho mostrar: número " + std::to_string(atalho->numero()) +
                         (atalho->registrado() ? ", registrado" : ", sem registro"));
  delegado->criados.push_back(std::move(atalho));
}

const mac_simulado::Registro rKit{
    {.nome = "kit",
     .ajuda = "registra ⌥⌘K, um atalho global do kit, no processo que roda",
     .acoes = {{"atalho", "", 0, 0, criarAtalho}}}};

}  // namespace

int main() {
  auto& aplicacao = NSApplication::sharedApplication();
  // The application holds its delegate weakly; main's frame keeps it for the whole process.
  auto delegado = std::make_shared<Delegado>();
  aplicacao.setDelegate(delegado);
  aplicacao.setActivationPolicy(NSApplicationActivationPolicyAccessory);
  aplicacao.run();
}
