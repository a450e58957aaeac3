// The default notification centre of the simulated Mac, and its distributed one. Everything runs
// on the main thread, so a block observer on the main queue runs while the notification is
// posted, as on the Mac.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "MacSimulado/Mac.h"
#include "MacSimulado/Programa.h"
#include "MacSimulado/Relogio.h"
#include "Plataforma/Foundation.h"

using namespace mac;

namespace {

struct Registro : NSNotificationObserver {
  NSNotificationName nome;
  const void* objeto = nullptr;
  std::function<void(const NSNotification&)> bloco;
  bool ativo = true;
};

std::vector<std::shared_ptr<Registro>>& registros() {
  static auto& r = *new std::vector<std::shared_ptr<Registro>>;
  return r;
}

void esquecerObservadores() {
  for (const auto& r : registros()) r->ativo = false;
  registros().clear();
}

mac_simulado::RegistroDeReinicio reinicioDasNotificacoes(esquecerObservadores);
// The default centre is the process's: its observers go with the program's process.
mac_simulado::RegistroDeFimDoPrograma fimDasNotificacoes(esquecerObservadores);

}  // namespace

NSOperationQueue& NSOperationQueue::mainQueue() {
  static NSOperationQueue fila;
  return fila;
}

NSNotificationCenter& NSNotificationCenter::defaultCenter() {
  static NSNotificationCenter centro;
  return centro;
}

std::shared_ptr<NSNotificationObserver> NSNotificationCenter::addObserverForName(
    const NSNotificationName& nome, const void* objeto, NSOperationQueue*,
    std::function<void(const NSNotification&)> bloco) {
  auto r = std::make_shared<Registro>();
  r->nome = nome;
  r->objeto = objeto;
  r->bloco = std::move(bloco);
  registros().push_back(r);
  return r;
}

void NSNotificationCenter::removeObserver(const std::shared_ptr<NSNotificationObserver>& obs) {
  auto& lista = registros();
  for (auto& r : lista) {
    if (r.get() == obs.get()) r->ativo = false;
  }
  std::erase_if(lista, [&obs](const auto& r) { return r.get() == obs.get(); });
}

void NSNotificationCenter::postNotification(const NSNotification& n) {
  // A block may add or remove observers: those present now hear it, unless removed meanwhile.
  auto lista = registros();
  for (const auto& r : lista) {
    if (!r->ativo || !r->bloco) continue;
    if (!r->nome.empty() && r->nome != n.name()) continue;
    if (r->objeto && r->objeto != n.object().get()) continue;
    r->bloco(n);
  }
}

// ---- The distributed notification centre ----------------------------------------------------
// A notification comes from another process, so it reaches the program's observers on a later
// turn of the main run loop, in whatever mode it runs; an observer removed meanwhile does not
// get it. The registrations are the program's process's and go with it.

class mac::CFNotificationCenter {};

namespace {

struct Distribuido {
  const void* observador = nullptr;
  CFNotificationCallback chamada = nullptr;
  std::string nome;
  const void* objeto = nullptr;
  bool ativo = true;
};

std::vector<std::shared_ptr<Distribuido>>& distribuidos() {
  static auto& r = *new std::vector<std::shared_ptr<Distribuido>>;
  return r;
}

void esquecerDistribuidos() {
  for (const auto& r : distribuidos()) r->ativo = false;
  distribuidos().clear();
}

mac_simulado::RegistroDeReinicio reinicioDosDistribuidos(esquecerDistribuidos);
mac_simulado::RegistroDeFimDoPrograma fimDosDistribuidos(esquecerDistribuidos);

}  // namespace

CFNotificationCenterRef mac::CFNotificationCenterGetDistributedCenter() {
  static CFNotificationCenter centro;
  return &centro;
}

void mac::CFNotificationCenterAddObserver(CFNotificationCenterRef center, const void* observer,
                                          CFNotificationCallback callBack, CFNotificationName name,
                                          const void* object, CFNotificationSuspensionBehavior) {
  if (!center || !callBack) return;
  auto r = std::make_shared<Distribuido>();
  r->observador = observer;
  r->chamada = callBack;
  r->nome = std::string(name);
  r->objeto = object;
  distribuidos().push_back(std::move(r));
}

void mac::CFNotificationCenterRemoveObserver(CFNotificationCenterRef center, const void* observer,
                                             CFNotificationName name, const void* object) {
  if (!center) return;
  std::erase_if(distribuidos(), [&](const std::shared_ptr<Distribuido>& r) {
    const bool sai = r->observador == observer && (name.empty() || r->nome == name) &&
                     (!object || r->objeto == object);
    if (sai) r->ativo = false;
    return sai;
  });
}

void mac::CFNotificationCenterPostNotification(CFNotificationCenterRef center,
                                               CFNotificationName name, const void* object,
                                               const void*, Boolean) {
  if (!center) return;
  for (const auto& r : distribuidos()) {
    if (!r->nome.empty() && r->nome != name) continue;
    if (r->objeto && r->objeto != object) continue;
    std::weak_ptr<Distribuido> fraco = r;
    mac_simulado::agendarDoPrograma(mac_simulado::agora(), [fraco, nome = std::string(name)] {
      auto registro = fraco.lock();
      if (!registro || !registro->ativo) return;
      registro->chamada(CFNotificationCenterGetDistributedCenter(),
                        const_cast<void*>(registro->observador), nome, nullptr, nullptr);
    });
  }
}
