// The main bundle: the built Tondix.app mounted on the simulated Mac, a small bundle made here
// for the resource layout, and the program outside any bundle.
#include <unistd.h>

#include <algorithm>
#include <regex>

#include "Apoio.h"
#include "Nucleo/Simulado.h"
#include "Plataforma/Foundation.h"
#include "Strings.h"

using namespace mac;

namespace {

namespace fs = std::filesystem;
using teste_nucleo::escreverArquivo;

// Mounts bundles on the simulated Mac and checks what the main bundle tells about itself:
// identity, resources, languages and texts. One fixture mounts the built application, the other
// writes a small bundle on the real disk and can spoil parts of it. Paths come in two kinds, those
// seen on the Mac and the real ones behind them, and caminhoReal leads from the first to the
// second. The languages used come from the application's own setting first and then from the
// Mac's, and tests change both while the bundle stays mounted. One test reads the two string
// tables straight from the sources.
const std::string kApp = "/Applications/Tondix.app";

// Gives nullopt both for a missing value and for one that is not text, so a value of the wrong
// type fails the comparison and is not converted.
std::optional<std::string> texto(const std::optional<PropertyList>& v) {
  if (!v || !v->isString()) return std::nullopt;
  return *valorComo<std::string>(*v);
}

// Writes the application's own language list into its defaults. An empty list removes the key,
// which hands the choice back to the Mac's languages.
void idiomasDoApp(const std::vector<std::string>& idiomas) {
  if (idiomas.empty()) {
    NSUserDefaults::standardUserDefaults().removeObjectForKey("AppleLanguages");
    return;
  }
  PLArray lista(idiomas.begin(), idiomas.end());
  NSUserDefaults::standardUserDefaults().setObject(PropertyList(lista), "AppleLanguages");
}

// The application's bundle as the build makes it.
class BundleDoTondix : public teste_nucleo::MacNovo {
 protected:
  // The fresh Mac has to come first, since the bundle is mounted on it. No place is given here,
  // and the tests expect the bundle at /Applications.
  void SetUp() override {
    MacNovo::SetUp();
    mac_simulado::usarBundlePrincipal(TONDIX_APP);
  }
  // Asks for the main bundle at every call, so a test that mounts another one does not keep using
  // an old reference.
  NSBundle& bundle() { return NSBundle::mainBundle(); }
};

TEST_F(BundleDoTondix, IdentidadeEInformacoes) {
  EXPECT_EQ(bundle().bundleIdentifier(), "com.quenvo.tondix");
  EXPECT_EQ(mac_simulado::dominioDoAplicativo(), "com.quenvo.tondix");
  EXPECT_EQ(bundle().bundlePath(), kApp);

  struct Caso {
    const char* chave;
    std::string valor;
  } casos[] = {
      {"CFBundleIdentifier", "com.quenvo.tondix"},
      {"CFBundleName", "Tondix"},
      {"CFBundleDisplayName", "Tondix"},
      {"CFBundleExecutable", "Tondix"},
      {"CFBundleShortVersionString", TONDIX_VERSAO_CURTA},
      {"CFBundleVersion", TONDIX_BUILD},
      {"CFBundleDevelopmentRegion", "pt-BR"},
  };
  const auto& info = bundle().infoDictionary();
  // Each value is read in two ways, by key and from the whole dictionary, and both have to agree.
  // The ASSERT on the count keeps `at` from throwing when a key is missing.
  for (const auto& c : casos) {
    SCOPED_TRACE(c.chave);
    EXPECT_EQ(texto(bundle().objectForInfoDictionaryKey(c.chave)), c.valor);
    ASSERT_EQ(info.count(c.chave), 1u);
    EXPECT_EQ(info.at(c.chave), PropertyList(c.valor));
  }
  auto direitos = texto(bundle().objectForInfoDictionaryKey("NSHumanReadableCopyright"));
  ASSERT_TRUE(direitos.has_value());
  EXPECT_NE(direitos->find("Quenvo"), std::string::npos) << *direitos;
  // Compared as a property and not through `texto`, which would give nullopt for a boolean.
  EXPECT_EQ(bundle().objectForInfoDictionaryKey("LSUIElement"), PropertyList(true));
  EXPECT_EQ(bundle().objectForInfoDictionaryKey("NaoExiste"), std::nullopt);
}

TEST_F(BundleDoTondix, ExecutavelNoCaminhoDoMac) {
  EXPECT_EQ(bundle().executablePath(), kApp + "/Contents/MacOS/Tondix");
  EXPECT_EQ(mac_simulado::caminhoReal(kApp + "/Contents/Info.plist"),
            fs::path(TONDIX_APP) / "Contents/Info.plist");

  // The same bundle seen at another place on the Mac (a disk image, say).
  mac_simulado::usarBundlePrincipal(TONDIX_APP, "/Volumes/Tondix/Tondix.app");
  // The bundle is mounted again without being copied, so just the path seen on the Mac changes,
  // and the executable's path follows it.
  EXPECT_EQ(NSBundle::mainBundle().bundlePath(), "/Volumes/Tondix/Tondix.app");
  EXPECT_EQ(NSBundle::mainBundle().executablePath(),
            "/Volumes/Tondix/Tondix.app/Contents/MacOS/Tondix");
}

TEST_F(BundleDoTondix, RecursosDoBundle) {
  const std::string recursos = kApp + "/Contents/Resources/";
  // A localized resource is found in the best language's folder.
  EXPECT_EQ(bundle().URLForResource("Localizable", "strings"),
            NSURL::fileURLWithPath(recursos + "pt-BR.lproj/Localizable.strings"));
  // There is no folder for en-GB, so the one of the same language, en.lproj, is used.
  mac_simulado::definirIdiomasDoMac({"en-GB"});
  EXPECT_EQ(bundle().URLForResource("Localizable", "strings"),
            NSURL::fileURLWithPath(recursos + "en.lproj/Localizable.strings"));
  // Named by its folder.
  auto url = bundle().URLForResource("Localizable", "strings", "pt-BR.lproj");
  ASSERT_TRUE(url.has_value());
  EXPECT_EQ(url->path(), recursos + "pt-BR.lproj/Localizable.strings");
  EXPECT_TRUE(fs::is_regular_file(mac_simulado::caminhoReal(url->path())));
  EXPECT_EQ(url->lastPathComponent(), "Localizable.strings");
  EXPECT_EQ(url->pathExtension(), "strings");

  // A folder is a resource too: the kit's bundle nested in the application's.
  EXPECT_EQ(bundle().URLForResource("QuenKit", "bundle"),
            NSURL::fileURLWithPath(recursos + "QuenKit.bundle"));

  EXPECT_EQ(bundle().URLForResource("NaoExiste", "wav"), std::nullopt);
  EXPECT_EQ(bundle().URLForResource("Localizable", "strings", "fr.lproj"), std::nullopt);
  EXPECT_EQ(bundle().URLForResource("", "strings"), std::nullopt);
  // Names that climb out of Resources are refused, though Contents/Info.plist is there.
  struct Caso {
    const char* nome;
    const char* extensao;
    const char* subpasta;
  } recusados[] = {
      {"../Info", "plist", ""},
      {"Info", "plist", ".."},
      {"x/../../Info", "plist", ""},
      {"Info", "plist", "en.lproj/../.."},
      {"..", "", ""},
      {"Info", "/../../Info.plist", ""},
  };
  for (const auto& c : recusados) {
    SCOPED_TRACE(std::string(c.nome) + " " + c.extensao + " " + c.subpasta);
    EXPECT_EQ(bundle().URLForResource(c.nome, c.extensao, c.subpasta), std::nullopt);
  }
}

TEST_F(BundleDoTondix, Localizacoes) {
  EXPECT_EQ(bundle().localizations(), (std::vector<std::string>{"en", "pt-BR"}));
}

TEST_F(BundleDoTondix, LocalizacoesPreferidasSeguemOAppEDepoisOMac) {
  using Lista = std::vector<std::string>;
  // The result holds only localizations the bundle has, without repeats: "en" from the application
  // and "en-US" from the Mac both lead to "en", which appears once. With "pt-PT" and then "en-GB"
  // the order of asking is kept, giving "pt-BR", "en". The codes "pt_BR" and "EN" show that the
  // separator and the case of letters do not matter.
  struct Caso {
    Lista doApp;
    Lista doMac;
    Lista esperado;
  } casos[] = {
      // Nothing asked, or nothing that matches: the development region.
      {{}, {}, {"pt-BR"}},
      {{}, {"ja"}, {"pt-BR"}},
      {{"ja"}, {"de", "fr"}, {"pt-BR"}},
      // The Mac's languages, by exact code, then by language.
      {{}, {"pt-BR"}, {"pt-BR"}},
      {{}, {"en"}, {"en"}},
      {{}, {"pt_BR"}, {"pt-BR"}},
      {{}, {"EN"}, {"en"}},
      {{}, {"pt-PT"}, {"pt-BR"}},
      {{}, {"en-US", "pt-BR"}, {"en", "pt-BR"}},
      {{}, {"ja", "fr", "en-AU"}, {"en"}},
      // The application's own choice comes first.
      {{"en"}, {"pt-BR"}, {"en", "pt-BR"}},
      {{"pt-PT"}, {"en-GB"}, {"pt-BR", "en"}},
      {{"en"}, {"en-US", "fr"}, {"en"}},
      {{"ja"}, {"en"}, {"en"}},
  };
  for (const auto& c : casos) {
    std::string nome;
    for (const auto& i : c.doApp) nome += i + " ";
    nome += "| ";
    for (const auto& i : c.doMac) nome += i + " ";
    SCOPED_TRACE(nome);
    // Both lists are set in each case, even when empty, because the Mac is not restarted between
    // cases and the earlier lists would otherwise remain.
    idiomasDoApp(c.doApp);
    mac_simulado::definirIdiomasDoMac(c.doMac);
    EXPECT_EQ(bundle().preferredLocalizations(), c.esperado);
  }
}

TEST_F(BundleDoTondix, TextosLocalizados) {
  auto& b = bundle();
  // The keys are the Portuguese texts themselves, so a key missing from the table still shows
  // something readable.
  struct Caso {
    std::vector<std::string> idiomas;
    const char* chave;
    const char* esperado;
  } casos[] = {
      {{"pt-BR"}, "1 item cortado", "1 item cortado"},
      {{"pt-BR"}, "⌘V para mover", "⌘V para mover"},
      {{"en-US"}, "1 item cortado", "1 item cut"},
      {{"en-US"}, "%lld itens cortados", "%lld items cut"},
      {{"en"}, "⌘V para mover", "⌘V to move"},
      {{"fr"}, "1 item cortado", "1 item cortado"},  // the development region
      {{"en"}, "uma chave que não existe", "uma chave que não existe"},
      {{"pt-BR"}, "", ""},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.idiomas.front() + " " + c.chave);
    mac_simulado::definirIdiomasDoMac(c.idiomas);
    EXPECT_EQ(b.localizedStringForKey(c.chave), c.esperado);
  }
  mac_simulado::definirIdiomasDoMac({"en"});
  // A fallback text given by the caller is shown in place of the missing key.
  EXPECT_EQ(b.localizedStringForKey("falta", "o que mostrar"), "o que mostrar");
  // The Mac is in English, where the usual table would give "1 item cut". Getting the key back
  // shows that an unknown table is not replaced by the usual one.
  EXPECT_EQ(b.localizedStringForKey("1 item cortado", "", "OutraTabela"), "1 item cortado");
  // The application's choice, written at run time, takes effect at once.
  idiomasDoApp({"pt-BR"});
  // The Mac is still set to English, so the Portuguese text can come only from the application's
  // list, and no new mount was needed.
  EXPECT_EQ(b.localizedStringForKey("1 item cortado"), "1 item cortado");
}

