// The crash check at start-up: the stored date, which files count as this executable's crash
// reports, the newest offered once, and the offer's answer.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "ApoioSuporte.h"
#include "MacSimulado/Correio.h"
#include "Plataforma/CoreFoundation.h"
#include "Plataforma/Foundation.h"
#include "QuenKit/Suporte.h"

using namespace mac;

namespace teste_suporte {
namespace {

namespace fs = std::filesystem;
namespace Suporte = quenkit::Suporte;

const std::string kPasta = "/Users/ana/Library/Logs/DiagnosticReports";
// The smallest report that counts: a first line that is a JSON object whose `bug_type` is the
// string "309", followed by a second line of JSON.
const std::string kRelatorio = "{\"bug_type\":\"309\",\"name\":\"Tondix\"}\n{\"pid\":1}\n";

// The helpers put files in the reports folder with dates counted on the Mac's clock. `achados`
// asks only which files count; `verificar` runs the whole launch check, which also reads and
// writes the date that `guardada` returns.
class QuedaAnterior : public MacComTondix {
 protected:
  static fs::path real(const std::string& nome) {
    return mac_simulado::caminhoReal(kPasta + "/" + nome);
  }
  // A file in the reports folder, modified `segundos` from now on the Mac's clock.
  static void escrever(const std::string& nome, const std::string& conteudo, double segundos = 0) {
    auto r = real(nome);
    fs::create_directories(r.parent_path());
    // The temporary stream closes at the end of this statement. The date has to be set after that,
    // as a later write would change it again.
    std::ofstream(r, std::ios::binary) << conteudo;
    datar(r, CFAbsoluteTimeGetCurrent() + segundos);
  }
  static void datar(const fs::path& r, double desde2001) {
    // Moves from seconds since 2001 to seconds since 1970. Any fraction is dropped in the
    // conversion to `time_t` below.
    double unix = desde2001 + 978307200.0;
    timespec t[2] = {{0, UTIME_OMIT}, {static_cast<time_t>(unix), 0}};
    // The access time is left alone, and a symbolic link would be dated itself, not its target. A
    // failed assert leaves only this helper; the test goes on.
    ASSERT_EQ(::utimensat(AT_FDCWD, r.c_str(), t, AT_SYMLINK_NOFOLLOW), 0);
  }
  static std::vector<std::string> nomes(const std::vector<NSURL>& urls) {
    std::vector<std::string> n;
    for (const auto& u : urls) n.push_back(u.lastPathComponent());
    return n;
  }
  static std::vector<std::string> achados(double depois) {
    return nomes(
        Suporte::relatoriosDeErro(NSURL::fileURLWithPath(kPasta), "Tondix", NSDate{depois}));
  }
  static std::optional<PropertyList> guardada() {
    return NSUserDefaults::standardUserDefaults().objectForKey(Suporte::chaveVistoAte);
  }
  static void verificar() {
    Suporte::verificarQuedaAnterior(NSUserDefaults::standardUserDefaults());
  }
};

TEST_F(QuedaAnterior, PrimeiraVezGuardaAgoraENaoOferece) {
  escrever("Tondix-2026-01-01-100000.ips", kRelatorio, -3600);
  verificar();
  ASSERT_TRUE(guardada());
  // The exact comparison relies on the Mac's clock standing still between the check and this line.
  EXPECT_EQ(valorComo<NSDate>(*guardada())->timeIntervalSinceReferenceDate,
            CFAbsoluteTimeGetCurrent());
  // Time for a delayed offer to show up, without which its absence would mean nothing.
  mac_simulado::correrPor(1);
  EXPECT_FALSE(transcreveu("alerta: aparece"));
  EXPECT_FALSE(transcreveu("relatório de erro encontrado"));
}

TEST_F(QuedaAnterior, UmValorQueNaoEDataContaComoPrimeiraVez) {
  NSUserDefaults::standardUserDefaults().setObject(PropertyList("ontem"), Suporte::chaveVistoAte);
  // Dated after now, so only the first-run rule keeps it from being offered.
  escrever("Tondix-2026-01-05-090000.ips", kRelatorio, 10);
  verificar();
  EXPECT_TRUE(valorComo<NSDate>(*guardada()));
  mac_simulado::correrPor(1);
  EXPECT_FALSE(transcreveu("alerta: aparece"));
}

TEST_F(QuedaAnterior, SoContamOsArquivosQuePassamEmTudo) {
  // The cutoff is 100 seconds ago, and a file must be strictly later: the one at -100 is left out
  // like the one at -200.
  const double antes = CFAbsoluteTimeGetCurrent() - 100;
  const std::string grande(3 * 1024 * 1024, 'x');
  struct Caso {
    std::string nome;
    std::string conteudo;
    double quando;  // seconds from now
  };
  // To count, the name must be the executable's, a hyphen, something starting with a digit, and
  // ".ips" in lower case. The first line that is not blank must be a JSON object with `bug_type`
  // equal to the string "309"; the number 309 does not do, nor does a first line of 3 MB, even a
  // valid one.
  const Caso casos[] = {
      {"Tondix-2026-01-05-085000.ips", kRelatorio, -50},
      {"Tondix-٣-arabe.ips", kRelatorio, -40},  // an Arabic-Indic digit is numeric
      {"Tondix-Agent-2026-01-05-085000.ips", kRelatorio, -30},
      {"Tondix-x2026.ips", kRelatorio, -30},
      {"Tondix-.ips", kRelatorio, -30},
      {"Tondix-2026-01-05-085001.IPS", kRelatorio, -30},
      {"Tondix-2026-01-05-085002.ips.txt", kRelatorio, -30},
      {"Outro-2026-01-05-085000.ips", kRelatorio, -30},
      {".Tondix-2026-01-05-085000.ips", kRelatorio, -30},
      {"Tondix-2026-01-05-085003.ips", "", -30},
      {"Tondix-2026-01-05-085004.ips", "\n\n\n", -30},
      {"Tondix-2026-01-05-085005.ips", "isto não é JSON\n{}", -30},
      {"Tondix-2026-01-05-085006.ips", "[\"bug_type\", \"309\"]\n", -30},
      {"Tondix-2026-01-05-085007.ips", "{\"bug_type\":309}\n{}", -30},
      {"Tondix-2026-01-05-085008.ips", "{\"bug_type\":\"288\"}\n{}", -30},
      {"Tondix-2026-01-05-085009.ips", "{\"bug_type\":null}\n{}", -30},
      {"Tondix-2026-01-05-085010.ips", "{\"x\":\"" + grande + "\",\"bug_type\":\"309\"}\n", -30},
      {"Tondix-2026-01-05-085011.ips", grande, -30},
      {"Tondix-2026-01-05-085012.ips", "\n\n" + kRelatorio, -20},
      // Valid JSON up to a NUL byte is not valid JSON.
      {"Tondix-2026-01-05-085015.ips", std::string("{\"bug_type\":\"309\"}") + '\0' + "x\n", -30},
      {"Tondix-2026-01-05-085013.ips", kRelatorio, -100},  // at the stored moment exactly
      {"Tondix-2026-01-05-085014.ips", kRelatorio, -200},  // before it
  };
  for (const auto& c : casos) escrever(c.nome, c.conteudo, c.quando);
  // A folder, a link to a good report and a pipe, each named like a report.
  fs::create_directories(real("Tondix-2026-01-05-085020.ips"));
  fs::create_symlink(real("Tondix-2026-01-05-085000.ips"), real("Tondix-2026-01-05-085021.ips"));
  // Nobody writes to this pipe, so an ordinary blocking open for reading would hang the test.
  ASSERT_EQ(::mkfifo(real("Tondix-2026-01-05-085022.ips").c_str(), 0644), 0);
  // A report in a subfolder is not seen.
  fs::create_directories(real("Retired"));
  std::ofstream(real("Retired/Tondix-2026-01-05-085030.ips")) << kRelatorio;

  // The order is by date, oldest first: -50, -40 and -20 seconds.
  EXPECT_EQ(achados(antes),
            (std::vector<std::string>{"Tondix-2026-01-05-085000.ips", "Tondix-٣-arabe.ips",
                                      "Tondix-2026-01-05-085012.ips"}));
}

TEST_F(QuedaAnterior, DatasIguaisGuardamAOrdemDaListagem) {
  // Written in the reverse of their names, so the expected order of the equal pair cannot come
  // from the order of creation. The third has the lowest name but the latest date, and goes last.
  escrever("Tondix-2026-01-05-085002.ips", kRelatorio, -10);
  escrever("Tondix-2026-01-05-085001.ips", kRelatorio, -10);
  escrever("Tondix-2026-01-05-085000.ips", kRelatorio, -5);
  EXPECT_EQ(
      achados(CFAbsoluteTimeGetCurrent() - 60),
      (std::vector<std::string>{"Tondix-2026-01-05-085001.ips", "Tondix-2026-01-05-085002.ips",
                                "Tondix-2026-01-05-085000.ips"}));
}

TEST_F(QuedaAnterior, PastaQueFaltaOuIlegivelNaoDaNada) {
  fs::remove_all(real(""));
  // A cutoff of 0 is the start of 2001, so no file here could be left out for its date.
  EXPECT_TRUE(achados(0).empty());
  fs::create_directories(real(""));
  escrever("Tondix-2026-01-05-085000.ips", kRelatorio, 10);
  fs::permissions(real(""), fs::perms::none);
  // Root reads the folder whatever its permissions, so the expectation holds only for other users.
  // The permissions are given back afterwards in either case.
  bool root = ::geteuid() == 0;
  if (!root) {
    EXPECT_TRUE(achados(0).empty());
  }
  fs::permissions(real(""), fs::perms::owner_all);
}

TEST_F(QuedaAnterior, MilharesDeArquivosSoOMaisNovoEOferecido) {
  for (int i = 0; i < 3000; ++i) {
    // Newer than every Tondix report, so picking by date alone would offer one of these.
    escrever("Outro-" + std::to_string(i) + ".ips", kRelatorio, 5);
  }
  NSUserDefaults::standardUserDefaults().setObject(
      PropertyList(NSDate{CFAbsoluteTimeGetCurrent() - 3600}), Suporte::chaveVistoAte);
  // The newest is written second of the three, so neither the first nor the last one written is
  // the right answer.
  escrever("Tondix-2026-01-05-083000.ips", kRelatorio, -1800);
  escrever("Tondix-2026-01-05-085000.ips", kRelatorio, -600);
  escrever("Tondix-2026-01-05-084000.ips", kRelatorio, -1200);
  verificar();
  EXPECT_TRUE(transcreveu("relatório de erro encontrado: Tondix-2026-01-05-085000.ips"));
  // The offer waits until launch is over.
  EXPECT_FALSE(transcreveu("alerta: aparece"));
  responderDepois("Agora não");
  mac_simulado::correrPor(5);
  EXPECT_TRUE(transcreveu("alerta: aparece \"O Tondix fechou inesperadamente da última vez.\""));
  EXPECT_TRUE(mac_simulado::rascunhos().empty());

  // Next launch: none of the three again, and the stored date stays.
  mac_simulado::limparTranscricaoEmMemoria();
  // The stored date has already passed the newest report, so the two older ones, never offered,
  // are not brought up later either.
  auto antes = guardada();
  verificar();
  mac_simulado::correrPor(5);
  EXPECT_FALSE(transcreveu("relatório de erro encontrado"));
  EXPECT_FALSE(transcreveu("alerta: aparece"));
  EXPECT_EQ(guardada(), antes);
}

// A report dated after the Mac's clock is offered once; a stored moment after now silences
// nothing for good.
TEST_F(QuedaAnterior, DatasAFrenteDoRelogio) {
  // A launch's check, answered "Agora não": the number of offers.
  auto ofertas = [] {
    mac_simulado::limparTranscricaoEmMemoria();
    verificar();
    // An answer is prepared only when an offer is coming, and before the loop runs, since the
    // alert appears inside `correrPor`.
    if (transcreveu("relatório de erro encontrado")) responderDepois("Agora não");
    mac_simulado::correrPor(2);
    int n = 0;
    for (const auto& l : mac_simulado::linhasDaTranscricao()) n += l.starts_with("alerta: aparece");
    return n;
  };
  const double agora = CFAbsoluteTimeGetCurrent();
  NSUserDefaults::standardUserDefaults().setObject(PropertyList(NSDate{agora - 3600}),
                                                   Suporte::chaveVistoAte);
  escrever("Tondix-2026-01-07-090000.ips", kRelatorio, 2 * 86400);
  EXPECT_EQ(ofertas(), 1);
  // The report's own date is stored, two days ahead, not the present moment. The next check finds
  // the report no later than the stored date and stays quiet, even once the clock has gone past
  // it.
  EXPECT_EQ(valorComo<NSDate>(*guardada())->timeIntervalSinceReferenceDate, agora + 2 * 86400);
  EXPECT_EQ(ofertas(), 0);
  mac_simulado::correrPor(3 * 86400);
  EXPECT_EQ(ofertas(), 0);

  // Far ahead (2069, the last year the preference file keeps): brought back to the later of now and
  // the newest report, which is not offered; the next report is.
  NSUserDefaults::standardUserDefaults().setObject(PropertyList(NSDate{2147000000.0}),
                                                   Suporte::chaveVistoAte);
  EXPECT_EQ(ofertas(), 0);
  EXPECT_LE(valorComo<NSDate>(*guardada())->timeIntervalSinceReferenceDate,
            CFAbsoluteTimeGetCurrent());
  // A minute on, a report dated now is later than the corrected date, so it counts again.
  mac_simulado::correrPor(60);
  escrever("Tondix-2026-01-10-090000.ips", kRelatorio);
  EXPECT_EQ(ofertas(), 1);
  EXPECT_EQ(ofertas(), 0);
}

// A first run with a report dated ahead of the clock does not offer it later either.
TEST_F(QuedaAnterior, PrimeiraVezComRelatorioDoFuturoGuardaADataDele) {
  escrever("Tondix-2026-01-07-090000.ips", kRelatorio, 86400);
  verificar();
  // With nothing stored, the later of now and the newest report is kept: here the report, a day
  // ahead.
  EXPECT_EQ(valorComo<NSDate>(*guardada())->timeIntervalSinceReferenceDate,
            CFAbsoluteTimeGetCurrent() + 86400);
  mac_simulado::correrPor(60);
  verificar();
  mac_simulado::correrPor(1);
  EXPECT_FALSE(transcreveu("alerta: aparece"));
}

TEST_F(QuedaAnterior, AceitarAbreORelatoComOArquivo) {
  // An hour-old date makes this an ordinary launch; with none stored, the check would only save
  // one and offer nothing.
  NSUserDefaults::standardUserDefaults().setObject(
      PropertyList(NSDate{CFAbsoluteTimeGetCurrent() - 3600}), Suporte::chaveVistoAte);
  escrever("Tondix-2026-01-05-085000.ips", kRelatorio, -600);
  verificar();
  responderDepois("Enviar relatório");
  mac_simulado::correrPor(5);
  ASSERT_EQ(mac_simulado::rascunhos().size(), 1u);
  // The attachment is the path as the Mac sees it, not the place on the real disk where `escrever`
  // put the file.
  EXPECT_EQ(mac_simulado::rascunhos()[0].mensagem.anexos,
            std::vector<std::string>{kPasta + "/Tondix-2026-01-05-085000.ips"});
}

TEST_F(QuedaAnterior, NaoVerificaForaDeUmAppOuEmTesteAutomatico) {
  escrever("Tondix-2026-01-05-085000.ips", kRelatorio, 10);
  // The name only has to contain the word, and an empty value is enough. Nothing is stored, so the
  // check stops before the first-run step.
  mac_simulado::definirVariavelDeAmbiente("XAUTOTESTEX", "");
  verificar();
  EXPECT_FALSE(guardada());
  mac_simulado::removerVariavelDeAmbiente("XAUTOTESTEX");
  mac_simulado::definirVariavelDeAmbiente("autoteste", "");  // case-sensitive: this one counts not
  mac_simulado::semBundlePrincipal();
  verificar();
  EXPECT_FALSE(guardada());
  mac_simulado::usarBundlePrincipal(TONDIX_APP);
  // The lower-case variable is still set, so the date stored now shows that the missing bundle
  // alone stopped the previous call.
  verificar();
  EXPECT_TRUE(guardada());
}

}  // namespace
}  // namespace teste_suporte
