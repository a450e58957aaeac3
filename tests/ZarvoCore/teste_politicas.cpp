// The four small policies: the copy wait, the status-item click, the start-up permission
// notice and the cut notice's texts.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <unordered_set>

#include "Apoio.h"
#include "ZarvoCore/Politicas.h"

namespace zarvo_core {
namespace {

// ---- EsperaDaCopia ----

struct CasoDeEspera {
  // Becomes the last part of the gtest case name, so it must be unique in the table and hold only
  // letters, digits and underscores.
  const char* nomeDoCaso;
  int64_t contagemAntes;
  int64_t contagem;
  // Signed on purpose: the table also passes -1, which has to count as no files yet and not as a
  // large number.
  int64_t arquivos;
  double decorrido;
  bool esperado;
};

class EsperaDaCopiaTerminou : public ::testing::TestWithParam<CasoDeEspera> {};

// Calls the policy as a pure function of its four values. No clock is read, so the elapsed time in
// each row is exact and the test never sleeps.
TEST_P(EsperaDaCopiaTerminou, respondeComoATabela) {
  const CasoDeEspera& c = GetParam();
  EXPECT_EQ(EsperaDaCopia::terminou(c.contagemAntes, c.contagem, c.arquivos, c.decorrido),
            c.esperado);
}

// Comparisons such as >= with this value are false, so it can never reach the limit. Being
// declared inside the namespace, it also hides the nan function of <cmath> from unqualified use
// here.
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double infinito = std::numeric_limits<double>::infinity();

// The wait ends in one of two ways: the count has changed and at least one file is there, or the
// elapsed time has reached the limit. So 41 to 42 with 1 file ends at 0.0 s, while 41 to 42 with 0
// files goes on at 0.99 s and ends at 1.0 s. With an unchanged count the files are ignored: 5 of
// them at 0.5 s still wait. nextafter gives the largest double below 1.0, which pins the limit as
// inclusive.
INSTANTIATE_TEST_SUITE_P(
    Tabela, EsperaDaCopiaTerminou,
    ::testing::Values(CasoDeEspera{"contagemIgualArquivosIgnorados", 41, 41, 5, 0.5, false},
                      CasoDeEspera{"contagemIgualNoLimite", 41, 41, 0, 1.0, true},
                      CasoDeEspera{"contagemIgualPassouDoLimite", 41, 41, 0, 2.5, true},
                      CasoDeEspera{"contagemMudouSemArquivosAntesDoLimite", 41, 42, 0, 0.99, false},
                      CasoDeEspera{"contagemMudouSemArquivosNoLimite", 41, 42, 0, 1.0, true},
                      CasoDeEspera{"contagemMudouComArquivoLogo", 41, 42, 1, 0.0, true},
                      CasoDeEspera{"contagemMudouArquivosNegativos", 41, 42, -1, 0.5, false},
                      CasoDeEspera{"decorridoNaoENumero", 41, 41, 0, nan, false},
                      CasoDeEspera{"decorridoNaoENumeroComArquivos", 41, 42, 2, nan, true},
                      CasoDeEspera{"decorridoInfinito", 41, 41, 0, infinito, true},
                      CasoDeEspera{"decorridoNegativo", 41, 41, 0, -1.0, false},
                      CasoDeEspera{"logoAbaixoDoLimite", 41, 41, 0, std::nextafter(1.0, 0.0),
                                   false}),
    [](const auto& info) { return std::string{info.param.nomeDoCaso}; });

// Exact comparison is fine here because 1.0 has an exact double form. The table's rows around the
// limit are written for this value and must change with it.
TEST(EsperaDaCopia, limiteDeUmSegundo) {
  EXPECT_EQ(EsperaDaCopia::limite, 1.0);
}

// ---- CliqueNaBarra ----

struct CasoDeClique {
  bool botaoDireito;
  bool control;
  bool temPermissao;
  CliqueNaBarra esperado;
};

class AcaoCliqueNaBarra : public ::testing::TestWithParam<CasoDeClique> {};

TEST_P(AcaoCliqueNaBarra, respondeComoATabela) {
  const CasoDeClique& c = GetParam();
  EXPECT_EQ(acaoCliqueNaBarra(c.botaoDireito, c.control, c.temPermissao), c.esperado);
}

// All eight combinations of the three flags. The right button or Control opens the menu whatever
// the permission is; a plain left click alone depends on it, toggling with permission and asking
// for it without.
INSTANTIATE_TEST_SUITE_P(
    Tabela, AcaoCliqueNaBarra,
    ::testing::Values(CasoDeClique{false, false, false, CliqueNaBarra::pedirPermissao},
                      CasoDeClique{false, false, true, CliqueNaBarra::alternar},
                      CasoDeClique{false, true, false, CliqueNaBarra::abrirMenu},
                      CasoDeClique{false, true, true, CliqueNaBarra::abrirMenu},
                      CasoDeClique{true, false, false, CliqueNaBarra::abrirMenu},
                      CasoDeClique{true, false, true, CliqueNaBarra::abrirMenu},
                      CasoDeClique{true, true, false, CliqueNaBarra::abrirMenu},
                      CasoDeClique{true, true, true, CliqueNaBarra::abrirMenu}),
    [](const auto& info) {
      // The name is built from the three flags, for example direitoSemControlComPermissao. Two
      // rows with the same flags would get the same name, which gtest rejects.
      const CasoDeClique& c = info.param;
      return std::string{c.botaoDireito ? "direito" : "esquerdo"} +
             (c.control ? "ComControl" : "SemControl") +
             (c.temPermissao ? "ComPermissao" : "SemPermissao");
    });

TEST(CliqueNaBarra, nomesEHash) {
  EXPECT_EQ(nome(CliqueNaBarra::alternar), "alternar");
  EXPECT_EQ(nome(CliqueNaBarra::pedirPermissao), "pedirPermissao");
  EXPECT_EQ(nome(CliqueNaBarra::abrirMenu), "abrirMenu");
  // 9 matches no enumerator, so this covers the path after the named cases: the result is empty
  // text.
  EXPECT_EQ(nome(static_cast<CliqueNaBarra>(9)), "");
  // Needs a hash for the enumeration to compile, and the size of 3 shows that no two of its values
  // are equal.
  const std::unordered_set<CliqueNaBarra> acoes{
      CliqueNaBarra::alternar, CliqueNaBarra::pedirPermissao, CliqueNaBarra::abrirMenu};
  EXPECT_EQ(acoes.size(), 3U);
}

// ---- PedidoDePermissao ----

TEST(PedidoDePermissao, avisaSoSemPermissaoENuncaAvisado) {
  struct Caso {
    bool temPermissao, jaAvisou, esperado;
  };
  // The whole truth table: the notice is due only when permission is missing and it has not been
  // shown before.
  for (const Caso& c : {Caso{false, false, true}, Caso{false, true, false},
                        Caso{true, false, false}, Caso{true, true, false}}) {
    EXPECT_EQ(PedidoDePermissao::deveAvisarAoAbrir(c.temPermissao, c.jaAvisou), c.esperado)
        << "temPermissao=" << c.temPermissao << " jaAvisou=" << c.jaAvisou;
  }
}

// ---- TextoDoAviso ----

// A string table held in memory: the text of a key, or the key itself when it has none.
class TabelaEmMemoria : public TabelaDeTextos {
 public:
  explicit TabelaEmMemoria(std::map<std::string, std::string> textos)
      : textos_(std::move(textos)) {}
  // Records the key before looking it up, so a miss is logged as well. Returning the key on a miss
  // is what lets the tests below see the Portuguese text as the fallback.
  std::string textoLocalizado(const std::string& chave) const override {
    pedidas.push_back(chave);
    const auto achado = textos_.find(chave);
    return achado == textos_.end() ? chave : achado->second;
  }
  // Mutable because the lookup is const yet has to log. It keeps the order and the repeats of the
  // requests.
  mutable std::vector<std::string> pedidas;