// The two string tables of the application have the same keys, and every translation keeps the
// key's placeholders, in order.
TEST(TabelasDoTondix, MesmasChavesEMesmosMarcadoresNasDuasLinguas) {
  // Reads a table from the source tree, not from the built bundle. A table that cannot be parsed
  // or is empty is reported with its path.
  auto ler = [](const char* idioma) {
    auto caminho = fs::path(TONDIX_FONTES) / "Zarvo/Recursos" / idioma / "Localizable.strings";
    auto lido = mac_simulado::lerStrings(teste_nucleo::lerArquivo(caminho));
    EXPECT_EQ(lido.erro, std::nullopt) << caminho;
    EXPECT_FALSE(lido.entradas.empty()) << caminho;
    return lido.entradas;
  };
  auto pt = ler("pt-BR.lproj");
  auto en = ler("en.lproj");
  // Checked in both directions, so that the message tells which of the two tables lacks the key.
  for (const auto& [chave, valor] : pt) {
    EXPECT_EQ(en.count(chave), 1u) << "sem tradução inglesa: \"" << chave << "\"";
  }
  for (const auto& [chave, valor] : en) {
    EXPECT_EQ(pt.count(chave), 1u) << "só na tabela inglesa: \"" << chave << "\"";
  }
  // Matches "%%" and printf-like placeholders with optional flags, width and precision; "%lld
  // itens cortados" gives just "%lld".
  const std::regex marcador("%(%|[-+ #0]*[0-9]*(\\.[0-9]+)?(lld|ld|lu|llu|d|i|u|f|s|@))");
  auto marcadores = [&marcador](const std::string& s) {
    std::vector<std::string> r;
    for (std::sregex_iterator it(s.begin(), s.end(), marcador), fim; it != fim; ++it) {
      r.push_back(it->str());
    }
    return r;
  };
  // The Portuguese table is checked as well, since its values can also drift from their keys. The
  // lists are compared in order: arguments are matched to placeholders by position, so a swapped
  // pair would print wrong values.
  for (const auto* tabela : {&pt, &en}) {
    for (const auto& [chave, valor] : *tabela) {
      EXPECT_FALSE(valor.empty()) << "\"" << chave << "\"";
      EXPECT_EQ(marcadores(valor), marcadores(chave))
          << "\"" << chave << "\" = \"" << valor << "\"";
    }
  }
}

