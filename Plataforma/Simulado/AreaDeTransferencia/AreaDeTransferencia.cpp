// The general pasteboard of the simulated Mac, and its privacy.
#include "MacSimulado/AreaDeTransferencia.h"

#include <algorithm>

#include "AreaDeTransferencia/ConteudoDaArea.h"
#include "Comum/AppKit/NSPasteboard.h"
#include "Comum/Foundation.h"
#include "MacSimulado/Mac.h"
#include "MacSimulado/Transcricao.h"

using namespace mac;

namespace mac_simulado {

// Models the general pasteboard as one shared Area with files, text, owner and change count, which
// the NSPasteboard methods read and write. The stack in usos tells who is acting: a UsoDeOutroApp
// pushes a name for its lifetime, and an empty stack means the program under test. clearContents
// records that owner and advances the count, so a writer calls it before adding contents. Reads of
// text or files go through programaPodeLer, which applies the privacy setting and may put a
// question to the user.
Area& area() {
  static auto& a = *new Area;
  return a;
}

namespace {

// The Mac's own applications using the pasteboard now, innermost last.
std::vector<std::string>& usos() {
  // Allocated once and never deleted, so it can still be used by destructors that run at exit.
  static auto& u = *new std::vector<std::string>;
  return u;
}

struct Privacidade {
  AcessoDaArea acesso = AcessoDaArea::padrao;
  // The user's answer to the last alert, for the contents it was given for (their change
  // count): the Mac does not ask again about the same contents.
  std::optional<NSInteger> respondidaPara;
  // Has meaning only while respondidaPara equals the current change count.
  bool permitida = false;
  // Above zero only while a call to perguntar is running; responderPedidoDeColar refuses an answer
  // otherwise.
  int perguntasAbertas = 0;
};

Privacidade& privacidade() {
  static auto& p = *new Privacidade;
  return p;
}

PerguntaDaArea& pergunta() {
  static auto& p = *new PerguntaDaArea;
  return p;
}

// Clears the setting, the remembered answer and the uses, but leaves the handlers installed in
// pergunta().
RegistroDeReinicio reinicioDaPrivacidade([] {
  privacidade() = Privacidade{};
  usos().clear();
});

// An owner has three forms: none is the program itself, an empty name is another application left
// unnamed, and anything else is that application's name.
std::string deQuem(const std::optional<std::string>& dono) {
  if (!dono) return nomeDoProprioAplicativo();
  return dono->empty() ? std::string("outro app") : *dono;
}

// Whether the program may read the contents now (`oQue` says what it reads, for the
// transcript). A read by one of the Mac's own applications, of the program's own contents, of
// an empty pasteboard or on a Mac that does not protect it goes through without a word.
bool programaPodeLer(const std::string& oQue) {
  const auto& a = area();
  if (!usos().empty() || !a.dono) return true;
  if (a.arquivos.empty() && !a.texto) return true;
  if (!areaProtegida()) return true;
  auto& p = privacidade();
  const std::string programa = nomeDoProprioAplicativo();
  switch (p.acesso) {
    case AcessoDaArea::permite:
      return true;
    case AcessoDaArea::nega:
      transcrever("area", "o Mac negou a " + programa + " ler " + oQue +
                              " (Colar de Outros Apps: negar sempre); leu nada");
      return false;
    case AcessoDaArea::padrao:
    case AcessoDaArea::pede:
      break;
  }
  // An empty respondidaPara equals no count, so without a remembered answer this falls through to
  // the question. A remembered refusal is transcribed on each read, a remembered permission is
  // silent.
  if (p.respondidaPara == a.contagem) {
    if (!p.permitida) {
      transcrever("area", "o Mac negou a " + programa + " ler " + oQue +
                              " (o usuário já não permitiu para estes conteúdos); leu nada");
    }
    return p.permitida;
  }
  transcrever("area", programa + " quer ler " + oQue + " de " + deQuem(a.dono) +
                          ": o Mac pergunta ao usuário");
  // Copied because `a` refers to the live area, whose count can move while the question is open.
  // If it was asked at 7 and the count is 8 afterwards, the answer is not remembered and a later
  // protected read asks again.
  const NSInteger contagem = a.contagem;
  std::optional<bool> resposta;
  // With no handler installed the answer stays empty, and the read gets nothing.
  if (pergunta().perguntar) {
    ++p.perguntasAbertas;
    // The destructor lowers the count even when perguntar throws.
    struct Fechar {
      Privacidade& p;
      ~Fechar() { --p.perguntasAbertas; }
    } fechar{p};
    resposta = pergunta().perguntar(programa, a.dono.value_or(""));
  }
  // The first question moves the setting from padrao to pede, answered or not. It is tested again
  // here so that a setting changed while the question was open is kept.
  if (p.acesso == AcessoDaArea::padrao) {
    p.acesso = AcessoDaArea::pede;
    transcrever("area", programa +
                            " aparece agora nos Ajustes do Sistema, em Colar de Outros Apps: "
                            "perguntar");
  }
  // Nothing is remembered in this case, so the next read of the same contents asks again.
  if (!resposta) {
    transcrever("area", "pedido sem resposta: " + programa + " lê nada");
    return false;
  }
  // The answer holds for the contents it was given for, if they are still there.
  if (area().contagem == contagem) {
    p.respondidaPara = contagem;
    p.permitida = *resposta;
  }
  transcrever("area", *resposta ? "o usuário permitiu: " + programa + " lê " + oQue
                                : "o usuário não permitiu: " + programa + " lê nada");
  return *resposta;
}

}  // namespace

// Uses must end in the reverse order of their creation, since the destructor removes whichever
// name is last.
UsoDeOutroApp::UsoDeOutroApp(std::string nome) {
  usos().push_back(std::move(nome));
}

UsoDeOutroApp::~UsoDeOutroApp() {
  usos().pop_back();
}

void instalarPerguntaDaArea(PerguntaDaArea p) {
  pergunta() = std::move(p);
}

std::string tituloDePermitirColar() {
  return macEmPortugues() ? "Permitir Colar" : "Allow Paste";
}

std::string tituloDeNaoPermitirColar() {
  return macEmPortugues() ? "Não Permitir Colar" : "Don't Allow Paste";
}

const char* nome(AcessoDaArea acesso) {
  switch (acesso) {
    case AcessoDaArea::padrao:
      return "padrão";
    case AcessoDaArea::pede:
      return "perguntar";
    case AcessoDaArea::permite:
      return "permitir sempre";
    case AcessoDaArea::nega:
      return "negar sempre";
  }
  return "?";
}

bool areaProtegida() {
  const auto& s = sistema();
  if (s.maior >= 16) return true;
  // The minor version matters only for 15, as 16 and later have already returned: 15.3 is
  // unprotected, 15.4 depends on the user default below.
  if (s.maior < 15 || s.menor < 4) return false;
  return NSUserDefaults::standardUserDefaults().boolForKey(
      "EnablePasteboardPrivacyDeveloperPreview");
}

void definirAcessoDaArea(AcessoDaArea acesso) {
  const auto& s = sistema();
  if (!areaProtegida()) {
    throw ErroDaArea("o macOS " + std::to_string(s.maior) + "." + std::to_string(s.menor) +
                     " não protege a área de transferência (só o 16 e os seguintes, ou o 15.4 "
                     "com EnablePasteboardPrivacyDeveloperPreview)");
  }
  privacidade().acesso = acesso;
  // Forgetting the answer makes a change back to "perguntar" ask again even about contents already
  // answered for.
  privacidade().respondidaPara.reset();
  transcrever("area", "Ajustes do Sistema: Colar de Outros Apps de " + nomeDoProprioAplicativo() +
                          ": " + nome(acesso));
}

AcessoDaArea acessoDaArea() {
  return privacidade().acesso;
}

void responderPedidoDeColar(bool permite) {
  // An answer needs both a question still open and an installed responder.
  if (privacidade().perguntasAbertas == 0 || !pergunta().responder) {
    throw ErroDaArea("nenhum pedido de colar aberto");
  }
  pergunta().responder(permite);
}

void escreverTextoNaArea(const std::string& texto, const std::string& app) {
  // Must be alive before clearContents, which takes the owner from it; otherwise the text would
  // count as the program's own and be read without a question.
  UsoDeOutroApp uso(app);
  auto& p = NSPasteboard::generalPasteboard();
  p.clearContents();
  p.setString(texto, NSPasteboardTypeString);
  transcrever("area", "texto \"" + texto + "\" (contagem " + std::to_string(p.changeCount()) + ")");
}

void escreverArquivosNaArea(const std::vector<std::string>& caminhos) {
  // The empty name still marks the contents as another application's; deQuem shows it as "outro
  // app".
  UsoDeOutroApp uso("");
  std::vector<NSURL> urls;
  for (const auto& c : caminhos) urls.push_back(NSURL::fileURLWithPath(c));
  auto& p = NSPasteboard::generalPasteboard();
  p.clearContents();
  p.writeFileURLs(urls);
  transcrever("area", std::to_string(urls.size()) + " arquivo(s) (contagem " +
                          std::to_string(p.changeCount()) + ")");
}

void limparArea() {
  UsoDeOutroApp uso("");
  auto& p = NSPasteboard::generalPasteboard();
  p.clearContents();
  transcrever("area", "limpa (contagem " + std::to_string(p.changeCount()) + ")");
}

// Reads the area directly instead of through NSPasteboard, so describing it never raises a
// question.
std::string descreverArea() {
  const auto& a = area();
  std::string s = "contagem " + std::to_string(a.contagem);
  if (a.texto) s += ", texto \"" + *a.texto + "\"";
  for (const auto& u : a.arquivos) s += ", " + u.path();
  if (!a.texto && a.arquivos.empty()) s += ", vazia";
  return s;
}

}  // namespace mac_simulado

