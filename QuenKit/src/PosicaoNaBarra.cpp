/*
 * Writes a starting position for a status item under AppKit's own preference key, unless the
 * caller says it is already placed.
 */
#include "QuenKit/PosicaoNaBarra.h"

using namespace mac;

namespace quenkit::PosicaoNaBarra {

std::string chave(const std::string& nomeDoItem) {
  return "NSStatusItem Preferred Position " + nomeDoItem;
}

bool preparar(const std::string& item, bool jaPosto, NSUserDefaults& preferencias) {
  if (jaPosto) return false;
  preferencias.setDouble(pertoDoRelogio, chave(item));
  return true;
}

}  // namespace quenkit::PosicaoNaBarra
