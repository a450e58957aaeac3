// UCKeyTranslate over the Mac's layouts, compiled from the XKB data: what keys give under each
// modifier state, dead keys, and the calls it refuses.
#include <vector>

#include "Apoio.h"

using namespace mac;

namespace teste_teclado {
namespace {

using mac_simulado::selecionarTeclado;

// ---- What the keys give ----

struct CasoDeTecla {
  const char* teclado;
  uint16_t codigo;
  uint32_t modificadores;
  const char* esperado;
};

// GoogleTest allows only letters, digits and underscores in these names, so the hyphen of
// "us-internacional" has to go: key 7 with ⌘ becomes "us_internacional_7_mod1". Layout, code and
// modifiers must differ between the rows of one suite, since two equal names are refused.
std::string nomeDoCaso(const CasoDeTecla& c) {
  std::string nome = c.teclado;
  for (char& ch : nome) {
    if (ch == '-') ch = '_';
  }
  return nome + "_" + std::to_string(c.codigo) + "_mod" + std::to_string(c.modificadores);
}

// Joins the keyboard reset of ComTeclado with the row under test, so a row can choose its layout
// freely and the next one starts from "us".
class TeclaDoLayout : public ComTeclado, public ::testing::WithParamInterface<CasoDeTecla> {};

// One key pressed with no dead key pending. The status must be 0 even where the expected text is
// empty: a key that gives nothing is not an error. The state must also stay 0, so none of these
// rows may use a dead key.
TEST_P(TeclaDoLayout, daOTextoEsperado) {
  const CasoDeTecla& c = GetParam();
  selecionarTeclado(c.teclado);
  const Traducao t = traduzir(c.codigo, c.modificadores);
  EXPECT_EQ(t.status, 0);
  EXPECT_EQ(t.texto, c.esperado);
  EXPECT_EQ(t.morta, 0u);
}

// The same code gives different letters by layout: key 7 is "x" on "us" and "q" on "dvorak", where
// "x" is on key 11. With ⌘ a key gives what it gives without Shift, so key 18 of the French layout
// is "&" and not "1".
INSTANTIATE_TEST_SUITE_P(
    ComComando, TeclaDoLayout,
    ::testing::Values(
        // The letter positions, with ⌘: the base character of each layout.
        CasoDeTecla{"us", 7, comando, "x"}, CasoDeTecla{"us", 8, comando, "c"},
        CasoDeTecla{"us", 9, comando, "v"}, CasoDeTecla{"us", 0, comando, "a"},
        CasoDeTecla{"us", 16, comando, "y"}, CasoDeTecla{"us", 50, comando, "`"},
        CasoDeTecla{"us", 10, comando, "§"}, CasoDeTecla{"us", 18, comando, "1"},
        CasoDeTecla{"dvorak", 11, comando, "x"}, CasoDeTecla{"dvorak", 34, comando, "c"},
        CasoDeTecla{"dvorak", 47, comando, "v"}, CasoDeTecla{"dvorak", 7, comando, "q"},
        CasoDeTecla{"dvorak", 8, comando, "j"}, CasoDeTecla{"frances", 12, comando, "a"},
        CasoDeTecla{"frances", 0, comando, "q"}, CasoDeTecla{"frances", 13, comando, "z"},
        CasoDeTecla{"frances", 6, comando, "w"}, CasoDeTecla{"frances", 41, comando, "m"},
        CasoDeTecla{"frances", 46, comando, ","}, CasoDeTecla{"frances", 7, comando, "x"},
        CasoDeTecla{"frances", 18, comando, "&"}, CasoDeTecla{"alemao", 6, comando, "y"},
        CasoDeTecla{"alemao", 16, comando, "z"}, CasoDeTecla{"alemao", 41, comando, "ö"},
        CasoDeTecla{"alemao", 39, comando, "ä"}, CasoDeTecla{"alemao", 27, comando, "ß"},
        CasoDeTecla{"alemao", 7, comando, "x"}, CasoDeTecla{"abnt2", 41, comando, "ç"},
        CasoDeTecla{"abnt2", 94, comando, "/"}, CasoDeTecla{"abnt2", 50, comando, "'"},
        CasoDeTecla{"abnt2", 8, comando, "c"}, CasoDeTecla{"us-internacional", 7, comando, "x"},
        CasoDeTecla{"us-internacional", 8, comando, "c"}),
    [](const auto& info) { return nomeDoCaso(info.param); });

// Shift still counts when ⌘ is held, as key 7 shows with "X". Caps Lock is not Shift: key 18 on
// "us" stays "1" under it, but becomes "!" with Shift.
INSTANTIATE_TEST_SUITE_P(
    OutrosModificadores, TeclaDoLayout,
    ::testing::Values(
        CasoDeTecla{"us", 7, semModificador, "x"}, CasoDeTecla{"us", 7, shift, "X"},
        CasoDeTecla{"us", 7, comandoShift, "X"}, CasoDeTecla{"us", 18, shift, "!"},
        CasoDeTecla{"us", 0, option, "å"},
        // Caps Lock capitalises letters and nothing else.
        CasoDeTecla{"us", 7, capsLock, "X"}, CasoDeTecla{"us", 18, capsLock, "1"},
        CasoDeTecla{"frances", 0, capsLock, "Q"}, CasoDeTecla{"abnt2", 41, capsLock, "Ç"},
        CasoDeTecla{"alemao", 41, shift, "Ö"}, CasoDeTecla{"frances", 18, shift, "1"},
        // Keys other than letters, and the keypad with its digits.
        CasoDeTecla{"us", 49, semModificador, " "}, CasoDeTecla{"us", 48, semModificador, "\t"},
        CasoDeTecla{"us", 83, semModificador, "1"}, CasoDeTecla{"abnt2", 65, semModificador, ","},
        // Keys that give nothing: a modifier, an arrow, a code with no key.
        CasoDeTecla{"us", 56, semModificador, ""}, CasoDeTecla{"us", 126, semModificador, ""},
        CasoDeTecla{"us", 52, comando, ""}),
    [](const auto& info) { return nomeDoCaso(info.param); });

// ---- Dead keys ----

using TeclaMorta = ComTeclado;

// Two calls make one accented letter. The first gives no text and a state other than zero; the
// second takes that state and must return it to 0, or the accent would also reach the key after
// it.
TEST_F(TeclaMorta, comecaUmaSequenciaSemTextoEAProximaTeclaCompoe) {
  struct Caso {
    const char* teclado;
    uint16_t morta;
    uint32_t modificadores;
    uint16_t depois;
    const char* esperado;
  };
  // The modifiers belong to the dead key alone; the second key is pressed bare. Where the two do
  // not compose, the accent comes out before the letter, and the same dead key pressed twice gives
  // a single accent.
  const Caso casos[] = {
      {"us-internacional", 39, comando, 14, "é"},   // ´ then e
      {"us-internacional", 39, comando, 11, "´b"},  // b takes no accent: both appear
      {"us-internacional", 39, comando, 39, "´"},   // the dead key twice
      {"us-internacional", 39, shift, 0, "ä"},      // ¨ then a
      {"abnt2", 39, semModificador, 0, "ã"},        // ~ then a
      {"alemao", 50, comando, 14, "ê"},             // ^ then e
      {"us", 14, option, 32, "ú"},                  // ⌥e then u
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.teclado) + " " + std::to_string(c.morta) + " " + c.esperado);
    selecionarTeclado(c.teclado);
    const Traducao primeira = traduzir(c.morta, c.modificadores);
    EXPECT_EQ(primeira.status, 0);
    EXPECT_EQ(primeira.comprimento, 0u);
    EXPECT_NE(primeira.morta, 0u);

