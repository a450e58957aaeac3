// Work items, timers and notifications: what they keep and give back, the same on every backend
// that keeps their state itself, and both notification centres' registrations. Running work and
// timers, and delivering a distributed notification, are each backend's own.
#include <algorithm>

#include "Comum/Dispatch.h"
#include "Comum/Foundation.h"
#include "Plataforma/CoreFoundation.h"
#include "Plataforma/Dispatch.h"
#include "Plataforma/Foundation.h"

using namespace mac;

// ---- Work items -----------------------------------------------------------------------------

DispatchWorkItem::DispatchWorkItem(std::function<void()> block)
    : dados_(std::make_shared<Dados>(Dados{std::move(block), false})) {}

// Sets a flag that perform() reads before starting. A block already running is not interrupted,
// though it can ask isCancelled() and stop by itself.
void DispatchWorkItem::cancel() {
  dados_->cancelado = true;
}

bool DispatchWorkItem::isCancelled() const {
  return dados_->cancelado;
}

void DispatchWorkItem::perform() {
  // The block may let go of the item: it keeps its own share of the state while it runs.
  auto dados = dados_;
  // The block stays in place after it runs, so a second perform() runs it again unless the item
  // was cancelled. An item with an empty block does nothing.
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

// The object has no type here: whoever posts and whoever listens must agree on what it is before
// casting it.
const std::shared_ptr<void>& NSNotification::object() const {
  return dados_->objeto;
}

// ---- The default notification centre --------------------------------------------------------
// Everything runs on the main thread, so a block observer on the main queue runs while the
// notification is posted, as on the Mac.

namespace {

// One registration, which is also the token the caller gets back. The list below holds it too, so
// dropping the token does not end the registration; removeObserver does.
struct Observador : NSNotificationObserver {
  NSNotificationName nome;
  // Compared by address and not owned. Null accepts a notification from any object.
  const void* objeto = nullptr;
  std::function<void(const NSNotification&)> bloco;
  // Turned off on removal, because a post under way works on a copy of the list and would
  // otherwise still call a removed block.
  bool ativo = true;
};

// Allocated once and not destroyed, so it can still be used by other static objects while they are
// torn down at exit.
std::vector<std::shared_ptr<Observador>>& observadores() {
  static auto& o = *new std::vector<std::shared_ptr<Observador>>;
  return o;
}

}  // namespace

NSOperationQueue& NSOperationQueue::mainQueue() {
  static NSOperationQueue fila;
  return fila;
}

NSNotificationCenter& NSNotificationCenter::defaultCenter() {
  static NSNotificationCenter centro;
  return centro;
}

// An empty name hears every name and a null object hears every sender. The queue is not used.
std::shared_ptr<NSNotificationObserver> NSNotificationCenter::addObserverForName(
    const NSNotificationName& nome, const void* objeto, NSOperationQueue*,
    std::function<void(const NSNotification&)> bloco) {
  auto o = std::make_shared<Observador>();
  o->nome = nome;
  o->objeto = objeto;
  o->bloco = std::move(bloco);
  observadores().push_back(o);
  return o;
}

// Matches the token by address, so removing it twice, or passing null, changes nothing.
void NSNotificationCenter::removeObserver(
    const std::shared_ptr<NSNotificationObserver>& observador) {
  std::erase_if(observadores(), [&observador](const auto& o) {
    const bool sai = o.get() == observador.get();
    if (sai) o->ativo = false;
    return sai;
  });
}

void NSNotificationCenter::postNotification(const NSNotification& notificacao) {
  // A block may add or remove observers: those present now hear it, unless removed meanwhile.
  const auto lista = observadores();
  // The copied list also shares ownership, so a block that removes its own observer does not
  // destroy the function it is running in.
  for (const auto& o : lista) {
    if (!o->ativo || !o->bloco) continue;
    // Both filters must let the notification through: an observer of name "a" and object X hears
    // "a" from X, but not "a" from Y or "b" from X.
    if (!o->nome.empty() && o->nome != notificacao.name()) continue;
    if (o->objeto && o->objeto != notificacao.object().get()) continue;
    o->bloco(notificacao);
  }
}

// ---- The distributed notification centre ----------------------------------------------------

class mac::CFNotificationCenter {};

// One registration with the distributed centre. The pointers are borrowed: the observer is handed
// back to the callback, and the object serves for comparison.
struct mac_comum::RegistroDistribuido {
  const void* observador = nullptr;
  CFNotificationCallback chamada = nullptr;
  std::string nome;
  const void* objeto = nullptr;
  bool ativo = true;
};

namespace {

std::vector<std::shared_ptr<mac_comum::RegistroDistribuido>>& distribuidos() {
  static auto& d = *new std::vector<std::shared_ptr<mac_comum::RegistroDistribuido>>;
  return d;
}

}  // namespace

// There is a single centre and it holds no data. Its address serves as a handle that is not null,
// while the registrations live in the list above.
CFNotificationCenterRef mac::CFNotificationCenterGetDistributedCenter() {
  static CFNotificationCenter centro;
  return &centro;
}

void mac::CFNotificationCenterAddObserver(CFNotificationCenterRef center, const void* observer,
                                          CFNotificationCallback callBack, CFNotificationName name,
                                          const void* object, CFNotificationSuspensionBehavior) {
  // Without a centre or a callback nothing is registered, so the delivery below can call `chamada`
  // without testing it.
  if (!center || !callBack) return;
  // Each call adds an entry, even one equal to an earlier one, and equal entries are each
  // delivered. `ativo` is left out and so starts as true.
  distribuidos().push_back(std::make_shared<mac_comum::RegistroDistribuido>(
      mac_comum::RegistroDistribuido{observer, callBack, std::string(name), object}));
}

void mac::CFNotificationCenterRemoveObserver(CFNotificationCenterRef center, const void* observer,
                                             CFNotificationName name, const void* object) {
  if (!center) return;
  std::erase_if(distribuidos(), [&](const auto& r) {
    // An empty name or a null object widens the removal: an observer registered for "a" and "b"
    // loses both when the name is empty and the object null. Giving name "a" does not remove an
    // entry registered with an empty name.
    const bool sai = r->observador == observer && (name.empty() || r->nome == name) &&
                     (!object || r->objeto == object);
    if (sai) r->ativo = false;
    return sai;
  });
}

// Chooses who hears a notification at this moment, apart from delivering it. The pointers are
// weak, so a registration removed before its delivery is not kept alive by the wait.
std::vector<std::weak_ptr<mac_comum::RegistroDistribuido>> mac_comum::alcancadosPor(
    CFNotificationName nome, const void* objeto) {
  std::vector<std::weak_ptr<RegistroDistribuido>> alcancados;
  for (const auto& r : distribuidos()) {
    if (!r->nome.empty() && r->nome != nome) continue;
    if (r->objeto && r->objeto != objeto) continue;
    alcancados.push_back(r);
  }
  return alcancados;
}

void mac_comum::entregarDistribuida(const std::weak_ptr<RegistroDistribuido>& registro,
                                    const std::string& nome) {
  // The lock keeps the registration alive during the callback, even if the callback removes it.
  // `ativo` covers an entry that was removed while something else still holds it.
  const auto r = registro.lock();
  if (!r || !r->ativo) return;
  // The callback receives null for both the object and the user info; the object given when
  // registering serves only as a filter in alcancadosPor.
  r->chamada(CFNotificationCenterGetDistributedCenter(), const_cast<void*>(r->observador), nome,
             nullptr, nullptr);
}

// Drops the registrations of both centres. They are turned off before the lists are emptied, so a
// post or delivery already under way skips the observers it has not reached.
void mac_comum::esquecerObservadores() {
  for (const auto& o : observadores()) o->ativo = false;
  observadores().clear();
  for (const auto& r : distribuidos()) r->ativo = false;
  distribuidos().clear();
}
