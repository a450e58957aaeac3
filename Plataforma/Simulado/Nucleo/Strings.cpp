/*
 * Turns the bytes of a string table into a map of keys and values, or into an error message with
 * no entries. The bytes are first brought to UTF-8, then a Leitor walks the text with a single
 * cursor, entry by entry. A syntax error at any depth is thrown as a std::string and caught in
 * ler, so it reaches the caller inside the result. The cursor is never reset to the start, so a
 * Leitor serves for one reading.
 */
#include "Strings.h"

#include <cctype>
#include <cstdint>

namespace mac_simulado {
namespace {

// Appends one code point in one to four bytes; U+00E9, for example, becomes C3 A9. Surrogates are
// not checked here: both callers join or reject them first.
void acrescentarUtf8(std::string& s, uint32_t cp) {
  if (cp < 0x80) {
    s += static_cast<char>(cp);
  } else if (cp < 0x800) {
    s += static_cast<char>(0xC0 | (cp >> 6));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    s += static_cast<char>(0xE0 | (cp >> 12));
    s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    s += static_cast<char>(0xF0 | (cp >> 18));
    s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// UTF-16 with a byte-order mark becomes UTF-8; UTF-8 (with or without a mark) stays.
std::optional<std::string> paraUtf8(const std::string& bytes) {
  auto b = [&bytes](std::size_t i) { return static_cast<uint8_t>(bytes[i]); };
  // The mark is dropped because the reader would otherwise meet it as an unexpected character
  // before the first key.
  if (bytes.size() >= 3 && b(0) == 0xEF && b(1) == 0xBB && b(2) == 0xBF) return bytes.substr(3);
  if (bytes.size() >= 2 && ((b(0) == 0xFF && b(1) == 0xFE) || (b(0) == 0xFE && b(1) == 0xFF))) {
    bool little = b(0) == 0xFF;
    if (bytes.size() % 2 != 0) return std::nullopt;
    std::string r;
    for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
      uint32_t u = little ? (b(i) | (b(i + 1) << 8)) : ((b(i) << 8) | b(i + 1));
      if (u >= 0xD800 && u <= 0xDBFF) {
        // A high surrogate needs two more bytes after its own, at i + 2 and i + 3.
        if (i + 3 >= bytes.size()) return std::nullopt;
        uint32_t baixo = little ? (b(i + 2) | (b(i + 3) << 8)) : ((b(i + 2) << 8) | b(i + 3));
        if (baixo < 0xDC00 || baixo > 0xDFFF) return std::nullopt;
        // Each half carries 10 bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
        u = 0x10000 + ((u - 0xD800) << 10) + (baixo - 0xDC00);
        // Skips the low half; the loop's own step skips the high one.
        i += 2;
      } else if (u >= 0xDC00 && u <= 0xDFFF) {
        return std::nullopt;
      }
      acrescentarUtf8(r, u);
    }
    return r;
  }
  return bytes;
}

class Leitor {
 public:
  explicit Leitor(const std::string& t) : t_(t) {}

  TabelaLida ler() {
    TabelaLida r;
    try {
      for (;;) {
        pularEspacos();
        if (fim()) break;
        std::string chave = lerTexto();
        std::size_t fimDaChave = i_;
        pularEspacos();
        std::string valor;
        if (!fim() && t_[i_] == '=') {
          ++i_;
          pularEspacos();
          valor = lerTexto();
        } else {
          // An entry with no '=' has its key as its value. The cursor goes back to the key's end
          // so that a missing ';' is reported on that line, not after the blanks and comments that
          // follow.
          i_ = fimDaChave;
          valor = chave;
        }
        // A missing ';' is reported where it belongs, right after the entry.
        std::size_t fimDaEntrada = i_;
        pularEspacos();
        if (fim() || t_[i_] != ';') {
          i_ = fimDaEntrada;
          falhar("falta ';'");
        }
        ++i_;
        // When a key is repeated, the last value wins.
        r.entradas[chave] = valor;
      }
    } catch (const std::string& erro) {
      // Entries read before the error are discarded, so a table is delivered whole or not at all.
      r.entradas.clear();
      r.erro = erro;
    }
    return r;
  }

 private:
  bool fim() const { return i_ >= t_.size(); }

  [[noreturn]] void falhar(const std::string& motivo) const {
    int linha = 1;
    // The line is counted from the cursor, one plus the newlines before it, so callers move i_ to
    // the place to be blamed before failing.
    for (std::size_t k = 0; k < i_ && k < t_.size(); ++k) linha += t_[k] == '\n';
    throw "linha " + std::to_string(linha) + ": " + motivo;
  }

  void pularEspacos() {
    while (!fim()) {
      char c = t_[i_];
      if (std::isspace(static_cast<unsigned char>(c))) {
        ++i_;
      } else if (t_.compare(i_, 2, "//") == 0) {
        while (!fim() && t_[i_] != '\n') ++i_;
      } else if (t_.compare(i_, 2, "/*") == 0) {
        auto fecho = t_.find("*/", i_ + 2);
        if (fecho == std::string::npos) falhar("comentário sem fim");
        i_ = fecho + 2;
      } else {
        break;
      }
    }
  }

  std::string lerTexto() {
    if (fim()) falhar("falta um texto");
    // Without quotes, a text is a run of letters, digits, '_', '.' and '-', with no escapes.
    if (t_[i_] != '"') {
      std::string palavra;
      while (!fim() && (std::isalnum(static_cast<unsigned char>(t_[i_])) || t_[i_] == '_' ||
                        t_[i_] == '.' || t_[i_] == '-')) {
        palavra += t_[i_++];
      }
      if (palavra.empty()) falhar(std::string("caractere inesperado '") + t_[i_] + "'");
      return palavra;
    }
    std::size_t abertura = i_++;
    std::string r;
    for (;;) {
      if (fim()) {
        i_ = abertura;  // the line where the text began
        falhar("texto sem aspas de fecho");
      }
      char c = t_[i_++];
      if (c == '"') return r;
      // Everything but a backslash or closing quote is kept as it is, line breaks included.
      if (c != '\\') {
        r += c;
        continue;
      }
      if (fim()) falhar("escape incompleto");
      char e = t_[i_++];
      switch (e) {
        case 'n':
          r += '\n';
          break;
        case 't':
          r += '\t';
          break;
        case 'r':
          r += '\r';
          break;
        case '"':
          r += '"';
          break;
        case '\\':
          r += '\\';
          break;
        case '\'':
          r += '\'';
          break;
        case 'U':
        case 'u': {
          uint32_t cp = lerHexadecimal();
          // Characters beyond the first 65536 come as two escapes, a surrogate pair.
          if (cp >= 0xDC00 && cp <= 0xDFFF) falhar("escape \\U inválido");
          if (cp >= 0xD800 && cp <= 0xDBFF) {
            if (t_.compare(i_, 2, "\\U") != 0 && t_.compare(i_, 2, "\\u") != 0) {
              falhar("escape \\U inválido");
            }
            i_ += 2;
            uint32_t baixo = lerHexadecimal();
            if (baixo < 0xDC00 || baixo > 0xDFFF) falhar("escape \\U inválido");
            cp = 0x10000 + ((cp - 0xD800) << 10) + (baixo - 0xDC00);
          }
          acrescentarUtf8(r, cp);
          break;
        }
        default:
          falhar(std::string("escape desconhecido \\") + e);
      }
    }
  }

  // The four hexadecimal digits of a \U escape.
  uint32_t lerHexadecimal() {
    if (i_ + 4 > t_.size()) falhar("escape \\U incompleto");
    uint32_t cp = 0;
    for (int k = 0; k < 4; ++k) {
      char h = t_[i_++];
      if (!std::isxdigit(static_cast<unsigned char>(h))) falhar("escape \\U inválido");
      // Each digit shifts the value by four bits: "00E9" goes 0, 0, 14, 233.
      cp = cp * 16 + static_cast<uint32_t>(std::isdigit(static_cast<unsigned char>(h))
                                               ? h - '0'
                                               : std::tolower(h) - 'a' + 10);
    }
    return cp;
  }

  const std::string& t_;
  std::size_t i_ = 0;
};

}  // namespace

TabelaLida lerStrings(const std::string& bytes) {
  auto texto = paraUtf8(bytes);
  // Malformed UTF-16 is reported without a line number, since the reader never runs.
  if (!texto) return {{}, "UTF-16 malformado"};
  return Leitor(*texto).ler();
}

}  // namespace mac_simulado
