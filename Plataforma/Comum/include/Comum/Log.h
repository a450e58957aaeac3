#pragma once
// The state of loggers (`Plataforma/Log.h`) on the backends that keep it themselves, the simulated
// Mac and the null backend: a logger's `Dados`; and a message's text.
#include <string>
#include <string_view>

#include "Plataforma/Log.h"

using namespace mac;

struct Logger::Dados {
  std::string subsistema;
  std::string categoria;
};

// A message's text: the format with each placeholder filled by its argument (a text as it is,
// an integer in decimal) and "%%" read as "%".
std::string textoDaMensagem(std::string_view formato, const os_log_detalhe::Argumento* argumentos,
                            std::size_t quantos);
