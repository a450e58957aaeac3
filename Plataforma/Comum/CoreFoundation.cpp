// Core Foundation's references, typed values and run-loop sources, the same on every backend that
// keeps their objects itself.
#include "Plataforma/CoreFoundation.h"

#include <glib.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>
#include <string>

#include "Comum/CoreFoundation.h"

using namespace mac;
using mac_comum::objetoDe;

namespace {
// The numbers the GetTypeID functions below answer. CFGetTypeID asks the object for its own, so
// the two must agree for a type test to match. None may be 0, which CFGetTypeID gives for null.
enum : CFTypeID { tipoTexto = 7, tipoNumero = 22, tipoDados = 20 };
}  // namespace

// ---- References -----------------------------------------------------------------------------

CFTypeRef mac::CFRetain(CFTypeRef cf) {
  // Null passes through untouched. The count is raised through a pointer to const, so holders of
  // read-only references can still share the object.
  if (cf) ++objetoDe(cf)->referencias;
  return cf;
}

void mac::CFRelease(CFTypeRef cf) {
  if (!cf) return;
  const auto* objeto = objetoDe(cf);
  // The release that brings the count to zero destroys the object, so the caller must not touch
  // the reference after giving back its last share.
  if (--objeto->referencias == 0) delete objeto;
}

CFTypeID mac::CFGetTypeID(CFTypeRef value) {
  return value ? objetoDe(value)->tipo() : 0;
}

// ---- Strings --------------------------------------------------------------------------------

CFTypeID mac::CFStringGetTypeID() {
  return tipoTexto;
}

// The bytes are copied up to the first NUL, so the caller may free its buffer at once. An encoding
// other than UTF-8 gives null rather than a conversion.
CFStringRef mac::CFStringCreateWithCString(CFAllocatorRef, const char* cStr,
                                           CFStringEncoding encoding) {
  if (!cStr || encoding != kCFStringEncodingUTF8) return nullptr;
  auto* texto = mac_comum::novo<CFString>();
  texto->texto = cStr;
  return texto;
}

// Null and an empty string both come back as empty text, so a caller that must tell them apart has
// to test the reference first.
std::string mac::textoDaString(CFStringRef string) {
  return string ? string->texto : std::string();
}

// Unicode's tables are GLib's here, where a Mac has its own.
CFStringRef mac::CFStringCreateWithCharacters(CFAllocatorRef, const UniChar* chars,
                                              CFIndex numChars) {
  // A negative count must stop here: GLib would take it to mean text that ends in a NUL and read
  // on past the caller's array. Null characters are accepted only with a count of zero.
  if (numChars < 0 || (!chars && numChars > 0)) return nullptr;
  if (numChars == 0) return CFStringCreateWithCString(nullptr, "", kCFStringEncodingUTF8);
  // GLib allocates the result, so it must go back through g_free and not delete; the pointer's
  // deleter does this on each way out.
  std::unique_ptr<gchar, decltype(&g_free)> utf8(
      g_utf16_to_utf8(reinterpret_cast<const gunichar2*>(chars), numChars, nullptr, nullptr,
                      nullptr),
      g_free);
  // GLib answers null for malformed UTF-16, such as half of a surrogate pair, and the caller then
  // gets no string at all.
  if (!utf8) return nullptr;
  return CFStringCreateWithCString(nullptr, utf8.get(), kCFStringEncodingUTF8);
}

std::string mac::textoEmMinusculas(CFStringRef string) {
  const std::string texto = textoDaString(string);
  // The length is passed because lowering works on the whole text, and the result may have a
  // different number of bytes. GLib follows the current locale's casing rules.
  std::unique_ptr<gchar, decltype(&g_free)> minusculas(
      g_utf8_strdown(texto.data(), static_cast<gssize>(texto.size())), g_free);
  return minusculas ? std::string(minusculas.get()) : std::string();
}

// ---- Character sets -------------------------------------------------------------------------

class mac::CFCharacterSet : public mac_comum::ObjetoCF {
 public:
  explicit CFCharacterSet(CFCharacterSetPredefinedSet qual) : qual(qual) {}
  const CFCharacterSetPredefinedSet qual;
};

// An accepted request gives the same object each time. Another set gives null, which
// CFCharacterSetIsLongCharacterMember then answers with false.
CFCharacterSetRef mac::CFCharacterSetGetPredefined(CFCharacterSetPredefinedSet theSetIdentifier) {
  if (theSetIdentifier != kCFCharacterSetDecimalDigit) return nullptr;
  // The system's own, for as long as the process lives; a share taken of it is given back.
  static const CFCharacterSet* const digitos =
      mac_comum::novo<CFCharacterSet>(kCFCharacterSetDecimalDigit);
  return digitos;
}

Boolean mac::CFCharacterSetIsLongCharacterMember(CFCharacterSetRef theSet, UTF32Char theChar) {
  // Validation turns away surrogates and values above U+10FFFF before GLib's tables are asked.
  // Digits of other scripts count too: U+0663, the Arabic-Indic three, is a member, while the
  // fraction U+00BD is not.
  if (!theSet || !g_unichar_validate(theChar)) return false;
  return theSet->qual == kCFCharacterSetDecimalDigit && g_unichar_isdigit(theChar);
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
    // Copying bytes asks no alignment of the caller's pointer. The 32-bit value is then widened
    // with its sign, so -7 stays -7.
    std::memcpy(&v, valuePtr, sizeof v);
    numero->valor = v;
  } else {
    // Every type other than kCFNumberSInt32Type comes here, so the caller must point at as many
    // bytes as valor holds.
    std::memcpy(&numero->valor, valuePtr, sizeof numero->valor);
  }
  return numero;
}

// False means either a null argument, with nothing written, or a value that did not fit, with the
// nearest one written. Asked as 32 bits, 5000000000 writes 2147483647 and answers false; -7 writes
// -7 and answers true.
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
  // The object keeps its own copy. Null bytes with length zero make an empty range, which gives
  // valid, empty data.
  dados->bytes.assign(bytes, bytes + length);
  return dados;
}

// Points into the object's own storage, so it is good only while the caller holds a share of the
// data. Empty data may give null as well; CFDataGetLength tells how much may be read.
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

// Only clears the flag: the object lives on until its references are released, and
// CFRunLoopSourceIsValid can still be asked about it.
void mac::CFRunLoopSourceInvalidate(CFRunLoopSourceRef source) {
  if (source) source->valida = false;
}
