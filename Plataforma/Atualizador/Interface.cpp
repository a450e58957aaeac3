// The update stand-in's standard user interface: the "up to date" and "error" alerts, and the
// "Software Update" window that offers an update with its release notes. All of it is built
// from the platform's own views, in the Mac's appearance.
#include <libxml/HTMLparser.h>

#include <cmath>
#include <stdexcept>

#include "Interno.h"
#include "MacSimulado/Alertas.h"
#include "MacSimulado/Janelas.h"
#include "MacSimulado/Mac.h"
#include "MacSimulado/Programa.h"
#include "MacSimulado/Transcricao.h"
#include "Plataforma/AppKit/NSAlert.h"
#include "Plataforma/AppKit/NSApplication.h"
#include "Plataforma/AppKit/NSBezierPath.h"
#include "Plataforma/AppKit/NSButton.h"
#include "Plataforma/AppKit/NSImageView.h"
#include "Plataforma/AppKit/NSTextField.h"
#include "Plataforma/Foundation.h"

using namespace mac;

namespace atualizador {
namespace {

// The window, in points.
constexpr CGFloat kLargura = 560;
constexpr CGFloat kMargem = 20;
constexpr CGFloat kIcone = 64;
// Comes to 20 + 64 + 20 = 104, which leaves the texts 560 - 104 - 20 = 436 points of width.
constexpr CGFloat kColuna = kMargem + kIcone + 20;  // where the text column starts
constexpr CGFloat kAlturaDasNotas = 200;

// Target of both buttons. It has no state of its own: its actions read the offered item from the
// shared Tela.
class AlvoDaJanela : public NSObject {
 public:
  void instalarAgora(const id&);
  void lembrarDepois(const id&);
};

// What the update window and the alert keep alive between calls. `item` doubles as the "not
// answered yet" mark: both answers return at once when it is empty, and clear it before doing
// anything else, so an offer is answered at most once.
struct Tela {
  std::shared_ptr<NSWindow> janela;
  std::shared_ptr<NSButton> instalar;
  std::shared_ptr<NSButton> depois;
  std::shared_ptr<AlvoDaJanela> alvo;
  std::shared_ptr<NSNotificationObserver> aoFechar;
  std::optional<ItemDoAppcast> item;
  // Points at a local variable of mostrarAlerta, so it must be null again before that function
  // returns.
  const NSAlert* alerta = nullptr;  // the alert on screen, while its modal loop runs
};

// Created on first use and never destroyed, so no view or window is torn down by static
// destructors at exit. The hooks below empty it instead.
Tela& tela() {
  static auto& t = *new Tela;
  return t;
}

// Removes the observer before dropping it, because assigning a fresh Tela does not unregister
// anything from the notification centre.
void soltarTela() {
  auto& t = tela();
  if (t.aoFechar) NSNotificationCenter::defaultCenter().removeObserver(t.aoFechar);
  t = Tela{};
}

mac_simulado::RegistroDeReinicio reinicio([] { tela() = Tela{}; });
mac_simulado::RegistroDeFimDoPrograma fim([] { tela() = Tela{}; });

// ---- Release notes: HTML read by libxml2 into an attributed string ----------------------------
struct Trecho {
  // A stretch of text with one weight and one size; a paragraph is a sequence of them.
  std::string texto;
  bool negrito = false;
  CGFloat tamanho = 12;
};
using Paragrafo = std::vector<Trecho>;

class LeitorDeNotas {
 public:
  // Returns the paragraphs in document order, or none when libxml2 gives no document. The result
  // is moved out of the reader, so use a new reader for each text.
  std::vector<Paragrafo> ler(const std::string& html) {
    // No network, no entities from outside, no error output.
    htmlDocPtr doc = htmlReadMemory(html.data(), static_cast<int>(html.size()), nullptr, "UTF-8",
                                    HTML_PARSE_NONET | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING);
    if (!doc) return {};
    percorrer(xmlDocGetRootElement(doc), false, 12);
    // Text after the last block element is still in `atual_` at this point; without this call it
    // would be lost.
    fechar();
    xmlFreeDoc(doc);
    return std::move(paragrafos_);
  }

 private:
  static bool eh(xmlNode* no, std::initializer_list<const char*> nomes) {
    for (const char* n : nomes) {
      if (xmlStrcasecmp(no->name, reinterpret_cast<const xmlChar*>(n)) == 0) return true;
    }
    return false;
  }

