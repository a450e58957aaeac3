#pragma once
// Update checking: the thin layer between the application and the update framework. It arms the
// framework once at launch, offers the menu row "Procurar atualizações…" (enabled only when a
// check can start), and brings the application forward when the framework shows a window, since
// an agent application has no Dock icon to do it.
#include <memory>
#include <optional>

#include "Atualizador/Atualizador.h"
#include "Plataforma/AppKit/NSMenu.h"
#include "Plataforma/NSObject.h"

namespace zarvo {

class Atualizacoes {
 public:
  Atualizacoes() = delete;

  // Arms update checking, once; outside an application bundle it stays off for the run.
  static void ligar();
  // A new menu row for the status menu.
  static std::shared_ptr<NSMenuItem> item();

  // The target of every update row.
  class Botao : public NSObject, public NSMenuItemValidation {
   public:
    void procurar(const id& remetente);
    bool validateMenuItem(const std::shared_ptr<NSMenuItem>& item) override;
  };

  // The delegate of the framework's standard user interface.
  class Janelas : public NSObject, public atualizador::DelegadoDaInterface {
   public:
    bool supportsGentleScheduledUpdateReminders() override;
    void standardUserDriverWillHandleShowingUpdate(bool seraMostradaPelaInterface) override;
    void standardUserDriverWillShowModalAlert() override;
  };

  // The updater's delegate: the framework's defaults apply throughout.
  class Delegado : public NSObject, public atualizador::DelegadoDoAtualizador {};

  // Whether checking has been armed in this process.
  static bool ligado() { return controle().has_value(); }

 private:
  static std::optional<atualizador::ControladorPadraoDeAtualizacao>& controle();
  static const std::shared_ptr<Delegado>& delegado();
  static const std::shared_ptr<Janelas>& janelas();
  static const std::shared_ptr<Botao>& botao();
};

}  // namespace zarvo
