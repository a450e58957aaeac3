// Files on the simulated Mac: the file manager, file handles and modification dates, on the real
// files of the disk; JSON parsed by nlohmann-json.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "Comum/Foundation.h"
#include "Comum/Foundation/NSFileHandle.h"
#include "MacSimulado/Mac.h"
#include "Plataforma/Foundation.h"

using namespace mac;

namespace fs = std::filesystem;

namespace {

// Backs Foundation's file manager, file handles and JSON reader with the real disk and
// nlohmann-json. Mac paths pass through noDisco, which turns the ErroDeDisco of an unusable path
// into an empty result plus a message. Callers therefore learn of such failures from an empty
// optional, a null pointer or false, with the reason in the string they supplied, rather than from
// an exception. Parsed JSON is rebuilt recursively as a PropertyList before it is returned.
std::optional<fs::path> noDisco(const std::string& caminho, std::string* erro) {
  try {
    return mac_simulado::caminhoReal(caminho);
  } catch (const mac_simulado::ErroDeDisco& e) {
    if (erro) *erro = e.what();
    return std::nullopt;
  }
}

// Callers that do not want a reason pass null, so the pointer is tested here once for the methods
// that report one.
void motivo(std::string* erro, const std::string& texto) {
  if (erro) *erro = texto;
}

}  // namespace

// ---- File manager ---------------------------------------------------------------------------

NSFileManager& NSFileManager::defaultManager() {
  // Built on the first call and shared by every caller from then on.
  static NSFileManager gerente;
  return gerente;
}

NSURL NSFileManager::homeDirectoryForCurrentUser() const {
  return NSURL::fileURLWithPath(mac_simulado::pastaPessoal());
}

std::optional<std::vector<NSURL>> NSFileManager::contentsOfDirectoryAtURL(
    const NSURL& pasta, const std::vector<NSURLResourceKey>&, NSDirectoryEnumerationOptions opcoes,
    std::string* erro) const {
  // An empty folder gives an empty list, while a failure gives no list at all, so callers can tell
  // the two apart. Only direct children are listed.
  if (!pasta.isFileURL()) {
    motivo(erro, "não é uma URL de arquivo");
    return std::nullopt;
  }
  auto real = noDisco(pasta.path(), erro);
  if (!real) return std::nullopt;
  std::error_code e;
  // The error_code form reports a missing or unreadable folder through e instead of throwing.
  fs::directory_iterator it(*real, e);
  if (e) {
    motivo(erro, e.message());
    return std::nullopt;
  }
  std::vector<std::string> nomes;
  for (; it != fs::directory_iterator(); it.increment(e)) {
    if (e) {
      motivo(erro, e.message());
      return std::nullopt;
    }
    auto nome = it->path().filename().string();
    // Hidden means a leading dot and nothing else: ".notas" is skipped only when the option is
    // set.
    if ((opcoes & NSDirectoryEnumerationSkipsHiddenFiles) && !nome.empty() && nome[0] == '.') {
      continue;
    }
    nomes.push_back(std::move(nome));
  }
  // The platform's order is its own; here it is the names' byte order, the same on every disk.
  std::sort(nomes.begin(), nomes.end());
  // URLs are built from the Mac path, not from the real one, so results stay in the simulated
  // Mac's terms. The slash is added only when missing: "/a" and "b" give "/a/b", and the root
  // gives "/b" rather than "//b".
  std::string base = pasta.path();
  if (base.empty() || base.back() != '/') base += '/';
  std::vector<NSURL> urls;
  urls.reserve(nomes.size());
  for (const auto& n : nomes) urls.push_back(NSURL::fileURLWithPath(base + n));
  return urls;
}

bool NSFileManager::fileExistsAtPath(const std::string& caminho) const {
  auto real = noDisco(caminho, nullptr);
  std::error_code e;
  // An unusable path counts as absent. fs::exists follows symbolic links, so a link whose target
  // is gone is absent too.
  return real && fs::exists(*real, e);
}

