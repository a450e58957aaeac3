// User defaults: typed values on disk, the accessors' readings of other types, the domains'
// search order, atomic writes, corrupt files kept aside, and a file other tools can read.
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <limits>
#include <memory>

#include <plist/plist.h>

#include <fstream>
#include <iterator>

#include "Apoio.h"
#include "Nucleo/Simulado.h"
#include "Plataforma/Foundation.h"

using namespace mac;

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
  // The folder's files but the global domain's, which every Mac's user has from the start.
  std::vector<std::string> arquivosDaPasta() {
    std::vector<std::string> nomes;
    for (const auto& e : fs::directory_iterator(pasta())) {
      if (e.path().filename() == ".GlobalPreferences.plist") continue;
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
    EXPECT_EQ(nomeDoTipoDe(*lido), std::string(nomeDoTipoDe(c.valor)));
    EXPECT_EQ(*lido, c.valor) << descricaoDe(*lido) << " != " << descricaoDe(c.valor);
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
    ASSERT_TRUE(lido && valorComo<NSDate>(*lido));
    EXPECT_NEAR(valorComo<NSDate>(*lido)->timeIntervalSinceReferenceDate, segundos, 2e-6);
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
    SCOPED_TRACE(descricaoDe(c.valor));
    EXPECT_EQ(valorComoBooleano(c.valor), c.esperado);
  }
}

TEST_F(Preferencias, PadraoProcuraNoDominioDoAppEDepoisNoGlobal) {
  EXPECT_EQ(mac_simulado::dominioDoAplicativo(), kDominio);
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

// ---- Hostile files and values ---------------------------------------------------------------

namespace hostil {

const std::string kMac = "/Users/ana/Library/Preferences/teste-preferencias.plist";

// A binary property list made by hand, so that it can hold what the library would never write:
// nesting a hundred thousand deep, a value that refers to itself, a value shared a trillion
// times. Objects are a Boolean, the one-letter text "k", arrays and (as the root) a dictionary.
struct Objeto {
  enum Tipo { verdadeiro, chaveK, lista, dicionario } tipo;
  std::vector<uint32_t> filhos;  // for a dictionary: the keys, then the values
};

std::string binario(const std::vector<Objeto>& objetos, uint32_t raiz) {
  std::string b = "bplist00";
  std::vector<uint64_t> onde;
  auto numero = [&b](uint64_t v, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) b.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  };
  for (const auto& o : objetos) {
    onde.push_back(b.size());
    switch (o.tipo) {
      case Objeto::verdadeiro:
        b.push_back('\x09');
        break;
      case Objeto::chaveK:
        b += "\x51k";
        break;
      case Objeto::lista:
      case Objeto::dicionario: {
        uint64_t n = o.tipo == Objeto::lista ? o.filhos.size() : o.filhos.size() / 2;
        unsigned char marca = o.tipo == Objeto::lista ? 0xA0 : 0xD0;
        if (n < 15) {
          b.push_back(static_cast<char>(marca | n));
        } else {
          b.push_back(static_cast<char>(marca | 0xF));
          b.push_back('\x12');
          numero(n, 4);
        }
        for (uint32_t f : o.filhos) numero(f, 4);
        break;
      }
    }
  }
  uint64_t tabela = b.size();
  for (uint64_t o : onde) numero(o, 8);
  b.append(6, '\0');
  b.push_back(8);  // offset size
  b.push_back(4);  // reference size
  numero(objetos.size(), 8);
  numero(raiz, 8);
  numero(tabela, 8);
  return b;
}

// { k = <value> } around the objects given; the value is object 0.
std::string dicionarioCom(std::vector<Objeto> objetos) {
  uint32_t chave = static_cast<uint32_t>(objetos.size());
  objetos.push_back({Objeto::chaveK, {}});
  objetos.push_back({Objeto::dicionario, {chave, 0}});
  return binario(objetos, chave + 1);
}

std::string xmlAninhado(int listas) {
  std::string s =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict><key>k</key>";
  for (int i = 0; i < listas; ++i) s += "<array>";
  s += "<true/>";
  for (int i = 0; i < listas; ++i) s += "</array>";
  return s + "</dict></plist>\n";
}

int profundidade(const PropertyList& v) {
  int n = 0;
  const PropertyList* p = &v;
  while (const auto* a = valorComo<PLArray>(*p)) {
    ++n;
    if (a->empty()) break;
    p = &a->front();
  }
  return n;
}

}  // namespace hostil

