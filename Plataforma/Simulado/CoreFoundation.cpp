// Core Foundation's typed values on the simulated Mac.
#include "Plataforma/CoreFoundation.h"

namespace {
enum : CFTypeID { tipoTexto = 7, tipoNumero = 22 };
}  // namespace

CFTypeID CFGetTypeID(const CFTypeRef& value) {
  return value ? value->typeID() : 0;
}
CFTypeID CFString::typeID() const {
  return tipoTexto;
}
CFTypeID CFStringGetTypeID() {
  return tipoTexto;
}
CFTypeID CFNumber::typeID() const {
  return tipoNumero;
}
CFTypeID CFNumberGetTypeID() {
  return tipoNumero;
}
