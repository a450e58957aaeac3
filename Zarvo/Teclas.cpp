#include "Teclas.h"

#include <algorithm>

#include <unicode/locid.h>
#include <unicode/unistr.h>

using namespace mac;

namespace zarvo {
namespace {

constexpr uint16_t ultimoCodigo = 127;
constexpr UniCharCount tamanhoDoTexto = 4;
// The modifier key state of ⌘ alone.
constexpr uint32_t soComando = cmdKey >> 8;

std::string minusculas(const UniChar* texto, UniCharCount comprimento) {
  // Nearly every key gives ASCII, whose lower case needs no Unicode tables: this runs for every
  // ⌘ key-down, and for each key tried while the copy key is looked up.
  if (std::all_of(texto, texto + comprimento, [](UniChar c) { return c < 0x80; })) {
    std::string saida(comprimento, '\0');
    std::transform(texto, texto + comprimento, saida.begin(), [](UniChar c) {
      return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    });
    return saida;
  }
  icu::UnicodeString unicode(texto, static_cast<int32_t>(comprimento));
  unicode.toLower(icu::Locale::getRoot());
  std::string saida;
  unicode.toUTF8String(saida);
  return saida;
}

// One translation of the key with ⌘ on the source's layout, lower-cased. Every translation
// starts from a fresh dead-key state, so a dead key gives nothing.
std::optional<std::string> traduzirComComando(TISInputSourceRef fonte, uint16_t codigo) {
  if (!fonte) return std::nullopt;
  // Get: the data lives as long as the source, which the caller holds.
  const auto dados =
      static_cast<CFDataRef>(TISGetInputSourceProperty(fonte, kTISPropertyUnicodeKeyLayoutData));
  const uint8_t* bytes = CFDataGetBytePtr(dados);
  if (bytes == nullptr) return std::nullopt;

  uint32_t estadoDaTeclaMorta = 0;
  UniChar texto[tamanhoDoTexto] = {};
  UniCharCount comprimento = 0;
  const OSStatus status = UCKeyTranslate(reinterpret_cast<const UCKeyboardLayout*>(bytes), codigo,
                                         kUCKeyActionDown, soComando, LMGetKbdType(), 0,
                                         &estadoDaTeclaMorta, tamanhoDoTexto, &comprimento, texto);
  if (status != 0 || comprimento == 0) return std::nullopt;
  return minusculas(texto, comprimento);
}

}  // namespace

std::optional<std::string> Teclas::letraComComando(uint16_t codigo, TISInputSourceRef fonte) {
  if (fonte) return traduzirComComando(fonte, codigo);
  const auto atual = adotar(TISCopyCurrentKeyboardLayoutInputSource());
  return traduzirComComando(atual.get(), codigo);
}

uint16_t Teclas::codigo(std::string_view daLetra, uint16_t padrao) {
  for (uint16_t codigo = 0; codigo <= ultimoCodigo; ++codigo) {
    // The layout is read anew for every key: nothing is kept between lookups.
    const auto atual = adotar(TISCopyCurrentKeyboardLayoutInputSource());
    const auto letra = traduzirComComando(atual.get(), codigo);
    if (letra && *letra == daLetra) return codigo;
  }
  return padrao;
}

}  // namespace zarvo
