#pragma once
// The state of menus and their items (`Plataforma/AppKit/NSMenu.h`) on the backends that keep it
// themselves, the simulated Mac and the null backend: each class's `Dados`.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Plataforma/AppKit/NSMenu.h"

using namespace mac;

struct NSMenuItem::Dados {
  std::string titulo;
  bool separador = false;
  std::weak_ptr<NSObject> alvo;
  SEL acao;
  std::string tecla;
  NSEventModifierFlags modificadores = NSEventModifierFlagCommand;
  NSControlStateValue estado = NSControlStateValueOff;
  bool habilitado = true;
  bool escondido = false;
  bool teclaEscondido = false;
  NSInteger tag = 0;
  NSInteger recuo = 0;
  std::shared_ptr<NSImage> imagem;
  std::string dica;
  std::optional<PropertyList> representado;
  std::shared_ptr<NSObject> representadoRef;
  std::shared_ptr<NSMenu> submenu;
  std::shared_ptr<NSView> vista;
  std::weak_ptr<NSMenu> menu;
  // Whether the pointer rests on the item in its open menu.
  bool destacado = false;
};

struct NSMenu::Dados {
  std::string titulo;
  std::vector<std::shared_ptr<NSMenuItem>> itens;
  bool autoHabilita = true;
  std::weak_ptr<NSMenuDelegate> delegado;
  CGFloat larguraMinima = 0;
  std::weak_ptr<NSMenu> supermenu;
  // Whether the menu is open on screen now.
  bool aberto = false;
};
