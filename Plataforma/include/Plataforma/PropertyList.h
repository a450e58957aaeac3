#pragma once
// Property-list values: what user defaults and information dictionaries hold.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace mac {

// A moment, as seconds since the platform's reference date (1 January 2001 UTC).
struct NSDate {
  double timeIntervalSinceReferenceDate = 0;
  static NSDate now();
  static NSDate dateWithTimeIntervalSinceNow(double segundos);
  bool operator==(const NSDate&) const = default;
};

class PropertyList;
using PLArray = std::vector<PropertyList>;
using PLDictionary = std::map<std::string, PropertyList>;
using PLData = std::vector<uint8_t>;
// What a property-list value holds: one of its eight types.
using ValorDePropertyList =
    std::variant<bool, int64_t, double, std::string, NSDate, PLData, PLArray, PLDictionary>;

// One typed value: Boolean, integer, real, string, date, data, array or dictionary.
// Reading gives back exactly the stored type.
class PropertyList {
 public:
  PropertyList() : valor_(false) {}
  PropertyList(bool v) : valor_(v) {}
  PropertyList(int v) : valor_(static_cast<int64_t>(v)) {}
  PropertyList(int64_t v) : valor_(v) {}
  PropertyList(double v) : valor_(v) {}
  PropertyList(const char* v) : valor_(std::string(v)) {}
  PropertyList(std::string v) : valor_(std::move(v)) {}
  PropertyList(NSDate v) : valor_(v) {}
  PropertyList(PLData v) : valor_(std::move(v)) {}
  PropertyList(PLArray v) : valor_(std::move(v)) {}
  PropertyList(PLDictionary v) : valor_(std::move(v)) {}

  bool isBool() const { return std::holds_alternative<bool>(valor_); }
  bool isInteger() const { return std::holds_alternative<int64_t>(valor_); }
  bool isReal() const { return std::holds_alternative<double>(valor_); }
  bool isString() const { return std::holds_alternative<std::string>(valor_); }
  bool isArray() const { return std::holds_alternative<PLArray>(valor_); }
  bool isDictionary() const { return std::holds_alternative<PLDictionary>(valor_); }

  bool operator==(const PropertyList&) const = default;

 private:
  friend const ValorDePropertyList& conteudoDe(const PropertyList& valor);
  ValorDePropertyList valor_;
};

// ---- The project's own helpers for property-list values --------------------------------------

// The typed value itself, for a visit over the eight types.
inline const ValorDePropertyList& conteudoDe(const PropertyList& valor) {
  return valor.valor_;
}

// The value when it is stored as a `T` (exactly: an integer is not a real), or null.
template <class T>
const T* valorComo(const PropertyList& valor) {
  return std::get_if<T>(&conteudoDe(valor));
}

// The value as a Boolean when it bridges to one exactly: a Boolean, or a number that is exactly
// 0 or 1. Strings and other types do not convert.
std::optional<bool> valorComoBooleano(const PropertyList& valor);

// The type's name as the property-list format calls it ("boolean", "integer", "real", "string",
// "date", "data", "array", "dict").
const char* nomeDoTipoDe(const PropertyList& valor);
// A one-line text form for transcripts and messages: true, 42, 1.5, "text", ( ... ),
// { "k" = v; }.
std::string descricaoDe(const PropertyList& valor);

}  // namespace mac
