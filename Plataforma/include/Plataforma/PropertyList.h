#pragma once
// Property-list values: what user defaults and information dictionaries hold.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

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

// One typed value: Boolean, integer, real, string, date, data, array or dictionary.
// Reading gives back exactly the stored type.
class PropertyList {
 public:
  using Valor =
      std::variant<bool, int64_t, double, std::string, NSDate, PLData, PLArray, PLDictionary>;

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

  const Valor& valor() const { return valor_; }
  template <class T>
  const T* como() const {
    return std::get_if<T>(&valor_);
  }
  bool isBool() const { return como<bool>() != nullptr; }
  bool isInteger() const { return como<int64_t>() != nullptr; }
  bool isReal() const { return como<double>() != nullptr; }
  bool isString() const { return como<std::string>() != nullptr; }
  bool isArray() const { return como<PLArray>() != nullptr; }
  bool isDictionary() const { return como<PLDictionary>() != nullptr; }

  // The value as a Boolean when it bridges to one exactly: a Boolean, or a number that is
  // exactly 0 or 1. Strings and other types do not convert.
  std::optional<bool> comoBooleano() const;

  // The type's name as the property-list format calls it ("boolean", "integer", "real",
  // "string", "date", "data", "array", "dict").
  const char* nomeDoTipo() const;
  // A one-line text form for transcripts: true, 42, 1.5, "text", [ ... ], { k = v; }.
  std::string descricao() const;

  bool operator==(const PropertyList&) const = default;

 private:
  Valor valor_;
};
