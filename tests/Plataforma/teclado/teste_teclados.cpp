// The keyboard's control interface: choosing the layout, simulated failures, test layouts, the
// keyboard's own helpers and the scenario verbs.
#include <algorithm>

#include "Apoio.h"
#include "MacSimulado/Cenario.h"
#include "MacSimulado/Relogio.h"
#include "MacSimulado/Transcricao.h"

using namespace mac;

namespace teste_teclado {
namespace {

using namespace mac_simulado;

// ---- Choosing the layout ----

TEST_F(ComTeclado, comecaNoUsEConheceOsLayoutsDoMac) {
  EXPECT_EQ(tecladoAtual(), "us");
  EXPECT_EQ(LMGetKbdType(), tipoDeTecladoPadrao);
  const auto nomes = teclados();
  for (const char* nome : {"us", "dvorak", "frances", "alemao", "abnt2", "us-internacional"}) {
    EXPECT_NE(std::find(nomes.begin(), nomes.end(), nome), nomes.end()) << nome;
  }
}

// Each translation copies the current source afresh, so no refresh is needed between a choice and
// the next key. Key 11 goes from "b" to "x" on dvorak, and key 6 from "y" on the German layout to
// "z" on the US one.
TEST_F(ComTeclado, aTrocaValeParaAProximaTraducao) {
  EXPECT_EQ(traduzir(11, comando).texto, "b");
  selecionarTeclado("dvorak");
  EXPECT_EQ(traduzir(11, comando).texto, "x");
  selecionarTeclado("alemao");
  EXPECT_EQ(traduzir(6, comando).texto, "y");
  selecionarTeclado("us");
  EXPECT_EQ(traduzir(6, comando).texto, "z");
}

// Hears the layout's change notification.
struct Ouvinte {
  int avisos = 0;
  Ouvinte() {
    // The centre is given the bare address of this object, so the listener has to stay where it
    // was built until its destructor has run.
    CFNotificationCenterAddObserver(CFNotificationCenterGetDistributedCenter(), this, ouvir,
                                    kTISNotifySelectedKeyboardInputSourceChanged, nullptr,
                                    CFNotificationSuspensionBehaviorDeliverImmediately);
  }
  ~Ouvinte() {
    // The same centre, observer and name as in the constructor, or the registration would outlive
    // the object and ouvir would write to a dead counter.
    CFNotificationCenterRemoveObserver(CFNotificationCenterGetDistributedCenter(), this,
                                       kTISNotifySelectedKeyboardInputSourceChanged, nullptr);
  }
  static void ouvir(CFNotificationCenterRef, void* observador, CFNotificationName, const void*,
                    const void*) {
    // observador is the `this` handed over at registration, which is how a static function reaches
    // the counter.
    ++static_cast<Ouvinte*>(observador)->avisos;
  }
};

// Every change of what the current layout's keys give is told on the distributed centre, on the
// next turn of the run loop; a change that changes nothing is not.
TEST_F(ComTeclado, oMacAvisaQuandoOLayoutMuda) {
  Ouvinte o;
  struct Caso {
    const char* nome;
    void (*mudar)();
    bool avisa;
  };
  // The rows depend on their order, as each starts from the state the one before left. The second
  // dvorak is silent only because the first already chose it, and the last row is told because
  // dvorak is still selected when the keyboard goes back to "us". A new keyboard type is silent,
  // since the keys go on giving the same text.
  const Caso casos[] = {
      {"outro layout", [] { selecionarTeclado("dvorak"); }, true},
      {"o mesmo layout", [] { selecionarTeclado("dvorak"); }, false},
      {"sem fonte", [] { simularFalhaDeTeclado(FalhaDeTeclado::semFonteDeEntrada); }, true},
      {"a mesma falha", [] { simularFalhaDeTeclado(FalhaDeTeclado::semFonteDeEntrada); }, false},
      {"fim da falha", [] { simularFalhaDeTeclado(FalhaDeTeclado::nenhuma); }, true},
      {"outro tipo de teclado", [] { definirTipoDeTeclado(41); }, false},
      {"de volta ao inicial", [] { reiniciarTeclados(); }, true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    // Counts start again for each row, so the expected number is 0 or 1 and not a running total.
    o.avisos = 0;
    c.mudar();
    EXPECT_EQ(o.avisos, 0);  // not while it changes
    // Delivery needs a turn of the run loop; zero time is enough for what is already waiting.
    correrPor(0);
    EXPECT_EQ(o.avisos, c.avisa ? 1 : 0);
  }
}

// A source is tied to the layout it was copied from, not to whatever is current. After the change,
// key 11 still gives "b" through the saved source and "x" through a fresh copy.
TEST_F(ComTeclado, umaFonteGuardadaContinuaComOSeuLayout) {
  const auto us = adotar(TISCopyCurrentKeyboardLayoutInputSource());
  selecionarTeclado("dvorak");
  EXPECT_EQ(traduzir(layoutDe(us), 11, comando).texto, "b");
  EXPECT_EQ(traduzir(11, comando).texto, "x");
}

TEST_F(ComTeclado, cadaLayoutECompiladoUmaVezSo) {
  selecionarTeclado("frances");
  // The temporary source is released at the end of this statement, so the pointer is kept only for
  // its address and must not be read through. Equal addresses after going to "us" and back show
  // that the data was kept and not built again.
  const auto primeiro = TISGetInputSourceProperty(
      adotar(TISCopyCurrentKeyboardLayoutInputSource()).get(), kTISPropertyUnicodeKeyLayoutData);
  selecionarTeclado("us");
  selecionarTeclado("frances");
  const auto segundo = TISGetInputSourceProperty(
      adotar(TISCopyCurrentKeyboardLayoutInputSource()).get(), kTISPropertyUnicodeKeyLayoutData);
  EXPECT_EQ(primeiro, segundo);
}

TEST_F(ComTeclado, umNomeDesconhecidoEUmErroQueListaOsConhecidos) {
  selecionarTeclado("dvorak");
  // A plain EXPECT_THROW would not give access to the message, which has to name both the refused
  // layout and the known ones, in their order.
  try {
    selecionarTeclado("colemak");
    FAIL() << "devia recusar";
  } catch (const ErroDeTeclado& e) {
    const std::string mensagem = e.what();
    EXPECT_NE(mensagem.find("colemak"), std::string::npos) << mensagem;
    EXPECT_NE(mensagem.find("us, dvorak, frances, alemao, abnt2, us-internacional"),
              std::string::npos)
        << mensagem;
  }
  // A refused name leaves the earlier choice in force, for the name and for the translation alike.
  EXPECT_EQ(tecladoAtual(), "dvorak");
  EXPECT_EQ(traduzir(11, comando).texto, "x");
}

TEST_F(ComTeclado, oTipoDeTecladoEOQueOTecladoInforma) {
  definirTipoDeTeclado(41);
  EXPECT_EQ(LMGetKbdType(), 41);
  // The type number reaches UCKeyTranslate through LMGetKbdType, yet key 7 gives the same "x" as
  // with the usual type.
  EXPECT_EQ(traduzir(7, comando).texto, "x");
  reiniciarTeclados();
  EXPECT_EQ(LMGetKbdType(), tipoDeTecladoPadrao);
}

// ---- Simulated failures ----

TEST_F(ComTeclado, semFonteDeEntradaNaoHaLayoutAtual) {
  simularFalhaDeTeclado(FalhaDeTeclado::semFonteDeEntrada);
  EXPECT_EQ(TISCopyCurrentKeyboardLayoutInputSource(), nullptr);
  // A null source is accepted and has no property. layoutDe relies on this when there is no
  // current source.
  EXPECT_EQ(TISGetInputSourceProperty(nullptr, kTISPropertyUnicodeKeyLayoutData), nullptr);
  // The keyboard itself still types.
  EXPECT_EQ(caracteresIgnorandoModificadores(7), "x");

  simularFalhaDeTeclado(FalhaDeTeclado::nenhuma);
  EXPECT_EQ(traduzir(7, comando).texto, "x");
}

TEST_F(ComTeclado, semDadosDeLayoutAFonteNaoTemOsDados) {
  simularFalhaDeTeclado(FalhaDeTeclado::semDadosDeLayout);
  const auto fonte = adotar(TISCopyCurrentKeyboardLayoutInputSource());
  ASSERT_NE(fonte, nullptr);
  // Here the source exists and only its data is absent, unlike semFonteDeEntrada, where the copy
  // itself is null.
  EXPECT_EQ(TISGetInputSourceProperty(fonte.get(), kTISPropertyUnicodeKeyLayoutData), nullptr);
  // The chain inside layoutDe, written out: absent data becomes a null pointer and not a crash, so
  // a caller can test the layout for null.
  EXPECT_EQ(CFDataGetBytePtr(static_cast<CFDataRef>(
                TISGetInputSourceProperty(fonte.get(), kTISPropertyUnicodeKeyLayoutData))),
            nullptr);

  reiniciarTeclados();
  // Going back to the start also ends the simulated failure, so the fixture's TearDown is enough
  // to clean up after a test that leaves one on.
  EXPECT_NE(TISGetInputSourceProperty(adotar(TISCopyCurrentKeyboardLayoutInputSource()).get(),
                                      kTISPropertyUnicodeKeyLayoutData),
            nullptr);
}

TEST_F(ComTeclado, outraPropriedadeNaoEDado) {
  // The source has its layout data at this point, so the null answer comes from the property asked
  // for.
  EXPECT_EQ(TISGetInputSourceProperty(adotar(TISCopyCurrentKeyboardLayoutInputSource()).get(),
                                      "TISPropertyInputSourceID"),
            nullptr);
}

// ---- Test layouts ----

class TecladoDeTeste : public ComTeclado {
 protected:
  // ⌘ with key 7 gives "X", the key alone "k"; key 8 gives "ab"; key 9 is dead under ⌘.
  static DefinicaoDeTeclado definicao() {
    // Each layer maps key codes to a text and an optional dead mark. Key 8 has no entry under ⌘
    // and so falls back to "ab", while key 9 has one in both layers and changes its nature between
    // them.
    return {"teste",
            {{Camada::nenhum, {{7, {"k"}}, {8, {"ab"}}, {9, {"v"}}}},
             {Camada::comando, {{7, {"X"}}, {9, {"^", true}}}}}};
  }
};

TEST_F(TecladoDeTeste, daOQueFoiDefinidoEmCadaCamada) {
  registrarTeclado(definicao());
  // Registering only makes the name known; the current layout changes with selecionarTeclado.
  EXPECT_EQ(tecladoAtual(), "us");
  selecionarTeclado("teste");

  EXPECT_EQ(traduzir(7, comando).texto, "X");
  EXPECT_EQ(traduzir(7, semModificador).texto, "k");
  EXPECT_EQ(traduzir(7, shift).texto, "k");  // the layer falls back to the key alone
  EXPECT_EQ(traduzir(8, comando).texto, "ab");
  EXPECT_EQ(traduzir(10, comando).comprimento, 0u);  // a key it does not define

  const Traducao morta = traduzir(9, comando);
  EXPECT_EQ(morta.comprimento, 0u);
  // No text and a state other than zero is what tells a dead key from a key without a definition,
  // which also has length 0.
  EXPECT_NE(morta.morta, 0u);
  // The caller carries the state to the next key. "k" does not combine with "^", so both come out.
  EXPECT_EQ(traduzir(7, semModificador, 0, morta.morta).texto, "^k");
  EXPECT_EQ(traduzir(9, semModificador).texto, "v");
}

// The new definition replaces the old one whole and is not merged with it. The old ⌘ layer is
// gone, so ⌘ with key 7 falls back to "z" instead of giving "X". It takes effect without selecting
// the layout again, and the name stays listed once.
TEST_F(TecladoDeTeste, registrarDeNovoSubstituiOAtual) {
  registrarTeclado(definicao());
  selecionarTeclado("teste");
  registrarTeclado({"teste", {{Camada::nenhum, {{7, {"z"}}}}}});
  EXPECT_EQ(traduzir(7, comando).texto, "z");
  const auto nomes = teclados();
  EXPECT_EQ(std::count(nomes.begin(), nomes.end(), "teste"), 1);
}

TEST_F(TecladoDeTeste, recusaDefinicoesInvalidas) {
  struct Caso {
    const char* nome;
    DefinicaoDeTeclado definicao;
  };
  // Each row breaks one rule and is otherwise well formed. Code 128 is the first past the limit,
  // and "\xC3" opens a two-byte UTF-8 sequence that never ends.
  const Caso casos[] = {
      {"sem nome", {"", {{Camada::nenhum, {{7, {"x"}}}}}}},
      {"nome de um layout do Mac", {"us", {{Camada::nenhum, {{7, {"x"}}}}}}},
      {"código acima de 127", {"ruim", {{Camada::comando, {{128, {"x"}}}}}}},
      {"texto que não é UTF-8", {"ruim", {{Camada::nenhum, {{7, {"\xC3"}}}}}}},
      {"tecla morta sem caractere", {"ruim", {{Camada::comando, {{7, {"", true}}}}}}},
      {"texto longo demais", {"ruim", {{Camada::nenhum, {{7, {std::string(256, 'a')}}}}}}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    EXPECT_THROW(registrarTeclado(c.definicao), ErroDeTeclado);
  }
  const auto nomes = teclados();
  // A refused definition must leave no trace, not even its name in the list.
  EXPECT_EQ(std::count(nomes.begin(), nomes.end(), "ruim"), 0);
  EXPECT_EQ(traduzir(7, comando).texto, "x");  // "us" is untouched
}

// ---- What the keys type ----

TEST_F(ComTeclado, achaATeclaQueDigitaUmCaractere) {
  struct Caso {
    const char* teclado;
    const char* caractere;
    bool comComando;
    // Absent when no key gives the character by itself.
    std::optional<uint16_t> codigo;
    bool shift = false;
    bool option = false;
  };
  const Caso casos[] = {
      {"us", "x", false, 7},
      {"us", "X", false, 7, true},
      {"us", "å", false, 0, false, true},
      {"us", "x", true, 7},
      {"dvorak", "x", true, 11},
      {"dvorak", "c", false, 34},
      {"frances", "a", false, 12},
      {"us-internacional", "´", false, std::nullopt},  // only a dead key gives it
      {"us", "😀", false, std::nullopt},
      {"us", "", false, std::nullopt},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.teclado) + " " + c.caractere);
    selecionarTeclado(c.teclado);
    // The reverse of a translation: from a character to the key and the modifiers that type it. On
    // "us", "X" is key 7 with Shift and "å" is key 0 with Option.
    const auto tecla = teclaQueDigita(c.caractere, c.comComando);
    ASSERT_EQ(tecla.has_value(), c.codigo.has_value());
    // Both sides are known to be absent here, so there is nothing to compare or dereference.
    if (!tecla) continue;
    EXPECT_EQ(tecla->codigo, *c.codigo);
    EXPECT_EQ(tecla->shift, c.shift);
    EXPECT_EQ(tecla->option, c.option);
  }
}

// "X" exists only in the ⌘ layer of this layout. With ⌘ held the search finds key 7 and needs no
// Shift; without it no key gives "X" and the result is empty.
TEST_F(TecladoDeTeste, comComandoProcuraAsCamadasDoComando) {
  registrarTeclado(definicao());
  selecionarTeclado("teste");
  const auto tecla = teclaQueDigita("X", true);
  ASSERT_TRUE(tecla);
  EXPECT_EQ(tecla->codigo, 7);
  EXPECT_FALSE(tecla->shift);
  EXPECT_FALSE(teclaQueDigita("X"));
}

// The second argument is Shift, the one modifier that still counts. A modifier key (56) and a code
// beyond the table (200) give empty text and no error. A dead key gives its own accent, since no
// sequence is begun. As the last check shows, the answer does not need the source's layout data.
TEST_F(ComTeclado, caracteresIgnorandoModificadores) {
  EXPECT_EQ(caracteresIgnorandoModificadores(7), "x");
  EXPECT_EQ(caracteresIgnorandoModificadores(7, true), "X");
  EXPECT_EQ(caracteresIgnorandoModificadores(56), "");
  EXPECT_EQ(caracteresIgnorandoModificadores(200), "");
  selecionarTeclado("us-internacional");
  EXPECT_EQ(caracteresIgnorandoModificadores(39), "´");
  simularFalhaDeTeclado(FalhaDeTeclado::semDadosDeLayout);
  EXPECT_EQ(caracteresIgnorandoModificadores(7), "x");
}

// ---- Scenario verbs ----

class VerbosDeTeclado : public ComTeclado {
 protected:
  void SetUp() override {
    // This override replaces the fixture's own SetUp, so the keyboard reset has to be called by
    // name.
    ComTeclado::SetUp();
    mac_simulado::guardarTranscricaoEmMemoria();
    // Emptied for each test, because one of them expects the transcript to be exactly empty.
    limparTranscricaoEmMemoria();
  }
};

TEST_F(VerbosDeTeclado, tecladoTrocaOLayoutEAnotaNaTranscricao) {
  executarLinha("teclado dvorak");
  EXPECT_EQ(tecladoAtual(), "dvorak");
  EXPECT_EQ(traduzir(11, comando).texto, "x");
  EXPECT_NE(transcricaoEmMemoria().find("teclado: dvorak\n"), std::string::npos)
      << transcricaoEmMemoria();
}

// An unknown name, a missing one, one too many, and an argument to a verb that takes none. Each is
// refused before anything happens: the layout is still "us" and no line reaches the transcript.
TEST_F(VerbosDeTeclado, linhasRuinsSaoErrosDeCenarioQueNaoMudamNada) {
  for (const char* linha : {"teclado colemak", "teclado", "teclado us dvorak", "teclados us"}) {
    SCOPED_TRACE(linha);
    EXPECT_THROW(executarLinha(linha), ErroDeCenario);
  }
  EXPECT_EQ(tecladoAtual(), "us");
  EXPECT_EQ(transcricaoEmMemoria(), "");
}

TEST_F(VerbosDeTeclado, tecladosListaOsLayoutsMarcandoOAtual) {
  executarLinha("teclado abnt2");
  executarLinha("teclados");
  // The mark follows the current layout's name in place, and the order of the list does not change
  // with the choice.
  EXPECT_NE(transcricaoEmMemoria().find(
                "teclado: conhecidos: us, dvorak, frances, alemao, abnt2 (atual), "
                "us-internacional"),
            std::string::npos)
      << transcricaoEmMemoria();
}

}  // namespace
}  // namespace teste_teclado
