// Files on the null backend: the host's own file system, the user's home being the folder
// TONDIX_NULO_PASTA (or none); file handles, JSON (nlohmann-json), and tasks, which never run.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "Comum/Foundation.h"
#include "Comum/Foundation/NSError.h"
#include "Comum/Foundation/NSFileHandle.h"
#include "Comum/Foundation/NSTask.h"
#include "Nulo.h"
#include "Plataforma/Foundation.h"

using namespace mac;

namespace fs = std::filesystem;

namespace {

// Takes the text by value and moves it into place; callers not interested in the reason pass null.
void motivo(std::string* erro, std::string texto) {
  if (erro) *erro = std::move(texto);
}

// The code is a parameter, not read from errno, because the callers take it from a
// std::error_code.
NSError erroDePosix(int codigo, const std::string& caminho) {
  return NSError::errorWithDomain(
      NSPOSIXErrorDomain, codigo,
      {{NSLocalizedDescriptionKey, caminho + ": " + std::strerror(codigo)}});
}

}  // namespace

// ---- File URLs ------------------------------------------------------------------------------

// The host's own file system: a file URL's path is where the item lies.
std::optional<std::string> caminhoNoHospedeiro(const NSURL& url) {
  return url.path();
}

// ---- The file manager -----------------------------------------------------------------------

NSFileManager& NSFileManager::defaultManager() {
  static NSFileManager gerente;
  return gerente;
}

NSURL NSFileManager::homeDirectoryForCurrentUser() const {
  return NSURL::fileURLWithPath(nulo::casa());
}

std::optional<std::vector<NSURL>> NSFileManager::contentsOfDirectoryAtURL(
    const NSURL& pasta, const std::vector<NSURLResourceKey>&, NSDirectoryEnumerationOptions opcoes,
    std::string* erro) const {
  const std::string caminho = pasta.path();
  struct Fechar {
    void operator()(DIR* d) const { ::closedir(d); }
  };
  // The owning pointer closes the directory on every way out, including an exception while the
  // list grows.
  std::unique_ptr<DIR, Fechar> lista(::opendir(caminho.c_str()));
  if (!lista) {
    motivo(erro, caminho + ": " + std::strerror(errno));
    return std::nullopt;
  }
  // Adds the slash only where it is lacking, so "/" yields "/etc" and not "//etc".
  const std::string antes = caminho.ends_with('/') ? caminho : caminho + "/";
  std::vector<NSURL> itens;
  while (const dirent* entrada = ::readdir(lista.get())) {
    const std::string_view nome = entrada->d_name;
    if (nome == "." || nome == "..") continue;
    // Hidden means a name that starts with a dot. The items come in the order the system lists
    // them, unsorted.
    if ((opcoes & NSDirectoryEnumerationSkipsHiddenFiles) && nome.starts_with('.')) continue;
    itens.push_back(NSURL::fileURLWithPath(antes + std::string(nome)));
  }
  return itens;
}

bool NSFileManager::fileExistsAtPath(const std::string& caminho) const {
  struct stat info {};
  // stat follows symbolic links, so a link whose target is missing does not count as existing.
  return ::stat(caminho.c_str(), &info) == 0;
}

// The item goes into the home folder's .Trash, under a name not yet taken there.
bool NSFileManager::trashItemAtURL(const NSURL& item, NSURL* resultante,
                                   std::optional<NSError>* erro) {
  struct stat info {};
  // lstat looks at the item itself, so a symbolic link can be trashed even when its target is
  // missing, and it is the link that moves.
  if (::lstat(item.path().c_str(), &info) != 0) {
    if (erro)
      *erro = NSError::errorWithDomain(NSCocoaErrorDomain, NSFileNoSuchFileError,
                                       {{NSLocalizedDescriptionKey, item.path()}});
    return false;
  }
  fs::path lixo = fs::path(nulo::casa()) / ".Trash";
  std::error_code e;
  fs::create_directories(lixo, e);
  auto nome = fs::path(item.path()).filename();
  auto destino = lixo / nome;
  // The link itself is tested because rename would silently replace a dangling one. If "foto.png"
  // is taken, "foto 2.png" and then "foto 3.png" are tried.
  for (int n = 2; fs::exists(fs::symlink_status(destino, e)); ++n) {
    destino = lixo / (nome.stem().string() + " " + std::to_string(n) + nome.extension().string());
  }
  // A rename works only within one file system; an item on another one stays where it is and the
  // error is reported. A failure to create the folder above also surfaces here.
  fs::rename(item.path(), destino, e);
  if (e) {
    if (erro) *erro = erroDePosix(e.value(), item.path());
    return false;
  }
  // Handed back because the name in the trash may differ from the original.
  if (resultante) *resultante = NSURL::fileURLWithPath(destino.string());
  return true;
}