using mac_simulado::area;

NSPasteboard& NSPasteboard::generalPasteboard() {
  static NSPasteboard p;
  return p;
}

NSInteger NSPasteboard::changeCount() const {
  // Not subject to the privacy check: the program can watch the count without a question being
  // raised.
  return area().contagem;
}

NSPasteboardAccessBehavior NSPasteboard::accessBehavior() const {
  using mac_simulado::AcessoDaArea;
  switch (mac_simulado::acessoDaArea()) {
    case AcessoDaArea::padrao:
      return NSPasteboardAccessBehaviorDefault;
    case AcessoDaArea::pede:
      return NSPasteboardAccessBehaviorAsk;
    case AcessoDaArea::permite:
      return NSPasteboardAccessBehaviorAlwaysAllow;
    case AcessoDaArea::nega:
      return NSPasteboardAccessBehaviorAlwaysDeny;
  }
  return NSPasteboardAccessBehaviorDefault;
}

// Gives types only, one item per file and then one for the text, so two files with text make three
// items. No contents are handed over, and programaPodeLer is not called.
std::vector<std::shared_ptr<NSPasteboardItem>> NSPasteboard::pasteboardItems() const {
  const auto item = NSPasteboardItem::Dados::novoItem;
  std::vector<std::shared_ptr<NSPasteboardItem>> itens;
  const auto& a = area();
  for (std::size_t i = 0; i < a.arquivos.size(); ++i) {
    itens.push_back(item({NSPasteboardTypeFileURL}));
  }
  if (a.texto) itens.push_back(item({NSPasteboardTypeString}));
  return itens;
}

