#pragma once
// Unified logging: loggers with a subsystem and a category, at the levels default and error.
// Messages use the placeholders %{public}s (text), %{public}d (32-bit integer) and
// %{public}ld (64-bit integer); the format is checked against the arguments' types when the
// program is compiled.
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// A message's level, with the C interface's names (OSLogType's .default and .error in Swift).
enum os_log_type_t : uint8_t { OS_LOG_TYPE_DEFAULT = 0x00, OS_LOG_TYPE_ERROR = 0x10 };
using OSLogType = os_log_type_t;

namespace os_log_detalhe {

enum class Tipo { texto, i32, i64 };

template <class T>
consteval Tipo tipoDe() {
  using U = std::remove_cvref_t<T>;
  if constexpr (std::is_same_v<U, bool>) {
    static_assert(!std::is_same_v<U, bool>, "um Booleano não tem marcador no diário");
    return Tipo::i32;
  } else if constexpr (std::is_integral_v<U> && sizeof(U) == 4) {
    return Tipo::i32;
  } else if constexpr (std::is_integral_v<U> && sizeof(U) == 8) {
    return Tipo::i64;
  } else {
    static_assert(std::is_convertible_v<const U&, std::string_view>,
                  "o diário aceita textos e inteiros de 32 ou 64 bits");
    return Tipo::texto;
  }
}

// Not constexpr: reaching it while checking a format at compile time is a compile error.
void formatoNaoConfereComOsArgumentos();

consteval void verificar(std::string_view formato, const Tipo* tipos, std::size_t n) {
  std::size_t usado = 0;
  for (std::size_t i = 0; i < formato.size(); ++i) {
    if (formato[i] != '%') continue;
    if (formato.substr(i, 2) == "%%") {
      ++i;
      continue;
    }
    Tipo t{};
    if (formato.substr(i, 11) == "%{public}ld") {
      t = Tipo::i64;
      i += 10;
    } else if (formato.substr(i, 10) == "%{public}s") {
      t = Tipo::texto;
      i += 9;
    } else if (formato.substr(i, 10) == "%{public}d") {
      t = Tipo::i32;
      i += 9;
    } else {
      formatoNaoConfereComOsArgumentos();
    }
    if (usado >= n || tipos[usado] != t) formatoNaoConfereComOsArgumentos();
    ++usado;
  }
  if (usado != n) formatoNaoConfereComOsArgumentos();
}

// One argument turned into text for the message.
inline std::string emTexto(std::string_view s) {
  return std::string(s);
}
template <std::integral I>
std::string emTexto(I i) {
  return std::to_string(i);
}

std::string preencher(std::string_view formato, const std::vector<std::string>& valores);

}  // namespace os_log_detalhe

// A message format checked against its arguments' types.
template <class... Args>
struct OSLogMessage {
  std::string_view formato;
  template <class S>
  requires std::convertible_to<const S&, std::string_view>
  consteval OSLogMessage(const S& texto) : formato(texto) {
    constexpr os_log_detalhe::Tipo tipos[] = {os_log_detalhe::tipoDe<Args>()...,
                                              os_log_detalhe::Tipo::texto};
    os_log_detalhe::verificar(formato, tipos, sizeof...(Args));
  }
};

class Logger {
 public:
  Logger(std::string subsystem, std::string category)
      : subsystem_(std::move(subsystem)), category_(std::move(category)) {}

  const std::string& subsystem() const { return subsystem_; }
  const std::string& category() const { return category_; }
  bool isEnabled(OSLogType tipo) const;

  template <class... Args>
  void log(OSLogMessage<std::type_identity_t<Args>...> mensagem, const Args&... args) const {
    escrever(OS_LOG_TYPE_DEFAULT, mensagem.formato, args...);
  }
  template <class... Args>
  void error(OSLogMessage<std::type_identity_t<Args>...> mensagem, const Args&... args) const {
    escrever(OS_LOG_TYPE_ERROR, mensagem.formato, args...);
  }
  template <class... Args>
  void log(OSLogType tipo, OSLogMessage<std::type_identity_t<Args>...> mensagem,
           const Args&... args) const {
    escrever(tipo, mensagem.formato, args...);
  }

 private:
  template <class... Args>
  void escrever(OSLogType tipo, std::string_view formato, const Args&... args) const {
    if (!isEnabled(tipo)) return;
    emitir(tipo, os_log_detalhe::preencher(formato, {os_log_detalhe::emTexto(args)...}));
  }
  void emitir(OSLogType tipo, const std::string& texto) const;

  std::string subsystem_;
  std::string category_;
};
