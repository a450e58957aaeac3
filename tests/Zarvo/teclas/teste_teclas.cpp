// Teclas over the simulated Mac's layouts: the ⌘ text of a key, and the key of a letter, kept
// until the Mac says the layout changed.
#include "Teclas.h"

#include <gtest/gtest.h>

#include <memory>

#include "MacSimulado/Relogio.h"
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
  void SetUp() override {
    mac_simulado::reiniciarTeclados();
    teclas = std::make_unique<Teclas>();
  }
  void TearDown() override {
    teclas.reset();
    mac_simulado::reiniciarTeclados();
    mac_simulado::correrPor(0);
  }
  // A layout change, and the turn of the run loop that brings its notification.
  static void trocarPara(const char* teclado) {
    mac_simulado::selecionarTeclado(teclado);
    mac_simulado::correrPor(0);
  }
  static void falhar(FalhaDeTeclado falha) {
    mac_simulado::simularFalhaDeTeclado(falha);
    mac_simulado::correrPor(0);
  }

  std::unique_ptr<Teclas> teclas;
};

std::optional<std::string> comoTexto(std::optional<std::string_view> letra) {
  if (!letra) return std::nullopt;
  return std::string(*letra);
}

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
      // Layouts with a ⌘ layer of their own: what the key gives alone does not count.
      {"dvorak-qwerty", 7, "x"},   // QWERTY with ⌘...
      {"dvorak-qwerty", 11, "b"},  // ...though Dvorak's x sits here without it
      {"dvorak-qwerty", 34, "i"},
      {"russo", 7, "x"},  // ч alone
      {"russo", 8, "c"},  // с alone
      {"russo", 9, "v"},  // м alone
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
    trocarPara(c.teclado);
    EXPECT_EQ(comoTexto(teclas->letraComComando(c.codigo)), c.esperado);
    // The same translation, made afresh on the source itself.
    if (c.codigo < Teclas::numeroDeCodigos) {
      const auto atual = adotar(TISCopyCurrentKeyboardLayoutInputSource());
      EXPECT_EQ(Teclas::traduzirComComando(atual.get(), c.codigo), c.esperado);
    }
  }
}

TEST_F(TeclasNoMac, traduzirComComandoUsaAFonteDada) {
  trocarPara("dvorak");
  const auto dvorak = adotar(TISCopyCurrentKeyboardLayoutInputSource());
  trocarPara("us");
  EXPECT_EQ(Teclas::traduzirComComando(dvorak.get(), 11), "x");
  EXPECT_EQ(comoTexto(teclas->letraComComando(11)), "b");

  // A source given still works while the current one is missing.
  falhar(FalhaDeTeclado::semFonteDeEntrada);
  EXPECT_EQ(Teclas::traduzirComComando(dvorak.get(), 11), "x");
  EXPECT_EQ(Teclas::traduzirComComando(nullptr, 11), std::nullopt);
}

TEST_F(TeclasNoMac, semFonteOuSemDadosNaoHaLetra) {
  for (const auto falha : {FalhaDeTeclado::semFonteDeEntrada, FalhaDeTeclado::semDadosDeLayout}) {
    SCOPED_TRACE(static_cast<int>(falha));
    falhar(falha);
    EXPECT_EQ(teclas->letraComComando(7), std::nullopt);
    EXPECT_EQ(teclas->codigo("c", 8), 8);
    EXPECT_EQ(teclas->codigo("x", 99), 99);
    // Back to a layout: the answers come back with the Mac's notice.
    falhar(FalhaDeTeclado::nenhuma);
    EXPECT_EQ(comoTexto(teclas->letraComComando(7)), "x");
    EXPECT_EQ(teclas->codigo("c", 99), 8);
  }
}

// The answers stay until the Mac says the selected source changed, and are then read anew:
// each change (another layout, a layout's data replaced) reaches them by the notification
// alone.
TEST_F(TeclasNoMac, asRespostasValemAteOMacAvisarDaMudanca) {
  EXPECT_EQ(comoTexto(teclas->letraComComando(11)), "b");
  EXPECT_EQ(teclas->codigo("c", 99), 8);

  mac_simulado::selecionarTeclado("dvorak");
  // Not told yet: the kept answers.
  EXPECT_EQ(comoTexto(teclas->letraComComando(11)), "b");
  EXPECT_EQ(teclas->codigo("c", 99), 8);
  mac_simulado::correrPor(0);
  EXPECT_EQ(comoTexto(teclas->letraComComando(11)), "x");
  EXPECT_EQ(teclas->codigo("c", 99), 34);

  // A test layout replaced while it is the current one: its new data counts once told.
  mac_simulado::registrarTeclado({"trocado", {{Camada::nenhum, {{8, {"c"}}}}}});
  trocarPara("trocado");
  EXPECT_EQ(teclas->codigo("c", 99), 8);
  mac_simulado::registrarTeclado({"trocado", {{Camada::nenhum, {{20, {"c"}}, {8, {"k"}}}}}});
  mac_simulado::correrPor(0);
  EXPECT_EQ(teclas->codigo("c", 99), 20);
  EXPECT_EQ(comoTexto(teclas->letraComComando(8)), "k");

  // Forgetting by hand reads the layout again too.
  mac_simulado::selecionarTeclado("us");
  teclas->esquecer();
  EXPECT_EQ(teclas->codigo("c", 99), 8);
}

// The kept answers are the ⌘ layer's: on a layout whose ⌘ layer differs from the base layer,
// the key of a letter and the letter of a key both come from the ⌘ layer, whichever is asked
// first.
TEST_F(TeclasNoMac, asRespostasSaoDaCamadaDoComando) {
  mac_simulado::registrarTeclado({"comando qwerty",
                                  {{Camada::nenhum, {{7, {"q"}}, {8, {"j"}}, {34, {"c"}}}},
                                   {Camada::comando, {{7, {"x"}}, {8, {"c"}}, {34, {"i"}}}}}});
  trocarPara("comando qwerty");
  EXPECT_EQ(teclas->codigo("c", 99), 8);
  EXPECT_EQ(comoTexto(teclas->letraComComando(34)), "i");
  EXPECT_EQ(comoTexto(teclas->letraComComando(7)), "x");
  EXPECT_EQ(teclas->codigo("q", 99), 99);
}

// Gone before the Mac's notice arrives: the notice finds no observer.
TEST_F(TeclasNoMac, umaTeclasQueSeFoiNaoOuveOAviso) {
  EXPECT_EQ(comoTexto(teclas->letraComComando(11)), "b");
  mac_simulado::selecionarTeclado("dvorak");
  teclas.reset();
  mac_simulado::correrPor(0);
  teclas = std::make_unique<Teclas>();
  EXPECT_EQ(comoTexto(teclas->letraComComando(11)), "x");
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
      {"dvorak", "c", 8, 34},         // the C sits on the ANSI I key
      {"dvorak-qwerty", "c", 99, 8},  // but with ⌘ on the QWERTY one
      {"dvorak-qwerty", "x", 99, 7},
      {"russo", "c", 99, 8},
      {"russo", "x", 99, 7},
      {"russo", "с", 99, 99},   // the Cyrillic letter of the C key is not its ⌘ text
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
    trocarPara(c.teclado);
    EXPECT_EQ(teclas->codigo(c.daLetra, c.padrao), c.esperado);
    // Asked again, the kept answer.
    EXPECT_EQ(teclas->codigo(c.daLetra, c.padrao), c.esperado);
  }
}

}  // namespace
}  // namespace zarvo
