// Blocks of bytes: base64 text.
#include <array>
#include <cstdint>
#include <vector>

#include "Plataforma/Foundation.h"

using namespace mac;

// Decodes base64 text into a new CFData, or returns null when the text is malformed. Each symbol
// adds six bits to an accumulator, and a byte leaves it once eight are waiting. Blanks are
// skipped, and empty text gives empty data.
Referencia<CFDataRef> NSData::initWithBase64EncodedString(std::string_view texto) {
  static const std::array<int8_t, 256> valores = [] {
    std::array<int8_t, 256> v{};
    v.fill(-1);
    const char* alfabeto = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (int i = 0; i < 64; ++i)
      v[static_cast<unsigned char>(alfabeto[i])] = static_cast<int8_t>(i);
    return v;
  }();
  std::vector<uint8_t> bytes;
  bytes.reserve(texto.size() / 4 * 3);
  uint32_t acumulado = 0;
  int bits = 0, simbolos = 0, preenchimento = 0;
  for (char c : texto) {
    if (c == ' ' || c == '\n' || c == '\r' || c == '\t') continue;
    if (c == '=') {
      ++preenchimento;
      ++simbolos;
      continue;
    }
    const int8_t v = valores[static_cast<unsigned char>(c)];
    // A symbol after the padding, or one outside the alphabet, is not base64.
    if (v < 0 || preenchimento > 0) return nullptr;
    acumulado = (acumulado << 6) | static_cast<uint32_t>(v);
    bits += 6;
    ++simbolos;
    if (bits >= 8) {
      bits -= 8;
      bytes.push_back(static_cast<uint8_t>((acumulado >> bits) & 0xff));
    }
  }
  // Padding counts as symbols: "TWE=" has four and yields two bytes, its two spare bits dropped,
  // while "TWE" is refused.
  if (simbolos % 4 != 0 || preenchimento > 2) return nullptr;
  return adotar(
      CFDataCreate(kCFAllocatorDefault, bytes.data(), static_cast<CFIndex>(bytes.size())));
}
