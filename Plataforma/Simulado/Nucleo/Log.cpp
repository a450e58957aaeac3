/*
 * Builds one line from a log call (subsystem, category, level, formatted text) and records it in
 * the transcript, copying it to standard error only when transcricaoNaSaida() is false.
 */
#include "Plataforma/Log.h"

#include <iostream>

#include "Comum/Log.h"
#include "MacSimulado/Transcricao.h"

using namespace mac;

bool Logger::isEnabled(OSLogType) const {
  return true;
}

void Logger::emitir(OSLogType tipo, std::string_view formato,
                    const os_log_detalhe::Argumento* argumentos, std::size_t quantos) const {
  // Only OS_LOG_TYPE_ERROR is labelled "error"; other types all read "default".
  std::string linha = dados_->subsistema + "/" + dados_->categoria + " " +
                      (tipo == OS_LOG_TYPE_ERROR ? "error" : "default") + ": " +
                      textoDaMensagem(formato, argumentos, quantos);
  mac_simulado::transcrever("log", linha);
  if (!mac_simulado::transcricaoNaSaida()) std::cerr << "log: " << linha << "\n";
}