TEST(URL, UltimoComponenteEExtensao) {
  // The extension is what follows the last dot of the last component: "arquivo.tar.gz" gives "gz",
  // the dot in the folder "v1.2" does not count, and neither does the one that begins ".Trash". A
  // slash at the end is ignored, and the root is its own last component.
  struct Caso {
    const char* caminho;
    const char* componente;
    const char* extensao;
  } casos[] = {
      {"/Applications/Tondix.app/Contents/Resources/corte.wav", "corte.wav", "wav"},
      {"/Users/ana/Desktop/arquivo.tar.gz", "arquivo.tar.gz", "gz"},
      {"/Applications/Tondix.app/", "Tondix.app", "app"},
      {"/Users/ana/Desktop/LEIA", "LEIA", ""},
      {"/Users/ana/v1.2/LEIA", "LEIA", ""},
      {"/Users/ana/.Trash", ".Trash", ""},
      {"/", "/", ""},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caminho);
    auto url = NSURL::fileURLWithPath(c.caminho);
    EXPECT_EQ(url.lastPathComponent(), c.componente);
    EXPECT_EQ(url.pathExtension(), c.extensao);
  }
}

// A small bundle written by the test, for the layout of resources and broken files.
class BundlePequeno : public teste_nucleo::MacNovo {
 protected:
  void SetUp() override {
    MacNovo::SetUp();
    std::string modelo = (fs::temp_directory_path() / "bundle-XXXXXX").string();
    // mkdtemp replaces the X's in the string itself, so the template has to be a writable buffer
    // and is read again afterwards to learn the folder's name.
    ASSERT_NE(mkdtemp(modelo.data()), nullptr);
    pasta_ = fs::canonical(modelo);
    app_ = pasta_ / "Pequeno.app";
    auto recursos = app_ / "Contents/Resources";
    // An empty file is enough: the tests just look at whether Info.plist names an executable. No
    // Info.plist is written here; each test that needs one writes its own before mounting the
    // bundle.
    escreverArquivo(app_ / "Contents/MacOS/Pequeno", "");
    escreverArquivo(recursos / "corte.wav", "RIFF");
    escreverArquivo(recursos / "Fontes/letra.woff2", "wOF2");
    escreverArquivo(recursos / "en.lproj/Localizable.strings", "\"a\" = \"A\";");
    escreverArquivo(recursos / "pt.lproj/Localizable.strings", "\"a\" = \"á\";");
    // Broken on purpose: the word after the first entry is not a valid entry. The pt table above
    // is sound, which lets a test tell a fallback to it from no fallback at all.
    escreverArquivo(recursos / "pt-BR.lproj/Localizable.strings", "\"a\" = \"à\"; oops");
    // The same name exists under pt-BR and pt, so the result shows which of the two folders was
    // preferred.
    escreverArquivo(recursos / "pt-BR.lproj/so-aqui.txt", "x");
    escreverArquivo(recursos / "pt.lproj/so-aqui.txt", "x");
  }
  // The error code variant of remove_all does not throw, so a folder that cannot be removed does
  // not spoil the result of the test.
  void TearDown() override {
    MacNovo::TearDown();
    std::error_code erro;
    fs::remove_all(pasta_, erro);
  }
  // The Info.plist of `app` (the test's bundle when empty) holds `dicionario`.
  void info(const std::string& dicionario, const fs::path& app = {}) {
    escreverArquivo((app.empty() ? app_ : app) / "Contents/Info.plist",
                    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">" +
                        dicionario + "</plist>\n");
  }
  fs::path pasta_;
  fs::path app_;
};

