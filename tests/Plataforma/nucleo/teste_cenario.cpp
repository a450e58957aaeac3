// A verb described by its table of actions: its usage, its argument errors and what runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MacSimulado/Cenario.h"

namespace {

using mac_simulado::Argumentos;
using mac_simulado::ErroDeCenario;

// What the actions of the verb below ran, one line each.
std::vector<std::string>& feito() {
  static std::vector<std::string> linhas;
  return linhas;
}

const mac_simulado::Registro rTeste{
    {.nome = "teste-acoes",
     .ajuda = "um verbo com ações, só para este teste",
     .acoes = {
         {"um", "<bom>", 1, 1,
          [](const Argumentos& a) {
            if (a.palavras()[1] != "bom") throw mac_simulado::ErroDeUso();
            feito().push_back(a.restoDesde(0));
          }},
         {"varios", "<y>...", 1, mac_simulado::kSemLimite,
          [](const Argumentos& a) { feito().push_back(a.restoDesde(0)); }},
         {"nada",
          "",
          0,
          0,
          [](const Argumentos& a) { feito().push_back(a.restoDesde(0)); },
          {"nenhum"}},
     }}};

// A verb without actions: one or two words, the first of which must be a number.
const mac_simulado::Registro rSemAcoes{
    {"teste-sem-acoes", "teste-sem-acoes <n> [nome]", "um verbo sem ações, só para este teste",
     [](const Argumentos& a) {
       if (a.palavras()[0].find_first_not_of("0123456789") != std::string::npos) {
         throw mac_simulado::ErroDeUso();
       }
       feito().push_back("sem-acoes " + a.restoDesde(0));
     },
     1, 2}};

// A verb that takes any number of words, and refuses some itself.
const mac_simulado::Registro rLivre{{"teste-livre", "teste-livre [palavra]...",
                                     "um verbo sem limite de palavras, só para este teste",
                                     [](const Argumentos& a) {
                                       if (a.opcional(0) == "nao") throw mac_simulado::ErroDeUso();
                                       feito().push_back("livre " + a.restoDesde(0));
                                     }}};

TEST(VerboComAcoes, UsoDaAjudaVemDaTabela) {
  const auto* verbo = mac_simulado::acharVerbo("teste-acoes");
  ASSERT_NE(verbo, nullptr);
  EXPECT_EQ(verbo->uso, "teste-acoes um|varios|nada ...");
  EXPECT_EQ(mac_simulado::usoCompleto(*verbo), "teste-acoes um <bom> | varios <y>... | nada");
}

TEST(VerboComAcoes, PalavrasCertasChegamAAcao) {
  feito().clear();
  for (const char* linha :
       {"teste-acoes um bom", "teste-acoes varios a b c", "teste-acoes nada", "teste-acoes nenhum",
        "teste-sem-acoes 3", "teste-sem-acoes 3 x", "teste-livre", "teste-livre a b c d"}) {
    mac_simulado::executarLinha(linha);
  }
  // An action's other spelling runs it under the name the line used.
  EXPECT_EQ(feito(),
            (std::vector<std::string>{"um bom", "varios a b c", "nada", "nenhum", "sem-acoes 3",
                                      "sem-acoes 3 x", "livre ", "livre a b c d"}));
}

// A line with no action gets the verb's whole usage, an unknown action the names of those
// there are, and wrong words for an action that action's usage alone: never the usage of every
// action when the line named one.
TEST(VerboComAcoes, PalavrasErradasDaoOUsoSemRodarAAcao) {
  const struct {
    const char* linha;
    std::string erro;
  } casos[] = {
      {"teste-acoes", "uso: teste-acoes um <bom> | varios <y>... | nada"},
      {"teste-acoes voa", "teste-acoes não tem a ação \"voa\" (tem um, varios, nada)"},
      {"teste-acoes um", "uso: teste-acoes um <bom>"},             // too few words
      {"teste-acoes um bom demais", "uso: teste-acoes um <bom>"},  // too many
      {"teste-acoes varios", "uso: teste-acoes varios <y>..."},
      {"teste-acoes nada x", "uso: teste-acoes nada"},
      {"teste-acoes um ruim", "uso: teste-acoes um <bom>"},  // refused by the action itself
      {"teste-acoes nenhum x",
       "uso: teste-acoes nada"},  // another spelling is counted as the action
      {"teste-sem-acoes", "uso: teste-sem-acoes <n> [nome]"},
      {"teste-sem-acoes 1 2 3", "uso: teste-sem-acoes <n> [nome]"},
      {"teste-sem-acoes x", "uso: teste-sem-acoes <n> [nome]"},  // refused by the handler
      {"teste-livre nao", "uso: teste-livre [palavra]..."},      // even with no word limits
  };
  for (const auto& c : casos) {
    feito().clear();
    try {
      mac_simulado::executarLinha(c.linha);
      ADD_FAILURE() << c.linha << ": não falhou";
    } catch (const ErroDeCenario& e) {
      EXPECT_EQ(e.what(), c.erro) << c.linha;
    }
    EXPECT_TRUE(feito().empty()) << c.linha;
  }
}

// A part's own errors become scenario errors with the same text; anything else passes through
// as it was thrown, so a scenario error or another failure is never renamed.
TEST(VerboComAcoes, ErrosDaParteViramErrosDeCenario) {
  struct ErroDaParte : std::runtime_error {
    using std::runtime_error::runtime_error;
  };
  struct OutroErro : std::runtime_error {
    using std::runtime_error::runtime_error;
  };
  const Argumentos nada({});
  auto lancando = [](auto erro) {
    return mac_simulado::comErrosDe<ErroDaParte>([erro](const Argumentos&) { throw erro; });
  };
  try {
    lancando(ErroDaParte("sem janela"))(nada);
    ADD_FAILURE() << "nada lançado";
  } catch (const ErroDeCenario& e) {
    EXPECT_STREQ(e.what(), "sem janela");
  }
  EXPECT_THROW(lancando(OutroErro("outro"))(nada), OutroErro);
  EXPECT_THROW(lancando(ErroDeCenario("do cenário"))(nada), ErroDeCenario);
  EXPECT_NO_THROW(mac_simulado::comErrosDe<ErroDaParte>([](const Argumentos&) {})(nada));
}

}  // namespace
