#include "QuenKit/PosicaoNaBarra.h"

using namespace mac;

namespace quenkit::PosicaoNaBarra {

std::string chave(const std::string& nomeDoItem) {
  return "NSStatusItem Preferred Position " + nomeDoItem;
}

void preparar(const std::string& item, const std::string& marca, NSUserDefaults& preferencias) {
  if (preferencias.boolForKey(marca)) return;
  preferencias.setDouble(pertoDoRelogio, chave(item));
  preferencias.setBool(true, marca);
}

}  // namespace quenkit::PosicaoNaBarra
