#pragma once
// JSON parsing. Objects become dictionaries, arrays arrays, strings strings, integers integers,
// other numbers reals, true and false Booleans; null, which property lists cannot hold, becomes
// empty data (the platform's NSNull, which nothing here reads as anything else).
#include <optional>
#include <string>

#include "Plataforma/Foundation.h"

namespace mac {

using NSJSONReadingOptions = unsigned long;
// Allows a top-level value that is neither an object nor an array.
inline constexpr NSJSONReadingOptions NSJSONReadingFragmentsAllowed = 1 << 2;

class NSJSONSerialization {
 public:
  // JSONObjectWithData:options:error: the value the bytes hold (UTF-8 JSON), or nothing, with
  // the reason, when they hold no valid JSON (or, without NSJSONReadingFragmentsAllowed, a
  // top-level value that is no object or array).
  static std::optional<PropertyList> JSONObjectWithData(const PLData& dados,
                                                        NSJSONReadingOptions opcoes,
                                                        std::string* erro = nullptr);
};

}  // namespace mac
