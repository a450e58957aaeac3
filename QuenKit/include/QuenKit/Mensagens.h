#pragma once
// A log message with its level, and the list of the messages the kit's own services log. An
// application keeps its own list the same way (Tondix's is Zarvo/Mensagens.h). A message's
// argument types are part of its type, so a call with the wrong arguments does not compile.
#include <cstdint>
#include <string_view>
#include <type_traits>

#include "Plataforma/Log.h"

using namespace mac;

namespace quenkit {

template <class... Args>
struct Mensagem {
  OSLogType nivel;
  OSLogMessage<Args...> formato;
};

template <class... Args>
void registrar(const Logger& diario, const Mensagem<Args...>& mensagem,
               const std::type_identity_t<Args>&... argumentos) {
  diario.log(mensagem.nivel, mensagem.formato, argumentos...);
}

namespace mensagens {

using Texto = std::string_view;
constexpr auto padrao = OS_LOG_TYPE_DEFAULT;
constexpr auto erro = OS_LOG_TYPE_ERROR;

// Logged by the kit's services, to the kit's logger.
inline constexpr Mensagem<Texto> abrirComMacFalhou{erro, "abrir com o Mac: %{public}s"};
inline constexpr Mensagem<Texto, int32_t> atalhoNaoRegistrou{
    erro, "atalho %{public}s: não registrou (%{public}d)"};
inline constexpr Mensagem<int32_t> tratadorDeAtalhosFalhou{
    erro, "atalhos: não instalou o tratador (%{public}d)"};
inline constexpr Mensagem<Texto> reabrirParaIdiomaFalhou{
    erro, "reabrir para trocar o idioma: %{public}s"};
inline constexpr Mensagem<Texto> relatorioDeErroEncontrado{
    padrao, "relatório de erro encontrado: %{public}s"};
inline constexpr Mensagem<> alertaEsperaUmClique{
    padrao, "o Mac não trouxe o app à frente: o alerta espera um clique no item da barra"};

}  // namespace mensagens
}  // namespace quenkit
