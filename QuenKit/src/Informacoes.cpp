#include "QuenKit/Informacoes.h"

#include <cstdint>
#include <vector>

#include "Plataforma/Foundation.h"

using namespace mac;

namespace quenkit {

namespace {

std::string textoDoBundle(const PLDictionary& info, const char* chave, const char* senao) {
  auto it = info.find(chave);
  if (it == info.end() || !it->second.isString()) return senao;
  return *valorComo<std::string>(it->second);
}

}  // namespace

Informacoes Informacoes::doApp() {
  auto& bundle = NSBundle::mainBundle();
  const PLDictionary& info = bundle.infoDictionary();
  Informacoes r;
  // The display name when the key is there, else the bundle name; a value that is no text, or
  // neither key, gives the process name.
  auto nome = info.find("CFBundleDisplayName");
  if (nome == info.end()) nome = info.find("CFBundleName");
  r.nome = nome != info.end() && nome->second.isString()
               ? *valorComo<std::string>(nome->second)
               : NSProcessInfo::processInfo().processName();
  r.versao = textoDoBundle(info, "CFBundleShortVersionString", "?");
  r.compilacao = textoDoBundle(info, "CFBundleVersion", "?");
  auto v = NSProcessInfo::processInfo().operatingSystemVersion();
  r.macOS = std::to_string(v.majorVersion) + "." + std::to_string(v.minorVersion) + "." +
            std::to_string(v.patchVersion);
  r.modelo = sysctl("hw.model").value_or("?");
  r.processador = quenkit::processador();
  auto idiomas = bundle.preferredLocalizations();
  r.idioma = idiomas.empty() ? "?" : idiomas.front();
  return r;
}

// Asks twice: the first call, with no buffer, gives the size, and the second fills a buffer of
// that size. A failed call or a zero size gives nullopt.
std::optional<std::string> Informacoes::sysctl(const std::string& nome) {
  size_t tamanho = 0;
  if (sysctlbyname(nome.c_str(), nullptr, &tamanho, nullptr, 0) != 0 || tamanho == 0) {
    return std::nullopt;
  }
  std::vector<char> valor(tamanho, 0);
  if (sysctlbyname(nome.c_str(), valor.data(), &tamanho, nullptr, 0) != 0) return std::nullopt;
  std::string texto(valor.data(), valor.size());
  // The size counts the C string's closing zero, so the text is cut there: "MacBookPro16,1"
  // arrives as 15 bytes and leaves as 14.
  auto zero = texto.find('\0');
  if (zero != std::string::npos) texto.resize(zero);
  return texto;
}

// The value is 1 in an Intel process that Rosetta translates. Any other value, or a failed call as
// on systems without this name, gives "Intel".
std::string processador() {
  int32_t traduzido = 0;
  size_t tamanho = sizeof traduzido;
  if (sysctlbyname("sysctl.proc_translated", &traduzido, &tamanho, nullptr, 0) == 0 &&
      traduzido == 1) {
    return "Apple Silicon (Rosetta)";
  }
  return "Intel";
}

}  // namespace quenkit
