#include "Zarvo/Atualizacoes.h"
#include "QuenKit/PlacaDeMenu.h"
#include "QuenKit/Suporte.h"
#include "QuenKit/Idioma.h"
namespace zarvo {
std::shared_ptr<NSMenuItem> Atualizacoes::item() { return NSMenuItem::initWithTitle("Procurar atualizações…", SEL(), ""); }
void Atualizacoes::ligar() {}
}
namespace quenkit {
std::shared_ptr<NSMenuItem> PlacaDeMenu::topo(const std::string& nome, bool ligado, const std::string& linha, const std::optional<std::string>& r, std::shared_ptr<NSColor> c, Acao a) {
  auto i = NSMenuItem::item(); i->setView(cartaoDoTopo(nome, ligado, linha, r, c, a)); return i; }
std::shared_ptr<NSMenuItem> PlacaDeMenu::rodape(const std::string& m, const Texto& s, const Texto& x, Acao a, Acao b) {
  auto i = NSMenuItem::item(); i->setView(cartaoDoRodape(m, s, x, a, b)); return i; }
std::shared_ptr<NSMenuItem> Suporte::itemDeMenu() { return NSMenuItem::initWithTitle(Textos::atual().itemDeMenu(), SEL(), ""); }
}
#include "QuenKit/UmSoAberto.h"
#include "QuenKit/MoverParaAplicativos.h"
void quenkit::UmSoAberto::fecharCopiasAntigas() {}
void quenkit::MoverParaAplicativos::oferecerSePreciso() {}
