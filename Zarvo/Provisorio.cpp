#include "Zarvo/Atualizacoes.h"
#include "QuenKit/PlacaDeMenu.h"
#include "QuenKit/Suporte.h"
#include "QuenKit/Idioma.h"
namespace zarvo {
std::shared_ptr<NSMenuItem> Atualizacoes::item() { return NSMenuItem::initWithTitle("Procurar atualizações…", SEL(), ""); }
void Atualizacoes::ligar() {}
}
#include "QuenKit/UmSoAberto.h"
#include "QuenKit/MoverParaAplicativos.h"
void quenkit::UmSoAberto::fecharCopiasAntigas() {}
void quenkit::MoverParaAplicativos::oferecerSePreciso() {}
