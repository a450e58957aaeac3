// Key translation over the key layout data of DadosDeLayout.h: it only reads those bytes.
#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

#include "DadosDeLayout.h"
#include "Plataforma/Carbon.h"

using namespace mac;

namespace mac_simulado::layout {
namespace {

// Translates one key press at a time straight from the layout bytes. UCKeyTranslate wraps the
// caller's pointer in a Leitor, checks the header, looks the key up in the table for the modifier
// state, and then either starts a dead key sequence, finishes one or gives the plain text. Leitor
// copies and owns nothing, so the bytes must outlive it, and valido() has to pass before the other
// readings mean anything. The pending dead key is kept by the caller in *deadKeyState between
// calls.
class Leitor {
 public:
  explicit Leitor(const uint8_t* bytes) : bytes_(bytes) {}

  bool valido() const {
    if (std::memcmp(bytes_, assinatura, sizeof assinatura) != 0) return false;
    // tecla() uses the table count minus 1 as its upper limit; a count of 0 would wrap that to
    // 255, so it is refused here.
    return u16(cabecalho::versao) == versao && u16(cabecalho::tabelas) > 0 &&
           u32(cabecalho::tamanho) >= cabecalho::fim;
  }
  uint16_t teclas() const { return u16(cabecalho::teclas); }
  uint16_t mortas() const { return u16(cabecalho::mortas); }

  struct Tecla {
    std::u16string texto;
    uint16_t morta = 0;
  };
  Tecla tecla(uint8_t estado, uint16_t codigo) const {
    // A map entry past the last table falls back to the last one: with 7 tables, entry 9 reads
    // table 6.
    const uint8_t tabela = std::min<uint8_t>(bytes_[cabecalho::mapa + estado],
                                             static_cast<uint8_t>(u16(cabecalho::tabelas) - 1));
    // Table 2, code 5, with 128 keys: (2 * 128 + 5) * 4 = 1044 bytes into the tables.
    const std::size_t onde = u32(cabecalho::inicioDasTabelas) +
                             (std::size_t{tabela} * teclas() + codigo) * bytesPorTecla;
    return {texto(u16(onde), bytes_[onde + 2]), bytes_[onde + 3]};
  }

  // The own character of the dead key n (1-based).
  std::u16string proprio(uint16_t morta) const {
    const std::size_t onde = inicioDaMorta(morta);
    return texto(u16(onde), bytes_[onde + 2]);
  }

  // What the dead key n followed by `entrada` gives, if the layout says.
  std::optional<std::u16string> composicao(uint16_t morta, uint32_t entrada) const {
    const std::size_t onde = inicioDaMorta(morta);
    std::size_t primeira = u32(onde + 4);
    std::size_t quantas = u32(onde + 8);
    // Binary search within the dead key's group, sorted by input.
    while (quantas > 0) {
      // With primeira 10 and quantas 5, meio is 12: going up leaves 2 entries from 13, going down
      // leaves 2 from 10.
      const std::size_t meio = primeira + quantas / 2;
      const std::size_t c = u32(cabecalho::inicioDasComposicoes) + meio * bytesPorComposicao;
      const uint32_t aqui = u32(c);
      if (aqui == entrada) return texto(u16(c + 4), bytes_[c + 6]);
      if (aqui < entrada) {
        quantas -= meio - primeira + 1;
        primeira = meio + 1;
      } else {
        quantas = meio - primeira;
      }
    }
    return std::nullopt;
  }

 private:
  std::size_t inicioDaMorta(uint16_t morta) const {
    // `morta` must be at least 1, since 0 means "no dead key" and has no entry; callers test for
    // it first.
    return u32(cabecalho::inicioDasMortas) + std::size_t{morta - 1u} * bytesPorMorta;
  }
  std::u16string texto(uint16_t inicio, uint8_t comprimento) const {
    std::u16string t(comprimento, u'\0');
    const std::size_t base = u32(cabecalho::inicioDoTexto) + std::size_t{inicio} * 2;
    for (std::size_t i = 0; i < comprimento; ++i) t[i] = static_cast<char16_t>(u16(base + i * 2));
    return t;
  }
  uint16_t u16(std::size_t onde) const {
    return static_cast<uint16_t>(bytes_[onde] | (bytes_[onde + 1] << 8));
  }
  // Widened before the shift, because a uint16_t promotes to int and its high bit would overflow
  // there.
  uint32_t u32(std::size_t onde) const { return u16(onde) | (uint32_t{u16(onde + 2)} << 16); }

  const uint8_t* bytes_;
};

}  // namespace
}  // namespace mac_simulado::layout

OSStatus mac::UCKeyTranslate(const UCKeyboardLayout* keyLayoutPtr, uint16_t virtualKeyCode,
                             uint16_t keyAction, uint32_t modifierKeyState,
                             uint32_t /*keyboardType*/, uint32_t keyTranslateOptions,
                             uint32_t* deadKeyState, UniCharCount maxStringLength,
                             UniCharCount* actualStringLength, UniChar unicodeString[]) {
  using namespace mac_simulado::layout;
  if (keyLayoutPtr == nullptr || deadKeyState == nullptr || actualStringLength == nullptr ||
      (maxStringLength > 0 && unicodeString == nullptr)) {
    return paramErr;
  }
  *actualStringLength = 0;
  const Leitor layout(reinterpret_cast<const uint8_t*>(keyLayoutPtr));
  if (!layout.valido() || virtualKeyCode >= layout.teclas()) return paramErr;
  if (keyAction != kUCKeyActionDown && keyAction != kUCKeyActionAutoKey) return paramErr;
  const uint32_t pendente = *deadKeyState;
  // Numbers are 1-based, so a value equal to the count is still valid.
  if (pendente > layout.mortas()) return paramErr;

  const bool semMortas = keyTranslateOptions & kUCKeyTranslateNoDeadKeysMask;
  // The map has 256 entries, so higher state bits are dropped: 0x102 reads as 0x02.
  const auto tecla = layout.tecla(static_cast<uint8_t>(modifierKeyState), virtualKeyCode);

  std::u16string saida;
  if (tecla.morta != 0 && !semMortas && pendente == 0) {
    // The start of a sequence: nothing yet.
    *deadKeyState = tecla.morta;
    return 0;
  }
  if (pendente == 0) {
    saida = tecla.morta != 0 ? layout.proprio(tecla.morta) : tecla.texto;
  } else {
    // The end of a sequence: the pending dead key combines with this key, or both appear.
    const auto pendenteN = static_cast<uint16_t>(pendente);
    const std::u16string texto = tecla.morta != 0 ? layout.proprio(tecla.morta) : tecla.texto;
    std::optional<std::u16string> junto;
    // Dead key 2 is looked up as 0x10002, which no UTF-16 unit can equal. Under the no-dead-keys
    // option it is looked up by its own character instead.
    if (tecla.morta != 0 && !semMortas) {
      junto = layout.composicao(pendenteN, entradaDeMorta + tecla.morta);
    } else if (texto.size() == 1) {
      junto = layout.composicao(pendenteN, texto[0]);
    }
    // A key without text still ends the sequence, leaving just the pending key's own character.
    saida = junto ? *junto : layout.proprio(pendenteN) + texto;
    *deadKeyState = 0;
  }

  // The length reported is what was written, not what was needed: 3 units with room for 2 give 2
  // and kUCOutputBufferTooSmall.
  const UniCharCount cabe = std::min<UniCharCount>(saida.size(), maxStringLength);
  std::copy_n(saida.begin(), cabe, unicodeString);
  *actualStringLength = cabe;
  return cabe < saida.size() ? kUCOutputBufferTooSmall : 0;
}
