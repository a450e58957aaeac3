// Foundation on the null backend: the log on standard error, property lists, user defaults (in
// memory, or in the folder TONDIX_NULO_PASTA), bundles read from their folder, process
// information, and typed values.
#include <fcntl.h>
#include <plist/plist.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>

#include "Bancada.h"
#include "Comum/Foundation.h"
#include "Comum/ListasDePropriedades.h"
#include "Comum/Log.h"
#include "Nulo.h"
#include "Plataforma/CoreFoundation.h"
#include "Plataforma/Foundation.h"
#include "Plataforma/Log.h"

using namespace mac;

namespace fs = std::filesystem;

// ---- Log ------------------------------------------------------------------------------------

// Always, but where a benchmark's stand-ins keep the log quiet.
bool Logger::isEnabled(OSLogType) const {
  return !nulo::bancada() || nulo::bancada()->registra();
}

// One plain line per message on standard error: "log: <subsystem>/<category> <level>: <text>".
void Logger::emitir(OSLogType tipo, std::string_view formato,
                    const os_log_detalhe::Argumento* argumentos, std::size_t quantos) const {
  const std::string linha = "log: " + dados_->subsistema + "/" + dados_->categoria + " " +
                            (tipo == OS_LOG_TYPE_ERROR ? "error" : "default") + ": " +
                            textoDaMensagem(formato, argumentos, quantos) + "\n";
  std::fwrite(linha.data(), 1, linha.size(), stderr);
}

// ---- Property lists on disk (libplist, read and converted as the simulated Mac does) ---------

