// The language choice: reading the application's own override, storing it, and the relaunch
// that makes it take effect.
#include "Apoio.h"
#include "MacSimulado/Programa.h"
#include "MacSimulado/Relogio.h"
#include "Plataforma/AppKit/NSMenu.h"
#include "QuenKit/Idioma.h"

using namespace mac;

namespace {

using quenkit::Idioma;
using Idiomas = teste_kit::MacNovo;

// Builds an array of strings, the form in which AppleLanguages is stored.
PropertyList lista(std::initializer_list<const char*> itens) {
  PLArray a;
  for (const char* i : itens) a.push_back(PropertyList(std::string(i)));
  return PropertyList(a);
}

// The answer comes from the first string in the application's own list, matched by prefix;
// whatever gives no match there reads as automatic.
TEST_F(Idiomas, AtualLeSoODominioDoAppEOPrimeiroIdioma) {
  auto& defaults = NSUserDefaults::standardUserDefaults();
  const std::string dominio = teste_kit::kDominio;
  // No domain at all, and no domain name.
  EXPECT_EQ(Idioma::atual(defaults, dominio), Idioma::automatico);
  // The override is now stored, yet without a domain name there is nowhere to look for it, so the
  // answer stays automatic.
  defaults.setObject(lista({"en"}), "AppleLanguages");
  EXPECT_EQ(Idioma::atual(defaults, std::nullopt), Idioma::automatico);

  struct Caso {
    PropertyList valor;
    Idioma esperado;
  };
  // Entries that are not strings are passed over, as the Mac passes them over when it picks
  // the localization at launch.
  PLArray comNumero{PropertyList(std::string("en")), PropertyList(int64_t{3})};
  // The number is skipped and "en" becomes the first string, giving English. An unsupported
  // language is not skipped this way: "fr" before "en" in the table gives automatic.
  PLArray numeroPrimeiro{PropertyList(int64_t{1}), PropertyList(std::string("en"))};
  PLArray soNumero{PropertyList(int64_t{1})};
  PLArray listaEBooleano{PropertyList(PLArray{}), PropertyList(true), PropertyList("pt-PT")};
  const Caso casos[] = {
      {lista({"pt-PT", "en"}), Idioma::portugues},
      {lista({"pt"}), Idioma::portugues},
      {lista({"en-GB"}), Idioma::ingles},
      {lista({"fr", "en"}), Idioma::automatico},
      {lista({"PT-br"}), Idioma::automatico},  // the prefix test is case-sensitive
      {lista({}), Idioma::automatico},
      {PropertyList(std::string("en")), Idioma::automatico},  // not a list
      {PropertyList(comNumero), Idioma::ingles},
      {PropertyList(numeroPrimeiro), Idioma::ingles},
      {PropertyList(soNumero), Idioma::automatico},
      {PropertyList(listaEBooleano), Idioma::portugues},
  };
  // Each value replaces the previous one under the same key, so the rows do not affect one
  // another.
  for (const auto& c : casos) {
    defaults.setObject(c.valor, "AppleLanguages");
    EXPECT_EQ(Idioma::atual(defaults, dominio), c.esperado) << descricaoDe(c.valor);
  }
  // The Mac's own languages do not count.
  defaults.removeObjectForKey("AppleLanguages");
  // With the override removed, "en" is left just in the Mac's list; reading through to that list
  // would wrongly give English here.
  mac_simulado::definirIdiomasDoMac({"en"});
  EXPECT_EQ(Idioma::atual(defaults, dominio), Idioma::automatico);
}

// Storing a language writes a list of one entry, "en" or "pt-BR", and automatic removes the key so
// that the Mac's order applies again.
TEST_F(Idiomas, GravarEscreveSoNoDominioDoApp) {
  auto& defaults = NSUserDefaults::standardUserDefaults();
  // French is none of the values written below, so the last check would notice a write that
  // reached the Mac's own list.
  mac_simulado::definirIdiomasDoMac({"fr"});
  Idioma(Idioma::ingles).gravar(defaults);
  EXPECT_EQ(Idioma::atual(defaults, teste_kit::kDominio), Idioma::ingles);
  EXPECT_EQ(defaults.persistentDomainForName(teste_kit::kDominio)->at("AppleLanguages"),
            lista({"en"}));
  Idioma(Idioma::portugues).gravar(defaults);
  EXPECT_EQ(defaults.persistentDomainForName(teste_kit::kDominio)->at("AppleLanguages"),
            lista({"pt-BR"}));
  Idioma(Idioma::automatico).gravar(defaults);
  EXPECT_EQ(defaults.persistentDomainForName(teste_kit::kDominio)->count("AppleLanguages"), 0u);
  EXPECT_EQ(mac_simulado::idiomasDoMac(), std::vector<std::string>{"fr"});
}

// Raw values must survive the round trip because the menu items carry them as their represented
// objects. Matching is exact, down to the capital letter.
TEST_F(Idiomas, ValoresCrus) {
  for (auto caso : Idioma::allCases) {
    EXPECT_EQ(Idioma::deRawValue(Idioma(caso).rawValue()), Idioma(caso));
  }
  EXPECT_EQ(Idioma(Idioma::portugues).rawValue(), "portugues");
  EXPECT_FALSE(Idioma::deRawValue("Portugues"));
  EXPECT_FALSE(Idioma::deRawValue(""));
}

TEST_F(Idiomas, SubmenuTemTresEscolhasComAEmVigorMarcada) {
  auto& defaults = NSUserDefaults::standardUserDefaults();
  // marcada is the row expected to be checked, in the order of allCases: 0 automatic, 1
  // Portuguese, 2 English.
  const struct {
    std::optional<PropertyList> guardado;
    std::size_t marcada;
  } casos[] = {
      {std::nullopt, 0},
      {lista({"pt-PT", "en"}), 1},
      {lista({"en-GB"}), 2},
      {PropertyList(std::string("en")), 0},  // not a list: automatic
  };
  for (const auto& c : casos) {
    if (c.guardado) {
      defaults.setObject(*c.guardado, "AppleLanguages");
    } else {
      defaults.removeObjectForKey("AppleLanguages");
    }
    // The callback is empty because this test looks at the menu without choosing anything.
    auto pai = Idioma::itemDeMenu("Idioma", "Automático (segue o Mac)", defaults,
                                  teste_kit::kDominio, [](Idioma) {});
    EXPECT_EQ(pai->title(), "Idioma");
    EXPECT_FALSE(pai->action());
    ASSERT_TRUE(pai->submenu());
    const auto& itens = pai->submenu()->itemArray();
    ASSERT_EQ(itens.size(), 3u);
    const char* titulos[] = {"Automático (segue o Mac)", "Português", "English"};
    for (std::size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(itens[i]->title(), titulos[i]);
      // The raw value is how a chosen row is turned back into a language, so titles can change
      // without affecting the choice.
      EXPECT_EQ(itens[i]->representedObject(),
                PropertyList(std::string(Idioma(Idioma::allCases[i]).rawValue())));
      EXPECT_EQ(itens[i]->keyEquivalent(), "");
      EXPECT_EQ(itens[i]->state(), i == c.marcada ? NSControlStateValueOn : NSControlStateValueOff)
          << (c.guardado ? descricaoDe(*c.guardado) : "sem chave") << ", linha " << i;
    }
  }
}

TEST_F(Idiomas, EscolherPassaOIdiomaMesmoOMarcadoEIgnoraObjetosEstranhos) {
  std::vector<Idioma> escolhidos;
  auto pai =
      Idioma::itemDeMenu("Idioma", "Automático", NSUserDefaults::standardUserDefaults(),
                         teste_kit::kDominio, [&escolhidos](Idioma i) { escolhidos.push_back(i); });
  auto submenu = pai->submenu();
  // The submenu keeps its target alive: nothing else holds it.
  pai.reset();
  // Row 2 reports English. Row 0 is already the checked one, as nothing is stored, and is still
  // reported: the menu does not filter out the language in force.
  for (NSInteger i : {2, 0}) submenu->performActionForItemAtIndex(i);
  EXPECT_EQ(escolhidos, (std::vector<Idioma>{Idioma::ingles, Idioma::automatico}));

  auto item = submenu->itemAtIndex(1);
  // A missing object, an unknown name and a number are each put on the Portuguese row. None may
  // reach the callback, so the count stays at the two earlier choices.
  for (auto estranho : {std::optional<PropertyList>(), std::optional(PropertyList("frances")),
                        std::optional(PropertyList(int64_t{1}))}) {
    item->setRepresentedObject(estranho);
    submenu->performActionForItemAtIndex(1);
  }
  EXPECT_EQ(escolhidos.size(), 2u);

  // The target goes with the submenu.
  std::weak_ptr<NSObject> alvo = item->target();
  // The target must be alive here, or the expiry check at the end would prove nothing. Once the
  // local item and submenu are released it has to go, which also rules out a cycle keeping the
  // menu alive.
  ASSERT_FALSE(alvo.expired());
  item.reset();
  submenu.reset();
  EXPECT_TRUE(alvo.expired());
}

// The fixture runs without a bundle, so there is no application to open again; the call must then
// leave the program running and launch nothing.
TEST_F(Idiomas, ForaDeUmBundleNaoReabreNada) {
  Idioma::reabrirApp();
  EXPECT_TRUE(teste_kit::linhasDaTranscricao().empty());
  EXPECT_TRUE(mac_simulado::programaRodando());
}

// The shell outlives the application: it polls with kill -0 until process 4242 has ended, then
// opens the bundle. Opening it earlier could just bring the old process forward, with its old
// language.
TEST_F(Idiomas, ReabrirLancaOShellComOPidETerminaOApp) {
  mac_simulado::usarBundlePrincipal(TONDIX_APP);
  // A fixed process identifier lets the whole command line be compared exactly.
  mac_simulado::definirIdentificadorDoProcesso(4242);
  int lancamentos = 0;
  mac_simulado::definirLancadorDoPrograma([&lancamentos] { ++lancamentos; });
  Idioma::reabrirApp();
  // The bundle's path travels as a separate argument, read as "$0", so spaces or quotes in it
  // cannot alter the script.
  EXPECT_TRUE(mac_simulado::transcreveu(
      "tarefa: lança /bin/sh \"-c\" \"while /bin/kill -0 4242 2>/dev/null; do /bin/sleep 0.1; "
      "done; /usr/bin/open \\\"$0\\\"\" \"/Applications/Tondix.app\""));
  EXPECT_TRUE(mac_simulado::transcreveu("app: termina"));
  EXPECT_FALSE(mac_simulado::programaRodando());
  // A tenth of a second, the shell's polling interval, is enough for it to see the end and launch
  // once; the new process has another identifier.
  mac_simulado::correrPor(0.1);
  EXPECT_EQ(lancamentos, 1);
  EXPECT_NE(NSProcessInfo::processInfo().processIdentifier(), 4242);
}

// The application may end just when the shell has started. Ending after a failed start would leave
// the user with nothing running and nothing to open it again.
TEST_F(Idiomas, SeOShellNaoComecaORegistroDizEOAppContinua) {
  mac_simulado::usarBundlePrincipal(TONDIX_APP);
  mac_simulado::recusarTarefas("Resource temporarily unavailable");
  Idioma::reabrirApp();
  EXPECT_TRUE(mac_simulado::transcreveu(
      "error: reabrir para trocar o idioma: Resource temporarily unavailable"));
  EXPECT_FALSE(mac_simulado::transcreveu("app: termina"));
  EXPECT_TRUE(mac_simulado::programaRodando());
}

}  // namespace
