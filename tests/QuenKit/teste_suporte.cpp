// Problem reports: the texts, the details, the choice of mail application, and the four routes
// an e-mail takes, with what reaches the mail application, the webmail page and the clipboard.
#include <fstream>

#include "ApoioSuporte.h"
#include "MacSimulado/Correio.h"
#include "MacSimulado/Enderecos.h"
#include "MacSimulado/Finder.h"
#include "Plataforma/AppKit/NSPasteboard.h"
#include "QuenKit/Suporte.h"
#include "QuenKit/TextosDoKit.h"

using namespace mac;

namespace teste_suporte {
namespace {

using quenkit::Informacoes;
using quenkit::Textos;
namespace Suporte = quenkit::Suporte;
using Suporte::Leitor;

// Fixed input for the text tests, so no expected string depends on the machine running them. The
// last field, pt-BR, is the language the report states, apart from the one the texts are written
// in.
const Informacoes kInfo{"Tondix", "1.2", "34", "14.5.0", "Mac15,3", "Intel", "pt-BR"};

// The texts come from the kit's own string tables (QuenKit.bundle inside the application), in
// the language the application runs in.
class TextosDoSuporte : public MacComTondix {};

// One Textos object serves both halves. It is created before either language is set and still
// answers in Portuguese and then in English, so the language has to be looked up at each call and
// not kept from construction.
TEST_F(TextosDoSuporte, AssuntoCorpoECopiaEmCadaIdioma) {
  const Textos textos;
  mac_simulado::definirIdiomasDoMac({"pt-BR"});
  // The flag picks the kind of report: false gives the plain problem subject, true the crash one
  // used in the English half. The build number goes in parentheses after the version.
  EXPECT_EQ(textos.assunto(kInfo, false), "Tondix 1.2 (34) — problema");
  EXPECT_EQ(textos.corpo(kInfo, false),
            "Conte o que aconteceu (e, se puder, como repetir):\n\n\n\n—\n"
            "Informações do app e do Mac:\nTondix 1.2 (34)\n"
            "macOS 14.5.0 · Mac15,3 · Intel\nIdioma: pt-BR");
  EXPECT_EQ(textos.textoParaCopiar("a@b", "S", "C"), "Para: a@b\nAssunto: S\n\nC");
  EXPECT_EQ(textos.tituloDoAviso("Tondix"), "O Tondix fechou inesperadamente da última vez.");
  EXPECT_EQ(textos.tituloSemApp("a@b"), "Envie o relato para a@b");
  EXPECT_EQ(textos.itemDeMenu(), "Relatar um problema…");

  mac_simulado::definirIdiomasDoMac({"en"});
  EXPECT_EQ(textos.assunto(kInfo, true), "Tondix 1.2 (34) — crash report");
  // The labels follow the Mac's language, now English, but the last line still says pt-BR because
  // that value comes from kInfo.
  EXPECT_EQ(textos.corpo(kInfo, true),
            "If you remember, tell us what you were doing when the app quit:\n\n\n\n—\n"
            "App and Mac information:\nTondix 1.2 (34)\n"
            "macOS 14.5.0 · Mac15,3 · Intel\nLanguage: pt-BR");
  EXPECT_EQ(textos.textoParaCopiar("a@b", "S", "C"), "To: a@b\nSubject: S\n\nC");
  EXPECT_EQ(textos.tituloDoAviso("Tondix"), "Tondix quit unexpectedly last time.");
  EXPECT_EQ(textos.explicacaoSemApp(true),
            "The email is ready. Open it in Gmail, or copy the text and paste it into your email. "
            "Please also attach the report file that the Finder will show.");
  EXPECT_EQ(textos.itemDeMenu(), "Report a Problem…");
  // A name is put in as it is, never read as a format.
  EXPECT_EQ(textos.tituloDoAviso("%@ 100%"), "%@ 100% quit unexpectedly last time.");
}

// Outside a bundle that carries the kit's resources the texts are the keys: Portuguese.
TEST_F(TextosDoSuporte, SemOsRecursosDoKitFicamOsTextosEmPortugues) {
  // The bundle has an en.lproj of its own, so English is a language it offers. The Portuguese text
  // expected below therefore comes from the absent kit tables, not from the bundle lacking
  // English.
  auto bundle = mac_simulado::raizDoDisco() / "SemKit.app";
  std::filesystem::create_directories(bundle / "Contents/Resources/en.lproj");
  std::ofstream(bundle / "Contents/Info.plist")
      << "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict>"
         "<key>CFBundleIdentifier</key><string>com.exemplo.semkit</string></dict></plist>";
  // The first path is the real directory just written; the second is the place under /Applications
  // that the bundle is given.
  mac_simulado::usarBundlePrincipal(bundle, "/Applications/SemKit.app");
  mac_simulado::definirIdiomasDoMac({"en"});
  EXPECT_EQ(quenkit::bundleDoKit(), nullptr);
  EXPECT_EQ(Textos{}.botaoCancelar(), "Cancelar");
  // This Info.plist has no QuenKitEnderecoDeSuporte entry, and the address then comes back as an
  // empty string.
  EXPECT_EQ(Suporte::endereco(), "");
}

// The choice depends on two identifiers alone, the handler for e-mail and the default browser, so
// a plain TEST without a fixture is enough. The order of the checks matters: com.apple.mail in
// both places still gives mail, while any other handler equal to the browser gives semApp.
TEST(LeitorDeEmail, DecisaoPelosIdentificadores) {
  struct Caso {
    std::optional<std::string> email, navegador;
    Leitor esperado;
  };
  // A browser registered for e-mail counts as having no mail application. Chrome and Vivaldi are
  // recognised even when the default browser is another or unknown; com.exemplo.navegador is
  // caught because both identifiers match. Thunderbird, which is neither, gives outro.
  const Caso casos[] = {
      {std::nullopt, "com.apple.Safari", Leitor::semApp},
      {"com.apple.mail", "com.apple.mail", Leitor::mail},
      {"org.mozilla.thunderbird", "com.apple.Safari", Leitor::outro},
      {"org.mozilla.thunderbird", std::nullopt, Leitor::outro},
      {"com.google.Chrome", "com.apple.Safari", Leitor::semApp},
      {"com.vivaldi.Vivaldi", std::nullopt, Leitor::semApp},
      {"com.exemplo.navegador", "com.exemplo.navegador", Leitor::semApp},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(Suporte::leitor(c.email, c.navegador), c.esperado)
        << c.email.value_or("-") << " / " << c.navegador.value_or("-");
  }
}

// The trailing underscore keeps the fixture's name apart from quenkit::Informacoes, which the
// using declaration above brings into the same scope.
class Informacoes_ : public MacComTondix {};

TEST_F(Informacoes_, LidasDoBundleEDoSistema) {
  // Just the major number is set here; the rest of the expected 14.5.0 comes from the values the
  // fixture's system already has.
  mac_simulado::sistema().maior = 14;
  mac_simulado::sistema().modelo = "MacBookPro18,3";
  mac_simulado::sistema().traduzido = 1;
  auto info = Informacoes::doApp();
  EXPECT_EQ(info.nome, "Tondix");
  EXPECT_EQ(info.macOS, "14.5.0");
  EXPECT_EQ(info.modelo, "MacBookPro18,3");
  EXPECT_EQ(info.processador, "Apple Silicon (Rosetta)");
  // The processor is asked for again after the change, because info keeps the text read while the
  // translation flag was 1. With the flag at 0 the same machine reports Intel.
  mac_simulado::sistema().traduzido = 0;
  EXPECT_EQ(quenkit::processador(), "Intel");
  // An unknown sysctl name gives nullopt, which callers can tell apart from an empty value.
  EXPECT_EQ(Informacoes::sysctl("hw.nada"), std::nullopt);
}

// A bundle with neither a display name nor a bundle name: the report names the process.
TEST_F(Informacoes_, SemNomeNoBundleORelatorioUsaONomeDoProcesso) {
  // The Info.plist also leaves out CFBundleVersion, so the build falls back to "?" while the
  // version stays 2.0.
  auto bundle = mac_simulado::raizDoDisco() / "SemNome.app";
  std::filesystem::create_directories(bundle / "Contents/Resources");
  std::ofstream(bundle / "Contents/Info.plist")
      << "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict>"
         "<key>CFBundleIdentifier</key><string>com.exemplo.semnome</string>"
         "<key>CFBundleShortVersionString</key><string>2.0</string></dict></plist>";
  mac_simulado::usarBundlePrincipal(bundle, "/Applications/SemNome.app");
  const auto processo = NSProcessInfo::processInfo().processName();
  // Without this check, an empty process name would match an empty report name and the comparison
  // below would prove nothing.
  ASSERT_FALSE(processo.empty());
  const auto info = Informacoes::doApp();
  EXPECT_EQ(info.nome, processo);
  EXPECT_EQ(info.compilacao, "?");
  EXPECT_EQ(Textos{}.assunto(info, false), processo + " 2.0 (?) — problema");
}

TEST_F(Informacoes_, ForaDeUmBundleONomeEODoProcesso) {
  mac_simulado::semBundlePrincipal();
  mac_simulado::definirNomeDoProcesso("ferramenta");
  auto info = Informacoes::doApp();
  EXPECT_EQ(info.nome, "ferramenta");
  EXPECT_EQ(info.versao, "?");
  EXPECT_EQ(info.compilacao, "?");
}

class Relatar : public MacComTondix {
 protected:
  // Writes a small crash report and returns its path as the Mac sees it, which is the form relatar
  // needs; caminhoReal is used just for the writing. An ofstream creates no folders, so the
  // directory must exist when the stream opens. The attachment test compares these contents byte
  // for byte.
  std::string relatorio() {
    std::string caminho = "/Users/ana/Library/Logs/DiagnosticReports/Tondix-2026-01-05-085000.ips";
    std::ofstream(mac_simulado::caminhoReal(caminho)) << "{\"bug_type\":\"309\"}\n{}\n";
    return caminho;
  }
};

TEST_F(Relatar, MailComAnexoEscreveORascunhoComORelatorio) {
  auto arquivo = relatorio();
  Suporte::relatar(NSURL::fileURLWithPath(arquivo));
  ASSERT_EQ(mac_simulado::rascunhos().size(), 1u);
  auto lido = mac_simulado::lerRascunho(mac_simulado::rascunhos()[0].arquivo);
  ASSERT_TRUE(lido);
  auto textos = Textos::atual();
  auto info = Informacoes::doApp();
  EXPECT_EQ(lido->para, std::vector<std::string>{"suporte@tondix.app"});
  EXPECT_EQ(lido->assunto, textos.assunto(info, true));
  // Through Mail's service the body goes without the note: the file is attached.
  EXPECT_EQ(lido->corpo, textos.corpo(info, true));
  ASSERT_EQ(lido->anexos.size(), 1u);
  EXPECT_EQ(lido->anexos[0].first, "Tondix-2026-01-05-085000.ips");
  EXPECT_EQ(lido->anexos[0].second, "{\"bug_type\":\"309\"}\n{}\n");
  // With the file already attached to the draft, no mailto: address is opened and the Finder has
  // nothing to show.
  EXPECT_TRUE(mac_simulado::urlsAbertas().empty());
  EXPECT_FALSE(mac_simulado::pastaDaFrente());
}

TEST_F(Relatar, MailSemServicoOuOutroAppAbremMailtoEOFinderMostra) {
  struct Caso {
    const char* app;
    bool servico;
  };
  // Mail with its service off and Thunderbird with the service on must end on the same route: an
  // available service makes no difference unless the application is Mail.
  for (const auto& c : {Caso{"com.apple.mail", false}, Caso{"org.mozilla.thunderbird", true}}) {
    // Each case starts from a fresh Mac, so the counts of one draft and one URL are not added up
    // across cases.
    SetUp();
    mac_simulado::definirAppPadrao("mailto", std::string(c.app));
    mac_simulado::definirServicoDeEmail(c.servico);
    auto arquivo = relatorio();
    Suporte::relatar(NSURL::fileURLWithPath(arquivo));
    ASSERT_EQ(mac_simulado::urlsAbertas().size(), 1u) << c.app;
    // rfind with position 0 can match just at the start, so a result of 0 means the URL begins
    // with this text.
    EXPECT_EQ(mac_simulado::urlsAbertas()[0].rfind("mailto:suporte@tondix.app?subject=", 0), 0u);
    ASSERT_EQ(mac_simulado::rascunhos().size(), 1u);
    const auto& m = mac_simulado::rascunhos()[0].mensagem;
    auto textos = Textos::atual();
    auto info = Informacoes::doApp();
    EXPECT_EQ(m.assunto, textos.assunto(info, true));
    // A mailto: address carries no file here, so the body ends with a blank line and the note
    // about attaching the report, and the Finder selects that file.
    EXPECT_EQ(m.corpo, textos.corpo(info, true) + "\n\n" + textos.notaDoAnexo());
    EXPECT_TRUE(m.anexos.empty());
    EXPECT_EQ(mac_simulado::pastaDaFrente(), "/Users/ana/Library/Logs/DiagnosticReports");
    EXPECT_EQ(mac_simulado::selecaoDoFinder(),
              std::vector<std::string>{"Tondix-2026-01-05-085000.ips"});
    TearDown();
  }
  // The loop's last TearDown has already undone the fixture; setting it up again gives the
  // framework's own TearDown a live one to undo.
  SetUp();
}

// The menu item: its title in the kit's language, no key equivalent, a target of its own that it
// keeps (a row holds its target weakly); chosen, it opens the e-mail without attachment.
TEST_F(Relatar, ItemDoMenuComMailAbreMailtoSemFinder) {
  auto item = Suporte::itemDeMenu();
  auto outro = Suporte::itemDeMenu();
  EXPECT_NE(item, outro);
  EXPECT_EQ(item->title(), Textos::atual().itemDeMenu());
  EXPECT_EQ(item->keyEquivalent(), "");
  // Releasing the second item must leave the first one's target alive, which would fail if both
  // relied on a target owned by the second.
  outro.reset();
  ASSERT_TRUE(item->target());
  EXPECT_TRUE(item->target()->respondsToSelector(item->action()));
  auto menu = NSMenu::init();
  menu->addItem(item);
  menu->performActionForItemAtIndex(0);
  ASSERT_EQ(mac_simulado::rascunhos().size(), 1u);
  EXPECT_EQ(mac_simulado::rascunhos()[0].app, "Mail");
  auto textos = Textos::atual();
  EXPECT_EQ(mac_simulado::rascunhos()[0].mensagem.assunto,
            textos.assunto(Informacoes::doApp(), false));
  EXPECT_FALSE(mac_simulado::pastaDaFrente());
  // A space never leaves as "+".
  EXPECT_EQ(mac_simulado::urlsAbertas()[0].find('+'), std::string::npos);
}

// Bundles whose name carries every character that a URL could bend.
TEST_F(Relatar, CaracteresDificeisChegamIguaisAoCorreioEAoGmail) {
  auto bundle = mac_simulado::raizDoDisco() / "Dificil.app";
  std::filesystem::create_directories(bundle / "Contents/Resources/en.lproj");
  std::ofstream(bundle / "Contents/Info.plist")
      << "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict>"
         "<key>CFBundleIdentifier</key><string>com.exemplo.dificil</string>"
         "<key>CFBundleExecutable</key><string>Dificil</string>"
         "<key>CFBundleDisplayName</key><string>A+B &amp; C=D #1 100% \"ção\"</string>"
         "<key>CFBundleShortVersionString</key><string>1+1</string>"
         "<key>CFBundleVersion</key><string>a&amp;b</string>"
         "<key>QuenKitEnderecoDeSuporte</key><string>suporte@tondix.app</string></dict></plist>";
  mac_simulado::usarBundlePrincipal(bundle, "/Applications/Dificil.app");
  const auto info = Informacoes::doApp();
  // Confirms that the XML entities were decoded, so the checks below work with a real ampersand
  // and real quotes.
  ASSERT_EQ(info.nome, "A+B & C=D #1 100% \"ção\"");
  const auto textos = Textos::atual();

  mac_simulado::definirAppPadrao("mailto", std::string("org.mozilla.thunderbird"));
  Suporte::relatar();
  ASSERT_EQ(mac_simulado::rascunhos().size(), 1u);
  // Reading the draft back from its file checks the text after the whole trip: escaped into the
  // URL, decoded, and written out.
  auto lido = mac_simulado::lerRascunho(mac_simulado::rascunhos()[0].arquivo);
  ASSERT_TRUE(lido);
  EXPECT_EQ(lido->assunto, textos.assunto(info, false));
  EXPECT_EQ(lido->corpo, textos.corpo(info, false));
  // The plus sign must travel as %2B, since a bare one in a query may be read as a space: "A+B"
  // would arrive as "A B".
  EXPECT_NE(mac_simulado::urlsAbertas()[0].find("A%2BB"), std::string::npos);

  mac_simulado::definirAppPadrao("mailto", std::nullopt);
  // The answer is arranged before relatar is called because the alert is modal: relatar does not
  // go on until a button is chosen.
  responderDepois(textos.botaoGmail());
  Suporte::relatar();
  ASSERT_EQ(mac_simulado::paginasDeEmail().size(), 1u);
  const auto& pagina = mac_simulado::paginasDeEmail()[0];
  EXPECT_EQ(pagina.para, "suporte@tondix.app");
  EXPECT_EQ(pagina.assunto, textos.assunto(info, false));
  EXPECT_EQ(pagina.corpo, textos.corpo(info, false));
  EXPECT_EQ(
      pagina.url.rfind("https://mail.google.com/mail/?view=cm&fs=1&to=suporte@tondix.app&su=", 0),
      0u);
}

TEST_F(Relatar, SemAppDeEmailOAlertaEOsSeusTresBotoes) {
  struct Caso {
    const char* mailto;  // the application for mailto:, or none
    const char* botao;
    bool gmail, copia, finder;
  };
  // Having no handler and having a browser as handler both lead to the alert. Copying and Gmail
  // also show the report in the Finder, since neither can carry the file; cancelling does nothing
  // more.
  const Caso casos[] = {
      {nullptr, "Copiar texto", false, true, true},
      {"com.google.Chrome", "Abrir no Gmail", true, false, true},
      {"com.apple.Safari", "Cancelar", false, false, false},
  };
  for (const auto& c : casos) {
    SetUp();
    // The button names in the table are Portuguese, so the language is fixed before the alert is
    // answered; the check on botaoCancelar below confirms that it took effect.
    mac_simulado::definirIdiomasDoMac({"pt-BR"});
    mac_simulado::definirAppPadrao("mailto",
                                   c.mailto ? std::optional<std::string>(c.mailto) : std::nullopt);
    auto arquivo = relatorio();
    // Taken before the alert opens. The count changes with each write to the pasteboard, so an
    // equal count afterwards shows that Gmail and Cancel left the user's clipboard alone, even if
    // the text were the same.
    auto contagem = NSPasteboard::generalPasteboard().changeCount();
    responderDepois(c.botao);
    Suporte::relatar(NSURL::fileURLWithPath(arquivo));
    auto textos = Textos::atual();
    ASSERT_EQ(textos.botaoCancelar(), "Cancelar");
    auto info = Informacoes::doApp();
    auto corpo = textos.corpo(info, true) + "\n\n" + textos.notaDoAnexo();
    EXPECT_TRUE(transcreveu("Envie o relato para suporte@tondix.app")) << c.botao;
    EXPECT_EQ(mac_simulado::paginasDeEmail().size(), c.gmail ? 1u : 0u) << c.botao;
    if (c.gmail) {
      EXPECT_EQ(mac_simulado::paginasDeEmail()[0].corpo, corpo);
    }
    auto texto = NSPasteboard::generalPasteboard().stringForType(NSPasteboardTypeString);
    if (c.copia) {
      EXPECT_EQ(texto, "Para: suporte@tondix.app\nAssunto: " + textos.assunto(info, true) + "\n\n" +
                           corpo);
    } else {
      EXPECT_EQ(NSPasteboard::generalPasteboard().changeCount(), contagem) << c.botao;
    }
    EXPECT_EQ(mac_simulado::pastaDaFrente().has_value(), c.finder) << c.botao;
    EXPECT_TRUE(mac_simulado::rascunhos().empty());
    TearDown();
  }
  SetUp();
}

}  // namespace
}  // namespace teste_suporte
