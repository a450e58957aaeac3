// Property-list files as both backends read and write them (libplist): checked against the
// limits before the library reads them, and converted to and from typed values.
#include "Comum/ListasDePropriedades.h"

#include <glib.h>

#include <cmath>
#include <cstring>
#include <vector>

using namespace mac;

namespace mac_comum {

namespace {

// Declared ahead because the two conversions call each other: a value may hold a dictionary, and a
// dictionary holds values.
PLDictionary dicionarioAte(plist_t no, int nivel);

// `nivel` counts the arrays and dictionaries around the node, itself included.
std::optional<PropertyList> dePlistAte(plist_t no, int nivel) {
  auto tipo = plist_get_node_type(no);
  // Only containers are refused for depth, so a plain value inside the deepest allowed container
  // still passes.
  if ((tipo == PLIST_ARRAY || tipo == PLIST_DICT) && nivel > kProfundidadeMaxima) {
    return std::nullopt;
  }
  switch (tipo) {
    case PLIST_BOOLEAN: {
      uint8_t b = 0;
      plist_get_bool_val(no, &b);
      return PropertyList(b != 0);
    }
    case PLIST_UINT: {
      uint64_t u = 0;
      plist_get_uint_val(no, &u);
      // Numbers from 2^63 up turn negative, which undoes the cast paraPlist makes for negative
      // numbers.
      return PropertyList(static_cast<int64_t>(u));
    }
    case PLIST_REAL: {
      double d = 0;
      plist_get_real_val(no, &d);
      return PropertyList(d);
    }
    case PLIST_STRING: {
      uint64_t n = 0;
      const char* s = plist_get_string_ptr(no, &n);
      // The length is passed along with the pointer, and the bytes are copied because they belong
      // to the node.
      return PropertyList(s ? std::string(s, n) : std::string());
    }
    case PLIST_DATE: {
      int32_t seg = 0, useg = 0;
      plist_get_date_val(no, &seg, &useg);
      return PropertyList(NSDate{seg + useg / 1e6});
    }
    case PLIST_DATA: {
      uint64_t n = 0;
      const auto* bytes = reinterpret_cast<const uint8_t*>(plist_get_data_ptr(no, &n));
      return PropertyList(bytes ? PLData(bytes, bytes + n) : PLData());
    }
    case PLIST_ARRAY: {
      PLArray lista;
      const uint32_t n = plist_array_get_size(no);
      lista.reserve(n);
      for (uint32_t i = 0; i < n; ++i) {
        // An item that cannot be converted is left out and those after it move up: three items
        // with an unsupported one in the middle give a list of two.
        if (auto v = dePlistAte(plist_array_get_item(no, i), nivel + 1)) {
          lista.push_back(std::move(*v));
        }
      }
      return PropertyList(std::move(lista));
    }
    case PLIST_DICT:
      return PropertyList(dicionarioAte(no, nivel));
    default:
      return std::nullopt;
  }
}

// A dictionary's entries; a key the file repeats keeps its first value.
PLDictionary dicionarioAte(plist_t no, int nivel) {
  PLDictionary dic;
  plist_dict_iter it = nullptr;
  plist_dict_new_iter(no, &it);
  for (;;) {
    char* chave = nullptr;
    plist_t valor = nullptr;
    plist_dict_next_item(no, it, &chave, &valor);
    // A null value marks the end of the dictionary.
    if (!valor) {
      free(chave);
      break;
    }
    if (auto v = dePlistAte(valor, nivel + 1)) dic.emplace(chave ? chave : "", std::move(*v));
    // The library allocates a copy of each key for the caller, who must free it; the value still
    // belongs to the tree. The iterator is freed in the same way after the loop.
    free(chave);
  }
  free(it);
  return dic;
}

std::string niveisDemais() {
  return "aninhada a mais de " + std::to_string(kProfundidadeMaxima) + " níveis";
}

// Walks a value before it is written and gives the first problem found, or nothing. Containers
// count from 1, so one at level kProfundidadeMaxima passes and one a level deeper does not.
std::optional<std::string> problemaDoValorAte(const PropertyList& v, int nivel) {
  if ((v.isArray() || v.isDictionary()) && nivel > kProfundidadeMaxima) {
    return "lista ou dicionário " + niveisDemais();
  }
  if (const auto* s = valorComo<std::string>(v)) return problemaDoTexto(*s, "texto");
  if (const auto* d = valorComo<NSDate>(v)) {
    double s = d->timeIntervalSinceReferenceDate;
    // The file keeps a date as 32-bit seconds from 2001 (about 1933 to 2069).
    if (!std::isfinite(s) || s < -2147483648.0 || s >= 2147483648.0) {
      return std::string("data fora do intervalo que o arquivo guarda");
    }
  }
  if (const auto* a = valorComo<PLArray>(v)) {
    for (const auto& item : *a) {
      if (auto p = problemaDoValorAte(item, nivel + 1)) return p;
    }
  }
  if (const auto* d = valorComo<PLDictionary>(v)) {
    for (const auto& [k, item] : *d) {
      if (auto p = problemaDoTexto(k, "chave")) return p;
      if (auto p = problemaDoValorAte(item, nivel + 1)) return p;
    }
  }
  return std::nullopt;
}

// Reads n bytes with the highest first: 01 02 gives 1 * 256 + 2 = 258. With n above 8 the first
// bytes would be shifted out, which is why the sizes are checked before the calls that use them.
uint64_t grandeEndian(const unsigned char* p, unsigned n) {
  uint64_t v = 0;
  for (unsigned i = 0; i < n; ++i) v = (v << 8) | p[i];
  return v;
}

// Checks a binary property list before the library reads it (its reader descends once per level
// and copies a value each time it is referred to): every reference inside the file, no cycle,
// the nesting depth, and how many values it makes once shared ones are counted each time.
std::optional<std::string> problemaDoBinario(const std::string& bytes) {
  const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t tamanho = bytes.size();
  const std::string invalido = "não é uma lista de propriedades";
  // The smallest possible file has the 8-byte header and the 32-byte trailer; the trailer is read
  // only after this test.
  if (tamanho < 8 + 32) return invalido;
  const unsigned char* fim = b + tamanho - 32;
  unsigned tamOffset = fim[6], tamRef = fim[7];
  uint64_t objetos = grandeEndian(fim + 8, 8), raiz = grandeEndian(fim + 16, 8),
           tabela = grandeEndian(fim + 24, 8);
  // The table must lie between the header and the trailer and have room for its entries. Dividing
  // avoids the overflow that multiplying a huge object count could cause: with 140 bytes and the
  // table at 100, 8 bytes remain, so 2-byte offsets allow at most 4 objects.
  if (tamOffset < 1 || tamOffset > 8 || tamRef < 1 || tamRef > 8 || objetos == 0 ||
      raiz >= objetos || tabela < 8 || tabela > tamanho - 32 ||
      objetos > (tamanho - 32 - tabela) / tamOffset) {
    return invalido;
  }
  // Where each container's references start and how many there are; leaves have none.
  struct Filhos {
    uint64_t inicio = 0, quantos = 0;
    bool recipiente = false;  // an array, a set or a dictionary
  };
  // Finds where an object's references lie, and gives false if anything falls outside the object
  // area. `objeto` must already be below `objetos`, or the offset would be read from beyond the
  // table.
  auto filhos = [&](uint64_t objeto, Filhos& f) -> bool {
    uint64_t onde = grandeEndian(b + tabela + objeto * tamOffset, tamOffset);
    if (onde < 8 || onde >= tabela) return false;
    unsigned marca = b[onde];
    unsigned tipo = marca >> 4;
    f = {};
    if (tipo != 0xA && tipo != 0xC && tipo != 0xD) return true;
    uint64_t quantos = marca & 0xF, pos = onde + 1;
    // A count of 15 or more does not fit in the low half of the marker, so 0xF says that an
    // integer object with the real count follows. The bytes AF 10 14 mean an array of 20 items
    // whose references start 3 bytes after the marker.
    if (quantos == 0xF) {
      if (pos >= tabela || (b[pos] >> 4) != 0x1 || (b[pos] & 0xF) > 3) return false;
      unsigned n = 1u << (b[pos] & 0xF);
      if (pos + 1 + n > tabela) return false;
      quantos = grandeEndian(b + pos + 1, n);
      pos += 1 + n;
    }
    if (tipo == 0xD) {
      // Tested before doubling, so that the doubling cannot overflow.
      if (quantos > tabela / 2) return false;
      quantos *= 2;  // the keys, then the values
    }
    // The references must end before the offset table. `pos` is not past `tabela` here, so the
    // subtraction cannot wrap around.
    if (quantos > (tabela - pos) / tamRef) return false;
    f = {pos, quantos, true};
    return true;
  };
  // Depth-first, without recursion: each value's height and count are worked out once.
  enum : uint8_t { novo, aberto, pronto };
  // `novo` has not been reached, `aberto` is on the stack with its children still being visited,
  // and `pronto` has its height and count worked out.
  std::vector<uint8_t> estado(objetos, novo);
  std::vector<uint32_t> altura(objetos, 0);
  std::vector<uint64_t> valores(objetos, 0);
  // A container being visited, and which of its references comes next.
  struct Passo {
    uint64_t objeto;
    Filhos f;
    uint64_t proximo = 0;
  };
  std::vector<Passo> pilha;
  Filhos f;
  if (!filhos(raiz, f)) return invalido;
  pilha.push_back({raiz, f});
  estado[raiz] = aberto;
  while (!pilha.empty()) {
    auto& topo = pilha.back();
    if (topo.proximo < topo.f.quantos) {
      uint64_t filho = grandeEndian(b + topo.f.inicio + topo.proximo * tamRef, tamRef);
      ++topo.proximo;
      if (filho >= objetos) return invalido;
      // An open object is an ancestor of the current one, so a reference to it closes a cycle.
      if (estado[filho] == aberto)
        return std::string("lista de propriedades que contém a si mesma");
      // A shared object is not walked again; its stored height and count are added in below, once
      // for each reference.
      if (estado[filho] == pronto) continue;
      if (!filhos(filho, f)) return invalido;
      // A leaf or an empty container needs no place on the stack. The empty container still counts
      // as one level, a leaf as none.
      if (f.quantos == 0) {
        estado[filho] = pronto;
        altura[filho] = f.recipiente ? 1 : 0;
        valores[filho] = 1;
        continue;
      }
      if (pilha.size() >= static_cast<std::size_t>(kProfundidadeMaxima)) return niveisDemais();
      estado[filho] = aberto;
      // The push may move the stack's storage and leave `topo` dangling, so the loop starts over
      // and takes it again.
      pilha.push_back({filho, f});
      continue;
    }
    uint32_t maior = 0;
    // The container counts as one value, plus its children for each reference: an array of 10
    // strings counts 11, and an array that refers to it 10 times counts 1 + 10 * 11 = 111.
    // Stopping just above the limit keeps the sum from overflowing.
    uint64_t soma = 1;
    for (uint64_t i = 0; i < topo.f.quantos; ++i) {
      uint64_t filho = grandeEndian(b + topo.f.inicio + i * tamRef, tamRef);
      maior = std::max(maior, altura[filho]);
      soma = std::min<uint64_t>(soma + valores[filho], kValoresMaximos + 1);
    }
    altura[topo.objeto] = maior + 1;
    valores[topo.objeto] = soma;
    estado[topo.objeto] = pronto;
    // The stack's size alone does not show the full depth, since a finished shared container is
    // not pushed again. Its stored height reveals it here.
    if (altura[topo.objeto] > static_cast<uint32_t>(kProfundidadeMaxima)) return niveisDemais();
    if (soma > kValoresMaximos) {
      return "com mais de " + std::to_string(kValoresMaximos) + " valores";
    }
    pilha.pop_back();
  }
  return std::nullopt;
}

// The same for an XML property list: the nesting of its arrays and dictionaries.
std::optional<std::string> problemaDoXml(const std::string& s) {
  int nivel = 0;
  for (std::size_t i = s.find('<'); i != std::string::npos; i = s.find('<', i)) {
    std::size_t fim;
    // Comments and CDATA sections are skipped whole, so a tag written inside them does not count
    // as nesting.
    if (s.compare(i, 4, "<!--") == 0) {
      fim = s.find("-->", i + 4);
      i = fim == std::string::npos ? fim : fim + 3;
      continue;
    }
    if (s.compare(i, 9, "<![CDATA[") == 0) {
      fim = s.find("]]>", i + 9);
      i = fim == std::string::npos ? fim : fim + 3;
      continue;
    }
    fim = s.find('>', i);
    if (fim == std::string::npos) break;
    bool fecha = i + 1 < s.size() && s[i + 1] == '/';
    std::size_t nome = i + 1 + (fecha ? 1 : 0);
    std::size_t fimDoNome = s.find_first_of(" \t\r\n/>", nome);
    std::string_view tag(s.data() + nome, fimDoNome - nome);
    if (tag == "array" || tag == "dict") {
      if (fecha) {
        // A self-closing tag has no closing tag to lower the level again, so it must not raise it:
        // in "<array><dict/></array>" the level goes to 1, stays there and returns to 0.
        --nivel;
      } else if (s[fim - 1] != '/' && ++nivel > kProfundidadeMaxima) {
        return niveisDemais();
      }
    }
    i = fim + 1;
  }
  return std::nullopt;
}

}  // namespace

// Builds a new tree that the caller must release with plist_free. The value should have passed
// problemaDoValor first: a text with a null character would be cut short, and a date out of range
// does not fit the 32-bit cast.
plist_t paraPlist(const PropertyList& v) {
  struct Visitante {
    plist_t operator()(bool b) const { return plist_new_bool(b ? 1 : 0); }
    plist_t operator()(int64_t i) const { return plist_new_uint(static_cast<uint64_t>(i)); }
    plist_t operator()(double d) const { return plist_new_real(d); }
    plist_t operator()(const std::string& s) const { return plist_new_string(s.c_str()); }
    plist_t operator()(const NSDate& d) const {
      // Rounding down keeps the fraction positive for dates before 2001: -1.25 becomes -2 seconds
      // and 750000 microseconds, and reading adds them back to -1.25.
      double seg = std::floor(d.timeIntervalSinceReferenceDate);
      return plist_new_date(static_cast<int32_t>(seg),
                            static_cast<int32_t>((d.timeIntervalSinceReferenceDate - seg) * 1e6));
    }
    plist_t operator()(const PLData& d) const {
      return plist_new_data(reinterpret_cast<const char*>(d.data()), d.size());
    }
    plist_t operator()(const PLArray& a) const {
      plist_t lista = plist_new_array();
      // The list takes ownership of the new node, so nothing is freed here; dictionaries work the
      // same way.
      for (const auto& item : a) plist_array_append_item(lista, paraPlist(item));
      return lista;
    }
    plist_t operator()(const PLDictionary& d) const {
      plist_t dic = plist_new_dict();
      for (const auto& [k, item] : d) plist_dict_set_item(dic, k.c_str(), paraPlist(item));
      return dic;
    }
  };
  return std::visit(Visitante{}, conteudoDe(v));
}

// Why a text cannot be a property-list string: it must be UTF-8, without the null character
// (the file's strings are C strings on the way in and out).
std::optional<std::string> problemaDoTexto(const std::string& s, const char* oQue) {
  // Comes before the UTF-8 check, which also refuses a null character, so that the message names
  // the real reason.
  if (s.find('\0') != std::string::npos) return std::string(oQue) + " com o caractere nulo";
  if (!g_utf8_validate_len(s.data(), s.size(), nullptr)) {
    return std::string(oQue) + " que não é UTF-8 válido";
  }
  return std::nullopt;
}

// The outermost value is at level 1. Nothing is returned when the node's type has no counterpart
// here; unsupported nodes further in are just left out.
std::optional<PropertyList> dePlist(plist_t no) {
  return dePlistAte(no, 1);
}

// The node must be a dictionary; its type is not looked at here.
PLDictionary dicionarioDe(plist_t no) {
  return dicionarioAte(no, 1);
}

std::optional<std::string> problemaDoValor(const PropertyList& valor) {
  return problemaDoValorAte(valor, 1);
}

// Gives the tree, which the caller must release with plist_free, or null with the reason in
// `problema`. On success `problema` is left as it was.
plist_t lerListaDePropriedades(const std::string& bytes, std::string& problema) {
  if (bytes.empty()) {
    problema = "vazio";
    return nullptr;
  }
  if (bytes.size() > kTamanhoMaximo) {
    problema = "maior que " + std::to_string(kTamanhoMaximo / (1024 * 1024)) + " MB";
    return nullptr;
  }
  // The first bytes decide which check runs. It must come before the library's reader, which the
  // limits on depth and on repeated values are meant to hold back.
  bool binario = bytes.compare(0, 8, "bplist00") == 0;
  if (auto p = binario ? problemaDoBinario(bytes) : problemaDoXml(bytes)) {
    problema = *p;
    return nullptr;
  }
  plist_t raiz = nullptr;
  plist_from_memory(bytes.data(), static_cast<uint32_t>(bytes.size()), &raiz);
  // The checks above look at structure and limits, not at the whole syntax, so the library may
  // still refuse the file.
  if (!raiz) problema = "não é uma lista de propriedades";
  return raiz;
}

}  // namespace mac_comum