    // The state is a plain value held by the caller. Passing 0 here would lose the accent and give
    // only the second key's text.
    const Traducao segunda = traduzir(c.depois, semModificador, 0, primeira.morta);
    EXPECT_EQ(segunda.status, 0);
    EXPECT_EQ(segunda.texto, c.esperado);
    EXPECT_EQ(segunda.morta, 0u);
  }
}

// With this option key 39 gives its accent at once. The state stays 0, so nothing is left waiting
// for the next key.
TEST_F(TeclaMorta, semTeclasMortasDaOProprioCaractere) {
  selecionarTeclado("us-internacional");
  const Traducao t = traduzir(39, comando, kUCKeyTranslateNoDeadKeysMask);
  EXPECT_EQ(t.status, 0);
  EXPECT_EQ(t.texto, "´");
  EXPECT_EQ(t.morta, 0u);
}

// Being dead belongs to a layer of a layout, not to the key: code 39 is dead under ⌘ on
// "us-internacional", but not with Option there, nor under ⌘ on "us".
TEST_F(TeclaMorta, soEMortaNasCamadasQueODizem) {
  selecionarTeclado("us-internacional");
  EXPECT_EQ(traduzir(39, option).texto, "'");  // the third level is the plain apostrophe
  selecionarTeclado("us");
  EXPECT_EQ(traduzir(39, comando).texto, "'");
}