 private:
  std::map<std::string, std::string> textos_;
};

// Shared by several tests, so its request log grows from one to the next. A test that checks the
// log needs a table of its own.
const TabelaEmMemoria ingles{{
    {"1 item cortado", "1 item cut"},
    {"%lld itens cortados", "%lld items cut"},
    {"⌘V para mover", "⌘V to move"},
}};

// Each key is also the text shown when the table has no entry, so changing one alters the fallback
// wording and breaks the match with existing entries.
TEST(TextoDoAviso, chavesEmPortugues) {
  EXPECT_EQ(TextoDoAviso::chaveDoSingular, "1 item cortado");
  EXPECT_EQ(TextoDoAviso::chaveDoPlural, "%lld itens cortados");
  EXPECT_EQ(TextoDoAviso::chaveDaDica, "⌘V para mover");
}

TEST(TextoDoAviso, tituloProcuraAChaveCertaUmaVez) {
  const TabelaEmMemoria tabela{{}};
  (void)TextoDoAviso::titulo(1, tabela);
  (void)TextoDoAviso::titulo(3, tabela);
  (void)TextoDoAviso::dica(tabela);
  // Comparing the whole vector checks three things at once: the right key for each quantity, the
  // order, and that no call looks up a second key or asks twice.
  EXPECT_EQ(tabela.pedidas,
            (std::vector<std::string>{"1 item cortado", "%lld itens cortados", "⌘V para mover"}));
}

struct CasoDeTitulo {
  const char* nomeDoCaso;
  // Absent and empty differ: without an entry the key itself is formatted, while an empty entry is
  // used as it is and gives an empty title.
  std::optional<std::string> textoDoPlural;  // absent: the table has no entry for it
  int64_t quantidade;
  std::string esperado;
};

class TituloDoAviso : public ::testing::TestWithParam<CasoDeTitulo> {};

TEST_P(TituloDoAviso, daOTextoComAQuantidade) {
  const CasoDeTitulo& c = GetParam();
  // The singular is present in every case, so a quantity that wrongly picked it would show up as
  // "1 item cut".
  std::map<std::string, std::string> textos{{"1 item cortado", "1 item cut"}};
  if (c.textoDoPlural) textos.emplace("%lld itens cortados", *c.textoDoPlural);
  EXPECT_EQ(TextoDoAviso::titulo(c.quantidade, TabelaEmMemoria{textos}), c.esperado);
}

// The first plain specifier takes the quantity and later ones stay as text, so "%lld of %lld" with
// 4 gives "4 of %lld". Position 1 may repeat, and other positions stay without using up the
// quantity: "%2$lld and %lld" gives "%2$lld and 4". A double percent is consumed as a pair first,
// so "%%lld %lld" gives "%lld 4". Whatever is not a known specifier is copied unchanged, including
// a lone percent at the end. The two int64 extremes guard against narrowing, and against negating
// the minimum, which would overflow.
INSTANTIATE_TEST_SUITE_P(
    Tabela, TituloDoAviso,
    ::testing::Values(CasoDeTitulo{"umEOSingular", "%lld items cut", 1, "1 item cut"},
                      CasoDeTitulo{"zeroEOPlural", "%lld items cut", 0, "0 items cut"},
                      CasoDeTitulo{"doisEOPlural", "%lld items cut", 2, "2 items cut"},
                      CasoDeTitulo{"negativo", "%lld items cut", -3, "-3 items cut"},
                      CasoDeTitulo{"maximo", "%lld items cut", std::numeric_limits<int64_t>::max(),
                                   "9223372036854775807 items cut"},
                      CasoDeTitulo{"minimo", "%lld items cut", std::numeric_limits<int64_t>::min(),
                                   "-9223372036854775808 items cut"},
                      CasoDeTitulo{"semTraducaoUsaAChave", std::nullopt, 5, "5 itens cortados"},
                      CasoDeTitulo{"numeroNoFim", "Items cut: %lld", 4, "Items cut: 4"},
                      CasoDeTitulo{"posicional", "Cut %1$lld items", 4, "Cut 4 items"},
                      CasoDeTitulo{"posicionalDuasVezes", "%1$lld/%1$lld", 4, "4/4"},
                      CasoDeTitulo{"outrosComprimentos", "%d %ld %i %qd", 4, "4 %ld %i %qd"},
                      CasoDeTitulo{"soD", "%d items", 7, "7 items"},
                      CasoDeTitulo{"percentDuplo", "100%% cut: %lld", 4, "100% cut: 4"},
                      CasoDeTitulo{"percentDuploAntesDoD", "%%lld %lld", 4, "%lld 4"},
                      CasoDeTitulo{"semEspecificador", "Items cut", 4, "Items cut"},
                      CasoDeTitulo{"percentSolto", "50% off %lld", 4, "50% off 4"},
                      CasoDeTitulo{"percentNoFim", "%lld cut %", 4, "4 cut %"},
                      CasoDeTitulo{"soPercent", "%", 4, "%"},
                      CasoDeTitulo{"especificadorIncompleto", "%ll", 4, "%ll"},
                      CasoDeTitulo{"segundoArgumentoFica", "%lld of %lld", 4, "4 of %lld"},
                      CasoDeTitulo{"posicaoDoisFica", "%2$lld and %lld", 4, "%2$lld and 4"},
                      CasoDeTitulo{"posicaoZeroFica", "%0$lld", 4, "%0$lld"},
                      CasoDeTitulo{"posicaoEnormeFica", "%99999999999$lld", 4, "%99999999999$lld"},
                      CasoDeTitulo{"larguraNaoELida", "%5lld", 4, "%5lld"},
                      CasoDeTitulo{"objetoNaoELido", "%@ items", 4, "%@ items"},
                      CasoDeTitulo{"textoVazio", "", 4, ""},
                      CasoDeTitulo{"utf8", "✂︎ %lld itens", 12, "✂︎ 12 itens"}),
    [](const auto& info) { return std::string{info.param.nomeDoCaso}; });

TEST(TextoDoAviso, singularSemTraducaoUsaAChave) {
  EXPECT_EQ(TextoDoAviso::titulo(1, TabelaEmMemoria{{}}), "1 item cortado");
}

// The singular carries its number in the text and skips the formatter, so even a double percent
// comes back as two characters.
TEST(TextoDoAviso, singularNaoEFormatado) {
  EXPECT_EQ(TextoDoAviso::titulo(1, TabelaEmMemoria{{{"1 item cortado", "100%% %lld"}}}),
            "100%% %lld");
}

// The hint takes the same unformatted path as the singular: translated, missing, and with percent
// signs that must survive.
TEST(TextoDoAviso, dica) {
  EXPECT_EQ(TextoDoAviso::dica(ingles), "⌘V to move");
  EXPECT_EQ(TextoDoAviso::dica(TabelaEmMemoria{{}}), "⌘V para mover");
  EXPECT_EQ(TextoDoAviso::dica(TabelaEmMemoria{{{"⌘V para mover", "50%% %lld"}}}), "50%% %lld");
}

TEST(TextoDoAviso, tituloEmIngles) {
  EXPECT_EQ(TextoDoAviso::titulo(1, ingles), "1 item cut");
  // Zero takes the plural; the singular is for exactly 1.
  EXPECT_EQ(TextoDoAviso::titulo(0, ingles), "0 items cut");
  EXPECT_EQ(TextoDoAviso::titulo(2, ingles), "2 items cut");
}

}  // namespace
}  // namespace zarvo_core
