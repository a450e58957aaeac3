/*
 * Converts between UTF-8 and UTF-16 with ICU, calling each conversion twice: first with no buffer,
 * to learn the length, then into a string of that size.
 */
#include "CodificacaoDeTexto.h"

#include <unicode/ustring.h>

namespace mac_simulado::layout {

std::optional<std::u16string> paraUtf16(std::string_view texto) {
  UErrorCode erro = U_ZERO_ERROR;
  int32_t comprimento = 0;
  u_strFromUTF8(nullptr, 0, &comprimento, texto.data(), static_cast<int32_t>(texto.size()), &erro);
  // With no buffer, a non-empty text is reported as U_BUFFER_OVERFLOW_ERROR, so that failure is
  // expected here and the others are real.
  if (erro != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(erro)) return std::nullopt;
  std::u16string saida(static_cast<std::size_t>(comprimento), u'\0');
  // ICU returns at once when the code passed in already holds a failure, so it is cleared before
  // the second call.
  erro = U_ZERO_ERROR;
  u_strFromUTF8(saida.data(), comprimento, nullptr, texto.data(),
                static_cast<int32_t>(texto.size()), &erro);
  if (U_FAILURE(erro)) return std::nullopt;
  return saida;
}

std::string paraUtf8(std::u16string_view texto) {
  UErrorCode erro = U_ZERO_ERROR;
  int32_t comprimento = 0;
  u_strToUTF8WithSub(nullptr, 0, &comprimento, texto.data(), static_cast<int32_t>(texto.size()),
                     0xFFFD, nullptr, &erro);
  std::string saida(static_cast<std::size_t>(comprimento), '\0');
  erro = U_ZERO_ERROR;
  u_strToUTF8WithSub(saida.data(), comprimento, nullptr, texto.data(),
                     static_cast<int32_t>(texto.size()), 0xFFFD, nullptr, &erro);
  if (U_FAILURE(erro)) return {};
  return saida;
}

}  // namespace mac_simulado::layout
