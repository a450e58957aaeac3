// Bundles on the simulated Mac: a real folder with Contents/Info.plist, Contents/MacOS and
// Contents/Resources, mounted read-only somewhere on the Mac's disk.
#include <plist/plist.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>

#include "MacSimulado/Mac.h"
#include "MacSimulado/ObjetosDaPlataforma.h"
#include "MacSimulado/Programa.h"
#include "Nucleo/Simulado.h"
#include "Plataforma/Foundation.h"
#include "Strings.h"

using namespace mac;

namespace fs = std::filesystem;

// Answers what a program asks of a bundle (Info.plist values, paths, resources, localized texts)
// by reading a real folder, while the paths it gives out are those of the simulated Mac. Each
// NSBundle works on a Dados; mainBundle keeps one object and changes its Dados when the Mac's
// state names another bundle. Localized lookups start from the .lproj folders, which
// preferredLocalizations orders by the user's languages, and both resources and texts follow that
// order. fixarIdiomasDoPrograma freezes the order for the main bundle until it is released.
struct NSBundle::Dados {
  std::optional<fs::path> real;  // absent outside a bundle
  // The path the program sees; files are opened through `real`.
  std::string caminhoMac;
  PLDictionary info;
  // Filled by localizedStringForKey as tables are first asked for.
  std::map<std::string, std::map<std::string, std::string>> tabelas;  // "en/Localizable"
};

