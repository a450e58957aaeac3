// User defaults: typed values on disk, the accessors' readings of other types, the domains'
// search order, atomic writes, corrupt files kept aside, and a file other tools can read.
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <memory>

#include <plist/plist.h>

#include <fstream>
#include <iterator>

#include "Apoio.h"
#include "Plataforma/Foundation.h"
#include "Simulado.h"

namespace {

namespace fs = std::filesystem;
using teste_nucleo::linhasDaTranscricao;

constexpr const char* kDominio = "teste-preferencias";

// Preferences outside any bundle: the application's domain is the process name.
class Preferencias : public teste_nucleo::MacNovo {
 protected:
  void SetUp() override {
    MacNovo::SetUp();
    mac_simulado::semBundlePrincipal();
    mac_simulado::definirNomeDoProcesso(kDominio);
  }
  NSUserDefaults& defaults() { return NSUserDefaults::standardUserDefaults(); }
  fs::path pasta() { return mac_simulado::caminhoReal("/Users/ana/Library/Preferences"); }
  fs::path arquivo() { return pasta() / (std::string(kDominio) + ".plist"); }
  std::vector<std::string> arquivosDaPasta() {
    std::vector<std::string> nomes;
    for (const auto& e : fs::directory_iterator(pasta())) {
      nomes.push_back(e.path().filename().string());
    }
    std::sort(nomes.begin(), nomes.end());
    return nomes;
  }
};

TEST_F(Preferencias, CadaTipoVoltaComoFoiGravado) {
  PLDictionary aninhado{{"c", PropertyList("d")}, {"n", PropertyList(PLArray{})}};
  struct Caso {
    const char* chave;
    PropertyList valor;
  } casos[] = {
      {"verdadeiro", PropertyList(true)},
      {"falso", PropertyList(false)},
      {"zero", PropertyList(0)},
      {"inteiro", PropertyList(int64_t{42})},
      {"negativo", PropertyList(int64_t{-42})},
      {"maior", PropertyList(std::numeric_limits<int64_t>::max())},
      {"menor", PropertyList(std::numeric_limits<int64_t>::min())},
      {"real", PropertyList(1.5)},
      {"realNegativo", PropertyList(-0.1)},
      {"realInteiro", PropertyList(1.0)},
      {"texto", PropertyList("Olá, coração ⌘X ✂️ 😀")},
      {"textoVazio", PropertyList("")},
      {"data", PropertyList(NSDate{820918800.5})},
      {"bytes", PropertyList(PLData{0, 1, 0x7f, 0x80, 0xff})},
      {"semBytes", PropertyList(PLData{})},
      {"lista", PropertyList(PLArray{PropertyList(1), PropertyList("a"),
                                     PropertyList(PLArray{PropertyList(true)})})},
      {"dicionario",
       PropertyList(PLDictionary{{"a", PropertyList(1.25)}, {"b", PropertyList(aninhado)}})},
  };
  PLDictionary todos;
  for (const auto& c : casos) {
    defaults().setObject(c.valor, c.chave);
    todos[c.chave] = c.valor;
  }
  for (const auto& c : casos) {
    SCOPED_TRACE(c.chave);
    auto lido = defaults().objectForKey(c.chave);
    ASSERT_TRUE(lido.has_value());
    EXPECT_EQ(lido->nomeDoTipo(), std::string(c.valor.nomeDoTipo()));
    EXPECT_EQ(*lido, c.valor) << lido->descricao() << " != " << c.valor.descricao();
  }
  EXPECT_EQ(defaults().persistentDomainForName(kDominio), todos);
  EXPECT_EQ(defaults().objectForKey("ausente"), std::nullopt);
}

TEST_F(Preferencias, DataGuardaOMicrossegundo) {
  // The file keeps a date to the microsecond (or about: the conversion may lose one).
  for (double segundos : {820918800.3, 820918800.123456, 0.1}) {
    SCOPED_TRACE(segundos);
    defaults().setObject(PropertyList(NSDate{segundos}), "quando");
    auto lido = defaults().objectForKey("quando");
    ASSERT_TRUE(lido && lido->como<NSDate>());
    EXPECT_NEAR(lido->como<NSDate>()->timeIntervalSinceReferenceDate, segundos, 2e-6);
  }
}

TEST_F(Preferencias, CadaEscritaApareceNaTranscricao) {
  defaults().setInteger(-3, "contagem");
  defaults().setBool(true, "ligado");
  defaults().removeObjectForKey("contagem");
  defaults().removeObjectForKey("nunca-houve");  // nothing to remove: nothing written
  std::vector<std::string> esperado = {
      "pref: teste-preferencias: contagem = -3 (integer)",
      "pref: teste-preferencias: ligado = true (boolean)",
      "pref: teste-preferencias: contagem = apagada",
  };
  EXPECT_EQ(linhasDaTranscricao(), esperado);
  EXPECT_EQ(defaults().objectForKey("contagem"), std::nullopt);
}

TEST_F(Preferencias, AcessoresLeemOutrosTiposComoAPlataforma) {
  struct Caso {
    const char* nome;
    std::optional<PropertyList> valor;  // absent: the key is not there
    bool booleano;
    int64_t inteiro;
    double real;
    std::optional<std::string> texto;
  } casos[] = {
      {"texto YES", PropertyList("YES"), true, 0, 0.0, "YES"},
      {"texto yes", PropertyList("yes"), true, 0, 0.0, "yes"},
      {"texto true", PropertyList("true"), true, 0, 0.0, "true"},
      {"texto no", PropertyList("no"), false, 0, 0.0, "no"},
      {"texto NO", PropertyList("NO"), false, 0, 0.0, "NO"},
      {"texto 0", PropertyList("0"), false, 0, 0.0, "0"},
      {"texto 000", PropertyList("000"), false, 0, 0.0, "000"},
      {"texto 12", PropertyList(" 12"), true, 12, 12.0, " 12"},
      {"texto -7", PropertyList("-7"), true, -7, -7.0, "-7"},
      {"texto 2.5", PropertyList("2.5"), true, 2, 2.5, "2.5"},
      {"texto vazio", PropertyList(""), false, 0, 0.0, ""},
      {"texto qualquer", PropertyList("nada"), false, 0, 0.0, "nada"},
      // Only the first letter counts, as on the platform.
      {"texto talvez", PropertyList("talvez"), true, 0, 0.0, "talvez"},
      {"inteiro 2", PropertyList(2), true, 2, 2.0, "2"},
      {"inteiro 0", PropertyList(0), false, 0, 0.0, "0"},
      {"inteiro -1", PropertyList(-1), true, -1, -1.0, "-1"},
      {"real 0.5", PropertyList(0.5), true, 0, 0.5, "0.5"},
      {"real 0", PropertyList(0.0), false, 0, 0.0, std::nullopt},
      {"real -2.75", PropertyList(-2.75), true, -2, -2.75, "-2.75"},
      {"booleano sim", PropertyList(true), true, 1, 1.0, std::nullopt},
      {"booleano não", PropertyList(false), false, 0, 0.0, std::nullopt},
      {"lista", PropertyList(PLArray{PropertyList(1)}), false, 0, 0.0, std::nullopt},
      {"dicionário", PropertyList(PLDictionary{{"a", PropertyList(1)}}), false, 0, 0.0,
       std::nullopt},
      {"data", PropertyList(NSDate{5}), false, 0, 0.0, std::nullopt},
      {"ausente", std::nullopt, false, 0, 0.0, std::nullopt},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    if (c.valor) {
      defaults().setObject(*c.valor, "chave");
    } else {
      defaults().removeObjectForKey("chave");
    }
    EXPECT_EQ(defaults().boolForKey("chave"), c.booleano);
    EXPECT_EQ(defaults().integerForKey("chave"), c.inteiro);
    EXPECT_EQ(defaults().doubleForKey("chave"), c.real);
    // The text form of numbers is checked where it is unambiguous; Booleans and 0.0 are left
    // out (their text differs between ways of printing).
    bool numero = c.valor && (c.valor->isInteger() || c.valor->isReal() || c.valor->isBool());
    EXPECT_EQ(defaults().stringForKey("chave").has_value(),
              numero || (c.valor && c.valor->isString()));
    if (c.texto) {
      EXPECT_EQ(defaults().stringForKey("chave"), c.texto);
    }
    EXPECT_EQ(defaults().arrayForKey("chave").has_value(), c.valor && c.valor->isArray());
  }
}

TEST_F(Preferencias, ComoBooleanoSoAceitaExatamenteZeroOuUm) {
  struct Caso {
    PropertyList valor;
    std::optional<bool> esperado;
  } casos[] = {
      {PropertyList(true), true},
      {PropertyList(false), false},
      {PropertyList(1), true},
      {PropertyList(0), false},
      {PropertyList(2), std::nullopt},
      {PropertyList(-1), std::nullopt},
      {PropertyList(1.0), true},
      {PropertyList(0.0), false},
      {PropertyList(0.5), std::nullopt},
      {PropertyList(1.0000001), std::nullopt},
      {PropertyList("1"), std::nullopt},
      {PropertyList("YES"), std::nullopt},
      {PropertyList(PLArray{PropertyList(true)}), std::nullopt},
      {PropertyList(NSDate{1}), std::nullopt},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.valor.descricao());
    EXPECT_EQ(c.valor.comoBooleano(), c.esperado);
  }
}