  // Ends the current paragraph. An empty one is not stored, so nested or adjacent blocks, such as
  // a p inside a div, leave no blank paragraphs. A pending space is dropped too, which trims the
  // paragraph's end.
  void fechar() {
    if (!atual_.empty()) paragrafos_.push_back(std::move(atual_));
    atual_.clear();
    espacoPendente_ = false;
  }

  // Collapses white space as a browser does, across runs as well. "a " followed by a bold "b"
  // gives the runs "a" and " b": the space is remembered in `espacoPendente_` and written only
  // when the next visible character comes.
  void acrescentar(const std::string& texto, bool negrito, CGFloat tamanho) {
    std::string limpo;
    for (char c : texto) {
      bool espaco = c == ' ' || c == '\n' || c == '\t' || c == '\r';
      if (espaco) {
        espacoPendente_ = true;
        continue;
      }
      // At the start of a paragraph both are empty, so leading white space, such as the
      // indentation between tags, is swallowed.
      if (espacoPendente_ && (!limpo.empty() || !atual_.empty())) limpo += ' ';
      espacoPendente_ = false;
      limpo += c;
    }
    if (!limpo.empty()) atual_.push_back({limpo, negrito, tamanho});
  }

  // Loops over siblings and recurses into children. Weight and size travel as arguments by value,
  // so a style ends with its element and nothing has to be restored.
  void percorrer(xmlNode* no, bool negrito, CGFloat tamanho) {
    for (; no; no = no->next) {
      if (no->type == XML_TEXT_NODE || no->type == XML_CDATA_SECTION_NODE) {
        if (no->content) acrescentar(reinterpret_cast<const char*>(no->content), negrito, tamanho);
        continue;
      }
      if (no->type != XML_ELEMENT_NODE) continue;
      if (eh(no, {"script", "style", "head", "title"})) continue;
      // A line break ends the paragraph; two in a row still give one break, since fechar stores
      // nothing the second time.
      if (eh(no, {"br"})) {
        fechar();
        continue;
      }
      const bool bloco = eh(no, {"p", "div", "li", "ul", "ol", "h1", "h2", "h3", "h4", "h5", "h6",
                                 "blockquote", "pre", "table", "tr"});
      const bool titulo = eh(no, {"h1", "h2", "h3", "h4", "h5", "h6"});
      // Closing both before and after the children keeps loose text around a block out of the
      // block's own paragraph.
      if (bloco) fechar();
      // The bullet goes in directly instead of through acrescentar, which would collapse its two
      // spaces into a pending one.
      if (eh(no, {"li"})) atual_.push_back({"•  ", false, tamanho});
      // Bold is inherited: once an ancestor sets it, no descendant can clear it. Headings of every
      // level get 13 points against 12 for the body, and elements inside them keep that size.
      percorrer(no->children, negrito || titulo || eh(no, {"b", "strong"}), titulo ? 13 : tamanho);
      if (bloco) fechar();
    }
  }

