#pragma once
// Update checking: the thin layer between the application and the update framework. It arms the
// framework once at launch, offers the menu row "Procurar atualizações…" (enabled only when a
// check can start), and brings the application forward when the framework shows a window, since
// an agent application has no Dock icon to do it. The application creates one for its process and
// keeps it: nothing of it is static, so a new process starts unarmed.
#include <memory>
#include <optional>

#include "Atualizador/Atualizador.h"
#include "Plataforma/AppKit/NSMenu.h"
#include "Plataforma/NSObject.h"

using namespace mac;

namespace zarvo {

class Atualizacoes : public std::enable_shared_from_this<Atualizacoes> {
  // Only `criar` can make a Chave: the constructor is public for std::make_shared, and no one
  // else can call it.
  struct Chave {
    explicit Chave() = default;
  };

 public:
  static std::shared_ptr<Atualizacoes> criar();
  explicit Atualizacoes(Chave) {}

  // Arms update checking, once; outside an application bundle it stays off.
  void ligar();
  // A new menu row for the status menu.
  std::shared_ptr<NSMenuItem> item();

  // The target of every update row.
  class Botao : public NSObject, public NSMenuItemValidation {
   public:
    explicit Botao(std::weak_ptr<Atualizacoes> dono) : dono_(std::move(dono)) {}
    void procurar(const id& remetente);
    bool validateMenuItem(const std::shared_ptr<NSMenuItem>& item) override;

   private:
    std::weak_ptr<Atualizacoes> dono_;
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

  // Whether checking has been armed.
  bool ligado() const { return controle_.has_value(); }

 private:
  std::optional<atualizador::ControladorPadraoDeAtualizacao> controle_;
  // The framework holds its delegates, and the rows their target, weakly: kept here.
  std::shared_ptr<Delegado> delegado_ = std::make_shared<Delegado>();
  std::shared_ptr<Janelas> janelas_ = std::make_shared<Janelas>();
  std::shared_ptr<Botao> botao_;
};

}  // namespace zarvo
