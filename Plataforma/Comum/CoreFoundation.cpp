// Core Foundation's typed values, the same on every backend that keeps their state itself.
#include "Plataforma/CoreFoundation.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "Comum/CoreFoundation.h"

using namespace mac;

namespace {
enum : CFTypeID { tipoTexto = 7, tipoNumero = 22 };
}  // namespace

CFTypeID mac::CFGetTypeID(const CFTypeRef& value) {
  return value ? value->typeID() : 0;
}

// ---- Strings --------------------------------------------------------------------------------

CFString::CFString(std::shared_ptr<Dados> dados) : dados_(std::move(dados)) {}

CFTypeID CFString::typeID() const {
  return tipoTexto;
}
CFTypeID mac::CFStringGetTypeID() {
  return tipoTexto;
}

CFStringRef mac::CFStringCreateWithCString(CFAllocatorRef, const char* cStr,
                                           CFStringEncoding encoding) {
  if (!cStr || encoding != kCFStringEncodingUTF8) return nullptr;
  auto dados = std::make_shared<CFString::Dados>();
  dados->texto = cStr;
  return std::shared_ptr<const CFString>(new CFString(std::move(dados)));
}

std::string mac::textoDaString(const CFStringRef& string) {
  return string ? string->dados_->texto : std::string();
}

// ---- Numbers --------------------------------------------------------------------------------

CFNumber::CFNumber(std::shared_ptr<Dados> dados) : dados_(std::move(dados)) {}

CFTypeID CFNumber::typeID() const {
  return tipoNumero;
}
CFTypeID mac::CFNumberGetTypeID() {
  return tipoNumero;
}

CFNumberRef mac::CFNumberCreate(CFAllocatorRef, CFNumberType theType, const void* valuePtr) {
  if (!valuePtr) return nullptr;
  auto dados = std::make_shared<CFNumber::Dados>();
  if (theType == kCFNumberSInt32Type) {
    int32_t v;
    std::memcpy(&v, valuePtr, sizeof v);
    dados->valor = v;
  } else {
    std::memcpy(&dados->valor, valuePtr, sizeof dados->valor);
  }
  return std::shared_ptr<const CFNumber>(new CFNumber(std::move(dados)));
}

bool mac::CFNumberGetValue(const CFNumberRef& number, CFNumberType theType, void* valuePtr) {
  if (!number || !valuePtr) return false;
  const int64_t valor = number->dados_->valor;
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

CFData::CFData(std::shared_ptr<Dados> dados) : dados_(std::move(dados)) {}

CFDataRef mac::CFDataCreate(CFAllocatorRef, const uint8_t* bytes, CFIndex length) {
  if (length < 0 || (!bytes && length > 0)) return nullptr;
  auto dados = std::make_shared<CFData::Dados>();
  dados->bytes.assign(bytes, bytes + length);
  return std::shared_ptr<const CFData>(new CFData(std::move(dados)));
}

const uint8_t* mac::CFDataGetBytePtr(const CFDataRef& data) {
  return data ? data->dados_->bytes.data() : nullptr;
}

CFIndex mac::CFDataGetLength(const CFDataRef& data) {
  return data ? static_cast<CFIndex>(data->dados_->bytes.size()) : 0;
}

// ---- Run-loop sources -----------------------------------------------------------------------

CFRunLoopSource::CFRunLoopSource() : dados_(std::make_shared<Dados>()) {}
CFRunLoopSource::~CFRunLoopSource() = default;

bool mac::CFRunLoopSourceIsValid(const CFRunLoopSourceRef& source) {
  return source && source->dados_->valida;
}

void mac::CFRunLoopSourceInvalidate(const CFRunLoopSourceRef& source) {
  if (source) source->dados_->valida = false;
}