// ---- Resource values ------------------------------------------------------------------------

std::optional<std::string> caminhoNoHospedeiro(const NSURL& url) {
  // An unusable path gives nothing, and the reason is dropped.
  auto real = noDisco(url.path(), nullptr);
  if (!real) return std::nullopt;
  return real->string();
}

// ---- File handles ---------------------------------------------------------------------------

std::shared_ptr<NSFileHandle> NSFileHandle::fileHandleForReadingFromURL(const NSURL& url,
                                                                        std::string* erro) {
  // Tested before the path is mapped, since the path of a web address would otherwise be looked up
  // on the disk.
  if (!url.isFileURL()) {
    motivo(erro, "não é uma URL de arquivo");
    return nullptr;
  }
  auto real = noDisco(url.path(), erro);
  if (!real) return nullptr;
  // Never blocks: a pipe with nobody writing reads as an error instead of waiting forever.
  int fd = ::open(real->c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    motivo(erro, std::strerror(errno));
    return nullptr;
  }
  return std::make_shared<NSFileHandle>(fd, true);
}

// ---- JSON -----------------------------------------------------------------------------------

namespace {

// Calls itself for each member and element, so its depth follows the nesting of the JSON.
PropertyList deJson(const nlohmann::json& j) {
  switch (j.type()) {
    case nlohmann::json::value_t::object: {
      PLDictionary d;
      for (const auto& [k, v] : j.items()) d[k] = deJson(v);
      return PropertyList(std::move(d));
    }
    case nlohmann::json::value_t::array: {
      PLArray a;
      for (const auto& v : j) a.push_back(deJson(v));
      return PropertyList(std::move(a));
    }
    case nlohmann::json::value_t::string:
      return PropertyList(j.get<std::string>());
    case nlohmann::json::value_t::boolean:
      return PropertyList(j.get<bool>());
    case nlohmann::json::value_t::number_integer:
      return PropertyList(j.get<int64_t>());
    case nlohmann::json::value_t::number_unsigned: {
      // The parser marks non-negative integers as unsigned, so a plain 5 arrives here and becomes
      // a signed 5. Above INT64_MAX a signed cast would turn negative, so 9223372036854775808
      // becomes a double instead, which may lose low digits.
      auto u = j.get<uint64_t>();
      if (u <= static_cast<uint64_t>(INT64_MAX)) return PropertyList(static_cast<int64_t>(u));
      return PropertyList(static_cast<double>(u));
    }
    case nlohmann::json::value_t::number_float:
      return PropertyList(j.get<double>());
    default:
      // A JSON null becomes empty data, which keeps its key or its place in the array.
      return PropertyList(PLData{});
  }
}

}  // namespace

std::optional<PropertyList> NSJSONSerialization::JSONObjectWithData(const PLData& dados,
                                                                    NSJSONReadingOptions opcoes,
                                                                    std::string* erro) {
  // nlohmann-json takes a NUL byte for the end of its input and would accept what comes before
  // it; in JSON text a NUL byte is never valid, and Foundation refuses the whole.
  const bool temNulo = std::find(dados.begin(), dados.end(), uint8_t{0}) != dados.end();
  // The discarded value sends input with a NUL byte down the same path as a syntax error. The last
  // argument, false, makes the parser return such a value instead of throwing.
  auto j = temNulo ? nlohmann::json(nlohmann::json::value_t::discarded)
                   : nlohmann::json::parse(dados.begin(), dados.end(), nullptr, false);
  if (j.is_discarded()) {
    motivo(erro, "não é JSON válido");
    return std::nullopt;
  }
  // Without the fragments option a lone value such as 42 is refused, although it parsed.
  if (!(opcoes & NSJSONReadingFragmentsAllowed) && !j.is_object() && !j.is_array()) {
    motivo(erro, "o valor de cima não é objeto nem lista");
    return std::nullopt;
  }
  return deJson(j);
}