namespace mac_simulado {
namespace {

// A missing file gives an empty dictionary in silence, an unreadable one gives it with a warning,
// and a root that is not a dictionary also ends up empty.
PLDictionary lerInfoPlist(const fs::path& arquivo) {
  std::ifstream entrada(arquivo, std::ios::binary);
  if (!entrada) return {};
  // The parentheses around the first argument keep this from being parsed as a function
  // declaration.
  std::string bytes((std::istreambuf_iterator<char>(entrada)), std::istreambuf_iterator<char>());
  std::string problema;
  plist_t raiz = lerListaDePropriedades(bytes, problema);
  if (!raiz) {
    avisoDoMac("Info.plist ilegível em " + caminhoMac(arquivo).value_or(arquivo.string()) +
               "; o bundle fica sem informações");
    return {};
  }
  auto valor = dePlist(raiz);
  // The tree is released by hand, after dePlist has read it. `info` points into `valor`, so the
  // return copies the dictionary out.
  plist_free(raiz);
  const auto* info = valor ? valorComo<PLDictionary>(*valor) : nullptr;
  return info ? *info : PLDictionary{};
}

// Reads Info.plist at once and leaves the text tables for later. A folder without one still gives
// a bundle, with empty information.
std::shared_ptr<NSBundle::Dados> carregarBundle(const fs::path& real, const std::string& mac) {
  auto dados = std::make_shared<NSBundle::Dados>();
  dados->real = real;
  dados->caminhoMac = mac;
  dados->info = lerInfoPlist(real / "Contents" / "Info.plist");
  return dados;
}

// Lower-case language code ("pt" of "pt-BR", "en" of "en_US").
std::string idiomaBase(const std::string& codigo) {
  std::string base;
  for (char c : codigo) {
    // Stops at the first separator: "zh-Hant-TW" gives "zh".
    if (c == '-' || c == '_') break;
    base += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return base;
}

// Makes spellings comparable without losing the region: "pt_BR" and "pt-BR" both become "pt-br".
std::string normalizar(std::string codigo) {
  std::replace(codigo.begin(), codigo.end(), '_', '-');
  std::string r;
  for (char c : codigo) r += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return r;
}

}  // namespace
}  // namespace mac_simulado

using namespace mac_simulado;

// Returns the same object for the whole process, loading its contents again when the chosen bundle
// changes.
NSBundle& NSBundle::mainBundle() {
  static std::shared_ptr<NSBundle> principal;
  static std::optional<fs::path> carregadoDe;
  static std::string carregadoEm;
  static bool carregado = false;
  static uint64_t geracao = 0;
  auto& m = estadoDoMac();
  // With no bundle chosen yet, the one around the executable is used, seen under /Applications by
  // its folder's name; failing that, the program runs outside a bundle.
  if (!m.bundleEscolhido) {
    if (auto real = bundleDoExecutavel()) {
      usarBundlePrincipal(*real, "/Applications/" + real->filename().string());
    } else {
      semBundlePrincipal();
    }
  }
  // `carregado` forces the first load even if the state equals the initial values, and so
  // guarantees that `principal` exists below. The generation forces a reload when both paths are
  // the same as before.
  if (!carregado || carregadoDe != m.bundleReal || carregadoEm != m.bundleMac ||
      geracao != m.geracaoDoBundle) {
    carregado = true;
    geracao = m.geracaoDoBundle;
    carregadoDe = m.bundleReal;
    carregadoEm = m.bundleMac;
    std::shared_ptr<Dados> dados;
    if (m.bundleReal) {
      dados = carregarBundle(*m.bundleReal, m.bundleMac);
    } else {
      // Outside a bundle `real` stays absent, so resources, localizations and the executable's
      // path all come back empty.
      dados = std::make_shared<Dados>();
      dados->caminhoMac = "/usr/local/bin";
    }
    // In place: whoever holds the main bundle keeps a valid reference.
    if (principal) {
      PlataformaInterna::definirDados(*principal, dados);
    } else {
      principal = PlataformaInterna::novoBundle(dados);
    }
  }
  return *principal;
}

// Null when the URL is not a file's, when its path has no real counterpart, or when that is not a
// directory. Each call builds a new bundle with its own table cache.
std::shared_ptr<NSBundle> NSBundle::bundleWithURL(const NSURL& url) {
  if (!url.isFileURL()) return nullptr;
  fs::path real;
  try {
    real = caminhoReal(url.path());
  } catch (const ErroDeDisco&) {
    return nullptr;
  }
  std::error_code erro;
  if (!fs::is_directory(real, erro)) return nullptr;
  return PlataformaInterna::novoBundle(carregarBundle(real, url.path()));
}

std::optional<std::string> NSBundle::bundleIdentifier() const {
  auto it = dados_->info.find("CFBundleIdentifier");
  // A value of another type counts as a missing identifier.
  if (it == dados_->info.end() || !it->second.isString()) return std::nullopt;
  return *valorComo<std::string>(it->second);
}

// The reference points into the current Dados, so copy whatever must outlast a change of the main
// bundle.
const PLDictionary& NSBundle::infoDictionary() const {
  return dados_->info;
}

std::optional<PropertyList> NSBundle::objectForInfoDictionaryKey(const std::string& chave) const {
  auto it = dados_->info.find(chave);
  if (it == dados_->info.end()) return std::nullopt;
  return it->second;
}

std::string NSBundle::bundlePath() const {
  return dados_->caminhoMac;
}

// Built from CFBundleExecutable alone, without looking for the file on disk.
std::optional<std::string> NSBundle::executablePath() const {
  auto nome = objectForInfoDictionaryKey("CFBundleExecutable");
  if (!dados_->real || !nome || !nome->isString()) return std::nullopt;
  return dados_->caminhoMac + "/Contents/MacOS/" + *valorComo<std::string>(*nome);
}

std::optional<NSURL> NSBundle::URLForResource(const std::string& nome, const std::string& extensao,
                                              const std::string& subpasta) const {
  // An empty name gives no resource. ".." is refused anywhere in the name or subfolder, even
  // inside a name such as "a..b".
  if (!dados_->real || nome.empty() || nome.find("..") != std::string::npos ||
      extensao.find('/') != std::string::npos || subpasta.find("..") != std::string::npos) {
    return std::nullopt;
  }
  std::string relativo = "Contents/Resources/";
  if (!subpasta.empty()) relativo += subpasta + "/";
  relativo += nome;
  if (!extensao.empty()) relativo += "." + extensao;
  std::error_code erro;
  // The copy outside the .lproj folders wins. "icone", "png" and "imagens" look for
  // Contents/Resources/imagens/icone.png, then for pt-BR.lproj/imagens/icone.png under Resources.
  // The test uses the real path and the answer the Mac's.
  if (!fs::exists(*dados_->real / relativo, erro)) {
    // Localized resources live in the .lproj folders, best language first.
    for (const auto& loc : preferredLocalizations()) {
      std::string noIdioma = "Contents/Resources/" + loc + ".lproj/" +
                             (subpasta.empty() ? "" : subpasta + "/") + nome +
                             (extensao.empty() ? "" : "." + extensao);
      if (fs::exists(*dados_->real / noIdioma, erro)) {
        return NSURL::fileURLWithPath(dados_->caminhoMac + "/" + noIdioma);
      }
    }
    return std::nullopt;
  }
  return NSURL::fileURLWithPath(dados_->caminhoMac + "/" + relativo);
}

std::vector<std::string> NSBundle::localizations() const {
  std::vector<std::string> locs;
  if (!dados_->real) return locs;
  std::error_code erro;
  // With the error code, a missing Resources folder gives an empty list instead of an exception.
  for (const auto& e : fs::directory_iterator(*dados_->real / "Contents" / "Resources", erro)) {
    if (e.is_directory() && e.path().extension() == ".lproj") {
      locs.push_back(e.path().stem().string());
    }
  }
  // Directory order is unspecified; sorting makes the choice between regions of one language
  // repeatable.
  std::sort(locs.begin(), locs.end());
  return locs;
}

namespace mac_simulado {
namespace {
// The program's localization, picked when it launched, for the rest of its process.
struct IdiomasDoProcesso {
  // Together with the path, tells whether the fixed list still belongs to the current main bundle.
  uint64_t geracao;
  std::string bundle;
  std::vector<std::string> lista;
};
std::optional<IdiomasDoProcesso>& idiomasDoProcesso() {
  static std::optional<IdiomasDoProcesso> fixos;
  return fixos;
}
RegistroDeReinicio reinicioDosIdiomas([] { idiomasDoProcesso().reset(); });
}  // namespace

void fixarIdiomasDoPrograma() {
  // Must come first: otherwise preferredLocalizations could hand back the old fixed list instead
  // of choosing again.
  idiomasDoProcesso().reset();
  const auto& principal = NSBundle::mainBundle();
  auto lista = principal.preferredLocalizations();
  idiomasDoProcesso() =
      IdiomasDoProcesso{estadoDoMac().geracaoDoBundle, principal.bundlePath(), lista};
}

void soltarIdiomasDoPrograma() {
  idiomasDoProcesso().reset();
}
}  // namespace mac_simulado

std::vector<std::string> NSBundle::preferredLocalizations() const {
  // The fixed list serves only a bundle at the main bundle's path and in the same generation;
  // others are worked out at each call.
  if (const auto& fixos = idiomasDoProcesso();
      fixos && dados_->real && fixos->geracao == estadoDoMac().geracaoDoBundle &&
      fixos->bundle == dados_->caminhoMac && estadoDoMac().bundleMac == dados_->caminhoMac) {
    return fixos->lista;
  }
  auto locs = localizations();
  std::vector<std::string> desejados;
  // The application's own AppleLanguages come before the Mac's languages. Entries that are not
  // strings are skipped.
  if (auto doApp = lerDominio(dominioDoAplicativo()); doApp.count("AppleLanguages")) {
    if (auto lista = valorComo<PLArray>(doApp["AppleLanguages"])) {
      for (const auto& v : *lista) {
        if (auto s = valorComo<std::string>(v)) desejados.push_back(*s);
      }
    }
  }
  for (const auto& i : idiomasDoMac()) desejados.push_back(i);

  std::vector<std::string> escolhidos;
  auto acrescentar = [&escolhidos](const std::string& loc) {
    if (std::find(escolhidos.begin(), escolhidos.end(), loc) == escolhidos.end()) {
      escolhidos.push_back(loc);
    }
  };
  // With en, pt-BR and pt-PT available, the wishes pt_PT, es, en-US give pt-PT (exact), nothing,
  // and en (same language). The order of the wishes is kept, without repeats.
  for (const auto& desejado : desejados) {
    // An exact match first ("pt-BR"), then the same language ("pt-PT" -> "pt-BR").
    auto exata = std::find_if(locs.begin(), locs.end(), [&](const std::string& l) {
      return normalizar(l) == normalizar(desejado);
    });
    if (exata != locs.end()) {
      acrescentar(*exata);
      continue;
    }
    auto mesmaLingua = std::find_if(locs.begin(), locs.end(), [&](const std::string& l) {
      return idiomaBase(l) == idiomaBase(desejado);
    });
    if (mesmaLingua != locs.end()) acrescentar(*mesmaLingua);
  }
  // When no wish matches, the development region is used even if it has no .lproj folder, then the
  // first localization by name. The result is empty only when both are missing.
  if (escolhidos.empty()) {
    auto regiao = objectForInfoDictionaryKey("CFBundleDevelopmentRegion");
    if (regiao && regiao->isString()) {
      acrescentar(*valorComo<std::string>(*regiao));
    } else if (!locs.empty()) {
      acrescentar(locs.front());
    }
  }
  return escolhidos;
}

std::string NSBundle::localizedStringForKey(const std::string& chave, const std::string& valor,
                                            const std::string& tabela) const {
  std::string nomeDaTabela = tabela.empty() ? "Localizable" : tabela;
  auto preferidas = preferredLocalizations();
  if (dados_->real && !preferidas.empty()) {
    // Only the best language is consulted: a key missing from its table is not looked up in the
    // next one.
    const auto& loc = preferidas.front();
    auto chaveDaTabela = loc + "/" + nomeDaTabela;
    auto it = dados_->tabelas.find(chaveDaTabela);
    if (it == dados_->tabelas.end()) {
      auto arquivo =
          *dados_->real / "Contents" / "Resources" / (loc + ".lproj") / (nomeDaTabela + ".strings");
      std::map<std::string, std::string> entradas;
      std::error_code erro;
      if (fs::exists(arquivo, erro)) {
        std::ifstream entrada(arquivo, std::ios::binary);
        std::string texto((std::istreambuf_iterator<char>(entrada)),
                          std::istreambuf_iterator<char>());
        auto lido = lerStrings(texto);
        if (lido.erro) {
          avisoDoMac("tabela de textos ilegível em " +
                     caminhoMac(arquivo).value_or(arquivo.string()) + ": " + *lido.erro);
        } else {
          entradas = std::move(lido.entradas);
        }
      }
      // A missing or unreadable table is stored empty, so its file is not read, nor its warning
      // given, again for these Dados. A table edited on disk shows only after the bundle is loaded
      // anew.
      it = dados_->tabelas.emplace(chaveDaTabela, std::move(entradas)).first;
    }
    auto achado = it->second.find(chave);
    if (achado != it->second.end()) return achado->second;
  }
  // An untranslated key answers with the default given, or with the key itself when that is empty.
  return valor.empty() ? chave : valor;
}
