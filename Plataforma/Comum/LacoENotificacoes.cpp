// Work items, timers and notifications: what they keep and give back, the same on every backend
// that keeps their state itself. Running them is each backend's own.
#include "Comum/Dispatch.h"
#include "Comum/Foundation.h"
#include "Plataforma/Dispatch.h"
#include "Plataforma/Foundation.h"

using namespace mac;

// ---- Work items -----------------------------------------------------------------------------

DispatchWorkItem::DispatchWorkItem(std::function<void()> block)
    : dados_(std::make_shared<Dados>(Dados{std::move(block), false})) {}

void DispatchWorkItem::cancel() {
  dados_->cancelado = true;
}

bool DispatchWorkItem::isCancelled() const {
  return dados_->cancelado;
}

void DispatchWorkItem::perform() {
  // The block may let go of the item: it keeps its own share of the state while it runs.
  auto dados = dados_;
  if (!dados->cancelado && dados->bloco) dados->bloco();
}

// ---- Timers ---------------------------------------------------------------------------------

NSTimer::NSTimer(std::shared_ptr<Dados> dados) : dados_(std::move(dados)) {}

bool NSTimer::isValid() const {
  return dados_->valido;
}

double NSTimer::timeInterval() const {
  return dados_->intervalo;
}

// ---- Notifications --------------------------------------------------------------------------

NSNotification::NSNotification(NSNotificationName name, std::shared_ptr<void> object)
    : dados_(std::make_shared<const Dados>(Dados{std::move(name), std::move(object)})) {}

const NSNotificationName& NSNotification::name() const {
  return dados_->nome;
}

const std::shared_ptr<void>& NSNotification::object() const {
  return dados_->objeto;
}