// Too deep, too big, or made to blow up inside the library: refused before the library or the
// conversion sees it, kept aside like any corrupt file, and the program goes on.
TEST_F(Preferencias, ArquivoAninhadoOuGrandeDemaisEGuardadoSemSerLido) {
  using hostil::Objeto;
  std::vector<Objeto> fundo;  // 100 000 arrays, each holding the next
  for (uint32_t i = 0; i < 100000; ++i) {
    fundo.push_back(i + 1 < 100000 ? Objeto{Objeto::lista, {i + 1}} : Objeto{Objeto::lista, {}});
  }
  std::vector<Objeto> partilhado = {{Objeto::verdadeiro, {}}};  // 2^40 values, 41 levels
  for (uint32_t i = 1; i <= 40; ++i) partilhado.push_back({Objeto::lista, {i - 1, i - 1}});
  std::reverse(partilhado.begin(), partilhado.end());  // the value must be object 0
  for (auto& o : partilhado) {
    for (auto& f : o.filhos) f = 40 - f;
  }
  struct Caso {
    const char* nome;
    std::string bytes;
    std::string motivo;
  } casos[] = {
      {"XML com 600 níveis", hostil::xmlAninhado(600), "aninhada a mais de 512 níveis"},
      {"binário com 100 000 níveis", hostil::dicionarioCom(fundo), "aninhada a mais de 512 níveis"},
      {"binário que contém a si mesmo", hostil::dicionarioCom({{Objeto::lista, {0}}}),
       "lista de propriedades que contém a si mesma"},
      {"binário com um valor partilhado 2^40 vezes", hostil::dicionarioCom(partilhado),
       "com mais de 1048576 valores"},
      {"binário com referência para fora", hostil::dicionarioCom({{Objeto::lista, {99}}}),
       "não é uma lista de propriedades"},
      {"maior que 4 MB",
       "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>k</key><string>" +
           std::string(4 * 1024 * 1024, 'a') + "</string></dict></plist>",
       "maior que 4 MB"},
  };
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
    EXPECT_EQ(teste_nucleo::lerArquivo(guardado), c.bytes);
    EXPECT_EQ(linhasDaTranscricao(),
              std::vector<std::string>{
                  "mac: preferências ilegíveis em " + hostil::kMac + " (" + c.motivo +
                  "); lidas como vazias; o arquivo foi guardado em " + hostil::kMac + sufixo});
  }
  // Up to the limit, a file reads in full: the root dictionary and 511 arrays.
  teste_nucleo::escreverArquivo(arquivo(), hostil::xmlAninhado(511));
  auto lido = defaults().objectForKey("k");
  ASSERT_TRUE(lido.has_value());
  EXPECT_EQ(hostil::profundidade(*lido), 511);
  EXPECT_TRUE(fs::exists(arquivo()));
}

