// Teclas over the simulated Mac's layouts: the ⌘ text of a key, and the key of a letter.
#include "Teclas.h"

#include <gtest/gtest.h>

#include "MacSimulado/Teclados.h"

using namespace mac;

namespace zarvo {
namespace {

using mac_simulado::Camada;
using mac_simulado::FalhaDeTeclado;

class TeclasNoMac : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Layouts that the Mac does not ship but that users can install.
    mac_simulado::registrarTeclado(
        {"x maiusculo", {{Camada::nenhum, {{7, {"k"}}}}, {Camada::comando, {{7, {"X"}}}}}});
    mac_simulado::registrarTeclado({"sem c", {{Camada::nenhum, {{8, {"k"}}, {7, {"x"}}}}}});
    mac_simulado::registrarTeclado(
        {"dois c", {{Camada::nenhum, {{20, {"c"}}, {5, {"c"}}, {8, {"k"}}}}}});
    mac_simulado::registrarTeclado(
        {"duas letras", {{Camada::nenhum, {{8, {"cc"}}, {9, {"Ç"}}, {10, {"AB"}}}}}});
    mac_simulado::registrarTeclado({"c morto", {{Camada::comando, {{8, {"c", true}}}}}});
  }
  void SetUp() override { mac_simulado::reiniciarTeclados(); }
  void TearDown() override { mac_simulado::reiniciarTeclados(); }
};

// ---- letraComComando ----

struct CasoDeLetra {
  const char* teclado;
  uint16_t codigo;
  std::optional<std::string> esperado;
};

TEST_F(TeclasNoMac, letraComComandoNoLayoutAtual) {
  const CasoDeLetra casos[] = {
      {"us", 7, "x"},
      {"us", 9, "v"},
      {"dvorak", 11, "x"},
      {"dvorak", 7, "q"},
      {"alemao", 6, "y"},
      {"frances", 41, "m"},
      {"abnt2", 41, "ç"},
      {"x maiusculo", 7, "x"},                 // "X" is lower-cased
      {"duas letras", 9, "ç"},                 // beyond ASCII too
      {"duas letras", 10, "ab"},               // every character is kept
      {"us-internacional", 39, std::nullopt},  // a dead key under ⌘
      {"c morto", 8, std::nullopt},
      {"us", 56, std::nullopt},   // ⇧ gives no text
      {"us", 128, std::nullopt},  // beyond the layout's keys
      {"us", 0xFFFF, std::nullopt},
  };
  for (const CasoDeLetra& c : casos) {
    SCOPED_TRACE(std::string(c.teclado) + " " + std::to_string(c.codigo));
    mac_simulado::selecionarTeclado(c.teclado);
    EXPECT_EQ(Teclas::letraComComando(c.codigo), c.esperado);
  }
}

TEST_F(TeclasNoMac, letraComComandoUsaAFonteDadaEmVezDaAtual) {
  mac_simulado::selecionarTeclado("dvorak");
  const auto dvorak = adotar(TISCopyCurrentKeyboardLayoutInputSource());
  mac_simulado::selecionarTeclado("us");
  EXPECT_EQ(Teclas::letraComComando(11, dvorak.get()), "x");
  EXPECT_EQ(Teclas::letraComComando(11), "b");

  // A source given still works while the current one is missing.
  mac_simulado::simularFalhaDeTeclado(FalhaDeTeclado::semFonteDeEntrada);
  EXPECT_EQ(Teclas::letraComComando(11, dvorak.get()), "x");
}

TEST_F(TeclasNoMac, semFonteOuSemDadosNaoHaLetra) {
  for (const auto falha : {FalhaDeTeclado::semFonteDeEntrada, FalhaDeTeclado::semDadosDeLayout}) {
    SCOPED_TRACE(static_cast<int>(falha));
    mac_simulado::simularFalhaDeTeclado(falha);
    EXPECT_EQ(Teclas::letraComComando(7), std::nullopt);
    EXPECT_EQ(Teclas::codigo("c", 8), 8);
    EXPECT_EQ(Teclas::codigo("x", 99), 99);
  }
}

TEST_F(TeclasNoMac, cadaChamadaLeOLayoutDeNovo) {
  EXPECT_EQ(Teclas::letraComComando(11), "b");
  EXPECT_EQ(Teclas::codigo("c", 8), 8);
  mac_simulado::selecionarTeclado("dvorak");
  EXPECT_EQ(Teclas::letraComComando(11), "x");
  EXPECT_EQ(Teclas::codigo("c", 8), 34);
  mac_simulado::selecionarTeclado("us");
  EXPECT_EQ(Teclas::codigo("c", 8), 8);
}

// ---- codigo ----

struct CasoDeCodigo {
  const char* teclado;
  const char* daLetra;
  uint16_t padrao;
  uint16_t esperado;
};

TEST_F(TeclasNoMac, codigoDaLetra) {
  const CasoDeCodigo casos[] = {
      {"us", "c", 8, 8},
      {"us", "x", 0, 7},
      {"dvorak", "c", 8, 34},   // the C sits on the ANSI I key
      {"frances", "a", 0, 12},  // and the A on the ANSI Q key
      {"alemao", "z", 0, 16},
      {"sem c", "c", 8, 8},  // no key gives "c": the default
      {"sem c", "c", 99, 99},
      {"dois c", "c", 99, 5},        // the lower of the two keys
      {"x maiusculo", "x", 99, 7},   // the translation is lower-cased...
      {"x maiusculo", "X", 99, 99},  // ...the letter asked for is not
      {"us", "C", 99, 99},
      {"duas letras", "c", 99, 99},  // "cc" is not "c"
      {"duas letras", "cc", 99, 8},
      {"c morto", "c", 99, 99},  // a dead key gives nothing
      {"us-internacional", "'", 99, 99},
      {"us", "", 99, 99},
  };
  for (const CasoDeCodigo& c : casos) {
    SCOPED_TRACE(std::string(c.teclado) + " \"" + c.daLetra + "\"");
    mac_simulado::selecionarTeclado(c.teclado);
    EXPECT_EQ(Teclas::codigo(c.daLetra, c.padrao), c.esperado);
  }
}

}  // namespace
}  // namespace zarvo
