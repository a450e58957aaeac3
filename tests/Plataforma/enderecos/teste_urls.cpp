// URLs and their parts, and opening them with the application chosen for their scheme.
#include "ApoioDosTestes/MacLimpo.h"
#include "MacSimulado/Correio.h"
#include "MacSimulado/Enderecos.h"
#include "Plataforma/AppKit/NSSharingService.h"
#include "Plataforma/AppKit/NSWorkspace.h"
#include "Plataforma/Foundation.h"

using namespace mac;

namespace teste_enderecos {
namespace {

using teste_comum::MacLimpo;

TEST(URLs, TextosValidosEInvalidos) {
  struct Caso {
    const char* texto;
    bool valida;
    const char* esquema;
  };
  // A scheme is enough, even with nothing after the colon. What makes a text invalid here is a
  // missing scheme, a raw space, a percent sign without two hexadecimal digits, or no text at all.
  const Caso casos[] = {
      {"mailto:", true, "mailto"},
      {"mailto:suporte@tondix.app?subject=a%20b", true, "mailto"},
      {"https://tondix.app", true, "https"},
      {"HTTPS://tondix.app/x", true, "https"},
      {"x-apple.systempreferences:com.apple.preference.security?Privacy_Accessibility", true,
       "x-apple.systempreferences"},
      {"sem esquema", false, ""},
      {"https://tondix.app/a b", false, ""},
      {"mailto:x?subject=%zz", false, ""},
      {"", false, ""},
  };
  for (const auto& c : casos) {
    auto url = NSURL::URLWithString(c.texto);
    EXPECT_EQ(url.has_value(), c.valida) << c.texto;
    if (url) {
      EXPECT_EQ(url->scheme(), c.esquema);
      EXPECT_EQ(url->absoluteString(), c.texto);
    }
  }
  auto arquivo = NSURL::URLWithString("file:///Users/ana/Desktop/a%20b.txt");
  ASSERT_TRUE(arquivo);
  EXPECT_TRUE(arquivo->isFileURL());
  // The path is decoded, so %20 becomes a space, while the full text below stays encoded.
  EXPECT_EQ(arquivo->path(), "/Users/ana/Desktop/a b.txt");
  EXPECT_EQ(arquivo->absoluteString(), "file:///Users/ana/Desktop/a%20b.txt");
}

TEST(URLs, ItensDaConsultaVoltamIguaisEOMaisFicaComoEsta) {
  // Holds the characters that would break a query if left raw (&, =, #, %, space, quotes, a line
  // break) together with letters and signs outside ASCII.
  const std::string dificil = "a+b & c=d #1 100% \"x\"\nlinha · ação —";
  NSURLComponents c;
  c.setScheme("mailto");
  c.setPath("suporte@tondix.app");
  c.setQueryItems(std::vector<NSURLQueryItem>{{"subject", dificil}, {"body", "ok"}});
  auto consulta = *c.percentEncodedQuery();
  // The plus sign is legal in a query and is left as it is. A reader that takes queries as form
  // data would see a space there, so code that needs a literal plus must encode it itself.
  EXPECT_NE(consulta.find("a+b"), std::string::npos) << consulta;
  EXPECT_EQ(consulta.find(' '), std::string::npos);
  EXPECT_EQ(consulta.find('#'), std::string::npos);
  auto url = c.URL();
  ASSERT_TRUE(url);
  // Searching backwards from position 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(url->absoluteString().rfind("mailto:suporte@tondix.app?subject=", 0), 0u);
  auto lidos = NSURLComponents::componentsWithString(url->absoluteString());
  ASSERT_TRUE(lidos);
  EXPECT_EQ(lidos->path(), "suporte@tondix.app");
  auto itens = *lidos->queryItems();
  // An & left raw inside the subject would have split it and given more than two items.
  ASSERT_EQ(itens.size(), 2u);
  EXPECT_EQ(itens[0], (NSURLQueryItem{"subject", dificil}));
  EXPECT_EQ(itens[1], (NSURLQueryItem{"body", "ok"}));
}

TEST(URLs, PartesQueNaoFazemURL) {
  NSURLComponents semEsquema;
  semEsquema.setPath("x");
  // A path alone is not accepted as a URL here; the scheme is required.
  EXPECT_FALSE(semEsquema.URL());
  NSURLComponents consultaRuim;
  consultaRuim.setScheme("https");
  consultaRuim.setHost("mail.google.com");
  consultaRuim.setPath("/mail/");
  // G is not a hexadecimal digit, so this escape is malformed and no URL can be built.
  consultaRuim.setPercentEncodedQuery("a=%G1");
  EXPECT_FALSE(consultaRuim.URL());
  // Replaces the bad query on the same object, which shows that the earlier failure left nothing
  // behind in it.
  consultaRuim.setPercentEncodedQuery("view=cm&fs=1");
  ASSERT_TRUE(consultaRuim.URL());
  EXPECT_EQ(consultaRuim.URL()->absoluteString(), "https://mail.google.com/mail/?view=cm&fs=1");
  EXPECT_EQ(consultaRuim.URL()->host(), "mail.google.com");
}

class AbrirURLs : public MacLimpo {};

TEST_F(AbrirURLs, OAppPadraoRecebeAURLExata) {
  std::vector<std::string> recebidas;
  // The receiver writes to a local vector by reference, so it must be unregistered before the test
  // returns, as the last line does.
  mac_simulado::definirReceptorDeURL("org.mozilla.thunderbird",
                                     [&](const mac_simulado::AppDeURLs&, const NSURL& url) {
                                       recebidas.push_back(url.absoluteString());
                                     });
  // Schemes are matched without regard to case: the default set for "MAILTO" has to serve the
  // "mailto:" link opened below.
  mac_simulado::definirAppPadrao("MAILTO", "org.mozilla.thunderbird");
  // The escapes %2B and %C3%A7 would look different after decoding and encoding again, so equality
  // shows that the text was passed on untouched.
  const std::string texto = "mailto:suporte@tondix.app?subject=a%2Bb&body=%C3%A7";
  EXPECT_TRUE(NSWorkspace::sharedWorkspace().openURL(*NSURL::URLWithString(texto)));
  EXPECT_EQ(recebidas, std::vector<std::string>{texto});
  EXPECT_EQ(mac_simulado::urlsAbertas(), std::vector<std::string>{texto});
  EXPECT_TRUE(transcreveu("url: Thunderbird abre " + texto));
  mac_simulado::definirReceptorDeURL("org.mozilla.thunderbird", nullptr);
}

TEST_F(AbrirURLs, SemAppNadaAbre) {
  // An empty value leaves the scheme with no application, so opening reports failure and nothing
  // is recorded as opened.
  mac_simulado::definirAppPadrao("mailto", std::nullopt);
  auto url = *NSURL::URLWithString("mailto:x@y");
  EXPECT_FALSE(NSWorkspace::sharedWorkspace().openURL(url));
  EXPECT_FALSE(NSWorkspace::sharedWorkspace().URLForApplicationToOpenURL(url));
  EXPECT_TRUE(mac_simulado::urlsAbertas().empty());
  EXPECT_THROW(mac_simulado::definirAppPadrao("mailto", "com.exemplo.nada"),
               mac_simulado::ErroDeEndereco);
  // A scheme must begin with a letter. The application is a known one, so the scheme is the only
  // thing wrong.
  EXPECT_THROW(mac_simulado::definirAppPadrao("1x", "com.apple.mail"),
               mac_simulado::ErroDeEndereco);
}

TEST_F(AbrirURLs, OBundleDoAppTemOIdentificador) {
  struct Caso {
    const char* esquemaPadrao;
    const char* app;
    const char* url;
    const char* caminho;
  };
  // The last row gives mailto to a browser: the answer follows the chosen default, not the kind of
  // application.
  const Caso casos[] = {
      {"mailto", "com.apple.mail", "mailto:", "/System/Applications/Mail.app"},
      {"https", "com.google.Chrome", "https://tondix.app", "/Applications/Google Chrome.app"},
      {"mailto", "com.apple.Safari", "mailto:", "/Applications/Safari.app"},
  };
  for (const auto& c : casos) {
    mac_simulado::definirAppPadrao(c.esquemaPadrao, c.app);
    auto onde =
        NSWorkspace::sharedWorkspace().URLForApplicationToOpenURL(*NSURL::URLWithString(c.url));
    ASSERT_TRUE(onde) << c.url;
    EXPECT_EQ(onde->path(), c.caminho);
    // Goes the whole way from link to application path to bundle, and must end at the same
    // identifier that was set as the default.
    auto bundle = NSBundle::bundleWithURL(*onde);
    ASSERT_TRUE(bundle);
    EXPECT_EQ(bundle->bundleIdentifier(), c.app);
  }
  // A path with no application yields null instead of an empty bundle.
  EXPECT_EQ(NSBundle::bundleWithURL(NSURL::fileURLWithPath("/Applications/Nada.app")), nullptr);
}

// The compose-email service is known by name whatever the Mac's set-up; whether it can share
// now is canPerformWithItems's answer (Mail opening mailto: links, the service not taken away).
TEST_F(AbrirURLs, OServicoDeEmailExisteEDizSePodeCompartilhar) {
  EXPECT_EQ(NSSharingService::sharingServiceNamed("com.exemplo.nada"), nullptr);
  const std::vector<NSSharingItem> itens{std::string("corpo")};
  struct Caso {
    std::optional<std::string> appDeEmail;
    bool servico;
    bool pode;
  };
  // Sharing is possible in just one of the four rows: Mail is the default for mailto and the
  // service is present. Taking away either one is enough to refuse.
  for (const Caso& c :
       {Caso{"com.apple.mail", true, true}, Caso{"com.apple.mail", false, false},
        Caso{"org.mozilla.thunderbird", true, false}, Caso{std::nullopt, true, false}}) {
    mac_simulado::definirAppPadrao("mailto", c.appDeEmail);
    mac_simulado::definirServicoDeEmail(c.servico);
    auto servico = NSSharingService::sharingServiceNamed(NSSharingServiceNameComposeEmail);
    // Not null in every row, even with the service turned off, so callers must ask
    // canPerformWithItems and not rely on the pointer.
    ASSERT_NE(servico, nullptr);
    EXPECT_EQ(servico->canPerformWithItems(itens), c.pode)
        << c.appDeEmail.value_or("nenhum") << " " << c.servico;
  }
}

}  // namespace
}  // namespace teste_enderecos
