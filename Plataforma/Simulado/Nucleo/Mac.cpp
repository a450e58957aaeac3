// The simulated Mac's user, languages, environment, process and main bundle, and the reset that
// gives a run a Mac as new.
#include "MacSimulado/Mac.h"

#include <functional>
#include <system_error>
#include <utility>

#include "MacSimulado/Relogio.h"
#include "Nucleo/Simulado.h"
#include "Plataforma/Foundation.h"

using namespace mac;

namespace fs = std::filesystem;

namespace mac_simulado {

// Allocated once and never destroyed, so code that runs while the program exits can still use the
// state.
EstadoDoMac& estadoDoMac() {
  static auto& estado = *new EstadoDoMac;
  return estado;
}

// The name is checked before anything changes, so a refused one leaves the user, HOME and USER as
// they were.
void definirUsuario(const std::string& nome) {
  try {
    validarNome(nome);
  } catch (const ErroDeDisco& e) {
    throw ErroDeDisco(std::string("nome de usuário inválido: ") + e.what());
  }
  auto& m = estadoDoMac();
  m.usuario = nome;
  m.ambiente["HOME"] = "/Users/" + nome;
  m.ambiente["USER"] = nome;
  // With no disk root yet, only the state changes and no folders are made.
  if (!estadoDoMac().raiz.empty()) criarPastasDoMac();
}

std::string usuario() {
  return estadoDoMac().usuario;
}
std::string pastaPessoal() {
  return "/Users/" + estadoDoMac().usuario;
}

// The list has no field of its own: it goes through the preferences, where idiomasDoMac reads it
// back.
void definirIdiomasDoMac(const std::vector<std::string>& idiomas) {
  PLArray lista;
  for (const auto& i : idiomas) lista.emplace_back(i);
  escreverChave(NSGlobalDomain, "AppleLanguages", PropertyList(lista));
}

// Only the first language counts, by prefix: "pt-BR" first gives true, "en" before "pt-BR" gives
// false.
bool macEmPortugues() {
  const auto idiomas = idiomasDoMac();
  return !idiomas.empty() && idiomas.front().rfind("pt", 0) == 0;
}

// A missing key or a value that is not an array gives an empty list; elements that are not strings
// are skipped.
std::vector<std::string> idiomasDoMac() {
  std::vector<std::string> idiomas;
  auto dominio = lerDominio(NSGlobalDomain);
  auto it = dominio.find("AppleLanguages");
  if (it != dominio.end()) {
    if (auto lista = valorComo<PLArray>(it->second)) {
      for (const auto& v : *lista) {
        if (auto s = valorComo<std::string>(v)) idiomas.push_back(*s);
      }
    }
  }
  return idiomas;
}

void definirVariavelDeAmbiente(const std::string& nome, const std::string& valor) {
  estadoDoMac().ambiente[nome] = valor;
}
void removerVariavelDeAmbiente(const std::string& nome) {
  estadoDoMac().ambiente.erase(nome);
}
void definirIdentificadorDoProcesso(int32_t pid) {
  estadoDoMac().pid = pid;
}
void definirNomeDoProcesso(const std::string& nome) {
  estadoDoMac().nomeDoProcesso = nome;
}
void definirArgumentos(const std::vector<std::string>& argumentos) {
  estadoDoMac().argumentos = argumentos;
}

Sistema& sistema() {
  return estadoDoMac().sistema;
}

// Climbs three levels from the running binary: /a/X.app/Contents/MacOS/X gives /a/X.app. Any other
// layout, or a link that cannot be read, gives nothing.
std::optional<fs::path> bundleDoExecutavel() {
  std::error_code erro;
  auto exe = fs::read_symlink("/proc/self/exe", erro);
  if (erro) return std::nullopt;
  auto macos = exe.parent_path();
  auto contents = macos.parent_path();
  auto bundle = contents.parent_path();
  if (macos.filename() == "MacOS" && contents.filename() == "Contents" &&
      bundle.extension() == ".app") {
    return bundle;
  }
  return std::nullopt;
}

// The display name wins; an absent, empty or non-string value falls through to CFBundleName.
std::optional<std::string> nomeDoBundle(const NSBundle& bundle) {
  for (const char* chave : {"CFBundleDisplayName", "CFBundleName"}) {
    auto valor = bundle.objectForInfoDictionaryKey(chave);
    auto* texto = valor ? valorComo<std::string>(*valor) : nullptr;
    if (texto && !texto->empty()) return *texto;
  }
  return std::nullopt;
}

std::string nomeDoProprioAplicativo() {
  return nomeDoBundle(NSBundle::mainBundle()).value_or(NSProcessInfo::processInfo().processName());
}

void usarBundlePrincipal(const fs::path& real, const std::string& caminho) {
  montar(caminho, real);
  auto& m = estadoDoMac();
  m.bundleReal = fs::weakly_canonical(real);
  m.bundleMac = caminho;
  // Set here and in semBundlePrincipal alike, so that a deliberate "no bundle" differs from no
  // choice made.
  m.bundleEscolhido = true;
}

void semBundlePrincipal() {
  auto& m = estadoDoMac();
  m.bundleReal.reset();
  m.bundleMac.clear();
  m.bundleEscolhido = true;
}

namespace {
// A local static, built at first use: registrations come from static objects in other files, whose
// order of construction is not fixed.
std::vector<std::function<void()>>& reinicios() {
  static std::vector<std::function<void()>> lista;
  return lista;
}
}  // namespace

RegistroDeReinicio::RegistroDeReinicio(std::function<void()> reiniciar) {
  reinicios().push_back(std::move(reiniciar));
}

// Assigning in place keeps references to the state valid. The registered resets run last, in order
// of registration, when the state, loop and disk have already been replaced.
void reiniciarMac() {
  auto& m = estadoDoMac();
  m = EstadoDoMac{};
  reiniciarLaco();
  usarDiscoTemporario();
  for (const auto& r : reinicios()) r();
}

}  // namespace mac_simulado
