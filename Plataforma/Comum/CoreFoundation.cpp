// Core Foundation's references, typed values and run-loop sources, the same on every backend that
// keeps their objects itself.
#include "Plataforma/CoreFoundation.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "Comum/CoreFoundation.h"

using namespace mac;
using mac_comum::objetoDe;

namespace {
enum : CFTypeID { tipoTexto = 7, tipoNumero = 22, tipoDados = 20 };
}  // namespace

// ---- References -----------------------------------------------------------------------------

CFTypeRef mac::CFRetain(CFTypeRef cf) {
  if (cf) ++objetoDe(cf)->referencias;
  return cf;
}

void mac::CFRelease(CFTypeRef cf) {
  if (!cf) return;
  const auto* objeto = objetoDe(cf);
  if (--objeto->referencias == 0) delete objeto;
}

CFTypeID mac::CFGetTypeID(CFTypeRef value) {
  return value ? objetoDe(value)->tipo() : 0;
}

// ---- Strings --------------------------------------------------------------------------------

CFTypeID mac::CFStringGetTypeID() {
  return tipoTexto;
}

CFStringRef mac::CFStringCreateWithCString(CFAllocatorRef, const char* cStr,
                                           CFStringEncoding encoding) {
  if (!cStr || encoding != kCFStringEncodingUTF8) return nullptr;
  auto* texto = mac_comum::novo<CFString>();
  texto->texto = cStr;
  return texto;
}

std::string mac::textoDaString(CFStringRef string) {
  return string ? string->texto : std::string();
}

// ---- Numbers --------------------------------------------------------------------------------

CFTypeID mac::CFNumberGetTypeID() {
  return tipoNumero;
}

CFNumberRef mac::CFNumberCreate(CFAllocatorRef, CFNumberType theType, const void* valuePtr) {
  if (!valuePtr) return nullptr;
  auto* numero = mac_comum::novo<CFNumber>();
  if (theType == kCFNumberSInt32Type) {
    int32_t v;
    std::memcpy(&v, valuePtr, sizeof v);
    numero->valor = v;
  } else {
    std::memcpy(&numero->valor, valuePtr, sizeof numero->valor);
  }
  return numero;
}

bool mac::CFNumberGetValue(CFNumberRef number, CFNumberType theType, void* valuePtr) {
  if (!number || !valuePtr) return false;
  const int64_t valor = number->valor;
  if (theType == kCFNumberSInt32Type) {
    const auto v = static_cast<int32_t>(std::clamp<int64_t>(
        valor, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
    std::memcpy(valuePtr, &v, sizeof v);
    return v == valor;
  }
  std::memcpy(valuePtr, &valor, sizeof valor);
  return true;
}

// ---- Data -----------------------------------------------------------------------------------

CFTypeID mac::CFDataGetTypeID() {
  return tipoDados;
}

CFDataRef mac::CFDataCreate(CFAllocatorRef, const uint8_t* bytes, CFIndex length) {
  if (length < 0 || (!bytes && length > 0)) return nullptr;
  auto* dados = mac_comum::novo<CFData>();
  dados->bytes.assign(bytes, bytes + length);
  return dados;
}

const uint8_t* mac::CFDataGetBytePtr(CFDataRef data) {
  return data ? data->bytes.data() : nullptr;
}

CFIndex mac::CFDataGetLength(CFDataRef data) {
  return data ? static_cast<CFIndex>(data->bytes.size()) : 0;
}

// ---- Run-loop sources -----------------------------------------------------------------------

bool mac::CFRunLoopSourceIsValid(CFRunLoopSourceRef source) {
  return source && source->valida;
}

void mac::CFRunLoopSourceInvalidate(CFRunLoopSourceRef source) {
  if (source) source->valida = false;
}
