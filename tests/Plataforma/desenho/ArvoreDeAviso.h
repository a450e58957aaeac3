/*
 * Builds the whole tree in one call and hands back shared pointers to its views, so that a caller
 * can examine each of them after layout. The work goes from the inside out: icon and labels, the
 * column, the row, and last the row's ties to the background. Sizes travel the same way: the
 * icon's fixed square and the labels' text size the row, the margins are added around it, and the
 * resulting fitting size becomes the background's frame.
 */
#pragma once
// A view tree built the way the cut notice builds its content: a translucent rounded background
// holding a row of an icon and a column of two labels, tied to the background by constraints.
#include <memory>
#include <string>

#include "Plataforma/AppKit.h"

using namespace mac;

struct ArvoreDeAviso {
  std::shared_ptr<NSVisualEffectView> fundo;
  std::shared_ptr<NSImageView> icone;
  std::shared_ptr<NSTextField> titulo;
  std::shared_ptr<NSTextField> dica;
  std::shared_ptr<NSStackView> coluna;
  std::shared_ptr<NSStackView> linha;

  // With `aoContrario`, the same constraints are written from the background's side.
  static ArvoreDeAviso montar(std::shared_ptr<NSImage> imagem, const std::string& textoDoTitulo,
                              const std::string& textoDaDica, bool aoContrario = false) {
    ArvoreDeAviso a;
    a.fundo = std::make_shared<NSVisualEffectView>();
    a.fundo->setMaterial(NSVisualEffectMaterialHUDWindow);
    a.fundo->setBlendingMode(NSVisualEffectBlendingModeBehindWindow);
    a.fundo->setState(NSVisualEffectStateActive);
    // The layer has to be asked for before it is used: the two calls below go through layer(), and
    // a view without a layer has none to give.
    a.fundo->setWantsLayer(true);
    a.fundo->layer()->setCornerRadius(14);
    a.fundo->layer()->setMasksToBounds(true);

    a.icone = NSImageView::imageViewWithImage(std::move(imagem));
    a.icone->setImageScaling(NSImageScaleProportionallyUpOrDown);
    a.icone->setContentTintColor(NSColor::labelColor());
    // Left on, the autoresizing mask would become constraints of its own, which would conflict
    // with the 26-point square below.
    a.icone->setTranslatesAutoresizingMaskIntoConstraints(false);
    NSLayoutConstraint::activateConstraints(
        {a.icone->widthAnchor().constraintEqualToConstant(26),
         a.icone->heightAnchor().constraintEqualToConstant(26)});

    a.titulo = NSTextField::labelWithString(textoDoTitulo);
    a.titulo->setFont(NSFont::systemFontOfSize(14, NSFontWeightSemibold));
    a.dica = NSTextField::labelWithString(textoDaDica);
    a.dica->setFont(NSFont::systemFontOfSize(12));
    a.dica->setTextColor(NSColor::labelColor()->colorWithAlphaComponent(0.72));

    a.coluna = NSStackView::stackViewWithViews({a.titulo, a.dica});
    a.coluna->setOrientation(NSUserInterfaceLayoutOrientationVertical);
    a.coluna->setAlignment(NSLayoutAttributeLeading);
    a.coluna->setSpacing(2);

    a.linha = NSStackView::stackViewWithViews({a.icone, a.coluna});
    a.linha->setOrientation(NSUserInterfaceLayoutOrientationHorizontal);
    a.linha->setAlignment(NSLayoutAttributeCenterY);
    a.linha->setSpacing(12);
    a.linha->setTranslatesAutoresizingMaskIntoConstraints(false);
    // The row must be inside the background before they are tied together: a constraint between
    // two views can only be activated when they share an ancestor.
    a.fundo->addSubview(a.linha);

    auto& l = *a.linha;
    auto& f = *a.fundo;
    if (!aoContrario) {
      // Trailing and bottom offsets are negative because the row ends before the background does.
      // A row 138 wide and 26 high gives a background of 16 + 138 + 20 = 174 by 11 + 26 + 11 = 48.
      NSLayoutConstraint::activateConstraints({
          l.leadingAnchor().constraintEqualToAnchor(f.leadingAnchor(), 16),
          l.trailingAnchor().constraintEqualToAnchor(f.trailingAnchor(), -20),
          l.topAnchor().constraintEqualToAnchor(f.topAnchor(), 11),
          l.bottomAnchor().constraintEqualToAnchor(f.bottomAnchor(), -11),
      });
    } else {
      // The same four equations solved for the background, so each offset changes sign: row =
      // background + 16 becomes background = row - 16. Both branches must give the same layout, so
      // a margin changed in one has to change in the other.
      NSLayoutConstraint::activateConstraints({
          f.leadingAnchor().constraintEqualToAnchor(l.leadingAnchor(), -16),
          f.trailingAnchor().constraintEqualToAnchor(l.trailingAnchor(), 20),
          f.topAnchor().constraintEqualToAnchor(l.topAnchor(), -11),
          f.bottomAnchor().constraintEqualToAnchor(l.bottomAnchor(), 11),
      });
    }
    // Comes last because the fitting size is worked out from the constraints; measured before they
    // were active, it would leave the margins out.
    a.fundo->setFrameSize(a.fundo->fittingSize());
    return a;
  }
};
