/*
 * Shows a short notice in a floating panel and fades it out after a delay. One panel is reused:
 * each showing cancels the pending fade, swaps in a newly built view, sizes and places the panel,
 * then schedules the next fade on the main queue. The panel and that scheduled work item are the
 * state which showing and fading share.
 */
#include "Zarvo/Aviso.h"

#include "Plataforma/AppKit/NSColor.h"
#include "Plataforma/AppKit/NSEvent.h"
#include "Plataforma/AppKit/NSFont.h"
#include "Plataforma/AppKit/NSImageView.h"
#include "Plataforma/AppKit/NSScreen.h"
#include "Plataforma/AppKit/NSStackView.h"
#include "Plataforma/AppKit/NSTextField.h"
#include "Plataforma/AppKit/NSVisualEffectView.h"
#include "Plataforma/Foundation.h"
#include "Zarvo/IconeDaBarra.h"
#include "Zarvo/TextosDoBundle.h"
#include "ZarvoCore/Politicas.h"

using namespace mac;

namespace zarvo {

void Aviso::mostrar(int64_t quantidade) {
  TextosDoBundle textos(NSBundle::mainBundle());
  mostrar(zarvo_core::TextoDoAviso::titulo(quantidade, textos),
          zarvo_core::TextoDoAviso::dica(textos));
}

void Aviso::mostrar(const std::string& titulo, const std::string& dica) {
  // Without this, an earlier notice's timer would cut the new one short: with notices at 0 s and 1
  // s, the fade starts at 2.8 s, not 1.8 s.
  if (fim_) fim_->cancel();

  if (!painel_) {
    // The empty rectangle is a placeholder, since the size comes from the content on every
    // showing.
    painel_ = NSPanel::initWithContentRect(CGRectZero, NSWindowStyleMaskNonactivatingPanel,
                                           NSBackingStoreBuffered, false);
    painel_->setFloatingPanel(true);
    painel_->setLevel(NSStatusWindowLevel);
    painel_->setBackgroundColor(NSColor::clearColor());
    painel_->setOpaque(false);
    painel_->setHasShadow(true);
    painel_->setIgnoresMouseEvents(true);
    // Panels hide by default when their application is inactive, which is the usual case while the
    // user works in the Finder.
    painel_->setHidesOnDeactivate(false);
    painel_->setReleasedWhenClosed(false);
    painel_->setCollectionBehavior(
        NSWindowCollectionBehaviorCanJoinAllSpaces | NSWindowCollectionBehaviorTransient |
        NSWindowCollectionBehaviorIgnoresCycle | NSWindowCollectionBehaviorFullScreenAuxiliary);
  }

  // The order matters: centring reads the panel's width, so the size must be set before the
  // position.
  auto vista = conteudo(titulo, dica);
  painel_->setContentSize(vista->fittingSize());
  painel_->setContentView(vista);
  posicionar(*painel_);

  auto painel = painel_;
  // A zero-length animation replaces a fade still in progress; the alpha goes to 1 at once instead
  // of continuing down to 0.
  NSAnimationContext::runAnimationGroup([&painel](NSAnimationContext& contexto) {
    contexto.setDuration(0);
    painel->animator().setAlphaValue(1);
  });
  painel_->orderFrontRegardless();

  // Held weakly, so a pending fade does not keep the notice alive.
  std::weak_ptr<Aviso> fraco = weak_from_this();
  fim_ = std::make_shared<DispatchWorkItem>([fraco] {
    if (auto aviso = fraco.lock()) aviso->apagar();
  });
  DispatchQueue::main().asyncAfter(DispatchTime::now() + permanencia, fim_);
}

// Fades the alpha to 0 and takes the panel off screen only in the completion handler, keeping it
// for the next notice.
void Aviso::apagar() {
  if (!painel_) return;
  std::weak_ptr<Aviso> fraco = weak_from_this();
  auto painel = painel_;
  NSAnimationContext::runAnimationGroup(
      [&painel](NSAnimationContext& contexto) {
        contexto.setDuration(esmaecimento);
        painel->animator().setAlphaValue(0);
      },
      [fraco] {
        auto aviso = fraco.lock();
        if (!aviso || !aviso->painel_) return;
        // A notice shown meanwhile has set the alpha back to 1: it stays.
        if (aviso->painel_->alphaValue() == 0) aviso->painel_->orderOut();
      });
}

std::shared_ptr<NSView> Aviso::conteudo(int64_t quantidade) {
  TextosDoBundle textos(NSBundle::mainBundle());
  return conteudo(zarvo_core::TextoDoAviso::titulo(quantidade, textos),
                  zarvo_core::TextoDoAviso::dica(textos));
}

// Builds a new view each time: the icon beside a column of two labels, over a blurred, rounded
// background whose size follows the text.
std::shared_ptr<NSView> Aviso::conteudo(const std::string& tituloDoAviso,
                                        const std::string& dicaDoAviso) {
  auto fundo = std::make_shared<NSVisualEffectView>();
  fundo->setMaterial(NSVisualEffectMaterialHUDWindow);
  fundo->setBlendingMode(NSVisualEffectBlendingModeBehindWindow);
  fundo->setState(NSVisualEffectStateActive);
  fundo->setWantsLayer(true);
  fundo->layer()->setCornerRadius(14);
  fundo->layer()->setMasksToBounds(true);

  auto icone = NSImageView::imageViewWithImage(IconeDaBarra::imagem());
  // The icon's image is 16 points, so it must be allowed to grow to the 26 set below.
  icone->setImageScaling(NSImageScaleProportionallyUpOrDown);
  icone->setContentTintColor(NSColor::labelColor());
  icone->setTranslatesAutoresizingMaskIntoConstraints(false);

  auto titulo = NSTextField::labelWithString(tituloDoAviso);
  titulo->setFont(NSFont::systemFontOfSize(14, NSFontWeightSemibold));

  auto dica = NSTextField::labelWithString(dicaDoAviso);
  dica->setFont(NSFont::systemFontOfSize(12));
  dica->setTextColor(NSColor::labelColor()->colorWithAlphaComponent(0.72));

  auto coluna = NSStackView::stackViewWithViews({titulo, dica});
  coluna->setOrientation(NSUserInterfaceLayoutOrientationVertical);
  coluna->setAlignment(NSLayoutAttributeLeading);
  coluna->setSpacing(2);

  auto linha = NSStackView::stackViewWithViews({icone, coluna});
  linha->setOrientation(NSUserInterfaceLayoutOrientationHorizontal);
  linha->setAlignment(NSLayoutAttributeCenterY);
  linha->setSpacing(12);
  linha->setTranslatesAutoresizingMaskIntoConstraints(false);
  fundo->addSubview(linha);

  NSLayoutConstraint::activateConstraints({
      icone->widthAnchor().constraintEqualToConstant(26),
      icone->heightAnchor().constraintEqualToConstant(26),
  });
  // Trailing and bottom constants are negative because they inset towards the interior: a row of
  // 200 × 40 gives a background of 236 × 62.
  NSLayoutConstraint::activateConstraints({
      linha->leadingAnchor().constraintEqualToAnchor(fundo->leadingAnchor(), 16),
      linha->trailingAnchor().constraintEqualToAnchor(fundo->trailingAnchor(), -20),
      linha->topAnchor().constraintEqualToAnchor(fundo->topAnchor(), 11),
      linha->bottomAnchor().constraintEqualToAnchor(fundo->bottomAnchor(), -11),
  });
  // Gives the view a real frame even before a panel holds it.
  fundo->setFrameSize(fundo->fittingSize());
  return fundo;
}

// Falls back to the main screen when no screen contains the pointer, and leaves the panel where it
// is when there is none at all.
void Aviso::posicionar(NSPanel& painel) {
  CGPoint mouse = NSEvent::mouseLocation();
  std::shared_ptr<NSScreen> tela;
  for (const auto& t : NSScreen::screens()) {
    if (CGRectContainsPoint(t->frame(), mouse)) {
      tela = t;
      break;
    }
  }
  if (!tela) tela = NSScreen::mainScreen();
  if (!tela) return;
  // The visible frame leaves out the menu bar and the Dock. With x from 0 to 1440, a bottom at 70
  // and a panel 240 wide, the origin is (600, 166).
  CGRect visivel = tela->visibleFrame();
  painel.setFrameOrigin(CGPointMake(CGRectGetMidX(visivel) - 0.5 * painel.frame().size.width,
                                    CGRectGetMinY(visivel) + 96));
}

}  // namespace zarvo