// ---- Output that does not fit ----

TEST_F(ComTeclado, escreveNoMaximoOTamanhoPedido) {
  selecionarTeclado("us-internacional");
  // Held for the whole test, since the layout is read from this source's data. Only the form of
  // traduzir that takes a layout lets the caller set the size.
  const auto fonte = adotar(TISCopyCurrentKeyboardLayoutInputSource());
  const Traducao morta = traduzir(layoutDe(fonte), 39, comando);
  ASSERT_NE(morta.morta, 0u);

  // "´b" is two units; one fits.
  const Traducao t = traduzir(layoutDe(fonte), 11, semModificador, 0, morta.morta, 1);
  // Too little room is told by the status, but what fits is still delivered, and the length counts
  // the units written, not the two that were needed.
  EXPECT_EQ(t.status, kUCOutputBufferTooSmall);
  EXPECT_EQ(t.comprimento, 1u);
  EXPECT_EQ(t.texto, "´");

  // With room for none, even the single "x" is reported as not fitting, which sets this apart from
  // a key that gives nothing and returns 0.
  const Traducao nada = traduzir(layoutDe(fonte), 7, semModificador, 0, 0, 0);
  EXPECT_EQ(nada.status, kUCOutputBufferTooSmall);
  EXPECT_EQ(nada.comprimento, 0u);
}

// ---- Calls it refuses ----

TEST_F(ComTeclado, recusaArgumentosInvalidos) {
  const auto fonte = adotar(TISCopyCurrentKeyboardLayoutInputSource());
  const UCKeyboardLayout* layout = layoutDe(fonte);
  // Readable memory that holds no layout, so the refusal has to come from looking at the bytes and
  // not only at the pointer.
  const std::vector<uint8_t> outrosBytes(4096, 0x5A);
  const auto* naoELayout = reinterpret_cast<const UCKeyboardLayout*>(outrosBytes.data());

  struct Caso {
    const char* nome;
    const UCKeyboardLayout* layout;
    uint16_t codigo;
    uint16_t acao;
    uint32_t morta;
  };
  // Each row departs from a good call in one argument. Code 128 is the first past the limit, and
  // 9999 is a state that did not come from an earlier call.
  const Caso casos[] = {
      {"layout nulo", nullptr, 7, kUCKeyActionDown, 0},
      {"bytes que não são layout", naoELayout, 7, kUCKeyActionDown, 0},
      {"código 128", layout, 128, kUCKeyActionDown, 0},
      {"código 0xFFFF", layout, 0xFFFF, kUCKeyActionDown, 0},
      {"tecla subindo", layout, 7, 1, 0},
      {"estado de tecla morta desconhecido", layout, 7, kUCKeyActionDown, 9999},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    uint32_t morta = c.morta;
    // Filled beforehand so that a write by a refused call would show: the first unit must still be
    // "?" afterwards.
    UniChar texto[4] = {u'?', u'?', u'?', u'?'};
    UniCharCount comprimento = 99;
    EXPECT_EQ(UCKeyTranslate(c.layout, c.codigo, c.acao, comando, LMGetKbdType(), 0, &morta, 4,
                             &comprimento, texto),
              paramErr);
    EXPECT_EQ(texto[0], u'?');
  }

  UniChar texto[4] = {};
  UniCharCount comprimento = 0;
  // The layout and the key are good in this call and the next. The dead-key state and the length
  // are each required, and a null in either place is refused, although no dead key is involved.
  EXPECT_EQ(UCKeyTranslate(layout, 7, kUCKeyActionDown, comando, LMGetKbdType(), 0, nullptr, 4,
                           &comprimento, texto),
            paramErr);
  uint32_t morta = 0;
  EXPECT_EQ(UCKeyTranslate(layout, 7, kUCKeyActionDown, comando, LMGetKbdType(), 0, &morta, 4,
                           nullptr, texto),
            paramErr);
  // The one code below the limit is fine.
  EXPECT_EQ(UCKeyTranslate(layout, 127, kUCKeyActionDown, comando, LMGetKbdType(), 0, &morta, 4,
                           &comprimento, texto),
            0);
}

}  // namespace
}  // namespace teste_teclado
