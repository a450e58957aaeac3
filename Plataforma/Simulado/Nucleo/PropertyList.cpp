/*
 * Builds dates by adding the simulated clock's reading to the simulation's starting point on the
 * calendar.
 */
#include "Plataforma/PropertyList.h"

#include "MacSimulado/Relogio.h"

using namespace mac;

NSDate NSDate::now() {
  return NSDate{mac_simulado::inicioNoCalendario() + mac_simulado::agora()};
}

NSDate NSDate::dateWithTimeIntervalSinceNow(double segundos) {
  return NSDate{now().timeIntervalSinceReferenceDate + segundos};
}
