// The welcome window, built in code with fixed frames (origin at the bottom-left).
#include "QuenKit/BoasVindas.h"

#include <algorithm>
#include <cmath>

#include "Plataforma/AppKit/NSApplication.h"
#include "Plataforma/AppKit/NSAttributedString.h"
#include "Plataforma/AppKit/NSImageView.h"
#include "Plataforma/AppKit/NSRunningApplication.h"
#include "Plataforma/AppKit/NSTextField.h"
#include "Plataforma/AppKit/NSWorkspace.h"
#include "Plataforma/CoreText.h"
#include "Plataforma/Dispatch.h"
#include "Plataforma/Foundation.h"
#include "QuenKit/MarcaQuenvo.h"

using namespace mac;

namespace quenkit::BoasVindas {

namespace {

std::shared_ptr<NSColor> osso() {
  return NSColor::colorWithSRGBRed(237 / 255.0, 235 / 255.0, 230 / 255.0, 1);
}
std::shared_ptr<NSColor> preto() {
  return NSColor::colorWithSRGBRed(11 / 255.0, 11 / 255.0, 12 / 255.0, 1);
}
std::shared_ptr<NSColor> campo() {
  return NSColor::colorWithSRGBRed(94 / 255.0, 97 / 255.0, 82 / 255.0, 1);
}

const char* const kNomeDaFonte = "BarlowCondensed-ExtraBold";
const char* const kCopyrightDeReserva = "© Quenvo";

// What the welcome window needs while the process runs: the window itself, the application that
// was in front before it, and the observer of its closing. Attached to the application object,
// it lasts as long as the process and no longer.
struct Estado {
  // Stays here after closing, until the next mostrar replaces it; aberta therefore checks
  // visibility as well.
  std::shared_ptr<NSWindow> janela;
  std::shared_ptr<NSRunningApplication> anterior;
  std::shared_ptr<NSNotificationObserver> aoFechar;
  std::shared_ptr<Alvo> alvo = std::make_shared<Alvo>();
};
// Only its address serves as the association key; the value is never read.
constexpr char kChaveDoEstado = 0;

// Created on the first call and retained by the application object, so the reference returned
// stays valid between calls.
Estado& estado() {
  auto& app = NSApp();
  auto e = std::static_pointer_cast<Estado>(objc_getAssociatedObject(app, &kChaveDoEstado));
  if (!e) {
    e = std::make_shared<Estado>();
    objc_setAssociatedObject(app, &kChaveDoEstado, e, OBJC_ASSOCIATION_RETAIN_NONATOMIC);
  }
  return *e;
}

std::shared_ptr<NSView> faixa(CGRect frame, const std::shared_ptr<NSColor>& cor) {
  auto v = std::make_shared<NSView>(frame);
  v->setWantsLayer(true);
  v->layer()->setBackgroundColor(cor->CGColor());
  return v;
}

std::shared_ptr<NSTextField> rotulo(const std::string& texto, std::shared_ptr<NSFont> fonte,
                                    std::shared_ptr<NSColor> cor, CGPoint origem) {
  auto r = NSTextField::labelWithString(texto);
  r->setFont(std::move(fonte));
  r->setTextColor(std::move(cor));
  // Measured after the font is set, since the size depends on it.
  r->setFrameSize(r->intrinsicContentSize());
  r->setFrameOrigin(origem);
  return r;
}

std::string linhaDaVersao(const std::string& versao) {
  auto valor = NSBundle::mainBundle().objectForInfoDictionaryKey("NSHumanReadableCopyright");
  const std::string* texto = valor ? valorComo<std::string>(*valor) : nullptr;
  return versao + " · " + (texto ? *texto : std::string(kCopyrightDeReserva));
}

// Every text of the window starts on one left edge, this far from the window's side (a card's,
// in the cards); a label draws its text 2 points inside its frame.
constexpr CGFloat kMargem = 24;
constexpr CGFloat kRecuoDoRotulo = 2;

std::shared_ptr<NSView> conteudo(const Conteudo& c) {
  auto raiz = std::make_shared<NSView>(CGRectMake(0, 0, 520, 364));

  // The top band.
  auto topo = faixa(CGRectMake(0, 188, 520, 176), c.cor ? c.cor : preto());
  topo->addSubview(rotulo(c.codigo, NSFont::monospacedSystemFontOfSize(11, NSFontWeightSemibold),
                          osso()->colorWithAlphaComponent(0.8), {kMargem - kRecuoDoRotulo, 118}));
  // The brand's heavy face stands a little right of its frame's edge by its own side bearing.
  topo->addSubview(rotulo(c.nome, fonteDaMarca(46), osso(), {kMargem - kRecuoDoRotulo - 1, 64}));
  topo->addSubview(
      rotulo(c.frase, NSFont::systemFontOfSize(14), osso(), {kMargem - kRecuoDoRotulo, 26}));
  auto icone = NSImageView::imageViewWithImage(NSApp().applicationIconImage());
  icone->setFrame(CGRectMake(420, 46, 76, 76));
  topo->addSubview(icone);
  raiz->addSubview(topo);

  // The gesture strip: at most three cards, never wider than a third.
  auto tira = faixa(CGRectMake(0, 66, 520, 122),
                    NSColor::colorWithSRGBRed(214 / 255.0, 211 / 255.0, 203 / 255.0, 1));
  const auto cartao = NSColor::colorWithSRGBRed(246 / 255.0, 245 / 255.0, 241 / 255.0, 1);
  const double largura = 518.0 / 3;
  const std::size_t quantos = std::min<std::size_t>(3, c.gestos.size());
  for (std::size_t i = 0; i < quantos; ++i) {
    auto card = faixa(CGRectMake(static_cast<double>(i) * (largura + 1), 1, largura, 120), cartao);
    auto tecla = NSTextField::labelWithString(" " + c.gestos[i].first + " ");
    tecla->setFont(NSFont::monospacedSystemFontOfSize(11, NSFontWeightSemibold));
    tecla->setTextColor(osso());
    tecla->setDrawsBackground(true);
    tecla->setBackgroundColor(preto());
    tecla->setFrameSize(tecla->intrinsicContentSize());
    const CGFloat alturaDaTecla = tecla->frame().size.height;
    tecla->setFrameOrigin({kMargem, 106 - alturaDaTecla});
    card->addSubview(tecla);
    auto explicacao = NSTextField::wrappingLabelWithString(c.gestos[i].second);
    explicacao->setFont(NSFont::systemFontOfSize(12.5));
    explicacao->setTextColor(preto());
    explicacao->setFrame(
        CGRectMake(kMargem - kRecuoDoRotulo, 10, largura - kMargem - 12, 106 - alturaDaTecla - 18));
    card->addSubview(explicacao);
    tira->addSubview(card);
  }
  raiz->addSubview(tira);

  // The footer, on the window's own background.
  raiz->addSubview(
      rotulo(c.dica, NSFont::systemFontOfSize(12), campo(), {kMargem - kRecuoDoRotulo, 37}));
  auto marca = NSImageView::imageViewWithImage(MarcaQuenvo::clara());
  marca->setFrame(CGRectMake(kMargem, 15, 57, 13));
  marca->setImageScaling(NSImageScaleProportionallyUpOrDown);
  marca->setAccessibilityLabel("Quenvo");
  raiz->addSubview(marca);
  raiz->addSubview(rotulo(linhaDaVersao(c.versao), NSFont::systemFontOfSize(11),
                          campo()->colorWithAlphaComponent(0.8),
                          {CGRectGetMaxX(marca->frame()) + 10, 14}));
  auto botao = std::make_shared<BotaoDaMarca>(c.botao, preto(), osso());
  const CGSize b = botao->frame().size;
  botao->setFrameOrigin({500 - b.width, (66 - b.height) * 0.5});
  botao->setKeyEquivalent("\r");
  botao->setTarget(estado().alvo);
  botao->setAction(seletor<&Alvo::comecar>("comecar:"));
  raiz->addSubview(botao);
  return raiz;
}

// Gives the keyboard back when the welcome window closes, if the utility has nothing else open.
void aoFecharAJanela(const NSWindow* bemVindo) {
  auto& app = NSApp();
  // An application with a Dock icon keeps the front as usual; only a menu-bar utility hands it
  // back.
  if (app.activationPolicy() != NSApplicationActivationPolicyAccessory) return;
  for (const auto& j : app.windows()) {
    // The notification comes before the window has gone, so the closing window may still be listed
    // as visible and must be passed over.
    if (j.get() == bemVindo || !j->isVisible()) continue;
    if (j->styleMask() & NSWindowStyleMaskTitled) return;
  }
  // Left for a later turn of the main loop, so that the window has finished closing before the
  // front changes hands.
  DispatchQueue::main().async([] {
    auto& e = estado();
    // Moved out of the state, so the application is used for one handover and not held afterwards.
    auto anterior = std::move(e.anterior);
    e.anterior.reset();
    if (anterior && !anterior->isTerminated()) {
      // Under the system's cooperative activation, this application has to yield before the other
      // can take the front.
      NSApp().yieldActivationToApplication(*anterior);
      anterior->activateFromApplication(*NSRunningApplication::currentApplication(), 0);
    } else {
      // With nobody to return to, or when that application has ended, hiding lets the system
      // choose who comes next.
      NSApp().hide();
    }
  });
}

}  // namespace

void mostrar(const Conteudo& c) {
  auto& e = estado();
  // The window being replaced does not hand the keyboard back: the new one takes it.
  auto& centro = NSNotificationCenter::defaultCenter();
  if (e.aoFechar) centro.removeObserver(e.aoFechar);
  e.aoFechar.reset();
  if (e.janela) e.janela->close();

  auto janela = NSWindow::initWithContentRect(
      CGRectMake(0, 0, 520, 360),
      NSWindowStyleMaskTitled | NSWindowStyleMaskClosable | NSWindowStyleMaskFullSizeContentView,
      NSBackingStoreBuffered, false);
  janela->setTitlebarAppearsTransparent(true);
  janela->setTitleVisibility(NSWindowTitleHidden);
  janela->setTitle(c.titulo);
  // The shared pointer owns the window; a release by AppKit on closing would leave the state
  // pointing at a destroyed object.
  janela->setReleasedWhenClosed(false);
  janela->setMovableByWindowBackground(true);
  // The colours are fixed ones for a light background, so the window must not follow dark mode.
  janela->setAppearance(NSAppearance::appearanceNamed(NSAppearanceNameAqua));
  janela->setBackgroundColor(osso());

  auto vista = conteudo(c);
  // The view's size prevails over the one given at creation: the height goes from 360 to 364.
  janela->setContentSize(vista->frame().size);
  janela->setContentView(vista);
  janela->center();

  e.janela = janela;
  janela->setLevel(NSFloatingWindowLevel);

  // Has to be read before the activation below, after which the front application could be this
  // one.
  auto frente = NSWorkspace::sharedWorkspace().frontmostApplication();
  // When this application is itself in front, neither branch runs and the one recorded earlier
  // stays, so replacing an open window does not lose the way back.
  if (!frente) {
    e.anterior.reset();
  } else if (frente->processIdentifier() != NSProcessInfo::processInfo().processIdentifier()) {
    e.anterior = frente;
  }

  // A raw pointer is enough for the filter and the comparison: the state holds the window until
  // mostrar has removed this observer.
  const NSWindow* chave = janela.get();
  e.aoFechar = centro.addObserverForName(
      NSWindowWillCloseNotification, chave, &NSOperationQueue::mainQueue(),
      [chave](const NSNotification&) { aoFecharAJanela(chave); });

  NSApp().activateIgnoringOtherApps(true);
  // Puts the window in view even where the system refuses the activation.
  janela->orderFrontRegardless();
  janela->makeKeyWindow();
}

std::shared_ptr<NSWindow> aberta() {
  auto& j = estado().janela;
  return j && j->isVisible() ? j : nullptr;
}

// Looks the font up by name first, so the file is registered only while the name is unknown. The
// registration's own result is not examined: the second lookup decides between the brand font and
// the system one.
std::shared_ptr<NSFont> fonteDaMarca(CGFloat tamanho) {
  if (auto fonte = NSFont::fontWithName(kNomeDaFonte, tamanho)) return fonte;
  if (auto url = NSBundle::mainBundle().URLForResource("barlow-condensed-latin-800-normal", "woff2",
                                                       "Fontes")) {
    CTFontManagerRegisterFontsForURL(*url, kCTFontManagerScopeProcess);
  }
  if (auto fonte = NSFont::fontWithName(kNomeDaFonte, tamanho)) return fonte;
  return NSFont::systemFontOfSize(tamanho, NSFontWeightHeavy, NSFontWidthCondensed);
}

BotaoDaMarca::BotaoDaMarca(const std::string& titulo, std::shared_ptr<NSColor> fundo,
                           std::shared_ptr<NSColor> letra)
    : NSButton(CGRectZero), fundo_(std::move(fundo)) {
  setBordered(false);
  setWantsLayer(true);
  auto rico = std::make_shared<NSAttributedString>(
      titulo,
      NSAttributes{{NSFontAttributeName, NSFont::systemFontOfSize(13, NSFontWeightSemibold)},
                   {NSForegroundColorAttributeName, std::move(letra)}});
  setAttributedTitle(rico);
  // Rounded up so the title is not clipped, with 16 points of margin on each side.
  setFrameSize({std::ceil(rico->size().width) + 32, 30});
  layer()->setCornerRadius(0);
  // Gives the layer its colour at once, without waiting for the first display pass.
  updateLayer();
}

// Pressed, the fill drops to 80% opacity and the background shows through: the dark red component
// 11 over the window's 237 becomes about 56.
void BotaoDaMarca::updateLayer() {
  if (!layer() || !fundo_) return;
  layer()->setBackgroundColor(
      (isHighlighted() ? fundo_->colorWithAlphaComponent(0.8) : fundo_)->CGColor());
}

// Closing posts the notification that mostrar observes, so the button and the title bar's close
// control lead to the same handover.
void Alvo::comecar(const id&) {
  if (auto& j = estado().janela) j->close();
}

}  // namespace quenkit::BoasVindas