namespace {

using mac_comum::paraPlist;

// A file's bytes, or nothing when it cannot be read; past `limite` bytes it stops, one byte over
// (so that the reader can tell it was too big). With the system's calls alone: the C++ streams
// would set up their locales in every process, where the Mac has nothing of the kind.
std::optional<std::string> lerArquivo(const char* arquivo,
                                      std::size_t limite = std::string::npos - 1) {
  const int fd = ::open(arquivo, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat estado {};
  std::string bytes;
  if (::fstat(fd, &estado) == 0 && estado.st_size > 0) {
    bytes.reserve(std::min(static_cast<std::size_t>(estado.st_size), limite + 1));
  }
  char bloco[4096];
  for (;;) {
    const ssize_t lidos = ::read(fd, bloco, sizeof bloco);
    if (lidos < 0 && errno == EINTR) continue;
    if (lidos < 0) {
      ::close(fd);
      return std::nullopt;
    }
    if (lidos == 0) break;
    bytes.append(bloco, static_cast<std::size_t>(lidos));
    if (bytes.size() > limite) {
      bytes.resize(limite + 1);
      break;
    }
    // Whole as its size said: the read that would answer its end is spared.
    if (estado.st_size > 0 && bytes.size() == static_cast<std::size_t>(estado.st_size)) break;
  }
  ::close(fd);
  return bytes;
}

// A dictionary from a property-list file's bytes (XML or binary), checked against the limits
// before libplist reads them; absent, with the reason in `problema`, when they hold none.
std::optional<PLDictionary> dicionarioDosBytes(const std::string& bytes, std::string& problema) {
  plist_t p = mac_comum::lerListaDePropriedades(bytes, problema);
  if (!p) return std::nullopt;
  std::optional<PLDictionary> d;
  if (plist_get_node_type(p) == PLIST_DICT) {
    d = mac_comum::dicionarioDe(p);
  } else {
    problema = "não é uma lista de propriedades";
  }
  plist_free(p);
  return d;
}

// A dictionary from a property-list file (XML or binary); empty when it cannot be read.
PLDictionary lerDicionario(const std::string& arquivo) {
  const auto lidos = lerArquivo(arquivo.c_str(), mac_comum::kTamanhoMaximo);
  if (!lidos) return {};
  std::string problema;
  return dicionarioDosBytes(*lidos, problema).value_or(PLDictionary{});
}

// A domain's file: empty when there is none. One that is there but cannot be read, or holds no
// dictionary, reads as empty and is kept aside under a new name first, so that the next write
// puts a new file in its place without losing it; the backend says so.
PLDictionary lerDominio(const std::string& arquivo) {
  errno = 0;
  const auto lidos = lerArquivo(arquivo.c_str(), mac_comum::kTamanhoMaximo);
  if (!lidos && (errno == ENOENT || errno == ENOTDIR)) return {};
  std::string motivo;
  if (!lidos) {
    motivo = std::strerror(errno);
  } else if (auto d = dicionarioDosBytes(*lidos, motivo)) {
    return std::move(*d);
  }
  std::string destino = arquivo + ".corrompido";
  struct stat estado {};
  for (int n = 2; ::lstat(destino.c_str(), &estado) == 0; ++n) {
    destino = arquivo + ".corrompido-" + std::to_string(n);
  }
  if (std::rename(arquivo.c_str(), destino.c_str()) == 0) {
    nulo::dizer("preferências ilegíveis em " + arquivo + " (" + motivo +
                "); lidas como vazias; o arquivo foi guardado em " + destino);
  } else {
    nulo::dizer("preferências ilegíveis em " + arquivo + " (" + motivo +
                "); lidas como vazias; não foi possível afastá-las: " + std::strerror(errno));
  }
  return {};
}

// Written beside and renamed into place, so that a reader never sees half a file; in the binary
// format, as the Mac writes preferences (and the next launch reads them back quickly).
void escreverDicionario(const fs::path& arquivo, const PLDictionary& d) {
  plist_t p = paraPlist(PropertyList(d));
  char* bytes = nullptr;
  uint32_t n = 0;
  plist_to_bin(p, &bytes, &n);
  plist_free(p);
  std::error_code erro;
  fs::create_directories(arquivo.parent_path(), erro);
  auto temporario = arquivo;
  temporario += ".novo";
  // Put in place only when written whole: a short write (a full disk) leaves the file as it was.
  bool inteiro = false;
  if (FILE* saida = std::fopen(temporario.c_str(), "wb")) {
    inteiro = std::fwrite(bytes, 1, n, saida) == n;
    inteiro = std::fclose(saida) == 0 && inteiro;
  }
  const int motivo = errno;
  free(bytes);
  if (!inteiro) {
    fs::remove(temporario, erro);
    nulo::dizer("preferências não gravadas em " + arquivo.string() + ": " + std::strerror(motivo));
    return;
  }
  fs::rename(temporario, arquivo, erro);
  if (erro) nulo::dizer("preferências não gravadas em " + arquivo.string() + ": " + erro.message());
}

// The cache of domains shared by the functions below. References to its entries stay valid when
// others are added, because std::map does not move its nodes; dominio() hands out such references.
std::map<std::string, PLDictionary>& dominios() {
  static std::map<std::string, PLDictionary> d;
  return d;
}

std::string arquivoDoDominio(const std::string& dominio) {
  return nulo::casa() + "/Library/Preferences/" + dominio + ".plist";
}

PLDictionary& dominio(const std::string& nome) {
  auto it = dominios().find(nome);
  if (it != dominios().end()) return it->second;
  PLDictionary lido = nulo::pasta() ? lerDominio(arquivoDoDominio(nome)) : PLDictionary{};
  return dominios().emplace(nome, std::move(lido)).first->second;
}

void gravar(const std::string& nome) {
  // The whole domain is rewritten at each change. With no folder configured nothing is written,
  // and the values last as long as the process.
  if (nulo::pasta()) escreverDicionario(arquivoDoDominio(nome), dominio(nome));
}

}  // namespace

// ---- User defaults --------------------------------------------------------------------------

NSUserDefaults& NSUserDefaults::standardUserDefaults() {
  static NSUserDefaults padrao;
  return padrao;
}

namespace {

// The domain the standard user defaults write to: the main bundle's identifier, or the process
// name outside a bundle. Both are the process's for its life, so it is found once.
const std::string& dominioDoAplicativo() {
  static const std::string nome = [] {
    auto id = NSBundle::mainBundle().bundleIdentifier();
    return id ? std::move(*id) : NSProcessInfo::processInfo().processName();
  }();
  return nome;
}

}  // namespace

std::optional<PropertyList> NSUserDefaults::objectForKey(const std::string& chave) const {
  for (const std::string* nome : {&dominioDoAplicativo(), &NSGlobalDomain}) {
    const auto& d = ::dominio(*nome);
    if (auto it = d.find(chave); it != d.end()) return it->second;
  }
  return std::nullopt;
}

bool NSUserDefaults::boolForKey(const std::string& chave) const {
  auto v = objectForKey(chave);
  if (!v) return false;
  // Conversions run from the most exact type to text, and the first that fits decides. A value of
  // another kind, such as an array, falls through to false, the same answer as a missing key.
  if (auto b = valorComoBooleano(*v)) return *b;
  if (auto i = valorComo<int64_t>(*v)) return *i != 0;
  if (auto d = valorComo<double>(*v)) return *d != 0;
  // The words are matched with exact case and other text counts by its leading number: "YES",
  // "true" and "2" are true, while "0" and "no" are false.
  if (auto s = valorComo<std::string>(*v))
    return *s == "YES" || *s == "true" || std::atoi(s->c_str()) != 0;
  return false;
}

int64_t NSUserDefaults::integerForKey(const std::string& chave) const {
  auto v = objectForKey(chave);
  if (!v) return 0;
  if (auto i = valorComo<int64_t>(*v)) return *i;
  // The fraction is dropped, so 3.9 gives 3. Text is read up to its first non-digit: "12px" gives
  // 12, and "abc" gives 0, just like a missing key.
  if (auto d = valorComo<double>(*v)) return static_cast<int64_t>(*d);
  if (auto b = valorComo<bool>(*v)) return *b ? 1 : 0;
  if (auto s = valorComo<std::string>(*v)) return std::atoll(s->c_str());
  return 0;
}

double NSUserDefaults::doubleForKey(const std::string& chave) const {
  auto v = objectForKey(chave);
  if (!v) return 0;
  if (auto d = valorComo<double>(*v)) return *d;
  if (auto i = valorComo<int64_t>(*v)) return static_cast<double>(*i);
  if (auto b = valorComo<bool>(*v)) return *b ? 1 : 0;
  if (auto s = valorComo<std::string>(*v)) return std::atof(s->c_str());
  return 0;
}

std::optional<std::string> NSUserDefaults::stringForKey(const std::string& chave) const {
  auto v = objectForKey(chave);
  if (!v) return std::nullopt;
  // No conversion is made, unlike in the numeric getters: a stored number gives nullopt here.
  if (auto s = valorComo<std::string>(*v)) return *s;
  return std::nullopt;
}

std::optional<PLArray> NSUserDefaults::arrayForKey(const std::string& chave) const {
  auto v = objectForKey(chave);
  if (!v) return std::nullopt;
  if (auto a = valorComo<PLArray>(*v)) return *a;
  return std::nullopt;
}

void NSUserDefaults::setObject(const PropertyList& valor, const std::string& chave) {
  const auto& nome = dominioDoAplicativo();
  ::dominio(nome)[chave] = valor;
  gravar(nome);
}

void NSUserDefaults::removeObjectForKey(const std::string& chave) {
  const auto& nome = dominioDoAplicativo();
  if (::dominio(nome).erase(chave)) gravar(nome);
}

std::optional<PLDictionary> NSUserDefaults::persistentDomainForName(const std::string& nome) const {
  const auto& d = ::dominio(nome);
  // An empty domain and one that does not exist look the same to the caller. Otherwise a copy is
  // returned, so changing it does not affect the defaults.
  if (d.empty()) return std::nullopt;
  return d;
}

// ---- Bundles --------------------------------------------------------------------------------

struct NSBundle::Dados {
  std::string caminho;  // empty outside a bundle
  PLDictionary info;
};

namespace {

std::shared_ptr<NSBundle::Dados> lerBundle(std::string caminho) {
  auto dados = std::make_shared<NSBundle::Dados>();
  dados->info = lerDicionario(caminho + "/Contents/Info.plist");
  dados->caminho = std::move(caminho);
  return dados;
}

// The program's own file, as the system names it; empty when it cannot say. Read once: it is the
// process's for its life.
const std::string& caminhoDoExecutavel() {
  static const std::string caminho = [] {
    std::string lido(256, '\0');
    for (;;) {
      const ssize_t n = ::readlink("/proc/self/exe", lido.data(), lido.size());
      if (n < 0) return std::string();
      if (static_cast<std::size_t>(n) < lido.size()) {
        lido.resize(static_cast<std::size_t>(n));
        return lido;
      }
      lido.resize(lido.size() * 2);
    }
  }();
  return caminho;
}

// What is before the path's last "/", or the path itself when it has none.
std::string_view pastaDe(std::string_view caminho) {
  const auto barra = caminho.rfind('/');
  return barra == std::string_view::npos ? caminho : caminho.substr(0, barra);
}

// A missing key and a value that is not text both give an empty string, which callers treat as
// "not set".
std::string texto(const PLDictionary& d, const std::string& chave) {
  auto it = d.find(chave);
  if (it == d.end()) return {};
  auto s = valorComo<std::string>(it->second);
  return s ? *s : std::string();
}

}  // namespace

// The bundle that holds the executable: <bundle>/Contents/MacOS/<program>.
// Made once and never destroyed, as on a Mac, where the main bundle lasts as long as the process:
// the end of the process has nothing of it to take apart.
NSBundle& NSBundle::mainBundle() {
  static NSBundle& principal = *new NSBundle([] {
    constexpr std::string_view dentro = "/Contents/MacOS";
    const std::string_view pasta = pastaDe(caminhoDoExecutavel());
    if (pasta.size() > dentro.size() && pasta.ends_with(dentro)) {
      return lerBundle(std::string(pasta.substr(0, pasta.size() - dentro.size())));
    }
    return std::make_shared<Dados>();
  }());
  return principal;
}

std::shared_ptr<NSBundle> NSBundle::bundleWithURL(const NSURL& url) {
  std::error_code erro;
  // Any existing folder is accepted, whether or not it has a bundle's layout; a missing path or a
  // plain file gives null.
  if (!fs::is_directory(url.path(), erro)) return nullptr;
  return PlataformaInterna::novoBundle(lerBundle(url.path()));
}

std::optional<std::string> NSBundle::bundleIdentifier() const {
  auto id = texto(dados_->info, "CFBundleIdentifier");
  if (id.empty()) return std::nullopt;
  return id;
}

const PLDictionary& NSBundle::infoDictionary() const {
  return dados_->info;
}

std::optional<PropertyList> NSBundle::objectForInfoDictionaryKey(const std::string& chave) const {
  auto it = dados_->info.find(chave);
  if (it == dados_->info.end()) return std::nullopt;
  return it->second;
}

std::string NSBundle::bundlePath() const {
  return dados_->caminho;
}

std::optional<std::string> NSBundle::executablePath() const {
  auto nome = texto(dados_->info, "CFBundleExecutable");
  if (dados_->caminho.empty() || nome.empty()) return std::nullopt;
  return dados_->caminho + "/Contents/MacOS/" + nome;
}

std::optional<NSURL> NSBundle::URLForResource(const std::string& nome, const std::string& extensao,
                                              const std::string& subpasta) const {
  if (dados_->caminho.empty()) return std::nullopt;
  auto caminho = fs::path(dados_->caminho) / "Contents" / "Resources";
  if (!subpasta.empty()) caminho /= subpasta;
  // The dot is added only along with an extension: "icone" and "png" give "icone.png", while an
  // empty extension leaves the name as it is.
  caminho /= extensao.empty() ? nome : nome + "." + extensao;
  std::error_code erro;
  if (!fs::exists(caminho, erro)) return std::nullopt;
  return NSURL::fileURLWithPath(caminho.string());
}

// One localization: the bundle's development region. Texts are its keys, which are the texts
// of that region.
std::vector<std::string> NSBundle::localizations() const {
  auto regiao = texto(dados_->info, "CFBundleDevelopmentRegion");
  return {regiao.empty() ? "en" : regiao};
}

std::vector<std::string> NSBundle::preferredLocalizations() const {
  return localizations();
}

std::string NSBundle::localizedStringForKey(const std::string& chave, const std::string& valor,
                                            const std::string&) const {
  // The caller's default text wins when there is one; otherwise the key itself is the text. The
  // table name is ignored.
  return valor.empty() ? chave : valor;
}

// ---- Process information --------------------------------------------------------------------

extern char** environ;

NSProcessInfo& NSProcessInfo::processInfo() {
  static NSProcessInfo info;
  return info;
}

std::vector<std::pair<std::string, std::string>> NSProcessInfo::environment() const {
  std::vector<std::pair<std::string, std::string>> r;
  for (char** e = environ; e && *e; ++e) {
    const std::string_view par = *e;
    const auto igual = par.find('=');
    if (igual == std::string_view::npos) continue;
    r.emplace_back(std::string(par.substr(0, igual)), std::string(par.substr(igual + 1)));
  }
  return r;
}

int32_t NSProcessInfo::processIdentifier() const {
  return static_cast<int32_t>(getpid());
}

std::string NSProcessInfo::processName() const {
  const std::string& executavel = caminhoDoExecutavel();
  if (executavel.empty()) return "programa";
  const auto barra = executavel.rfind('/');
  return barra == std::string::npos ? executavel : executavel.substr(barra + 1);
}

// The oldest system the application supports, since the null backend is no Mac at all.
NSOperatingSystemVersion NSProcessInfo::operatingSystemVersion() const {
  return {14, 0, 0};
}

std::string NSProcessInfo::operatingSystemVersionString() const {
  return "Version 14.0 (null platform)";
}

std::vector<std::string> NSProcessInfo::arguments() const {
  std::vector<std::string> r;
  const std::string linha = lerArquivo("/proc/self/cmdline").value_or("");
  for (std::size_t inicio = 0; inicio < linha.size();) {
    const std::size_t fim = std::min(linha.find('\0', inicio), linha.size());
    r.emplace_back(linha, inicio, fim - inicio);
    inicio = fim + 1;
  }
  return r;
}

// No named values: every name is unknown.
int mac::sysctlbyname(const char*, void*, size_t*, const void*, size_t) {
  return -1;
}

// ---- Data -----------------------------------------------------------------------------------

Referencia<CFDataRef> NSData::initWithBase64EncodedString(std::string_view texto) {
  static const std::string alfabeto =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::vector<uint8_t> bytes;
  uint32_t acumulado = 0;
  int bits = 0;
  std::size_t iguais = 0, validos = 0;
  for (char c : texto) {
    if (c == ' ' || c == '\n' || c == '\r' || c == '\t') continue;
    if (c == '=') {
      ++iguais;
      continue;
    }
    auto pos = alfabeto.find(c);
    if (pos == std::string::npos || iguais) return nullptr;
    ++validos;
    acumulado = (acumulado << 6) | static_cast<uint32_t>(pos);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      bytes.push_back(static_cast<uint8_t>((acumulado >> bits) & 0xff));
    }
  }
  if ((validos + iguais) % 4 != 0 || iguais > 2) return nullptr;
  return adotar(
      CFDataCreate(kCFAllocatorDefault, bytes.data(), static_cast<CFIndex>(bytes.size())));
}
