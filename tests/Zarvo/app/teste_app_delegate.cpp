// The delegate: its Boolean switches, what it creates and when, and the timer that keeps
// listening in line with the switch and the permission.
#include <gtest/gtest.h>

#include "MacSimulado/Acessibilidade.h"
#include "MacSimulado/Mac.h"
#include "MacSimulado/Relogio.h"
#include "MacSimulado/Transcricao.h"
#include "Plataforma/Foundation.h"
#include "Zarvo/AppDelegate.h"

namespace {

using zarvo::AppDelegate;

// Each test starts on a reset Mac with a delegate that is built but not launched, so a test can
// set the permission or the switches first and then call `applicationDidFinishLaunching` itself.
// Listening is judged by the event tap that `porteiro` holds, and `avancar` runs the simulated
// clock so that the delegate's timer can fire.
class Delegado : public ::testing::Test {
 protected:
  void SetUp() override {
    // The reset goes first so that it cannot undo the settings after it, and the delegate comes
    // last so that it is built with the transcript and the bundle in place.
    mac_simulado::reiniciarMac();
    mac_simulado::guardarTranscricaoEmMemoria();
    mac_simulado::usarBundlePrincipal(TONDIX_APP);
    delegado = std::make_shared<AppDelegate>();
  }
  static void avancar(double segundos) { mac_simulado::correrPor(segundos); }
  static NSUserDefaults& defaults() { return NSUserDefaults::standardUserDefaults(); }
  bool escutando() { return static_cast<bool>(delegado->porteiro().tap()); }

  std::shared_ptr<AppDelegate> delegado;
};

// The switch is on by default: just a Boolean false or the number 0 turns it off. This differs
// from `boolForKey`, which reads an absent key and the text "NO" as false; here both read as true,
// as does a list.
TEST_F(Delegado, InterruptorLeVerdadeiroSalvoUmBooleanoFalso) {
  struct Caso {
    const char* descricao;
    std::optional<PropertyList> valor;
    bool esperado;
  } casos[] = {
      {"ausente", std::nullopt, true},
      {"falso", PropertyList(false), false},
      {"verdadeiro", PropertyList(true), true},
      {"número 0", PropertyList(int64_t{0}), false},
      {"número 1", PropertyList(int64_t{1}), true},
      {"número 2, que não é um Booleano", PropertyList(int64_t{2}), true},
      {"texto \"NO\"", PropertyList("NO"), true},
      {"lista", PropertyList(PLArray{PropertyList(false)}), true},
  };
  for (const auto& c : casos) {
    if (c.valor) {
      defaults().setObject(*c.valor, zarvo::chaves::som);
    } else {
      // Absence is a case of its own and has to be made by removing the key, as there is no value
      // to store for it.
      defaults().removeObjectForKey(zarvo::chaves::som);
    }
    EXPECT_EQ(AppDelegate::preferencia(zarvo::chaves::som), c.esperado) << c.descricao;
  }
}

// The notice object exists from construction, but its panel and the timer do not: building a
// delegate must neither put up a window nor start periodic work.
TEST_F(Delegado, NadaDoMotorExisteAntesDoLancamento) {
  EXPECT_TRUE(delegado->aviso());
  EXPECT_FALSE(delegado->aviso()->painel());
  EXPECT_FALSE(delegado->relogio());
}

TEST_F(Delegado, LancamentoLigaAEscutaComPermissaoEAgendaOsDoisSegundos) {
  // Granted before the launch, so listening has to be on as soon as the launch returns, without
  // waiting for the first tick.
  mac_simulado::definirPermissaoDeAcessibilidade(true);
  delegado->applicationDidFinishLaunching();
  EXPECT_TRUE(escutando());
  // Fatal on failure, since the next two checks dereference the timer.
  ASSERT_TRUE(delegado->relogio());
  EXPECT_TRUE(delegado->relogio()->isValid());
  EXPECT_EQ(delegado->relogio()->timeInterval(), 2.0);
}

TEST_F(Delegado, EscutaSegueInterruptorEPermissaoEmAteDoisSegundos) {
  delegado->applicationDidFinishLaunching();
  EXPECT_FALSE(escutando());

  // The steps build on each other: turning the switch back on works in the third because the
  // permission from the first still holds. The first needs no switch set, as an absent one reads
  // as on.
  struct Passo {
    const char* descricao;
    std::function<void()> mudar;
    bool escutaDepois;
  } passos[] = {
      {"permissão concedida", [] { mac_simulado::definirPermissaoDeAcessibilidade(true); }, true},
      {"desligado pelo usuário", [] { defaults().setBool(false, zarvo::chaves::ligado); }, false},
      {"ligado de novo", [] { defaults().setBool(true, zarvo::chaves::ligado); }, true},
      {"permissão retirada", [] { mac_simulado::definirPermissaoDeAcessibilidade(false); }, false},
  };
  for (const auto& p : passos) {
    p.mudar();
    // Slightly more than the timer's 2.0 s interval, so at least one tick falls after each change.
    avancar(2.01);
    EXPECT_EQ(escutando(), p.escutaDepois) << p.descricao;
  }
}

TEST_F(Delegado, RelogioNaoFazNadaDepoisQueODelegadoSeFoi) {
  delegado->applicationDidFinishLaunching();
  // A reference of the test's own, so that the timer can still be reached and stopped once the
  // delegate is gone.
  auto relogio = delegado->relogio();
  delegado.reset();
  // Given only after the delegate is gone: a living one would start listening at its next tick and
  // leave a line in the transcript. The transcript is then emptied so that the search sees just
  // what the ticks write.
  mac_simulado::definirPermissaoDeAcessibilidade(true);
  mac_simulado::limparTranscricaoEmMemoria();
  // Long enough for two ticks of the 2 s timer.
  avancar(4.5);
  EXPECT_EQ(mac_simulado::transcricaoEmMemoria().find("recorte ligado"), std::string::npos);
  relogio->invalidate();
}

}  // namespace

