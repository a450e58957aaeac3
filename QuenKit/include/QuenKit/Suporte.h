#pragma once
// Problem reports: an e-mail to the support address with the application's and the Mac's
// details, through the best route the user's Mac allows; and, at start-up, the offer to send
// the crash report that macOS left about the previous run.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Plataforma/AppKit/NSMenu.h"
#include "Plataforma/Foundation.h"
#include "QuenKit/Informacoes.h"

using namespace mac;

namespace quenkit {

// The texts of problem reports and of the crash-report offer, from the kit's string tables in
// the application's language.
struct Textos {
  static Textos atual();

  std::string itemDeMenu() const;
  std::string assunto(const Informacoes& info, bool erro) const;
  std::string corpo(const Informacoes& info, bool erro) const;
  std::string notaDoAnexo() const;
  std::string tituloSemApp(const std::string& endereco) const;
  std::string explicacaoSemApp(bool comAnexo) const;
  std::string botaoGmail() const;
  std::string botaoCopiar() const;
  std::string botaoCancelar() const;
  std::string textoParaCopiar(const std::string& endereco, const std::string& assunto,
                              const std::string& corpo) const;

  std::string tituloDoAviso(const std::string& app) const;
  std::string explicacaoDoAviso() const;
  std::string botaoEnviar() const;
  std::string botaoAgoraNao() const;

  bool operator==(const Textos&) const = default;
};

namespace Suporte {

// The support address: the application's own, the string under "QuenKitEnderecoDeSuporte" in
// its Info.plist; empty when it has none (the e-mail then opens with no recipient).
inline const std::string chaveDoEndereco = "QuenKitEnderecoDeSuporte";
std::string endereco();

// The kind of mail application the user has.
enum class Leitor { mail, outro, semApp };
const char* nome(Leitor leitor);

// The bundle identifiers of the known browsers, in order (constants: nothing to build at
// start-up).
inline constexpr std::array<std::string_view, 8> navegadoresConhecidos = {
    "com.google.Chrome",       "com.apple.Safari",   "org.mozilla.firefox",
    "com.microsoft.edgemac",   "com.brave.Browser",  "company.thebrowser.Browser",
    "com.operasoftware.Opera", "com.vivaldi.Vivaldi"};

// A new menu item, "Relatar um problema…" or "Report a Problem…" in the application's language,
// with no key equivalent, whose action opens the e-mail without attachment. Every such item points
// to one shared target that lives for the process.
std::shared_ptr<NSMenuItem> itemDeMenu();

// Composes and opens the e-mail; with an attachment (a crash report), the e-mail is about a
// crash. Main thread; may show a modal alert.
void relatar(const std::optional<NSURL>& anexo = std::nullopt);

// The mail application found on this Mac.
Leitor leitorDeEmail();
// The decision, from the identifiers of the applications that open mailto: and the web.
Leitor leitor(const std::optional<std::string>& email, const std::optional<std::string>& navegador);

// The preference that remembers the last check that found something.
inline const std::string chaveVistoAte = "quenkit.relatorioDeErroVistoAte";

// Looks for a crash report of this executable newer than the last check; when there is one,
// logs it and queues the offer to send it on the main queue. Main thread, at start-up.
void verificarQuedaAnterior(NSUserDefaults& preferencias);
// The crash reports in `em` for `executavel` modified after `depois`, oldest first.
std::vector<NSURL> relatoriosDeErro(const NSURL& em, const std::string& executavel, NSDate depois);
// Whether the file's first line is a JSON object whose "bug_type" is the string "309".
bool eErro(const NSURL& arquivo);

}  // namespace Suporte
}  // namespace quenkit
