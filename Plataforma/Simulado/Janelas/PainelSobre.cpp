// The standard about panel, as macOS Sonoma draws it: a small titled panel with only its close
// button, the application's icon, its name in bold, "Version x (y)", the credits and the
// copyright line, all centred. There is one panel per application; showing it again brings the
// same window forward with the new options.
#include <algorithm>
#include <cmath>
#include <memory>

#include "Janelas/PainelSobre.h"
#include "MacSimulado/Mac.h"
#include "MacSimulado/Programa.h"
#include "MacSimulado/Transcricao.h"
#include "Plataforma/AppKit/NSApplication.h"
#include "Plataforma/AppKit/NSAttributedString.h"
#include "Plataforma/AppKit/NSWindow.h"
#include "Plataforma/Foundation.h"

using namespace mac;

namespace {

// In points.
constexpr CGFloat kLargura = 284;
constexpr CGFloat kMargemLateral = 24;
constexpr CGFloat kTopoDoIcone = 34;  // under the title bar and its buttons
constexpr CGFloat kIcone = 64;
constexpr CGFloat kIconeAteNome = 12;
constexpr CGFloat kNomeAteVersao = 3;
constexpr CGFloat kEntreBlocos = 14;
constexpr CGFloat kMargemDeBaixo = 22;
constexpr CGFloat kAlturaMaximaDosCreditos = 220;

// What the panel shows, read from the options and, where they are silent, from the bundle.
struct Conteudo {
  std::string nome;
  std::string versao;
  std::shared_ptr<NSAttributedString> creditos;
  std::string copyright;
  std::shared_ptr<NSImage> icone;
};

std::optional<std::string> textoDaOpcao(const NSAboutPanelOptions& opcoes,
                                        const NSAboutPanelOptionKey& chave) {
  auto it = opcoes.find(chave);
  if (it == opcoes.end()) return std::nullopt;
  if (const auto* s = std::get_if<std::string>(&it->second)) return *s;
  return std::nullopt;
}

std::optional<std::string> textoDoBundle(const std::string& chave) {
  auto valor = NSBundle::mainBundle().objectForInfoDictionaryKey(chave);
  if (!valor) return std::nullopt;
  if (const auto* s = valorComo<std::string>(*valor)) return *s;
  return std::nullopt;
}

bool emPortugues() {
  const auto idiomas = NSBundle::mainBundle().preferredLocalizations();
  return !idiomas.empty() && idiomas.front().rfind("pt", 0) == 0;
}

Conteudo lerConteudo(const NSAboutPanelOptions& opcoes) {
  Conteudo c;
  c.nome =
      textoDaOpcao(opcoes, NSAboutPanelOptionApplicationName)
          .value_or(
              textoDoBundle("CFBundleName").value_or(NSProcessInfo::processInfo().processName()));
  const auto versao = textoDaOpcao(opcoes, NSAboutPanelOptionApplicationVersion)
                          .value_or(textoDoBundle("CFBundleShortVersionString").value_or(""));
  const auto compilacao = textoDaOpcao(opcoes, NSAboutPanelOptionVersion)
                              .value_or(textoDoBundle("CFBundleVersion").value_or(""));
  // "Version 1.0 (7)"; the build alone in brackets when there is no version; once when they
  // are the same.
  const std::string palavra = emPortugues() ? "Versão " : "Version ";
  if (!versao.empty() && !compilacao.empty() && versao != compilacao) {
    c.versao = palavra + versao + " (" + compilacao + ")";
  } else if (!versao.empty() || !compilacao.empty()) {
    c.versao = palavra + (versao.empty() ? compilacao : versao);
  }
  if (auto it = opcoes.find(NSAboutPanelOptionCredits); it != opcoes.end()) {
    if (const auto* rico = std::get_if<std::shared_ptr<NSAttributedString>>(&it->second))
      c.creditos = *rico;
    else if (const auto* s = std::get_if<std::string>(&it->second))
      c.creditos = std::make_shared<NSAttributedString>(*s);
  }
  c.copyright = textoDaOpcao(opcoes, "Copyright")
                    .value_or(textoDoBundle("NSHumanReadableCopyright").value_or(""));
  if (auto it = opcoes.find(NSAboutPanelOptionApplicationIcon); it != opcoes.end())
    if (const auto* imagem = std::get_if<std::shared_ptr<NSImage>>(&it->second)) c.icone = *imagem;
  if (!c.icone) c.icone = NSApp().applicationIconImage();
  return c;
}

std::shared_ptr<NSParagraphStyle> centrado() {
  auto estilo = std::make_shared<NSMutableParagraphStyle>();
  estilo->setAlignment(NSTextAlignmentCenter);
  return estilo;
}

NSAttributedString linha(const std::string& texto, std::shared_ptr<NSFont> fonte,
                         std::shared_ptr<NSColor> cor) {
  return NSAttributedString(texto, {{NSFontAttributeName, std::move(fonte)},
                                    {NSForegroundColorAttributeName, std::move(cor)},
                                    {NSParagraphStyleAttributeName, centrado()}});
}

// The panel's content, laid out from the top: icon, name, version, credits, copyright.
class VistaDoSobre : public NSView {
 public:
  explicit VistaDoSobre(Conteudo c)
      : NSView(CGRectZero),
        c_(std::move(c)),
        nome_(
            linha(c_.nome, NSFont::systemFontOfSize(14, NSFontWeightBold), NSColor::labelColor())),
        versao_(linha(c_.versao, NSFont::systemFontOfSize(11), NSColor::secondaryLabelColor())),
        copyright_(
            linha(c_.copyright, NSFont::systemFontOfSize(10), NSColor::secondaryLabelColor())) {
    const CGFloat largura = kLargura - 2 * kMargemLateral;
    CGFloat y = kTopoDoIcone + kIcone + kIconeAteNome;
    yNome_ = y;
    y += altura(nome_, largura);
    if (!c_.versao.empty()) {
      y += kNomeAteVersao;
      yVersao_ = y;
      y += altura(versao_, largura);
    }
    if (c_.creditos && !c_.creditos->string().empty()) {
      y += kEntreBlocos;
      yCreditos_ = y;
      alturaDosCreditos_ = std::min(altura(*c_.creditos, largura), kAlturaMaximaDosCreditos);
      y += alturaDosCreditos_;
    }
    if (!c_.copyright.empty()) {
      y += kEntreBlocos;
      yCopyright_ = y;
      y += altura(copyright_, largura);
    }
    altura_ = std::ceil(y + kMargemDeBaixo);
    setFrame(CGRectMake(0, 0, kLargura, altura_));
    setAccessibilityLabel(c_.nome);
  }

