#pragma once
// The platform's ".strings" tables: `"key" = "value";` entries, with /* */ and // comments,
// the escapes \" \\ \n \t \r and \Uxxxx, in UTF-8 or UTF-16 with a byte-order mark.
#include <map>
#include <optional>
#include <string>

namespace mac_simulado {

struct TabelaLida {
  std::map<std::string, std::string> entradas;
  std::optional<std::string> erro;  // "linha 3: falta ';'"
};

TabelaLida lerStrings(const std::string& bytes);

}  // namespace mac_simulado
