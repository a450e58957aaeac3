/*
 * Turns a key code and modifiers into the text a layout gives, through the same calls an
 * application makes. The short form of traduzir takes the current input source, layoutDe reads the
 * layout out of it, and the long form calls UCKeyTranslate and gathers status, text and dead-key
 * state in a Traducao. ComTeclado resets the shared keyboard around each test, so a chosen layout
 * or a simulated failure does not reach the next one.
 */
#pragma once
// Translating keys through the text input sources, as an application does.
#include <gtest/gtest.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "MacSimulado/Teclados.h"
#include "Plataforma/Carbon.h"

using namespace mac;

namespace teste_teclado {

inline constexpr uint32_t semModificador = 0;
// UCKeyTranslate takes the modifier bits shifted down by eight: cmdKey is 0x0100, so this is 1.
inline constexpr uint32_t comando = cmdKey >> 8;
inline constexpr uint32_t shift = shiftKey >> 8;
inline constexpr uint32_t capsLock = alphaLock >> 8;
inline constexpr uint32_t option = optionKey >> 8;
inline constexpr uint32_t comandoShift = (cmdKey | shiftKey) >> 8;

struct Traducao {
  OSStatus status = 0;
  std::string texto;  // UTF-8
  uint32_t morta = 0;
  UniCharCount comprimento = 0;
};

inline std::string utf8(const std::u16string& texto) {
  std::string saida;
  icu::UnicodeString(texto.data(), static_cast<int32_t>(texto.size())).toUTF8String(saida);
  return saida;
}

inline const UCKeyboardLayout* layoutDe(TISInputSourceRef fonte) {
  return reinterpret_cast<const UCKeyboardLayout*>(CFDataGetBytePtr(
      static_cast<CFDataRef>(TISGetInputSourceProperty(fonte, kTISPropertyUnicodeKeyLayoutData))));
}
inline const UCKeyboardLayout* layoutDe(const Referencia<TISInputSourceRef>& fonte) {
  return layoutDe(fonte.get());
}

inline Traducao traduzir(const UCKeyboardLayout* layout, uint16_t codigo, uint32_t modificadores,
                         uint32_t opcoes = 0, uint32_t morta = 0, UniCharCount maximo = 8) {
  Traducao t;
  // The dead-key state goes in and comes out through the same field.
  t.morta = morta;
  UniChar texto[8] = {};
  t.status = UCKeyTranslate(layout, codigo, kUCKeyActionDown, modificadores, LMGetKbdType(), opcoes,
                            &t.morta, maximo, &t.comprimento, texto);
  // maximo must not exceed the eight units of the buffer; the clamp only protects this read.
  t.texto = utf8(std::u16string(texto, std::min<UniCharCount>(t.comprimento, 8)));
  return t;
}

// On the current layout.
inline Traducao traduzir(uint16_t codigo, uint32_t modificadores, uint32_t opcoes = 0,
                         uint32_t morta = 0) {
  const auto fonte = adotar(TISCopyCurrentKeyboardLayoutInputSource());
  // This does not stop the helper: without a source the layout is null and the status comes back
  // as paramErr.
  EXPECT_NE(fonte, nullptr);
  return traduzir(layoutDe(fonte), codigo, modificadores, opcoes, morta);
}

// Every test starts and ends on the Mac's usual keyboard.
class ComTeclado : public ::testing::Test {
 protected:
  void SetUp() override { mac_simulado::reiniciarTeclados(); }
  void TearDown() override { mac_simulado::reiniciarTeclados(); }
};

}  // namespace teste_teclado
