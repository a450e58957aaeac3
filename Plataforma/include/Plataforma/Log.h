#pragma once
// Unified logging: loggers with a subsystem and a category, at the levels default and error.
// Messages use the placeholders %{public}s (text), %{public}d (32-bit integer) and
// %{public}ld (64-bit integer); the format is checked against the arguments' types when the
// program is compiled.
#include <concepts>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace mac {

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

// One argument of a message, as the caller gave it: the backend turns it into text (on a Mac,
// the system's logging does, when the message is read).
struct Argumento {
  Tipo tipo;
  std::string_view texto;  // Tipo::texto
  int64_t inteiro = 0;     // Tipo::i32 and Tipo::i64
};

inline Argumento argumento(std::string_view s) {
  return {Tipo::texto, s, 0};
}
template <std::integral I>
Argumento argumento(I i) {
  return {sizeof(I) == 4 ? Tipo::i32 : Tipo::i64, {}, static_cast<int64_t>(i)};
}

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

// A logger: on a Mac, an os_log_t made for the subsystem and the category. Copies log to the
// same place, as copies of Swift's Logger do.
class Logger {
 public:
  Logger(std::string_view subsystem, std::string_view category);

  // os_log_type_enabled: whether a message of that level would be kept.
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

  // The logger's state, defined by the backend.
  struct Dados;

 private:
  // os_log_with_type: the message, its format checked, with its arguments as they were given.
  template <class... Args>
  void escrever(OSLogType tipo, std::string_view formato, const Args&... args) const {
    if (!isEnabled(tipo)) return;
    const os_log_detalhe::Argumento argumentos[] = {os_log_detalhe::argumento(args)...,
                                                    os_log_detalhe::Argumento{}};
    emitir(tipo, formato, argumentos, sizeof...(Args));
  }
  void emitir(OSLogType tipo, std::string_view formato, const os_log_detalhe::Argumento* argumentos,
              std::size_t quantos) const;

  // What only a backend reaches (each backend defines it for itself).
  friend struct PlataformaInterna;
  std::shared_ptr<Dados> dados_;
};

}  // namespace mac