// A value that cannot be stored is refused before anything is written: the file keeps every
// byte, and what was there reads as before.
TEST_F(Preferencias, ValorQueNaoPodeSerGravadoERecusadoSemMudarNada) {
  PropertyList fundo("folha");
  for (int i = 0; i < 600; ++i) fundo = PropertyList(PLArray{fundo});
  struct Caso {
    const char* nome;
    std::string chave;
    PropertyList valor;
    const char* motivo;
  } casos[] = {
      {"texto com o byte 0xFF", "tondix.nome", PropertyList(std::string("caf\xFF")),
       "texto que não é UTF-8 válido"},
      {"texto cortado no meio de um caractere", "tondix.nome", PropertyList(std::string("caf\xC3")),
       "texto que não é UTF-8 válido"},
      {"texto com o caractere nulo", "tondix.nome", PropertyList(std::string("a\0b", 3)),
       "texto com o caractere nulo"},
      {"chave com o byte 0xFF", std::string("tondix.\xFF"), PropertyList(true),
       "chave que não é UTF-8 válido"},
      {"texto inválido dentro de uma lista", "tondix.lista",
       PropertyList(PLArray{PropertyList("ok"), PropertyList(std::string("\xFF"))}),
       "texto que não é UTF-8 válido"},
      {"chave inválida dentro de um dicionário", "tondix.dic",
       PropertyList(PLDictionary{{std::string("\xFE"), PropertyList(1)}}),
       "chave que não é UTF-8 válido"},
      {"data fora do intervalo do arquivo", "tondix.quando", PropertyList(NSDate{1e12}),
       "data fora do intervalo que o arquivo guarda"},
      {"lista com 600 níveis", "tondix.fundo", fundo,
       "lista ou dicionário aninhada a mais de 512 níveis"},
  };
  defaults().setBool(false, "tondix.ligado");
  const std::string antes = teste_nucleo::lerArquivo(arquivo());
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    try {
      mac_simulado::escreverChave(kDominio, c.chave, c.valor);
      ADD_FAILURE() << "aceito";
    } catch (const mac_simulado::ValorRecusado& erro) {
      EXPECT_EQ(std::string(erro.what()), c.motivo);
    }
    // Through the platform's call: reported, nothing written, the program goes on.
    mac_simulado::limparTranscricaoEmMemoria();
    defaults().setObject(c.valor, c.chave);
    EXPECT_EQ(linhasDaTranscricao(),
              std::vector<std::string>{"mac: preferência " + c.chave + " recusada (" + c.motivo +
                                       "); nada foi gravado"});
    EXPECT_EQ(teste_nucleo::lerArquivo(arquivo()), antes);
    EXPECT_EQ(defaults().objectForKey("tondix.ligado"), PropertyList(false));
  }
  EXPECT_EQ(arquivosDaPasta(), std::vector<std::string>{std::string(kDominio) + ".plist"});
}