bool NSFileManager::copyItemAtURL(const NSURL& origem, const NSURL& destino,
                                  std::optional<NSError>* erro) {
  std::error_code e;
  // Refused beforehand, since a recursive copy into an existing folder would merge with its
  // content. A dangling link at the destination counts as existing too.
  if (fs::exists(fs::symlink_status(destino.path(), e))) {
    if (erro)
      *erro = NSError::errorWithDomain(NSCocoaErrorDomain, NSFileWriteFileExistsError,
                                       {{NSLocalizedDescriptionKey, destino.path()}});
    return false;
  }
  // Folders are copied with everything in them, and symbolic links are copied as links instead of
  // being followed.
  fs::copy(origem.path(), destino.path(),
           fs::copy_options::recursive | fs::copy_options::copy_symlinks, e);
  if (e) {
    if (erro) *erro = erroDePosix(e.value(), origem.path());
    return false;
  }
  return true;
}

// ---- File handles ---------------------------------------------------------------------------

std::shared_ptr<NSFileHandle> NSFileHandle::fileHandleForReadingFromURL(const NSURL& url,
                                                                        std::string* erro) {
  // The close-on-exec flag keeps the descriptor from leaking into a program that the process may
  // later execute.
  int descritor = ::open(url.path().c_str(), O_RDONLY | O_CLOEXEC);
  if (descritor < 0) {
    motivo(erro, url.path() + ": " + std::strerror(errno));
    return nullptr;
  }
  return std::make_shared<NSFileHandle>(descritor, true);
}

// ---- JSON -----------------------------------------------------------------------------------

namespace {

// Converts the parsed tree from the top down, calling itself for each member of an object and each
// element of an array, so it recurses as deep as the JSON nests.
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
      auto u = j.get<uint64_t>();
      // The parser stores non-negative integers as unsigned. Those that fit become int64_t, so 5
      // and -5 end up as the same kind. From 9223372036854775808 on they become double and may
      // lose digits.
      if (u <= static_cast<uint64_t>(INT64_MAX)) return PropertyList(static_cast<int64_t>(u));
      return PropertyList(static_cast<double>(u));
    }
    case nlohmann::json::value_t::number_float:
      return PropertyList(j.get<double>());
    default:
      // JSON null arrives here and is represented by empty data.
      return PropertyList(PLData{});
  }
}

}  // namespace

std::optional<PropertyList> NSJSONSerialization::JSONObjectWithData(const PLData& dados,
                                                                    NSJSONReadingOptions opcoes,
                                                                    std::string* erro) {
  // JSON text never holds a NUL byte; nlohmann-json would stop reading at one.
  const bool temNulo = std::find(dados.begin(), dados.end(), uint8_t{0}) != dados.end();
  auto j = temNulo ? nlohmann::json(nlohmann::json::value_t::discarded)
                   : nlohmann::json::parse(dados.begin(), dados.end(), nullptr, false);
  if (j.is_discarded()) {
    motivo(erro, "não é JSON válido");
    return std::nullopt;
  }
  // A bare value such as 42 or "a" is valid JSON but is accepted on top only with this option.
  if (!(opcoes & NSJSONReadingFragmentsAllowed) && !j.is_object() && !j.is_array()) {
    motivo(erro, "o valor de cima não é objeto nem lista");
    return std::nullopt;
  }
  return deJson(j);
}

// ---- Tasks ----------------------------------------------------------------------------------
// The null platform runs no other program: a launch is refused with a reason.

bool NSTask::launchAndReturnError(std::optional<NSError>* erro) {
  if (erro) {
    *erro = NSError::errorWithDomain(
        NSCocoaErrorDomain, NSFileNoSuchFileError,
        {{NSLocalizedDescriptionKey,
          dados_->executavel.value_or("") + ": a plataforma nula não roda outros programas"}});
  }
  return false;
}

bool NSTask::isRunning() const {
  return false;
}

// Returns at once: no task ever starts, so there is nothing to wait for.
void NSTask::waitUntilExit() {}

int NSTask::terminationStatus() const {
  // A fixed value, not the result of a run; the false from launchAndReturnError is what tells that
  // nothing ran.
  return 0;
}
