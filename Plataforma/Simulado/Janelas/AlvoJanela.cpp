// Windows as targets of the click and screen-reader verbs: "janela <n>" is the n-th window on
// screen, back to front, as `tela lista` numbers them; points are in its content view.
#include "MacSimulado/Controles.h"
#include "MacSimulado/Janelas.h"

using namespace mac;

namespace mac_simulado {
namespace {

const RegistroDeAlvo alvoJanela{{
    "janela",
    "janela <n>",
    [](const Argumentos& a, std::size_t primeira, std::size_t& usadas) {
      const std::string& texto = a.em(primeira, "o número da janela");
      const auto n = lerInteiro(texto, "número da janela");
      const auto lista = janelasNaTela();
      if (n < 1 || n > static_cast<long long>(lista.size()))
        throw ErroDeCenario("não há janela " + texto + " na tela (há " +
                            std::to_string(lista.size()) + ")");
      usadas = 1;
      return lista[static_cast<std::size_t>(n - 1)]->contentView();
    },
}};

}  // namespace
}  // namespace mac_simulado