  CGFloat alturaTotal() const { return altura_; }

  void drawRect(CGRect) override {
    // From the top: y in the layout becomes height − y in the view's coordinates.
    auto retangulo = [&](CGFloat topo, CGFloat h) {
      return CGRectMake(kMargemLateral, altura_ - topo - h, kLargura - 2 * kMargemLateral, h);
    };
    if (c_.icone)
      c_.icone->drawInRect(
          CGRectMake((kLargura - kIcone) / 2, altura_ - kTopoDoIcone - kIcone, kIcone, kIcone));
    const CGFloat largura = kLargura - 2 * kMargemLateral;
    nome_.drawInRect(retangulo(yNome_, altura(nome_, largura)));
    if (!c_.versao.empty()) versao_.drawInRect(retangulo(yVersao_, altura(versao_, largura)));
    if (alturaDosCreditos_ > 0) c_.creditos->drawInRect(retangulo(yCreditos_, alturaDosCreditos_));
    if (!c_.copyright.empty())
      copyright_.drawInRect(retangulo(yCopyright_, altura(copyright_, largura)));
  }

 private:
  static CGFloat altura(const NSAttributedString& texto, CGFloat largura) {
    return std::ceil(texto.boundingRectWithSize(CGSizeMake(largura, 0)).size.height);
  }

  Conteudo c_;
  NSAttributedString nome_, versao_, copyright_;
  CGFloat yNome_ = 0, yVersao_ = 0, yCreditos_ = 0, yCopyright_ = 0;
  CGFloat alturaDosCreditos_ = 0;
  CGFloat altura_ = 0;
};

// The application's one about panel, made the first time it is shown.
std::shared_ptr<NSWindow>& painelSobre() {
  static std::shared_ptr<NSWindow> painel;
  return painel;
}
const mac_simulado::RegistroDeReinicio reinicioDoSobre([] { painelSobre().reset(); });
// The panel is the application's: a new process makes its own.
const mac_simulado::RegistroDeFimDoPrograma fimDoSobre([] { painelSobre().reset(); });

}  // namespace

void mac_simulado::mostrarPainelSobre(const NSAboutPanelOptions& opcoes) {
  auto& painel = painelSobre();
  Conteudo conteudo = lerConteudo(opcoes);
  std::string linhaDaTranscricao = mac_simulado::entreAspas(conteudo.nome);
  if (!conteudo.versao.empty())
    linhaDaTranscricao += ", " + mac_simulado::entreAspas(conteudo.versao);
  if (conteudo.creditos)
    linhaDaTranscricao += ", créditos " + mac_simulado::entreAspas(conteudo.creditos->string());
  linhaDaTranscricao += conteudo.copyright.empty()
                            ? ", sem copyright"
                            : ", " + mac_simulado::entreAspas(conteudo.copyright);

  auto vista = std::make_shared<VistaDoSobre>(std::move(conteudo));
  const CGFloat altura = vista->alturaTotal();
  if (!painel) {
    painel = NSPanel::initWithContentRect(
        CGRectMake(0, 0, kLargura, altura),
        NSWindowStyleMaskTitled | NSWindowStyleMaskClosable | NSWindowStyleMaskFullSizeContentView,
        NSBackingStoreBuffered, false);
    painel->setTitlebarAppearsTransparent(true);
    painel->setTitleVisibility(NSWindowTitleHidden);
    // Closing only hides it: the next request shows the same panel. It stays on screen when
    // another application comes to the front.
    painel->setReleasedWhenClosed(false);
    painel->setHidesOnDeactivate(false);
  }
  // On screen, its top stays where it is when its height changes.
  const CGFloat topo = CGRectGetMaxY(painel->frame());
  painel->setContentSize(CGSizeMake(kLargura, altura));
  if (painel->isVisible())
    painel->setFrameOrigin(
        CGPointMake(painel->frame().origin.x, topo - painel->frame().size.height));
  painel->setContentView(vista);
  mac_simulado::transcrever("sobre", "painel sobre " + linhaDaTranscricao);
  if (!painel->isVisible()) painel->center();
  painel->makeKeyAndOrderFront();
}