std::optional<std::vector<NSURL>> NSPasteboard::readFileURLs() const {
  // Tested first so that a pasteboard holding only text raises no question about files.
  if (area().arquivos.empty()) return std::nullopt;
  if (!mac_simulado::programaPodeLer("os arquivos")) return std::nullopt;
  return area().arquivos;
}

std::optional<std::string> NSPasteboard::stringForType(const NSPasteboardType& type) const {
  if (type != NSPasteboardTypeString || !area().texto) return std::nullopt;
  if (!mac_simulado::programaPodeLer("o texto")) return std::nullopt;
  return area().texto;
}

NSInteger NSPasteboard::clearContents() {
  auto& a = area();
  a.arquivos.clear();
  a.texto.reset();
  a.dono = mac_simulado::usos().empty() ? std::nullopt
                                        : std::optional<std::string>(mac_simulado::usos().back());
  // Returns the new count, 5 after 4, and an answer remembered for 4 then no longer applies.
  return ++a.contagem;
}

bool NSPasteboard::setString(const std::string& texto, const NSPasteboardType& type) {
  if (type != NSPasteboardTypeString) return false;
  area().texto = texto;
  return true;
}

bool NSPasteboard::writeFileURLs(const std::vector<NSURL>& urls) {
  auto& a = area();
  // Adds to the files already there, while setString replaces the text; neither moves the count,
  // so a clear followed by writes counts as one change.
  a.arquivos.insert(a.arquivos.end(), urls.begin(), urls.end());
  return true;
}
