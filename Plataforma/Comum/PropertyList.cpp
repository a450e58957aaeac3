// The project's helpers for property-list values, the same on every backend.
#include "Plataforma/PropertyList.h"

#include <cstdio>

using namespace mac;

// Accepts a boolean, or a number that is exactly 0 or 1. An integer 2, a real 0.5 or the string
// "true" gives nullopt.
std::optional<bool> mac::valorComoBooleano(const PropertyList& valor) {
  // The test is for the type being present, not its value, so a stored false returns here as
  // false.
  if (auto b = valorComo<bool>(valor)) return *b;
  if (auto i = valorComo<int64_t>(valor)) {
    if (*i == 0 || *i == 1) return *i == 1;
  }
  if (auto d = valorComo<double>(valor)) {
    // -0.0 compares equal to 0.0 and gives false; NaN equals neither and falls through to nullopt.
    if (*d == 0.0 || *d == 1.0) return *d == 1.0;
  }
  return std::nullopt;
}

const char* mac::nomeDoTipoDe(const PropertyList& valor) {
  // Indexed by the variant's alternative, so the order here must match the order of its types.
  static const char* const nomes[] = {"boolean", "integer", "real",  "string",
                                      "date",    "data",    "array", "dict"};
  return nomes[conteudoDe(valor).index()];
}

namespace {

std::string entreAspas(const std::string& s) {
  std::string r = "\"";
  for (char c : s) {
    // The backslash goes in first and the character itself follows below, so a"b becomes "a\"b".
    if (c == '"' || c == '\\') r += '\\';
    if (c == '\n') {
      r += "\\n";
      continue;
    }
    r += c;
  }
  return r + "\"";
}

}  // namespace

std::string mac::descricaoDe(const PropertyList& valor) {
  struct Visitante {
    std::string operator()(bool b) const { return b ? "true" : "false"; }
    std::string operator()(int64_t i) const { return std::to_string(i); }
    std::string operator()(double d) const {
      char buf[64];
      // 17 significant digits are enough to read back the same double: 0.1 prints as
      // 0.10000000000000001.
      std::snprintf(buf, sizeof buf, "%.17g", d);
      std::string s = buf;
      // Keeps whole reals distinct from integers: 5 becomes 5.0. The "n" leaves nan and inf alone.
      if (s.find_first_of(".eEn") == std::string::npos) s += ".0";
      return s;
    }
    std::string operator()(const std::string& s) const { return entreAspas(s); }
    std::string operator()(const NSDate& d) const {
      char buf[64];
      std::snprintf(buf, sizeof buf, "<date %.3f>", d.timeIntervalSinceReferenceDate);
      return buf;
    }
    std::string operator()(const PLData& d) const {
      return "<data " + std::to_string(d.size()) + " bytes>";
    }
    std::string operator()(const PLArray& a) const {
      std::string r = "(";
      for (std::size_t i = 0; i < a.size(); ++i) r += (i ? ", " : "") + descricaoDe(a[i]);
      return r + ")";
    }
    std::string operator()(const PLDictionary& d) const {
      std::string r = "{";
      // Values recurse, so nesting works: one key a holding 1 gives { "a" = 1; }.
      for (const auto& [k, v] : d) r += " " + entreAspas(k) + " = " + descricaoDe(v) + ";";
      return r + " }";
    }
  };
  return std::visit(Visitante{}, conteudoDe(valor));
}
