/*
 * Fills in log formats and writes each finished line to the transcript, repeating it on standard
 * error when the transcript is not going to the output.
 */
#include "Plataforma/Log.h"

#include <iostream>

#include "MacSimulado/Transcricao.h"

namespace os_log_detalhe {

void formatoNaoConfereComOsArgumentos() {}

std::string preencher(std::string_view formato, const std::vector<std::string>& valores) {
  std::string r;
  std::size_t proximo = 0;
  for (std::size_t i = 0; i < formato.size(); ++i) {
    if (formato[i] != '%') {
      r += formato[i];
      continue;
    }
    if (formato.substr(i, 2) == "%%") {
      r += '%';
      ++i;
      continue;
    }
    // The lengths of "%{public}ld" and "%{public}s"; any other placeholder is skipped as if it had
    // 10 characters. A placeholder without a value becomes empty text.
    std::size_t tamanho = formato.substr(i, 11) == "%{public}ld" ? 11 : 10;
    r += proximo < valores.size() ? valores[proximo] : std::string();
    ++proximo;
    i += tamanho - 1;
  }
  return r;
}

}  // namespace os_log_detalhe

bool Logger::isEnabled(OSLogType) const {
  return true;
}

void Logger::emitir(OSLogType tipo, const std::string& texto) const {
  std::string linha = subsystem_ + "/" + category_ + " " +
                      (tipo == OS_LOG_TYPE_ERROR ? "error" : "default") + ": " + texto;
  mac_simulado::transcrever("log", linha);
  if (!mac_simulado::transcricaoNaSaida()) std::cerr << "log: " << linha << "\n";
}