TEST_F(Preferencias, PadraoProcuraNoDominioDoAppEDepoisNoGlobal) {
  EXPECT_EQ(defaults().dominio(), kDominio);
  mac_simulado::escreverChave(NSGlobalDomain, "chave", PropertyList("global"));
  mac_simulado::escreverChave(NSGlobalDomain, "soGlobal", PropertyList(7));
  EXPECT_EQ(defaults().stringForKey("chave"), "global");

  defaults().setObject(PropertyList("app"), "chave");
  EXPECT_EQ(defaults().stringForKey("chave"), "app");
  EXPECT_EQ(defaults().integerForKey("soGlobal"), 7);

  // Removing reaches the app's domain only; the global value shows through again.
  defaults().removeObjectForKey("chave");
  EXPECT_EQ(defaults().stringForKey("chave"), "global");
  EXPECT_EQ(defaults().persistentDomainForName(NSGlobalDomain)->count("chave"), 1u);
  EXPECT_TRUE(fs::exists(pasta() / ".GlobalPreferences.plist"));
}

TEST_F(Preferencias, DominioPersistenteDeQualquerNome) {
  EXPECT_EQ(defaults().persistentDomainForName("com.outro.app"), std::nullopt);
  mac_simulado::escreverChave("com.outro.app", "x", PropertyList(1));
  EXPECT_EQ(defaults().persistentDomainForName("com.outro.app"),
            (PLDictionary{{"x", PropertyList(1)}}));
  // A domain whose every key was removed still has its (empty) file.
  mac_simulado::escreverChave("com.outro.app", "x", std::nullopt);
  EXPECT_EQ(defaults().persistentDomainForName("com.outro.app"), PLDictionary{});
  // Another domain's keys do not show through the standard object.
  EXPECT_EQ(defaults().objectForKey("x"), std::nullopt);
}

