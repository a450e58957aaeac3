#pragma once
// Property lists as both backends read them from files and write them (libplist): a file's bytes
// checked against the limits before the library reads them, and libplist's nodes converted to
// and from typed values.
#include <plist/plist.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "Plataforma/PropertyList.h"

namespace mac_comum {

// Limits on what is read from a file or written to one: the file's size, how deeply arrays and
// dictionaries nest, and how many values a binary file makes (it may refer to one many times).
inline constexpr std::size_t kTamanhoMaximo = 4 * 1024 * 1024;
inline constexpr int kProfundidadeMaxima = 512;
inline constexpr uint64_t kValoresMaximos = 1 << 20;

// Reads a binary or XML property list, after checking it against the limits. Null, with the
// reason in `problema` ("vazio", "não é uma lista de propriedades", "aninhada a mais de 512
// níveis"...), when it cannot be read. The caller frees the tree.
plist_t lerListaDePropriedades(const std::string& bytes, std::string& problema);
// A property-list node as a typed value; absent for types property lists do not hold here (and
// for arrays and dictionaries nested past the limit).
std::optional<mac::PropertyList> dePlist(plist_t no);
// A dictionary node's entries, each converted as by dePlist.
mac::PLDictionary dicionarioDe(plist_t no);
// Why a value cannot be stored in a property list (a text that is not UTF-8 or holds the null
// character, a date out of the file's range, nesting past the limit), or nothing.
std::optional<std::string> problemaDoValor(const mac::PropertyList& valor);
// Why a text cannot be a property-list string (`oQue` names it in the reason), or nothing.
std::optional<std::string> problemaDoTexto(const std::string& texto, const char* oQue);
// A typed value as a property-list node; the caller frees it.
plist_t paraPlist(const mac::PropertyList& valor);

}  // namespace mac_comum
