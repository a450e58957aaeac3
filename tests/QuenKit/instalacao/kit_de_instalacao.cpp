// A small menu-bar application around the kit's start-up services: when its launching finishes
// it closes the other running copies of itself and offers the move into Applications, saying
// each step in the transcript. It runs as the program under test (hosted, so that a new instance
// opened from /Applications really launches again), with the Tondix bundle as its main bundle.
#include <memory>

#include "MacSimulado/Transcricao.h"
#include "Plataforma/AppKit/NSApplication.h"
#include "QuenKit/MoverParaAplicativos.h"
#include "QuenKit/UmSoAberto.h"

namespace {

using mac_simulado::transcrever;

class Delegado : public NSApplicationDelegate {
 public:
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

}  // namespace

int main() {
  auto& aplicacao = NSApplication::sharedApplication();
  // The application holds its delegate weakly; main's frame keeps it for the whole process.
  auto delegado = std::make_shared<Delegado>();
  aplicacao.setDelegate(delegado);
  aplicacao.setActivationPolicy(NSApplicationActivationPolicyAccessory);
  aplicacao.run();
}