TEST_F(BundlePequeno, RecursosNoTopoEmSubpastaENaPastaDoIdioma) {
  info("<dict><key>CFBundleIdentifier</key><string>com.exemplo.pequeno</string></dict>");
  mac_simulado::usarBundlePrincipal(app_, "/Applications/Pequeno.app");
  auto& b = NSBundle::mainBundle();
  const std::string recursos = "/Applications/Pequeno.app/Contents/Resources/";
  mac_simulado::definirIdiomasDoMac({"pt-BR"});
  EXPECT_EQ(b.URLForResource("corte", "wav"), NSURL::fileURLWithPath(recursos + "corte.wav"));
  EXPECT_EQ(b.URLForResource("letra", "woff2", "Fontes"),
            NSURL::fileURLWithPath(recursos + "Fontes/letra.woff2"));
  // Subfolders are not searched: the font is found when its folder is named and not otherwise.
  EXPECT_EQ(b.URLForResource("letra", "woff2"), std::nullopt);
  EXPECT_EQ(b.URLForResource("so-aqui", "txt"),
            NSURL::fileURLWithPath(recursos + "pt-BR.lproj/so-aqui.txt"));
  // No executable named: no executable path.
  EXPECT_EQ(b.executablePath(), std::nullopt);
}

TEST_F(BundlePequeno, CodigoExatoAntesDaMesmaLingua) {
  info("<dict><key>CFBundleIdentifier</key><string>com.exemplo.pequeno</string></dict>");
  mac_simulado::usarBundlePrincipal(app_, "/Applications/Pequeno.app");
  auto& b = NSBundle::mainBundle();
  EXPECT_EQ(b.localizations(), (std::vector<std::string>{"en", "pt", "pt-BR"}));
  // "pt-PT" has no folder of its own and goes to the plain "pt", not to "pt-BR", although the
  // language is the same. In the application's bundle, which has no "pt", the same request ends at
  // "pt-BR".
  struct Caso {
    std::vector<std::string> doMac;
    std::vector<std::string> esperado;
  } casos[] = {
      {{"pt-BR"}, {"pt-BR"}},
      {{"pt-PT"}, {"pt"}},
      {{"pt"}, {"pt"}},
      // No development region: the first localization.
      {{"ja"}, {"en"}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.doMac.front());
    mac_simulado::definirIdiomasDoMac(c.doMac);
    EXPECT_EQ(b.preferredLocalizations(), c.esperado);
  }
}