// A file the Mac's user cannot read (mode 000) is reported once and left exactly as it is; the
// values read before stay in use, and nothing is written over it.
TEST_F(Preferencias, ArquivoSemPermissaoDeLeituraFicaComoEsta) {
  const std::string aviso = "mac: preferências em " + hostil::kMac +
                            " não podem ser lidas (Permission denied); o arquivo fica como está "
                            "e nada nele muda";
  defaults().setBool(false, "tondix.ligado");
  ASSERT_EQ(defaults().objectForKey("tondix.ligado"), PropertyList(false));
  const std::string bytes = teste_nucleo::lerArquivo(arquivo());
  fs::permissions(arquivo(), fs::perms::none);
  mac_simulado::limparTranscricaoEmMemoria();

  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(defaults().objectForKey("tondix.ligado"), PropertyList(false));
  defaults().setBool(true, "tondix.som");
  EXPECT_EQ(linhasDaTranscricao(),
            (std::vector<std::string>{aviso, "mac: preferências em " + hostil::kMac +
                                                 " não podem ser lidas (Permission denied); "
                                                 "tondix.som não foi gravada"}));
  EXPECT_EQ(fs::status(arquivo()).permissions() & fs::perms::all, fs::perms::none);
  fs::permissions(arquivo(), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(teste_nucleo::lerArquivo(arquivo()), bytes);
  EXPECT_EQ(arquivosDaPasta(), std::vector<std::string>{std::string(kDominio) + ".plist"});

  // Readable again: read anew, and writes go on.
  EXPECT_EQ(defaults().objectForKey("tondix.ligado"), PropertyList(false));
  defaults().setBool(true, "tondix.som");
  EXPECT_EQ(defaults().objectForKey("tondix.som"), PropertyList(true));
}

TEST_F(Preferencias, ArquivoSemPermissaoDesdeOInicioLeComoVazio) {
  defaults().setBool(false, "tondix.ligado");
  fs::permissions(arquivo(), fs::perms::none);
  mac_simulado::reiniciarPreferencias();  // a new process: nothing read yet
  mac_simulado::limparTranscricaoEmMemoria();
  EXPECT_EQ(defaults().objectForKey("tondix.ligado"), std::nullopt);
  EXPECT_EQ(defaults().persistentDomainForName(kDominio), PLDictionary{});
  EXPECT_EQ(linhasDaTranscricao().size(), 1u);
  EXPECT_TRUE(fs::exists(arquivo()));
}

// The file replaced by something that is not a file, or by a link that leads out of the disk:
// it reads as no preferences, reported once with its Mac path; nothing outside the disk is read
// or written, nothing is set aside, and writes are refused until a file is back.
TEST_F(Preferencias, ArquivoQueNaoEUmArquivoLeComoNenhumaPreferencia) {
  auto fora = mac_simulado::raizDoDisco().parent_path() /
              (mac_simulado::raizDoDisco().filename().string() + "-fora.plist");
  struct Caso {
    const char* nome;
    std::function<void(const fs::path&)> trocar;
    const char* problema;
  } casos[] = {
      {"pasta", [](const fs::path& p) { fs::create_directory(p); },
       "são uma pasta, não um arquivo"},
      {"fila (FIFO)", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); },
       "não são um arquivo comum"},
      {"ligação para fora do disco", [&fora](const fs::path& p) { fs::create_symlink(fora, p); },
       "levam para fora do disco"},
      {"ligação para uma pasta de fora do disco",
       [&fora](const fs::path& p) { fs::create_directory_symlink(fora.parent_path(), p); },
       "levam para fora do disco"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    // Outside the disk, a valid list that must never be read nor changed.
    defaults().setBool(true, "k");
    fs::copy_file(arquivo(), fora, fs::copy_options::overwrite_existing);
    const std::string deFora = teste_nucleo::lerArquivo(fora);
    defaults().setBool(false, "k");
    ASSERT_EQ(defaults().objectForKey("k"), PropertyList(false));
    fs::remove(arquivo());
    c.trocar(arquivo());
    mac_simulado::limparTranscricaoEmMemoria();

    for (int i = 0; i < 3; ++i) EXPECT_EQ(defaults().objectForKey("k"), std::nullopt);
    EXPECT_EQ(defaults().persistentDomainForName(kDominio), std::nullopt);
    defaults().setBool(false, "k");
    const std::string aviso = "mac: preferências em " + hostil::kMac + " " + c.problema;
    EXPECT_EQ(linhasDaTranscricao(), (std::vector<std::string>{aviso + "; lidas como vazias",
                                                               aviso + "; k não foi gravada"}));
    EXPECT_EQ(teste_nucleo::lerArquivo(fora), deFora);
    EXPECT_EQ(arquivosDaPasta(), std::vector<std::string>{std::string(kDominio) + ".plist"});

    // A file again: read and written as always.
    fs::remove(arquivo());
    EXPECT_EQ(defaults().objectForKey("k"), std::nullopt);
    defaults().setBool(true, "k");
    EXPECT_EQ(defaults().objectForKey("k"), PropertyList(true));
  }
  fs::remove(fora);
}

// Reads come from memory, but a change made from outside is seen at the next read, even one
// that keeps the file's size and inode and comes within the same clock tick of the file system.
TEST_F(Preferencias, MudancaDeForaChegaNaLeituraSeguinte) {
  defaults().setObject(PropertyList("aaaa"), "k");
  ASSERT_EQ(defaults().stringForKey("k"), "aaaa");
  defaults().setObject(PropertyList("bbbb"), "k");
  const std::string novo = teste_nucleo::lerArquivo(arquivo());
  defaults().setObject(PropertyList("aaaa"), "k");
  ASSERT_EQ(defaults().stringForKey("k"), "aaaa");
  struct stat antes {};
  ::stat(arquivo().c_str(), &antes);
  {
    std::ofstream saida(arquivo(), std::ios::binary | std::ios::in | std::ios::out);
    saida.write(novo.data(), static_cast<std::streamsize>(novo.size()));
  }
  struct stat depois {};
  ::stat(arquivo().c_str(), &depois);
  ASSERT_EQ(antes.st_ino, depois.st_ino);
  ASSERT_EQ(antes.st_size, depois.st_size);
  EXPECT_EQ(defaults().stringForKey("k"), "bbbb");

  // Removed from outside: gone at the next read.
  fs::remove(arquivo());
  EXPECT_EQ(defaults().objectForKey("k"), std::nullopt);
}
