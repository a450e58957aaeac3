// The simulated Mac's side of the notification centres (their registrations are kept in
// Comum/LacoENotificacoes.cpp): a distributed notification comes from another process, so it
// reaches the program's observers on a later turn of the main run loop, in whatever mode it runs;
// an observer removed meanwhile does not get it. Both centres' registrations are the program's
// process's and go with it.
#include <string>

#include "Comum/Foundation.h"
#include "MacSimulado/Mac.h"
#include "MacSimulado/Programa.h"
#include "MacSimulado/Relogio.h"
#include "Plataforma/CoreFoundation.h"

using namespace mac;

namespace {

mac_simulado::RegistroDeReinicio reinicioDasNotificacoes(mac_comum::esquecerObservadores);
mac_simulado::RegistroDeFimDoPrograma fimDasNotificacoes(mac_comum::esquecerObservadores);

}  // namespace

void mac::CFNotificationCenterPostNotification(CFNotificationCenterRef center,
                                               CFNotificationName name, const void* object,
                                               const void*, Boolean) {
  if (!center) return;
  for (auto& registro : mac_comum::alcancadosPor(name, object)) {
    mac_simulado::agendarDoPrograma(mac_simulado::agora(),
                                    [registro = std::move(registro), nome = std::string(name)] {
                                      mac_comum::entregarDistribuida(registro, nome);
                                    });
  }
}