TEST_F(BundlePequeno, TabelaIlegivelDaAChaveEUmAvisoClaro) {
  info("<dict><key>CFBundleIdentifier</key><string>com.exemplo.pequeno</string></dict>");
  mac_simulado::usarBundlePrincipal(app_, "/Applications/Pequeno.app");
  mac_simulado::definirIdiomasDoMac({"pt-BR"});
  // The broken table is dropped whole: neither its readable first entry, "à", nor the "á" of the
  // pt table is used, and the key itself comes back.
  EXPECT_EQ(NSBundle::mainBundle().localizedStringForKey("a"), "a");
  auto linhas = teste_nucleo::linhasDaTranscricao();
  ASSERT_EQ(linhas.size(), 2u);  // the languages written, then the notice
  // The notice names the file as the Mac sees it.
  EXPECT_EQ(linhas[1],
            "mac: tabela de textos ilegível em "
            "/Applications/Pequeno.app/Contents/Resources/pt-BR.lproj/Localizable.strings: "
            "linha 1: falta ';'");
  // Asking for pt-PT leads to the sound pt table, so one broken table does not affect the others.
  mac_simulado::definirIdiomasDoMac({"pt-PT"});
  EXPECT_EQ(NSBundle::mainBundle().localizedStringForKey("a"), "á");
}

