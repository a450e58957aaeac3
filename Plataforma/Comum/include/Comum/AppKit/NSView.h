#pragma once
// The state of views, their layers, constraints and anchors (`Plataforma/AppKit/NSView.h`) on the
// backends that keep it themselves, the simulated Mac and the null backend: each class's `Dados`.
#include <memory>
#include <string>
#include <vector>

#include "Plataforma/AppKit/NSView.h"

using namespace mac;

struct CALayer::Dados {
  CGFloat raio = 0;
  CGColorRef fundo;
  bool recorta = false;
};

struct NSLayoutConstraint::Dados {
  std::weak_ptr<NSView> primeira;
  NSLayoutAttribute primeiroAtributo = NSLayoutAttributeNotAnAttribute;
  std::weak_ptr<NSView> segunda;
  NSLayoutAttribute segundoAtributo = NSLayoutAttributeNotAnAttribute;
  CGFloat constante = 0;
  bool ativa = false;
};

struct NSView::Dados {
  CGRect frame = CGRectZero;
  std::weak_ptr<NSView> supervista;
  // The window whose content view (or status item's button) this view is.
  std::weak_ptr<NSWindow> janela;
  std::vector<std::shared_ptr<NSView>> subvistas;
  // The active constraints whose first item is this view.
  std::vector<std::shared_ptr<NSLayoutConstraint>> restricoes;
  std::shared_ptr<CALayer> camada;
  bool mascara = true;
  std::string rotuloAcessivel;
  std::string papel;
  std::string subpapel;
  int elemento = -1;  // -1: the class decides
  bool oculta = false;
  // The menu item whose custom view this is, set by the item.
  std::weak_ptr<NSMenuItem> itemDoMenu;
  std::string dica;
};

struct NSLayoutAnchor::Dados {
  std::weak_ptr<NSView> vista;
  NSLayoutAttribute atributo = NSLayoutAttributeNotAnAttribute;
};
