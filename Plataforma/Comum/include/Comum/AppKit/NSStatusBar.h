#pragma once
// The state of status items and their buttons (`Plataforma/AppKit/NSStatusBar.h`) on the backends
// that keep it themselves, the simulated Mac and the null backend: each class's `Dados`.
#include <memory>
#include <string>

#include "Plataforma/AppKit/NSStatusBar.h"

using namespace mac;

struct NSStatusBarButton::Dados {
  std::shared_ptr<NSImage> imagem;
  std::string titulo;
  std::weak_ptr<NSObject> alvo;
  SEL acao;
  NSEventMask mascara = NSEventMaskLeftMouseUp;
  bool esmaecido = false;
  bool habilitado = true;
  bool destacado = false;
  NSControlStateValue estado = NSControlStateValueOff;
  std::weak_ptr<NSStatusItem> item;
};

struct NSStatusItem::Dados {
  // The number the backend gives each status item it makes, in order.
  int numero = 0;
  CGFloat comprimento = NSVariableStatusItemLength;
  std::shared_ptr<NSStatusBarButton> botao;
  std::shared_ptr<NSMenu> menu;
  std::string nomeSalvo;
  bool visivel = true;
};