  std::vector<Paragrafo> paragrafos_;
  Paragrafo atual_;
  bool espacoPendente_ = false;
};

// Joins the paragraphs into one string, with the font set per run and one paragraph style shared
// by them all.
std::shared_ptr<NSAttributedString> notasComoTexto(const std::string& html) {
  auto paragrafos = LeitorDeNotas().ler(html);
  auto estilo = std::make_shared<NSMutableParagraphStyle>();
  estilo->setParagraphSpacing(6);
  auto texto = std::make_shared<NSMutableAttributedString>();
  for (std::size_t p = 0; p < paragrafos.size(); ++p) {
    for (std::size_t t = 0; t < paragrafos[p].size(); ++t) {
      const auto& trecho = paragrafos[p][t];
      std::string s = trecho.texto;
      // The newline goes on the last run of every paragraph but the final one, so three paragraphs
      // get two newlines and the text does not end in an empty line. This relies on the reader
      // never storing an empty paragraph.
      if (t + 1 == paragrafos[p].size() && p + 1 < paragrafos.size()) s += "\n";
      texto->appendAttributedString(NSAttributedString(
          s, {{NSFontAttributeName,
               NSFont::systemFontOfSize(trecho.tamanho,
                                        trecho.negrito ? NSFontWeightBold : NSFontWeightRegular)},
              {NSForegroundColorAttributeName, NSColor::labelColor()},
              {NSParagraphStyleAttributeName, estilo}}));
    }
  }
  return texto;
}

// The box the release notes sit in: a faint fill and a hairline edge, in the label colour so
// that it follows the appearance.
class CaixaDasNotas : public NSView {
 public:
  using NSView::NSView;
  void drawRect(CGRect) override {
    CGRect r = bounds();
    auto caminho = NSBezierPath::bezierPathWithRoundedRect(
        CGRectMake(r.origin.x + 0.5, r.origin.y + 0.5, r.size.width - 1, r.size.height - 1), 6, 6);
    NSColor::labelColor()->colorWithAlphaComponent(0.04)->setFill();
    caminho->fill();
    NSColor::labelColor()->colorWithAlphaComponent(0.16)->setStroke();
    caminho->setLineWidth(1);
    caminho->stroke();
  }
};

// Makes a wrapping label of fixed width whose height fits its text. Font and wrapping width must
// be set before the size is measured, as the number of lines depends on both; the height is
// rounded up so the last line is not cut.
std::shared_ptr<NSTextField> rotulo(const std::string& texto, std::shared_ptr<NSFont> fonte,
                                    CGFloat largura) {
  auto r = NSTextField::wrappingLabelWithString(texto);
  r->setFont(std::move(fonte));
  r->setTextColor(NSColor::labelColor());
  r->setPreferredMaxLayoutWidth(largura);
  auto tamanho = r->intrinsicContentSize();
  r->setFrameSize({largura, std::ceil(tamanho.height)});
  return r;
}

// Notes carried in the item win over the link. If the linked file cannot be read, the transcript
// says so and the result is empty, which makes the window leave out the notes box altogether.
std::string notasDoItem(const ItemDoAppcast& item) {
  if (!item.notas.empty()) return item.notas;
  if (!item.linkDasNotas.empty()) {
    if (auto lidas = lerArquivoDaURL(item.linkDasNotas)) return *lidas;
    mac_simulado::transcrever("atualizador",
                              "as notas da versão não estão em " + item.linkDasNotas);
  }
  return {};
}

// Builds the whole content view and, on the way, stores the two buttons in `t`. `t.alvo` must
// already be set, since the buttons take it as their target here.
std::shared_ptr<NSView> conteudoDaJanela(const ItemDoAppcast& item, Tela& t) {
  const auto app = nomeDoApp();
  const CGFloat largura = kLargura - kColuna - kMargem;
  auto titulo = rotulo("A new version of " + app + " is available!",
                       NSFont::systemFontOfSize(13, NSFontWeightBold), largura);
  auto texto =
      rotulo(app + " " + item.versaoCurta + " is now available—you have " +
                 infoTexto("CFBundleShortVersionString") + ". Would you like to install it now?",
             NSFont::systemFontOfSize(11), largura);
  auto html = notasDoItem(item);
  std::shared_ptr<NSTextField> rotuloDasNotas;
  std::shared_ptr<NSView> caixa;
  if (!html.empty()) {
    rotuloDasNotas =
        rotulo("Release Notes:", NSFont::systemFontOfSize(11, NSFontWeightBold), largura);
    caixa = std::make_shared<CaixaDasNotas>(CGRectMake(0, 0, largura, kAlturaDasNotas));
    auto notas = NSTextField::labelWithAttributedString(notasComoTexto(html));
    notas->setLineBreakMode(NSLineBreakByWordWrapping);
    // Leaves 10 points at the sides, 8 below and 10 above: 200 - 18 = 182 high, starting at 8.
    notas->setFrame(CGRectMake(10, 8, largura - 20, kAlturaDasNotas - 18));
    caixa->addSubview(notas);
  }

  t.depois = NSButton::buttonWithTitle("Remind Me Later", t.alvo,
                                       seletor<&AlvoDaJanela::lembrarDepois>("lembrarDepois:"));
  // Escape answers "Remind Me Later"; the carriage return below makes "Install Update" the default
  // button.
  t.depois->setKeyEquivalent("\x1b");
  t.instalar = NSButton::buttonWithTitle("Install Update", t.alvo,
                                         seletor<&AlvoDaJanela::instalarAgora>("instalarAgora:"));
  t.instalar->setKeyEquivalent("\r");

  // From the bottom up.
  const CGFloat alturaDoBotao = t.instalar->frame().size.height;
  // Layout runs upwards because the view's origin is at the bottom left. With buttons of height h,
  // the notes box starts at h + 36 and its label at h + 36 + 200 + 6 = h + 242.
  CGFloat y = 18 + alturaDoBotao + 18;
  if (caixa) {
    caixa->setFrameOrigin({kColuna, y});
    y += kAlturaDasNotas + 6;
    rotuloDasNotas->setFrameOrigin({kColuna, y});
    y += rotuloDasNotas->frame().size.height + 12;
  }
  texto->setFrameOrigin({kColuna, y});
  y += texto->frame().size.height + 6;
  titulo->setFrameOrigin({kColuna, y});
  y += titulo->frame().size.height + kMargem;
  // Without notes the texts may be shorter than the icon, so the height never goes below 20 + 64 +
  // 20 + h + 18 = h + 122, enough for icon and buttons.
  const CGFloat altura = std::max(y, kMargem + kIcone + kMargem + alturaDoBotao + 18);

  auto raiz = std::make_shared<NSView>(CGRectMake(0, 0, kLargura, altura));
  auto icone = NSImageView::imageViewWithImage(NSApp().applicationIconImage());
  icone->setImageScaling(NSImageScaleProportionallyUpOrDown);
  icone->setFrame(CGRectMake(kMargem, altura - kMargem - kIcone, kIcone, kIcone));
  icone->setAccessibilityLabel(app);
  raiz->addSubview(icone);
  // The texts hang from the top.
  const CGFloat desce = altura - y;
  for (const auto& v : std::vector<std::shared_ptr<NSView>>{titulo, texto, rotuloDasNotas, caixa}) {
    // Without notes, the box and its label are null.
    if (!v) continue;
    v->setFrameOrigin({v->frame().origin.x, v->frame().origin.y + desce});
    raiz->addSubview(v);
  }
  const CGSize bi = t.instalar->frame().size, bd = t.depois->frame().size;
  // Buttons are placed from the right edge: "Install Update" ends at 540 and "Remind Me Later"
  // sits 12 points to its left.
  t.instalar->setFrameOrigin({kLargura - kMargem - bi.width, 18});
  t.depois->setFrameOrigin({kLargura - kMargem - bi.width - 12 - bd.width, 18});
  raiz->addSubview(t.depois);
  raiz->addSubview(t.instalar);
  return raiz;
}

void AlvoDaJanela::instalarAgora(const id&) {
  auto& t = tela();
  if (!t.item) return;
  // Copied first, because the reset on the next line destroys the stored item while `instalar`
  // still needs it.
  auto item = *t.item;
  t.item.reset();
  mac_simulado::transcrever("atualizador", "instalar a versão " + item.versaoCurta);
  // Closing this way takes the observer off first, so the close is not counted as "Remind Me
  // Later" and does not end the session that now goes on to download.
  fecharJanelaDaAtualizacao();
  estado().sessao = Sessao::baixando;
  // An empty Janela means nothing is on screen, so responder refuses further answers during the
  // installation.
  estado().janela = Janela{};
  instalar(item);
}

// "Remind Me Later", or the window closed: the session ends and nothing is installed.
void depois(bool fecharJanela) {
  // `fecharJanela` is false when the call comes from the close notification, as the window is
  // already closing then.
  if (!tela().item) return;
  tela().item.reset();
  mac_simulado::transcrever("atualizador", "lembrar depois");
  if (fecharJanela) fecharJanelaDaAtualizacao();
  terminarSessao();
}

void AlvoDaJanela::lembrarDepois(const id&) {
  depois(true);
}

}  // namespace

// Blocks in the alert's modal loop until it is answered, and only then ends the session. State and
// transcript are set beforehand, so that code running inside the loop can see which alert is up
// and answer it.
void mostrarAlerta(Janela::Tipo tipo, const std::string& titulo, const std::string& texto) {
  if (auto ui = estado().interface.lock()) ui->standardUserDriverWillShowModalAlert();
  mac_simulado::transcrever("atualizador", "janela: " + titulo + " — " + texto);
  estado().sessao = Sessao::mostrando;
  estado().janela = {tipo, titulo, texto, {}};
  NSAlert alerta;
  alerta.setMessageText(titulo);
  alerta.setInformativeText(texto);
  alerta.setIcon(NSApp().applicationIconImage());
  if (tipo == Janela::Tipo::erro) alerta.setAlertStyle(NSAlertStyleCritical);
  alerta.addButtonWithTitle("OK");
  tela().alerta = &alerta;
  alerta.runModal();
  tela().alerta = nullptr;
  terminarSessao();
}

void mostrarErro(const std::string& texto) {
  mostrarAlerta(Janela::Tipo::erro, "Update Error!", texto);
}

void mostrarAtualizacao(const ItemDoAppcast& item) {
  // The delegate is held weakly, so it may be gone by now; the notice is then skipped.
  if (auto ui = estado().interface.lock()) ui->standardUserDriverWillHandleShowingUpdate(true);
  const auto app = nomeDoApp();
  Janela janela{Janela::Tipo::disponivel, "A new version of " + app + " is available!",
                app + " " + item.versaoCurta + " is now available—you have " +
                    infoTexto("CFBundleShortVersionString") + ".",
                item};
  mac_simulado::transcrever("atualizador", "janela: " + janela.titulo + " — " + janela.texto);
  estado().sessao = Sessao::mostrando;
  estado().janela = janela;

  // Clears what an earlier offer left behind, its observer included, before the new one is filled
  // in.
  soltarTela();
  auto& t = tela();
  t.item = item;
  t.alvo = std::make_shared<AlvoDaJanela>();
  auto vista = conteudoDaJanela(item, t);
  t.janela = NSWindow::initWithContentRect(vista->frame(),
                                           NSWindowStyleMaskTitled | NSWindowStyleMaskClosable,
                                           NSBackingStoreBuffered, false);
  t.janela->setTitle("Software Update");
  // The shared pointer in Tela owns the window, so closing must not release it as well.
  t.janela->setReleasedWhenClosed(false);
  t.janela->setContentView(vista);
  t.janela->center();
  // The close button is "Remind Me Later".
  const NSWindow* chave = t.janela.get();
  // Limited to this window through `chave`, so the closing of another window does not answer the
  // offer.
  t.aoFechar = NSNotificationCenter::defaultCenter().addObserverForName(
      NSWindowWillCloseNotification, chave, &NSOperationQueue::mainQueue(),
      [](const NSNotification&) { depois(false); });
  t.janela->makeKeyAndOrderFront();
}

// Closes the window without counting it as an answer: the observer goes first, and the local copy
// keeps the window alive during the close. Tela still holds the closed window afterwards, so
// visibility has to be asked of the window itself.
void fecharJanelaDaAtualizacao() {
  auto& t = tela();
  if (!t.janela) return;
  auto janela = t.janela;
  if (t.aoFechar) NSNotificationCenter::defaultCenter().removeObserver(t.aoFechar);
  t.aoFechar.reset();
  janela->close();
}

// Answers through the real controls, so a scenario takes the same path as a user's click. Closing
// the update window posts the notification that leads to depois(false).
void responder(Resposta resposta) {
  auto& t = tela();
  const auto tipo = estado().janela.tipo;
  if (tipo == Janela::Tipo::nenhuma) throw std::runtime_error("nenhuma janela do atualizador");
  if (tipo == Janela::Tipo::disponivel) {
    switch (resposta) {
      case Resposta::instalar:
        t.instalar->performClick();
        break;
      case Resposta::depois:
        t.depois->performClick();
        break;
      case Resposta::fechar:
        t.janela->close();
        break;
    }
    return;
  }
  if (resposta != Resposta::fechar) {
    throw std::runtime_error("a janela do atualizador é um alerta: só fecha (OK)");
  }
  // Must match the title of the button mostrarAlerta adds.
  mac_simulado::responderAlerta("OK");
}

// A running alert takes precedence over the update window. The visibility test matters because
// Tela keeps the window after it closes. `erro` may be null.
bool capturarJanela(const std::string& arquivo, double escala, std::string* erro) {
  const auto& t = tela();
  const NSWindow* janela = nullptr;
  if (t.alerta && t.alerta->window()) {
    janela = t.alerta->window().get();
  } else if (t.janela && t.janela->isVisible()) {
    janela = t.janela.get();
  }
  if (!janela) {
    if (erro) *erro = "nenhuma janela do atualizador na tela";
    return false;
  }
  return mac_simulado::capturarJanela(*janela, arquivo, escala, erro);
}

}  // namespace atualizador