namespace {

// The header's status line: the first row that matches wins, in the Mac's language. The
// Portuguese table's values are shorter than its keys, so that the line reads in full.
TEST_F(Delegado, LinhaDeEstadoPelaTabela) {
  // A missing permission outranks the switch, and the switch outranks listening: {false, true,
  // true} still asks for the permission, and the third flag decides only when the first two are
  // true.
  struct Caso {
    bool temPermissao, ligado, escutando;
    const char* portugues;
  } casos[] = {
      {false, true, true, "Falta liberar a Acessibilidade"},
      {false, false, false, "Falta liberar a Acessibilidade"},
      {true, false, true, "Desligado · Finder normal"},
      {true, false, false, "Desligado · Finder normal"},
      {true, true, false, "O recorte não conseguiu ligar"},
      {true, true, true, "Ligado · ⌘X corta, ⌘V move"},
  };
  for (const auto& c : casos) {
    // A failure prints the flags as digits, such as 110 for permitted and switched on but not
    // listening.
    EXPECT_EQ(AppDelegate::linha(c.temPermissao, c.ligado, c.escutando), c.portugues)
        << c.temPermissao << c.ligado << c.escutando;
  }
}

// The language the application launches in and the one its menu checks are read alike from
// "AppleLanguages", whatever the list holds: the checked row is the language in force, which
// choosing never relaunches.
TEST_F(Delegado, IdiomaDoLancamentoEOMarcadoNoMenuConcordam) {
  auto texto = [](const char* t) { return PropertyList(std::string(t)); };
  const struct {
    const char* descricao;
    PropertyList valor;
  } casos[] = {
      {"(1, en)", PropertyList(PLArray{PropertyList(int64_t{1}), texto("en")})},
      {"(en, 1)", PropertyList(PLArray{texto("en"), PropertyList(int64_t{1})})},
      {"(1)", PropertyList(PLArray{PropertyList(int64_t{1})})},
      {"(sim, (), pt-PT)",
       PropertyList(PLArray{PropertyList(true), PropertyList(PLArray{}), texto("pt-PT")})},
      {"(data, en-GB)", PropertyList(PLArray{PropertyList(NSDate{0}), texto("en-GB")})},
      {"en, um texto", texto("en")},
      {"()", PropertyList(PLArray{})},
  };
  // Every list is tried on a Mac in each language, because one with no usable language falls back
  // to the Mac's; with a single language that could not be told from a fixed default.
  for (const char* doMac : {"pt-BR", "en"}) {
    mac_simulado::definirIdiomasDoMac({doMac});
    for (const auto& c : casos) {
      defaults().setObject(c.valor, "AppleLanguages");
      const auto lancado = NSBundle::mainBundle().preferredLocalizations().front();
      std::string marcado;
      // Built anew after the list is stored, so that its check mark reflects this case and not the
      // previous one.
      const auto idioma = AppDelegate::itemDeIdioma();
      for (const auto& item : idioma->submenu()->itemArray()) {
        if (item->state() == NSControlStateValueOn) {
          marcado = *valorComo<std::string>(*item->representedObject());
        }
      }
      // Turns the checked row into the localization it stands for. Any other row, or none checked,
      // means following the Mac, so on a Mac in "en" that expects "en", while a checked
      // "portugues" expects "pt-BR" there.
      const std::string esperado = marcado == "ingles"      ? "en"
                                   : marcado == "portugues" ? "pt-BR"
                                                            : doMac;
      EXPECT_EQ(lancado, esperado) << c.descricao << " num Mac em " << doMac << ": " << marcado;
    }
  }
}

}  // namespace
