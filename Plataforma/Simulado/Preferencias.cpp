// User defaults on the simulated Mac: one binary property-list file per domain under
// ~/Library/Preferences, read anew at every lookup and written atomically at every change.
#include <plist/plist.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <sstream>

#include "MacSimulado/Mac.h"
#include "MacSimulado/Transcricao.h"
#include "Plataforma/Foundation.h"
#include "Simulado.h"

namespace fs = std::filesystem;

namespace mac_simulado {
// Turns preference files into typed values and back, and answers the NSUserDefaults calls from
// them. A read goes from arquivoDoDominio to lerArvore, which yields a libplist tree with a
// dictionary at its root, then through dePlist into values that own their data. A write changes
// one key in that same tree and replaces the file, so there is no cached copy to refresh. The
// typed getters convert whatever objectForKey finds. Node types without a case in dePlist come out
// absent, and containers leave them out.
std::optional<PropertyList> dePlist(plist_t no) {
  switch (plist_get_node_type(no)) {
    case PLIST_BOOLEAN: {
      uint8_t b = 0;
      plist_get_bool_val(no, &b);
      return PropertyList(b != 0);
    }
    case PLIST_UINT: {
      uint64_t u = 0;
      plist_get_uint_val(no, &u);
      // The node holds an unsigned 64-bit number, so 2^64 - 1 becomes -1 here, mirroring the cast
      // paraPlist makes for negative integers.
      return PropertyList(static_cast<int64_t>(u));
    }
    case PLIST_REAL: {
      double d = 0;
      plist_get_real_val(no, &d);
      return PropertyList(d);
    }
    case PLIST_STRING: {
      char* s = nullptr;
      plist_get_string_val(no, &s);
      std::string texto = s ? s : "";
      // libplist hands out its own copy of the text, so it is freed once the std::string holds the
      // characters.
      free(s);
      return PropertyList(texto);
    }
    case PLIST_DATE: {
      int32_t seg = 0, useg = 0;
      plist_get_date_val(no, &seg, &useg);
      return PropertyList(NSDate{seg + useg / 1e6});
    }
    case PLIST_DATA: {
      char* bytes = nullptr;
      uint64_t n = 0;
      plist_get_data_val(no, &bytes, &n);
      PLData dados(bytes, bytes + n);
      free(bytes);
      return PropertyList(dados);
    }
    case PLIST_ARRAY: {
      PLArray lista;
      uint32_t n = plist_array_get_size(no);
      for (uint32_t i = 0; i < n; ++i) {
        // An item that cannot be read is dropped, not replaced by a placeholder, so the items
        // after it move down one index.
        if (auto v = dePlist(plist_array_get_item(no, i))) lista.push_back(*v);
      }
      return PropertyList(lista);
    }
    case PLIST_DICT: {
      PLDictionary dic;
      plist_dict_iter it = nullptr;
      plist_dict_new_iter(no, &it);
      for (;;) {
        char* chave = nullptr;
        plist_t valor = nullptr;
        plist_dict_next_item(no, it, &chave, &valor);
        // A null value marks the end of the iteration. The key is freed on this path too, since
        // each call may allocate one.
        if (!valor) {
          free(chave);
          break;
        }
        if (auto v = dePlist(valor)) dic.emplace(chave ? chave : "", *v);
        free(chave);
      }
      free(it);
      return PropertyList(dic);
    }
    default:
      return std::nullopt;
  }
}

namespace {

plist_t paraPlist(const PropertyList& v) {
  struct Visitante {
    plist_t operator()(bool b) const { return plist_new_bool(b ? 1 : 0); }
    plist_t operator()(int64_t i) const { return plist_new_uint(static_cast<uint64_t>(i)); }
    plist_t operator()(double d) const { return plist_new_real(d); }
    plist_t operator()(const std::string& s) const { return plist_new_string(s.c_str()); }
    plist_t operator()(const NSDate& d) const {
      // Rounding down keeps the microseconds from going negative for dates before the reference
      // date: -0.25 becomes second -1 plus 750000 microseconds, which dePlist adds back to -0.25.
      double seg = std::floor(d.timeIntervalSinceReferenceDate);
      return plist_new_date(static_cast<int32_t>(seg),
                            static_cast<int32_t>((d.timeIntervalSinceReferenceDate - seg) * 1e6));
    }
    plist_t operator()(const PLData& d) const {
      return plist_new_data(reinterpret_cast<const char*>(d.data()), d.size());
    }
    plist_t operator()(const PLArray& a) const {
      plist_t lista = plist_new_array();
      // The array takes ownership of each child, so freeing the root later frees the whole tree.
      for (const auto& item : a) plist_array_append_item(lista, paraPlist(item));
      return lista;
    }
    plist_t operator()(const PLDictionary& d) const {
      plist_t dic = plist_new_dict();
      for (const auto& [k, item] : d) plist_dict_set_item(dic, k.c_str(), paraPlist(item));
      return dic;
    }
  };
  return std::visit(Visitante{}, v.valor());
}

// The domain becomes a file name, so a slash or a dot name could point outside the preferences
// folder. Those and the empty name throw before any path is built.
void validarDominio(const std::string& dominio) {
  if (dominio.empty() || dominio.find('/') != std::string::npos || dominio == "." ||
      dominio == "..") {
    throw ErroDeDisco("domínio de preferências inválido: \"" + dominio + "\"");
  }
}

// A corrupt file is kept aside under a new name, never overwritten.
void guardarCorrompido(const fs::path& arquivo, const std::string& motivo) {
  fs::path destino = arquivo;
  destino += ".corrompido";
  // The first free name wins: ".corrompido", then ".corrompido-2", ".corrompido-3" and so on.
  for (int n = 2; fs::exists(destino); ++n) {
    destino = arquivo;
    destino += ".corrompido-" + std::to_string(n);
  }
  std::error_code erro;
  fs::rename(arquivo, destino, erro);
  auto nome = caminhoMac(arquivo).value_or(arquivo.string());
  auto nomeDestino = caminhoMac(destino).value_or(destino.string());
  if (erro) {
    avisoDoMac("preferências ilegíveis em " + nome + " (" + motivo +
               "); lidas como vazias; não foi possível afastá-las: " + erro.message());
  } else {
    avisoDoMac("preferências ilegíveis em " + nome + " (" + motivo +
               "); lidas como vazias; o arquivo foi guardado em " + nomeDestino);
  }
}

}  // namespace

// The global domain has a file name of its own, ".GlobalPreferences.plist"; other domains use
// their name plus ".plist". The result is a real path on the host, not a Mac path.
fs::path arquivoDoDominio(const std::string& dominio) {
  validarDominio(dominio);
  std::string nome = dominio == NSGlobalDomain ? ".GlobalPreferences" : dominio;
  return caminhoReal(pastaPessoal() + "/Library/Preferences/" + nome + ".plist");
}

// The domain's file as a property-list tree (a new empty dictionary when there is none, or when
// the file is corrupt and has been kept aside). The caller frees it.
static plist_t lerArvore(const std::string& dominio) {
  auto arquivo = arquivoDoDominio(dominio);
  std::error_code erro;
  if (!fs::exists(arquivo, erro)) return plist_new_dict();
  std::ifstream entrada(arquivo, std::ios::binary);
  if (!entrada) {
    guardarCorrompido(arquivo, "não abre");
    return plist_new_dict();
  }
  std::string bytes((std::istreambuf_iterator<char>(entrada)), std::istreambuf_iterator<char>());
  plist_t raiz = nullptr;
  // An empty file is not parsed. The root stays null and takes the same path as a malformed one,
  // with "vazio" as the reason.
  if (!bytes.empty()) plist_from_memory(bytes.data(), static_cast<uint32_t>(bytes.size()), &raiz);
  // A valid list whose root is not a dictionary is refused as well, because lerDominio and
  // escreverChave both rely on a dictionary root.
  if (!raiz || plist_get_node_type(raiz) != PLIST_DICT) {
    if (raiz) plist_free(raiz);
    guardarCorrompido(arquivo, bytes.empty() ? "vazio" : "não é uma lista de propriedades");
    return plist_new_dict();
  }
  return raiz;
}

PLDictionary lerDominio(const std::string& dominio) {
  plist_t raiz = lerArvore(dominio);
  auto valor = dePlist(raiz);
  plist_free(raiz);
  // The dereferences need no check: lerArvore returns a dictionary node, and dePlist turns such a
  // node into a PLDictionary. The tree can already be freed because the values were copied out.
  return *valor->como<PLDictionary>();
}

// The path is resolved and the write permission checked before the tree is read, because reading
// may already move a corrupt file aside. No value means the key is to be removed.
void escreverChave(const std::string& dominio, const std::string& chave,
                   const std::optional<PropertyList>& valor) {
  auto arquivo = arquivoDoDominio(dominio);
  exigirGravavel(arquivo);  // inside the disk and not read-only, as every writer
  // The change is made on the file's own tree, so values of types this Mac does not read are
  // written back as they were.
  plist_t raiz = lerArvore(dominio);
  if (valor) {
    // The dictionary takes ownership of the new node and drops any earlier value under this key,
    // so only the root needs freeing.
    plist_dict_set_item(raiz, chave.c_str(), paraPlist(*valor));
  } else if (plist_dict_get_item(raiz, chave.c_str())) {
    plist_dict_remove_item(raiz, chave.c_str());
  } else {
    // Removing a key that is not there leaves the file alone and adds no transcript line.
    plist_free(raiz);
    return;
  }
  char* bytes = nullptr;
  uint32_t tamanho = 0;
  plist_to_bin(raiz, &bytes, &tamanho);
  plist_free(raiz);

  fs::create_directories(arquivo.parent_path());
  // The temporary file sits beside the target so that the rename stays on one file system and
  // swaps the content in one step. A reader sees the old file or the new one, not a half-written
  // one.
  fs::path temporario = arquivo;
  temporario += ".tmp";
  {
    std::ofstream saida(temporario, std::ios::binary | std::ios::trunc);
    saida.write(bytes, tamanho);
    // Flushing first brings out errors that would otherwise stay in the stream's buffer, so the
    // check below sees them before the rename.
    saida.flush();
    if (!saida) {
      plist_to_bin_free(bytes);
      throw ErroDeDisco("não foi possível gravar " + temporario.string());
    }
  }
  plist_to_bin_free(bytes);
  fs::rename(temporario, arquivo);

  // Recorded only after the rename, so a "pref" line means the change reached the file.
  transcrever("pref", dominio + ": " + chave + " = " +
                          (valor ? valor->descricao() + " (" + valor->nomeDoTipo() + ")"
                                 : std::string("apagada")));
}

}  // namespace mac_simulado

