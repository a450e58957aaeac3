// Process information and named system values.
#include <algorithm>
#include <cstring>

#include "Apoio.h"
#include "MacSimulado/Cenario.h"
#include "Plataforma/Foundation.h"

using namespace mac;

namespace {

using Processo = teste_nucleo::MacNovo;

// Scans the name and value pairs afresh on each call, so it sees changes made between two calls.
// The optional keeps a variable set to an empty string, which comes back as "", apart from one
// that isn't there, which comes back as nullopt; the tests below compare against both.
std::optional<std::string> variavel(const std::string& nome) {
  for (const auto& [n, v] : NSProcessInfo::processInfo().environment()) {
    if (n == nome) return v;
  }
  return std::nullopt;
}

TEST_F(Processo, AmbienteIdentificadorENome) {
  // Taken once by reference: the process id, name and arguments set later in this test must show
  // through this same object.
  auto& info = NSProcessInfo::processInfo();
  EXPECT_EQ(variavel("HOME"), "/Users/ana");
  EXPECT_EQ(variavel("USER"), "ana");

  mac_simulado::definirVariavelDeAmbiente("TONDIX_AUTOTESTE", "");
  mac_simulado::definirVariavelDeAmbiente("LANG", "pt_BR.UTF-8");
  // The second value for LANG has to replace the first, not add a second entry; the count further
  // down checks that.
  mac_simulado::definirVariavelDeAmbiente("LANG", "en_US.UTF-8");
  mac_simulado::removerVariavelDeAmbiente("SHELL");
  // Changing the user comes after the other edits on purpose: HOME and the home folder must follow
  // the new name, while LANG, the empty variable and the removal of SHELL must survive it.
  mac_simulado::definirUsuario("bia");
  EXPECT_EQ(variavel("TONDIX_AUTOTESTE"), "");
  EXPECT_EQ(variavel("LANG"), "en_US.UTF-8");
  EXPECT_EQ(variavel("SHELL"), std::nullopt);
  EXPECT_EQ(variavel("HOME"), "/Users/bia");
  EXPECT_EQ(mac_simulado::pastaPessoal(), "/Users/bia");
  // Each name once.
  auto ambiente = info.environment();
  EXPECT_EQ(std::count_if(ambiente.begin(), ambiente.end(),
                          [](const auto& p) { return p.first == "LANG"; }),
            1);
  // The host's own environment does not leak in.
  EXPECT_EQ(variavel("PWD"), std::nullopt);

  EXPECT_EQ(info.processIdentifier(), 501);
  mac_simulado::definirIdentificadorDoProcesso(4242);
  EXPECT_EQ(info.processIdentifier(), 4242);

  EXPECT_FALSE(info.processName().empty());
  mac_simulado::definirNomeDoProcesso("Tondix");
  EXPECT_EQ(info.processName(), "Tondix");
  mac_simulado::definirArgumentos({"-NSDocumentRevisionsDebugMode", "YES"});
  EXPECT_EQ(info.arguments(), (std::vector<std::string>{"-NSDocumentRevisionsDebugMode", "YES"}));
}

TEST_F(Processo, VersaoDoSistema) {
  auto& info = NSProcessInfo::processInfo();
  // This is a copy, so later changes to the system don't reach it; it has to be read again after
  // them.
  auto v = info.operatingSystemVersion();
  EXPECT_EQ(v.majorVersion, 14);
  EXPECT_EQ(v.minorVersion, 5);
  EXPECT_EQ(v.patchVersion, 0);
  // A patch number of zero is left out of the text: 14.5.0 reads "14.5", while 14.6.1 below keeps
  // all three parts.
  EXPECT_EQ(info.operatingSystemVersionString(), "Version 14.5 (Build 23F79)");

  // The reference matters: writing to a copy would leave the simulated system as it was.
  auto& s = mac_simulado::sistema();
  s.menor = 6;
  s.correcao = 1;
  s.compilacao = "23G93";
  v = info.operatingSystemVersion();
  EXPECT_EQ(v.minorVersion, 6);
  EXPECT_EQ(v.patchVersion, 1);
  EXPECT_EQ(info.operatingSystemVersionString(), "Version 14.6.1 (Build 23G93)");
}

TEST_F(Processo, ValoresDoSistemaPorNome) {
  // The usual two calls: the size first, then the value.
  size_t tamanho = 0;
  ASSERT_EQ(sysctlbyname("hw.model", nullptr, &tamanho, nullptr, 0), 0);
  // The size counts the terminating null: 7 characters plus 1 gives 8.
  EXPECT_EQ(tamanho, std::strlen("Mac15,3") + 1);
  // Filled with a non-null character so that the terminator EXPECT_STREQ relies on has to come
  // from the call.
  std::vector<char> modelo(tamanho, 'x');
  ASSERT_EQ(sysctlbyname("hw.model", modelo.data(), &tamanho, nullptr, 0), 0);
  EXPECT_STREQ(modelo.data(), "Mac15,3");

  size_t tamanhoInt = 0;
  ASSERT_EQ(sysctlbyname("sysctl.proc_translated", nullptr, &tamanhoInt, nullptr, 0), 0);
  EXPECT_EQ(tamanhoInt, sizeof(int32_t));
  // Starts at a value the call should not give, so reading 0 proves that it was written.
  int32_t traduzido = -1;
  // The size goes in as the buffer's capacity and comes out as the value's length. The last call
  // below passes it again without resetting it.
  tamanhoInt = sizeof traduzido;
  ASSERT_EQ(sysctlbyname("sysctl.proc_translated", &traduzido, &tamanhoInt, nullptr, 0), 0);
  EXPECT_EQ(traduzido, 0);
  mac_simulado::sistema().traduzido = 1;
  ASSERT_EQ(sysctlbyname("sysctl.proc_translated", &traduzido, &tamanhoInt, nullptr, 0), 0);
  EXPECT_EQ(traduzido, 1);
}

TEST_F(Processo, BufferPequenoOuNomeDesconhecidoFalham) {
  struct Caso {
    const char* nome;
    // Exact size of the value in bytes: 8 for the model string with its null, 4 for the integer.
    size_t preciso;
  } casos[] = {{"hw.model", std::strlen("Mac15,3") + 1},
               {"sysctl.proc_translated", sizeof(int32_t)}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    // Larger than either value, so a write made despite the short size would land inside the array
    // and show up as a lost '#'.
    char buf[16];
    std::memset(buf, '#', sizeof buf);
    // One byte short, the closest size that must still fail: 7 for the model, 3 for the integer.
    size_t tamanho = c.preciso - 1;
    EXPECT_EQ(sysctlbyname(c.nome, buf, &tamanho, nullptr, 0), -1);
    // The caller learns the size it needs.
    EXPECT_EQ(tamanho, c.preciso);
    // Nothing is written into a buffer too small for the value.
    EXPECT_TRUE(std::all_of(buf, buf + sizeof buf, [](char b) { return b == '#'; }));
    // Setting a value is not allowed.
    int32_t novo = 1;
    // Back to the full capacity, so that the new value is the only reason left for the call to
    // fail.
    tamanho = sizeof buf;
    EXPECT_EQ(sysctlbyname(c.nome, buf, &tamanho, &novo, sizeof novo), -1);
  }
  // Eight bytes would hold the model string, so the failures below come from the name or from the
  // missing size pointer, not from lack of room.
  size_t tamanho = 8;
  char buf[8];
  EXPECT_EQ(sysctlbyname("kern.nada", nullptr, &tamanho, nullptr, 0), -1);
  EXPECT_EQ(sysctlbyname("kern.nada", buf, &tamanho, nullptr, 0), -1);
  EXPECT_EQ(sysctlbyname(nullptr, buf, &tamanho, nullptr, 0), -1);
  EXPECT_EQ(sysctlbyname("hw.model", buf, nullptr, nullptr, 0), -1);
}

// The scenario verb "mac" refuses a word its usage does not allow, with the usage of the action
// the line named (the verb's whole usage when it names none), and changes nothing: a Rosetta
// answer other than sim or nao, a volume neither case-sensitive nor not, an environment entry
// without a name.
TEST_F(Processo, VerboMacRecusaOQueOUsoNaoPermite) {
  const struct {
    const char* linha;
    std::string erro;
  } casos[] = {
      {"mac rosetta talvez", "uso: mac rosetta sim|nao"},
      {"mac rosetta 1", "uso: mac rosetta sim|nao"},
      {"mac maiusculas sim", "uso: mac maiusculas distingue|ignora"},
      {"mac ambiente LANG", "uso: mac ambiente <NOME>=<valor>"},
      {"mac ambiente =pt_BR", "uso: mac ambiente <NOME>=<valor>"},
      {"mac",
       "uso: mac idiomas <código>... | usuario <nome> | ambiente <NOME>=<valor> | sem-ambiente "
       "<NOME> | processo <pid> [nome] | sistema <maior.menor[.correção]> [compilação] | modelo "
       "<nome> | maiusculas distingue|ignora | rosetta sim|nao"},
      {"mac idiomas", "uso: mac idiomas <código>..."},
      {"mac sistema 14", "versão inválida: \"14\""},
      {"mac sistema 14.x", "versão inválida: \"14.x\""},
      {"mac sistema 14..1", "versão inválida: \"14..1\""},
      {"mac sistema 14.5.1.2", "versão inválida: \"14.5.1.2\""},
      {"mac processo 0", "pid inválido"},
  };
  // A copy taken before any line runs, compared whole after the loop, so an entry added, changed
  // or dropped by a refused line would show.
  const auto antes = NSProcessInfo::processInfo().environment();
  for (const auto& c : casos) {
    try {
      mac_simulado::executarLinha(c.linha);
      // Reached only when the line was accepted. The failure isn't fatal, so the remaining cases
      // still run; an exception of another type would end the whole test.
      ADD_FAILURE() << c.linha << ": não falhou";
    } catch (const mac_simulado::ErroDeCenario& e) {
      EXPECT_EQ(e.what(), c.erro) << c.linha;
    }
  }
  EXPECT_EQ(mac_simulado::sistema().traduzido, 0);
  EXPECT_EQ(mac_simulado::sistema().maior, 14);
  EXPECT_EQ(NSProcessInfo::processInfo().environment(), antes);
  EXPECT_EQ(NSProcessInfo::processInfo().processIdentifier(), 501);

  // The accepted forms of two verbs refused above, to show that it was the words that were refused
  // and that a valid line does take effect.
  mac_simulado::executarLinha("mac rosetta sim");
  mac_simulado::executarLinha("mac ambiente LANG=pt_BR.UTF-8");
  EXPECT_EQ(mac_simulado::sistema().traduzido, 1);
  EXPECT_EQ(variavel("LANG"), "pt_BR.UTF-8");
}

}  // namespace
