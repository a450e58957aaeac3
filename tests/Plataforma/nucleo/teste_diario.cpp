// Unified logging: placeholders filled with their values, one transcript line per message with
// the logger's subsystem, category and level.
#include <cstdint>
#include <string>
#include <string_view>

#include "Apoio.h"
#include "MacSimulado/ObjetosDaPlataforma.h"
#include "Plataforma/Log.h"

using namespace mac;

namespace {

using teste_nucleo::linhasDaTranscricao;
using Diario = teste_nucleo::MacNovo;

TEST_F(Diario, MarcadoresSaoPreenchidosELinhaVaiParaATranscricao) {
  const Logger diario("com.exemplo.app", "teste");
  EXPECT_EQ(mac_simulado::subsistemaDe(diario), "com.exemplo.app");
  EXPECT_EQ(mac_simulado::categoriaDe(diario), "teste");
  EXPECT_TRUE(diario.isEnabled(OS_LOG_TYPE_DEFAULT));
  EXPECT_TRUE(diario.isEnabled(OS_LOG_TYPE_ERROR));

  const std::string texto = "coração";
  const std::string_view vista = "vista";
  diario.log("recorte ligado");
  diario.log("papel do foco: %{public}s", texto);
  // Placeholders may touch and take a literal, a string_view or a std::string alike: "a" and
  // "vista" join as "avista", then "|c" follows.
  diario.log("%{public}s%{public}s|%{public}s", "a", vista, std::string("c"));
  // 2^40 is 1099511627776, which needs more than 32 bits, so a value narrowed on the way would
  // print differently.
  diario.log("corte guardado: %{public}ld item(ns)", int64_t{1} << 40);
  diario.log("mínimo %{public}d, máximo %{public}d", INT32_MIN, INT32_MAX);
  // "%%" prints one percent sign and uses up no argument, so the 7 still reaches the placeholder
  // after it.
  diario.log("100%% certo, %{public}d%%", 7);
  // A value is never read as a format.
  diario.log("valor: %{public}s", "50%{public}d %% %s");
  diario.error("atalho %{public}s: não registrou (%{public}d)", "⌘⇧X", -9878);
  // An empty value still fills its placeholder, so the expected line ends in the space after the
  // colon.
  diario.log(OS_LOG_TYPE_ERROR, "abrir com o Mac: %{public}s", "");
  diario.log(OS_LOG_TYPE_DEFAULT, "escuta religada");

  std::vector<std::string> esperado = {
      "log: com.exemplo.app/teste default: recorte ligado",
      "log: com.exemplo.app/teste default: papel do foco: coração",
      "log: com.exemplo.app/teste default: avista|c",
      "log: com.exemplo.app/teste default: corte guardado: 1099511627776 item(ns)",
      "log: com.exemplo.app/teste default: mínimo -2147483648, máximo 2147483647",
      "log: com.exemplo.app/teste default: 100% certo, 7%",
      "log: com.exemplo.app/teste default: valor: 50%{public}d %% %s",
      "log: com.exemplo.app/teste error: atalho ⌘⇧X: não registrou (-9878)",
      "log: com.exemplo.app/teste error: abrir com o Mac: ",
      "log: com.exemplo.app/teste default: escuta religada",
  };
  // The whole list is compared in order, without the time prefix, so the name and level queries
  // above must leave no line of their own.
  EXPECT_EQ(linhasDaTranscricao(), esperado);
}

TEST_F(Diario, LinhaLevaAHoraDoRelogio) {
  const Logger diario("s", "c");
  // The clock has to advance before the message, whose prefix then shows 2.5 as "   2.500": three
  // decimals, padded to eight characters.
  mac_simulado::gastar(2.5);
  diario.log("x");
  EXPECT_EQ(mac_simulado::transcricaoEmMemoria(), "[   2.500] log: s/c default: x\n");
}

}  // namespace