// ---- NSUserDefaults -------------------------------------------------------------------------

using mac_simulado::escreverChave;
using mac_simulado::lerDominio;

NSUserDefaults& NSUserDefaults::standardUserDefaults() {
  static NSUserDefaults padrao;
  return padrao;
}

// Worked out at each call instead of stored, so the defaults follow the bundle that is current at
// that moment.
std::string NSUserDefaults::dominio() const {
  auto& bundle = NSBundle::mainBundle();
  if (auto id = bundle.bundleIdentifier()) return *id;
  return NSProcessInfo::processInfo().processName();
}

std::optional<PropertyList> NSUserDefaults::objectForKey(const std::string& chave) const {
  // Order matters: a value in the program's own domain hides one under the same key in the global
  // domain.
  for (const auto& d : {dominio(), NSGlobalDomain}) {
    auto dic = lerDominio(d);
    auto it = dic.find(chave);
    if (it != dic.end()) return it->second;
  }
  return std::nullopt;
}

bool NSUserDefaults::boolForKey(const std::string& chave) const {
  auto v = objectForKey(chave);
  if (!v) return false;
  if (auto b = v->como<bool>()) return *b;
  if (auto i = v->como<int64_t>()) return *i != 0;
  if (auto d = v->como<double>()) return *d != 0.0;
  if (auto s = v->como<std::string>()) {
    // As the platform reads a string as a Boolean: "YES", "true", or a non-zero number.
    std::size_t i = s->find_first_not_of(" \t\n");
    if (i == std::string::npos) return false;
    char c = (*s)[i];
    // Only the first character after the blanks decides, so "yes" and "True" count as true and
    // "no" falls through to the digit test.
    if (c == 'Y' || c == 'y' || c == 'T' || c == 't') return true;
    if (c == '+' || c == '-') ++i;
    while (i < s->size() && (*s)[i] == '0') ++i;
    // After one sign and any zeros, a digit from 1 to 9 must follow: "-007" reaches the 7 and is
    // true, while "+0" runs out and "0.5" stops at the point, so both are false.
    return i < s->size() && (*s)[i] >= '1' && (*s)[i] <= '9';
  }
  return false;
}

