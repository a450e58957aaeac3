#pragma once
// The window the user gets on opening Tondix again while its scissors is not in the menu bar
// (the Mac hid it: a full menu bar, the camera notch, macOS 26's Menu Bar settings, or a
// visibility it remembers). With no Dock icon and no menu, it is the only way to Tondix then: it
// says where the scissors went and how to bring it back, and offers what the menu offers first,
// the switch and quitting.
#include <functional>
#include <memory>

#include "Plataforma/AppKit/NSButton.h"
#include "Plataforma/AppKit/NSWindow.h"
#include "Plataforma/NSObject.h"

using namespace mac;

namespace zarvo {

class TesouraEscondida : public NSObject, public std::enable_shared_from_this<TesouraEscondida> {
  // Only `criar` can make a Chave: the constructor is public for std::make_shared, and no one
  // else can call it.
  struct Chave {
    explicit Chave() = default;
  };

 public:
  // Whether the keyboard is being watched, and what the switch does (as the menu's header).
  using Ligado = std::function<bool()>;
  using Alternar = std::function<void()>;

  static std::shared_ptr<TesouraEscondida> criar(Ligado ligado, Alternar alternar);
  TesouraEscondida(Chave, Ligado ligado, Alternar alternar);
  // Shows the window, in front; shown again, it comes forward with the switch brought up to date.
  void mostrar();
  const std::shared_ptr<NSWindow>& janela() const { return janela_; }

  // The window's buttons.
  void alternar(const id& remetente);
  void sair(const id& remetente);
  void fechar(const id& remetente);

 private:
  void montar();

  Ligado ligado_;
  Alternar alternar_;
  std::shared_ptr<NSWindow> janela_;
  std::shared_ptr<NSButton> interruptor_;
};

}  // namespace zarvo
