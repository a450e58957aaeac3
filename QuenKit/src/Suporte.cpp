/*
 * Starts a problem report by e-mail, with or without a report file. relatar builds the subject and
 * body, finds out what kind of application opens mail links, and takes one of three routes: the
 * sharing service for Mail with a file, an alert offering Gmail or the clipboard when there is no
 * mail application, or a mailto link. The last two cannot carry the file, so it is shown in the
 * Finder for the user to attach.
 */
#include "QuenKit/Suporte.h"

#include <algorithm>

#include "Plataforma/AppKit/NSAlert.h"
#include "Plataforma/AppKit/NSApplication.h"
#include "Plataforma/AppKit/NSPasteboard.h"
#include "Plataforma/AppKit/NSSharingService.h"
#include "Plataforma/AppKit/NSWorkspace.h"
#include "QuenKit/AoAlcance.h"

using namespace mac;

namespace quenkit::Suporte {

const char* nome(Leitor leitor) {
  switch (leitor) {
    case Leitor::mail:
      return "mail";
    case Leitor::outro:
      return "outro";
    case Leitor::semApp:
      break;
  }
  // Reached by semApp and by any value outside the enumeration, so the function returns a name in
  // every case.
  return "semApp";
}

// An entry that is absent, or is not a string, gives an empty string rather than a failure.
std::string endereco() {
  auto valor = NSBundle::mainBundle().objectForInfoDictionaryKey(chaveDoEndereco);
  const auto* texto = valor ? valorComo<std::string>(*valor) : nullptr;
  return texto ? *texto : std::string();
}

namespace {

// Gmail's web compose page is on this host.
const std::string kHostDoGmail = "mail.google.com";

// The identifier of the application that opens the address, or nothing.
std::optional<std::string> quemAbre(const std::string& texto) {
  // Any step may find nothing: the text is no URL, no application opens it, the application is no
  // readable bundle, or the bundle has no identifier.
  auto url = NSURL::URLWithString(texto);
  if (!url) return std::nullopt;
  auto app = NSWorkspace::sharedWorkspace().URLForApplicationToOpenURL(*url);
  if (!app) return std::nullopt;
  auto bundle = NSBundle::bundleWithURL(*app);
  if (!bundle) return std::nullopt;
  return bundle->bundleIdentifier();
}

// A URL with these parts and query items, where a "+" leaves as "%2B": a web form would read a
// bare "+" as a space.
std::optional<NSURL> urlCom(const std::string& esquema, const std::optional<std::string>& host,
                            const std::string& caminho, const std::vector<NSURLQueryItem>& itens) {
  NSURLComponents partes;
  partes.setScheme(esquema);
  partes.setHost(host);
  partes.setPath(caminho);
  partes.setQueryItems(itens);
  // The swap is made on the query already encoded, and stored back as encoded. Done on the plain
  // items, the "%" of "%2B" would itself be encoded, giving "%252B".
  auto consulta = partes.percentEncodedQuery().value_or("");
  std::string trocada;
  for (char c : consulta) trocada += c == '+' ? std::string("%2B") : std::string(1, c);
  partes.setPercentEncodedQuery(trocada);
  return partes.URL();
}

// The target of a problem-report menu item, which keeps it (a row holds its target weakly).
class Alvo : public NSObject {
 public:
  // The qualifier is needed: a plain relatar would find this method instead of the function.
  void relatar(const id&) { Suporte::relatar(); }
};
// Only its address matters, as the key of the association; the value is not read.
constexpr char kChaveDoAlvo = 0;

void mostrarNoFinder(const std::optional<NSURL>& anexo) {
  if (anexo) NSWorkspace::sharedWorkspace().activateFileViewerSelectingURLs({*anexo});
}

// The alert when no mail application is there: Gmail in the browser, or the text to paste.
void escolherNoNavegador(const std::string& assunto, const std::string& corpo,
                         const std::optional<NSURL>& anexo, const Textos& textos) {
  NSAlert alerta;
  const auto endereco = Suporte::endereco();
  alerta.setMessageText(textos.tituloSemApp(endereco));
  alerta.setInformativeText(textos.explicacaoSemApp(anexo.has_value()));
  alerta.addButtonWithTitle(textos.botaoGmail());
  alerta.addButtonWithTitle(textos.botaoCopiar());
  alerta.addButtonWithTitle(textos.botaoCancelar());
  NSApp().activate();
  auto resposta = AoAlcance::rodar(alerta);
  // Alert buttons are numbered in the order they were added, so changing that order above would
  // swap these branches.
  if (resposta == NSAlertFirstButtonReturn) {
    auto url =
        urlCom("https", kHostDoGmail, "/mail/",
               {{"view", "cm"}, {"fs", "1"}, {"to", endereco}, {"su", assunto}, {"body", corpo}});
    if (url) NSWorkspace::sharedWorkspace().openURL(*url);
  } else if (resposta == NSAlertSecondButtonReturn) {
    auto& area = NSPasteboard::generalPasteboard();
    // The pasteboard has to be cleared before new content is written to it.
    area.clearContents();
    area.setString(textos.textoParaCopiar(endereco, assunto, corpo), NSPasteboardTypeString);
  } else {
    // Cancelling leaves before the Finder step; both other choices go on to show the file.
    return;
  }
  mostrarNoFinder(anexo);
}

}  // namespace

std::shared_ptr<NSMenuItem> itemDeMenu() {
  auto item = NSMenuItem::initWithTitle(Textos::atual().itemDeMenu(),
                                        seletor<&Alvo::relatar>("relatar:"), "");
  auto alvo = std::make_shared<Alvo>();
  item->setTarget(alvo);
  // The item's weak target does not keep alvo alive, and the local pointer goes when this function
  // returns. The association makes it last as long as the item.
  objc_setAssociatedObject(*item, &kChaveDoAlvo, alvo, OBJC_ASSOCIATION_RETAIN_NONATOMIC);
  return item;
}

Leitor leitor(const std::optional<std::string>& email,
              const std::optional<std::string>& navegador) {
  // The order matters. Mail is recognised first; then a mail handler that is also the web browser,
  // or is a known browser, counts as no mail application, because it would open a web page rather
  // than a message.
  if (!email) return Leitor::semApp;
  if (*email == "com.apple.mail") return Leitor::mail;
  if (navegador && *navegador == *email) return Leitor::semApp;
  if (std::find(navegadoresConhecidos.begin(), navegadoresConhecidos.end(), *email) !=
      navegadoresConhecidos.end()) {
    return Leitor::semApp;
  }
  return Leitor::outro;
}

Leitor leitorDeEmail() {
  // The browser is whatever opens a web page: the Gmail page it would be asked to show.
  return leitor(quemAbre("mailto:"), quemAbre("https://" + kHostDoGmail));
}

void relatar(const std::optional<NSURL>& anexo) {
  const auto textos = Textos::atual();
  const auto info = Informacoes::doApp();
  const bool erro = anexo.has_value();
  const auto assunto = textos.assunto(info, erro);
  auto corpo = textos.corpo(info, erro);
  const auto quem = leitorDeEmail();
  const auto endereco = Suporte::endereco();

  if (anexo && quem == Leitor::mail) {
    // The body is copied here, before the note asking the user to attach the file is added,
    // because this route attaches it.
    const std::vector<NSSharingItem> itens{corpo, *anexo};
    auto servico = NSSharingService::sharingServiceNamed(NSSharingServiceNameComposeEmail);
    // When the service is missing or refuses the items, Mail falls through to the mailto link,
    // with the note and the Finder.
    if (servico && servico->canPerformWithItems(itens)) {
      servico->setRecipients({endereco});
      servico->setSubject(assunto);
      servico->performWithItems(itens);
      return;
    }
  }
  if (anexo) corpo += "\n\n" + textos.notaDoAnexo();
  if (quem == Leitor::semApp) {
    escolherNoNavegador(assunto, corpo, anexo, textos);
    return;
  }
  if (auto url =
          urlCom("mailto", std::nullopt, endereco, {{"subject", assunto}, {"body", corpo}})) {
    NSWorkspace::sharedWorkspace().openURL(*url);
  }
  mostrarNoFinder(anexo);
}

}  // namespace quenkit::Suporte