// A missing key and a stored zero both give 0. Reals lose their fraction toward zero (-2.9 gives
// -2), and a string counts up to its first non-digit: "12abc" gives 12, "abc" gives 0.
int64_t NSUserDefaults::integerForKey(const std::string& chave) const {
  auto v = objectForKey(chave);
  if (!v) return 0;
  if (auto b = v->como<bool>()) return *b ? 1 : 0;
  if (auto i = v->como<int64_t>()) return *i;
  if (auto d = v->como<double>()) return static_cast<int64_t>(*d);
  if (auto s = v->como<std::string>()) return std::strtoll(s->c_str(), nullptr, 10);
  return 0;
}

double NSUserDefaults::doubleForKey(const std::string& chave) const {
  auto v = objectForKey(chave);
  if (!v) return 0;
  if (auto b = v->como<bool>()) return *b ? 1 : 0;
  if (auto i = v->como<int64_t>()) return static_cast<double>(*i);
  if (auto d = v->como<double>()) return *d;
  if (auto s = v->como<std::string>()) return std::strtod(s->c_str(), nullptr);
  return 0;
}

std::optional<std::string> NSUserDefaults::stringForKey(const std::string& chave) const {
  auto v = objectForKey(chave);
  if (!v) return std::nullopt;
  if (auto s = v->como<std::string>()) return *s;
  // Numbers and Booleans are given as their description; dates, data and containers count as
  // absent.
  if (v->isInteger() || v->isReal() || v->isBool()) return v->descricao();
  return std::nullopt;
}

std::optional<PLArray> NSUserDefaults::arrayForKey(const std::string& chave) const {
  auto v = objectForKey(chave);
  if (v && v->isArray()) return *v->como<PLArray>();
  return std::nullopt;
}

void NSUserDefaults::setObject(const PropertyList& valor, const std::string& chave) {
  escreverChave(dominio(), chave, valor);
}

void NSUserDefaults::removeObjectForKey(const std::string& chave) {
  // Only the program's own domain changes, so a global value under the same key shows through
  // again afterwards.
  escreverChave(dominio(), chave, std::nullopt);
}

std::optional<PLDictionary> NSUserDefaults::persistentDomainForName(const std::string& nome) const {
  auto arquivo = mac_simulado::arquivoDoDominio(nome);
  // Tells a domain without a file, which is absent, from one whose file holds no keys, which is an
  // empty dictionary.
  if (!std::filesystem::exists(arquivo)) return std::nullopt;
  return lerDominio(nome);
}
