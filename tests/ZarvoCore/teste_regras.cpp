// The vocabulary's values and the two recognisers.
#include <gtest/gtest.h>

#include "Apoio.h"
#include "ZarvoCore/Regras.h"

namespace zarvo_core {
namespace {

// ---- reconhecerAtalho ----

struct CasoDeAtalho {
  const char* nomeDoCaso;
  // UTF-8 bytes, not one char: some rows hold several bytes for one visible character, and others
  // hold none or two letters.
  std::string caractere;
  Modificadores modificadores;
  // Empty means the key press is not one of the shortcuts.
  std::optional<Atalho> esperado;
};

// The modifiers left out keep their defaults, so this stands for Command held alone.
constexpr Modificadores soComando{.comando = true};

class ReconhecerAtalho : public ::testing::TestWithParam<CasoDeAtalho> {};

TEST_P(ReconhecerAtalho, daOAtalhoEsperado) {
  const CasoDeAtalho& c = GetParam();
  EXPECT_EQ(reconhecerAtalho(c.caractere, c.modificadores), c.esperado);
}

// A shortcut needs Command with no other modifier and a text that is exactly one ASCII letter, in
// either case. Upper case counts because Caps Lock yields "X" without Shift being held; Command
// with Shift is refused. The byte escapes are an x followed by a combining acute accent, a
// full-width X and the Roman numeral five. Unicode compatibility folding would turn the last two
// into plain X and V, so matching must not normalise the text.
INSTANTIATE_TEST_SUITE_P(
    Tabela, ReconhecerAtalho,
    ::testing::Values(
        CasoDeAtalho{"xMinusculo", "x", soComando, Atalho::recortar},
        CasoDeAtalho{"xMaiusculoDoCapsLock", "X", soComando, Atalho::recortar},
        CasoDeAtalho{"vMinusculo", "v", soComando, Atalho::colar},
        CasoDeAtalho{"vMaiusculo", "V", soComando, Atalho::colar},
        CasoDeAtalho{"cNaoEAtalho", "c", soComando, std::nullopt},
        CasoDeAtalho{"duasLetras", "xv", soComando, std::nullopt},
        CasoDeAtalho{"xDuasVezes", "xx", soComando, std::nullopt},
        CasoDeAtalho{"textoVazio", "", soComando, std::nullopt},
        CasoDeAtalho{"xComEspaco", "x ", soComando, std::nullopt},
        CasoDeAtalho{"xComAcentoCombinante", "x\xCC\x81", soComando, std::nullopt},
        CasoDeAtalho{"xDeLarguraCheia", "\xEF\xBC\xB8", soComando, std::nullopt},
        CasoDeAtalho{"numeralRomanoCinco", "\xE2\x85\xA4", soComando, std::nullopt},
        CasoDeAtalho{"semComando", "x", {}, std::nullopt},
        CasoDeAtalho{"comandoEShift", "x", {.comando = true, .shift = true}, std::nullopt},
        CasoDeAtalho{"comandoEOption", "v", {.comando = true, .option = true}, std::nullopt},
        CasoDeAtalho{"comandoEControl", "x", {.comando = true, .control = true}, std::nullopt},
        CasoDeAtalho{"soShift", "X", {.shift = true}, std::nullopt},
        CasoDeAtalho{"todos", "v", {true, true, true, true}, std::nullopt}),
    [](const auto& info) { return std::string{info.param.nomeDoCaso}; });

// ---- reconhecerCopiar: any ⌘ combination on "c" is the user's own copy ----

struct CasoDeCopiar {
  const char* nomeDoCaso;
  std::string caractere;
  Modificadores modificadores;
  bool esperado;
};

class ReconhecerCopiar : public ::testing::TestWithParam<CasoDeCopiar> {};

TEST_P(ReconhecerCopiar, reconheceACopiaDoUsuario) {
  const CasoDeCopiar& c = GetParam();
  EXPECT_EQ(reconhecerCopiar(c.caractere, c.modificadores), c.esperado);
}

// Looser than the shortcut table: Command must be held, but further modifiers do not matter, so
// Command with Option on "c" counts and Option alone does not. The text is still matched whole,
// and the two bytes of "ç" are not taken for a "c".
INSTANTIATE_TEST_SUITE_P(
    Tabela, ReconhecerCopiar,
    ::testing::Values(CasoDeCopiar{"cMinusculo", "c", soComando, true},
                      CasoDeCopiar{"cMaiusculo", "C", soComando, true},
                      CasoDeCopiar{"copiarCaminho", "c", {.comando = true, .option = true}, true},
                      CasoDeCopiar{"todos", "c", {true, true, true, true}, true},
                      CasoDeCopiar{"semComando", "c", {.option = true}, false},
                      CasoDeCopiar{"recortarNaoECopiar", "x", soComando, false},
                      CasoDeCopiar{"cCedilha", "\xC3\xA7", soComando, false},
                      CasoDeCopiar{"duasLetras", "cc", soComando, false}),
    [](const auto& info) { return std::string{info.param.nomeDoCaso}; });

// ---- classificarFoco ----

struct CasoDeFoco {
  const char* nomeDoCaso;
  // Absent and empty are different inputs: no role at all gives desconhecido, while an empty role
  // is a known one that is not text and gives outro.
  std::optional<std::string> papel;
  Foco esperado;
};

class ClassificarFoco : public ::testing::TestWithParam<CasoDeFoco> {};

TEST_P(ClassificarFoco, daAClasseEsperada) {
  const CasoDeFoco& c = GetParam();
  EXPECT_EQ(classificarFoco(c.papel), c.esperado);
}

// Roles match whole and case-sensitively, so "axtextfield" and "AXTextFieldX" both fall to outro.
// Looser matching would treat other elements as text fields.
INSTANTIATE_TEST_SUITE_P(
    Tabela, ClassificarFoco,
    ::testing::Values(CasoDeFoco{"campoDeTexto", "AXTextField", Foco::campoDeTexto},
                      CasoDeFoco{"areaDeTexto", "AXTextArea", Foco::campoDeTexto},
                      CasoDeFoco{"caixaCombinada", "AXComboBox", Foco::campoDeTexto},
                      CasoDeFoco{"minusculas", "axtextfield", Foco::outro},
                      CasoDeFoco{"lista", "AXList", Foco::outro},
                      CasoDeFoco{"contorno", "AXOutline", Foco::outro},
                      CasoDeFoco{"prefixo", "AXTextFieldX", Foco::outro},
                      CasoDeFoco{"vazio", "", Foco::outro},
                      CasoDeFoco{"ausente", std::nullopt, Foco::desconhecido}),
    [](const auto& info) { return std::string{info.param.nomeDoCaso}; });

// Every role the list calls a text role is classified as a text field, exactly as written.
TEST(PapeisDeTexto, cadaUmEClassificadoComoCampoDeTexto) {
  for (const auto& papel : papeisDeTexto) {
    EXPECT_EQ(classificarFoco(std::string(papel)), Foco::campoDeTexto) << papel;
    // One trailing space is enough to lose the match, which rules out prefix matching and trimming
    // for each role in the list.
    EXPECT_EQ(classificarFoco(std::string(papel) + " "), Foco::outro) << papel;
  }
}

// ---- text forms ----

TEST(Nome, eONomeDoCaso) {
  EXPECT_EQ(nome(Atalho::recortar), "recortar");
  EXPECT_EQ(nome(Atalho::colar), "colar");
  EXPECT_EQ(nome(Foco::campoDeTexto), "campoDeTexto");
  EXPECT_EQ(nome(Foco::outro), "outro");
  EXPECT_EQ(nome(Foco::desconhecido), "desconhecido");
  EXPECT_EQ(nome(DestinoDaTecla::passar), "passar");
  EXPECT_EQ(nome(DestinoDaTecla::engolir), "engolir");
  // The name tells only the kind of order; the quantity 3 does not appear in it.
  EXPECT_EQ(nome(Ordem::avisarCorte(3)), "avisarCorte");
  EXPECT_EQ(nome(Ordem::apertarCopiar()), "apertarCopiar");
  EXPECT_EQ(nome(Ordem::apertarMover()), "apertarMover");
  EXPECT_EQ(nome(Ordem::tocarSom()), "tocarSom");
  EXPECT_EQ(nome(apoio::tecla(Atalho::colar, Foco::outro, 1)), "tecla");
  // The helper is called copia, but the event's own name is copiaTerminou.
  EXPECT_EQ(nome(apoio::copia(1, 1)), "copiaTerminou");
  EXPECT_EQ(nome(Evento::desligou()), "desligou");
}

// 7 lies outside the three enumerations, and a cast like this must give empty text from each
// overload of nome.
TEST(Nome, valorForaDaEnumeracaoDaTextoVazio) {
  EXPECT_EQ(nome(static_cast<Atalho>(7)), "");
  EXPECT_EQ(nome(static_cast<Foco>(7)), "");
  EXPECT_EQ(nome(static_cast<DestinoDaTecla>(7)), "");
}

// ---- equality and hashing ----

TEST(Igualdade, ordens) {
  EXPECT_NE(Ordem::avisarCorte(2), Ordem::avisarCorte(3));
  EXPECT_EQ(Ordem::avisarCorte(3), Ordem::avisarCorte(3));
  EXPECT_EQ(Ordem::apertarCopiar(), Ordem::apertarCopiar());
  EXPECT_NE(Ordem::apertarCopiar(), Ordem::apertarMover());
  EXPECT_NE(Ordem::tocarSom(), Ordem::avisarCorte(0));
  const Ordens duas{Ordem::tocarSom(), Ordem::avisarCorte(3)};
  EXPECT_EQ(duas, (Ordens{Ordem::tocarSom(), Ordem::avisarCorte(3)}));
  EXPECT_NE(duas, (Ordens{Ordem::avisarCorte(3), Ordem::tocarSom()}));
  EXPECT_NE(duas, (Ordens{Ordem::tocarSom()}));
  EXPECT_NE(Ordens{}, (Ordens{Ordem::tocarSom()}));
  // The orders live in place: a longer list than an answer ever gives does not compile.
  static_assert(std::is_constructible_v<Ordens, Ordem, Ordem>);
  static_assert(!std::is_constructible_v<Ordens, Ordem, Ordem, Ordem>);
}

TEST(Igualdade, eventosCampoACampo) {
  // Written out in full instead of through the helper, so that the equality just below also checks
  // which fields the helper fills in. The inequalities after it each vary one aspect of this
  // event, so a field dropped from the comparison makes one of them fail.
  const Evento base = Evento::tecla(
      Atalho::colar,
      {.repetida = false, .finderNaFrente = true, .foco = Foco::outro, .contagem = 42});
  EXPECT_EQ(base, apoio::tecla(Atalho::colar, Foco::outro, 42));
  EXPECT_NE(base, apoio::tecla(Atalho::recortar, Foco::outro, 42));
  EXPECT_NE(base, apoio::repeticao(Atalho::colar, Foco::outro, 42));
  EXPECT_NE(base, apoio::tecla(Atalho::colar, Foco::desconhecido, 42));
  EXPECT_NE(base, apoio::tecla(Atalho::colar, Foco::outro, 43));
  EXPECT_NE(base, Evento::tecla(Atalho::colar,
                                {.finderNaFrente = false, .foco = Foco::outro, .contagem = 42}));
  EXPECT_EQ(apoio::copia(42, 3), apoio::copia(42, 3));
  EXPECT_NE(apoio::copia(42, 3), apoio::copia(42, 2));
  EXPECT_NE(apoio::copia(42, 3), apoio::copia(41, 3));
  EXPECT_EQ(Evento::desligou(), Evento::desligou());
  // Zeros in both numbers must not make a finished copy equal to an event that carries none.
  EXPECT_NE(Evento::desligou(), apoio::copia(0, 0));
}

TEST(Igualdade, estadoCampoACampo) {
  // Sets one field only; the three checks on has_value show that the others start out empty.
  const Estado e{.corte = apoio::corte(42, 3)};
  EXPECT_EQ(e.corte, apoio::corte(42, 3));
  EXPECT_FALSE(e.contagemAntesDaCopia.has_value());
  EXPECT_FALSE(e.repeticaoEngolida.has_value());
  EXPECT_FALSE(e.contagemJaMovida.has_value());
  EXPECT_NE(e, Estado{});
  EXPECT_NE(e, Estado{.corte = apoio::corte(42, 2)});
  // A stored count of 0 is a value and not the same as no count, so equality must look at whether
  // the optional is filled and not just at the number.
  EXPECT_NE(Estado{.contagemAntesDaCopia = 0}, Estado{});
  EXPECT_NE(Estado{.repeticaoEngolida = Atalho::colar},
            Estado{.repeticaoEngolida = Atalho::recortar});
  // Both sides are filled here, so this checks the value inside the optional, where the comparison
  // with an empty state would not.
  EXPECT_NE(Estado{.contagemJaMovida = 1}, Estado{.contagemJaMovida = 2});
  EXPECT_EQ(apoio::corte(42, 3), apoio::corte(42, 3));
  // Same quantity, different count: two cuts of 3 files are still distinct when their counts are
  // 42 and 43.
  EXPECT_NE(apoio::corte(42, 3), apoio::corte(43, 3));
}

}  // namespace
}  // namespace zarvo_core