TEST_F(BundlePequeno, InfoPlistIlegivelDeixaOBundleSemInformacoes) {
  escreverArquivo(app_ / "Contents/Info.plist", "isto não é um plist");
  mac_simulado::usarBundlePrincipal(app_, "/Applications/Pequeno.app");
  auto& b = NSBundle::mainBundle();
  // Mounting the bundle does not fail because of the broken file; it just has no identifier and an
  // empty dictionary.
  EXPECT_EQ(b.bundleIdentifier(), std::nullopt);
  EXPECT_TRUE(b.infoDictionary().empty());
  auto linhas = teste_nucleo::linhasDaTranscricao();
  // Exactly one notice, though the information was asked for twice.
  ASSERT_EQ(linhas.size(), 1u);
  EXPECT_EQ(linhas[0],
            "mac: Info.plist ilegível em /Applications/Pequeno.app/Contents/Info.plist; o bundle "
            "fica sem informações");
}

// The name System Settings, the running applications and other copies go by.
TEST_F(BundlePequeno, ONomeDoProprioAplicativoEODoBundleQueOMacMostra) {
  const std::string dele = "<key>CFBundleName</key><string>Pequeno</string>";
  // The display name comes first, then CFBundleName. A display name that is empty is passed over,
  // and a name that is a number is not turned into text, so that case ends at the name of the
  // process.
  struct Caso {
    const char* nome;
    std::string dicionario;
    const char* esperado;  // nullptr: the process's name
  } casos[] = {
      {"nome de exibição",
       "<dict><key>CFBundleDisplayName</key><string>Pequeno App</string>" + dele + "</dict>",
       "Pequeno App"},
      {"só o nome", "<dict>" + dele + "</dict>", "Pequeno"},
      {"nome de exibição vazio",
       "<dict><key>CFBundleDisplayName</key><string></string>" + dele + "</dict>", "Pequeno"},
      {"nome que não é texto", "<dict><key>CFBundleName</key><integer>3</integer></dict>", nullptr},
      {"sem nome", "<dict/>", nullptr},
  };
  int n = 0;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    // A bundle of its own for each case: the main bundle is read once for a given place.
    const auto app = pasta_ / std::to_string(++n) / "Pequeno.app";
    info(c.dicionario, app);
    mac_simulado::usarBundlePrincipal(app, "/Applications/Pequeno.app");
    const auto processo = NSProcessInfo::processInfo().processName();
    // An empty process name would make the comparison below say nothing in the cases that fall
    // back to it.
    ASSERT_FALSE(processo.empty());
    EXPECT_EQ(mac_simulado::nomeDoProprioAplicativo(), c.esperado ? c.esperado : processo);
    // Asked of the bundle alone, the name does not fall back to the process: where the line above
    // gives the process's name, this gives nullopt.
    const auto doBundle = mac_simulado::nomeDoBundle(NSBundle::mainBundle());
    EXPECT_EQ(doBundle, c.esperado ? std::optional<std::string>(c.esperado) : std::nullopt);
  }
  mac_simulado::semBundlePrincipal();
  mac_simulado::definirNomeDoProcesso("ferramenta");
  EXPECT_EQ(mac_simulado::nomeDoProprioAplicativo(), "ferramenta");
}

TEST_F(BundlePequeno, ForaDeUmBundle) {
  mac_simulado::semBundlePrincipal();
  mac_simulado::definirNomeDoProcesso("ferramenta");
  mac_simulado::definirIdiomasDoMac({"en"});
  auto& b = NSBundle::mainBundle();
  EXPECT_EQ(b.bundleIdentifier(), std::nullopt);
  EXPECT_TRUE(b.infoDictionary().empty());
  EXPECT_EQ(b.objectForInfoDictionaryKey("CFBundleName"), std::nullopt);
  EXPECT_EQ(b.executablePath(), std::nullopt);
  EXPECT_TRUE(b.localizations().empty());
  EXPECT_TRUE(b.preferredLocalizations().empty());
  EXPECT_EQ(b.URLForResource("corte", "wav"), std::nullopt);
  // The Mac is in English, but without a bundle there is no table to look in, so the key comes
  // back unchanged.
  EXPECT_EQ(b.localizedStringForKey("1 item cortado"), "1 item cortado");
  // With no bundle identifier to use, the domain takes the name of the process.
  EXPECT_EQ(mac_simulado::dominioDoAplicativo(), "ferramenta");
}

}  // namespace
