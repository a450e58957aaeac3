// The default notification centre of the simulated Mac. Everything runs on the main thread, so
// a block observer on the main queue runs while the notification is posted, as on the Mac.
#include <algorithm>
#include <vector>

#include "MacSimulado/Mac.h"
#include "MacSimulado/Programa.h"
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