TEST_F(Preferencias, NomeDeDominioInvalidoERecusado) {
  for (const char* nome : {"a/b", "..", ".", "", "../x", "/abs"}) {
    SCOPED_TRACE(nome);
    EXPECT_THROW(defaults().persistentDomainForName(nome), mac_simulado::ErroDeDisco);
    EXPECT_THROW(mac_simulado::escreverChave(nome, "k", PropertyList(1)),
                 mac_simulado::ErroDeDisco);
  }
  EXPECT_TRUE(arquivosDaPasta().empty());
  EXPECT_FALSE(fs::exists(pasta() / "a"));
  EXPECT_FALSE(fs::exists(pasta().parent_path() / "x.plist"));
}

TEST_F(Preferencias, EscritaTrocaOArquivoInteiroDeUmaVez) {
  for (int i = 0; i < 3; ++i) {
    struct stat antes {};
    bool existia = ::stat(arquivo().c_str(), &antes) == 0;
    defaults().setInteger(i, "n" + std::to_string(i));

    SCOPED_TRACE(i);
    EXPECT_EQ(arquivosDaPasta(), std::vector<std::string>{std::string(kDominio) + ".plist"});
    auto bytes = teste_nucleo::lerArquivo(arquivo());
    EXPECT_EQ(bytes.substr(0, 8), "bplist00");
    EXPECT_EQ(defaults().persistentDomainForName(kDominio)->size(), static_cast<size_t>(i + 1));
    // A new file takes the old one's place (a reader never sees it half written).
    struct stat depois {};
    ASSERT_EQ(::stat(arquivo().c_str(), &depois), 0);
    if (existia) {
      EXPECT_NE(antes.st_ino, depois.st_ino);
    }
  }
}

