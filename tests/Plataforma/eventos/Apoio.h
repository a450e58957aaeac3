#pragma once
// A fresh simulated Mac for every test, with the keyboard, the taps, the applications, the
// pasteboard and the Finder back at their start.
#include <gtest/gtest.h>

#include <string>

#include "ApoioDosTestes/MacLimpo.h"
#include "MacSimulado/Mac.h"
#include "MacSimulado/Relogio.h"
#include "MacSimulado/Teclado.h"
#include "MacSimulado/Teclados.h"
#include "MacSimulado/Transcricao.h"

using namespace mac;

namespace teste_eventos {

class MacLimpo : public teste_comum::MacLimpo {
 protected:
  static void correr(double segundos) { mac_simulado::correrPor(segundos); }
};

}  // namespace teste_eventos
