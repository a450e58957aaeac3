/*
 * Reads and writes Boolean settings in the standard user defaults, keeping no copy.
 */
#include "Zarvo/Preferencias.h"

#include "Plataforma/Foundation.h"
#include "Plataforma/PropertyList.h"

using namespace mac;

namespace zarvo {

bool ler(const Preferencia<bool>& preferencia) {
  // Fetched as an object because boolForKey gives false for an absent key, hiding a true default.
  auto valor = NSUserDefaults::standardUserDefaults().objectForKey(preferencia.chave);
  if (!valor) return preferencia.padrao;
  return valorComoBooleano(*valor).value_or(preferencia.padrao);
}

void gravar(const Preferencia<bool>& preferencia, bool valor) {
  NSUserDefaults::standardUserDefaults().setBool(valor, preferencia.chave);
}

}  // namespace zarvo