TEST_F(Preferencias, ArquivoCorrompidoLeComoVazioEFicaGuardadoAoLado) {
  // A valid binary list cut short, among other bad contents.
  defaults().setObject(PropertyList("um texto bem comprido para o arquivo"), "k");
  auto binario = teste_nucleo::lerArquivo(arquivo());
  fs::remove(arquivo());

  struct Caso {
    const char* nome;
    std::string bytes;
    const char* motivo;
  } casos[] = {
      {"texto", "isto não é uma lista de propriedades", "não é uma lista de propriedades"},
      {"vazio", "", "vazio"},
      {"binário cortado", binario.substr(0, binario.size() / 2), "não é uma lista de propriedades"},
      {"raiz que não é dicionário",
       "<?xml version=\"1.0\"?><plist version=\"1.0\"><array><string>a</string></array></plist>",
       "não é uma lista de propriedades"},
  };
  const std::string mac = "/Users/ana/Library/Preferences/teste-preferencias.plist";
  int n = 0;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    ++n;
    mac_simulado::limparTranscricaoEmMemoria();
    teste_nucleo::escreverArquivo(arquivo(), c.bytes);
    EXPECT_EQ(defaults().objectForKey("k"), std::nullopt);

    std::string sufixo = n == 1 ? ".corrompido" : ".corrompido-" + std::to_string(n);
    auto guardado = arquivo();
    guardado += sufixo;
    EXPECT_FALSE(fs::exists(arquivo()));
    EXPECT_EQ(teste_nucleo::lerArquivo(guardado), c.bytes);
    std::vector<std::string> esperado = {"mac: preferências ilegíveis em " + mac + " (" + c.motivo +
                                         "); lidas como vazias; o arquivo foi guardado em " + mac +
                                         sufixo};
    EXPECT_EQ(linhasDaTranscricao(), esperado);
  }
  // Nothing kept aside was overwritten.
  EXPECT_EQ(teste_nucleo::lerArquivo(pasta() / "teste-preferencias.plist.corrompido"),
            "isto não é uma lista de propriedades");

  // Writing after a corrupt file starts a fresh, valid one.
  teste_nucleo::escreverArquivo(arquivo(), "lixo");
  defaults().setBool(true, "novo");
  EXPECT_EQ(defaults().persistentDomainForName(kDominio),
            (PLDictionary{{"novo", PropertyList(true)}}));
  EXPECT_TRUE(fs::exists(pasta() / "teste-preferencias.plist.corrompido-5"));
}

// The file is an ordinary property list: another tool reads it.
// A value of a type this Mac does not read (a UID, as keyed archives hold) survives a write of
// another key: nothing in the file is lost.
TEST_F(Preferencias, EscritaGuardaValoresDeTiposQueOMacNaoLe) {
  fs::create_directories(pasta());
  plist_t raiz = plist_new_dict();
  plist_dict_set_item(raiz, "arquivado", plist_new_uid(7));
  char* bytes = nullptr;
  uint32_t tamanho = 0;
  plist_to_bin(raiz, &bytes, &tamanho);
  plist_free(raiz);
  {
    std::ofstream saida(arquivo(), std::ios::binary);
    saida.write(bytes, tamanho);
  }
  plist_to_bin_free(bytes);

  EXPECT_FALSE(defaults().objectForKey("arquivado"));
  defaults().setBool(true, "outra");

  std::ifstream entrada(arquivo(), std::ios::binary);
  std::string lidos((std::istreambuf_iterator<char>(entrada)), std::istreambuf_iterator<char>());
  plist_t relido = nullptr;
  plist_from_memory(lidos.data(), static_cast<uint32_t>(lidos.size()), &relido);
  ASSERT_TRUE(relido);
  plist_t uid = plist_dict_get_item(relido, "arquivado");
  ASSERT_TRUE(uid);
  EXPECT_EQ(plist_get_node_type(uid), PLIST_UID);
  EXPECT_TRUE(plist_dict_get_item(relido, "outra"));
  plist_free(relido);
}

TEST_F(Preferencias, ArquivoLidoPeloPlistutil) {
  std::string plistutil = PLISTUTIL;
  if (plistutil.empty() || plistutil.find("NOTFOUND") != std::string::npos) {
    GTEST_SKIP() << "plistutil não encontrado (pacote libplist-utils)";
  }
  defaults().setObject(PropertyList("Olá,coração"), "nome");
  defaults().setInteger(-42, "contagem");
  defaults().setBool(false, "tondix.som");
  defaults().setDouble(1.0, "NSStatusItem Preferred Position tondix.item");

  std::string comando = plistutil + " -i '" + arquivo().string() + "' -o -";
  std::unique_ptr<FILE, int (*)(FILE*)> saida(::popen(comando.c_str(), "r"), ::pclose);
  ASSERT_NE(saida, nullptr);
  std::string xml;
  char buf[4096];
  for (size_t n; (n = std::fread(buf, 1, sizeof buf, saida.get())) > 0;) xml.append(buf, n);
  int codigo = ::pclose(saida.release());
  ASSERT_EQ(codigo, 0) << xml;

  std::string compacto;
  for (char c : xml) {
    if (c != '\n' && c != '\t') compacto += c;
  }
  for (const char* trecho :
       {"<key>nome</key><string>Olá,coração</string>", "<key>contagem</key><integer>-42</integer>",
        "<key>tondix.som</key><false/>",
        "<key>NSStatusItem Preferred Position tondix.item</key><real>1"}) {
    EXPECT_NE(compacto.find(trecho), std::string::npos) << trecho << "\n" << xml;
  }
}

}  // namespace
