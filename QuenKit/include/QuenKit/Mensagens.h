#pragma once
// Every message the program logs, with its level: the one list that the code logs from.
// A message's argument types are part of its type, so a call with the wrong arguments does not
// compile.
#include <cstdint>
#include <string_view>
#include <type_traits>

#include "Plataforma/Log.h"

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
constexpr auto padrao = OSLogType::padrao;
constexpr auto erro = OSLogType::erro;

// The application's logger.
inline constexpr Mensagem<Texto> papelDoFoco{padrao, "papel do foco: %{public}s"};
inline constexpr Mensagem<> recorteLigado{padrao, "recorte ligado"};
inline constexpr Mensagem<> macNaoDeixouEscutar{erro, "o Mac não deixou escutar o teclado"};
inline constexpr Mensagem<> recorteDesligado{padrao, "recorte desligado"};
inline constexpr Mensagem<> escutaReligada{padrao, "escuta religada"};
inline constexpr Mensagem<> escutaNaoReligada{
    padrao, "escuta desligada pelo sistema; sem a permissão de Acessibilidade, fica desligada"};
inline constexpr Mensagem<> permissaoRetiradaEscutaSolta{
    padrao, "a permissão de Acessibilidade foi retirada: a escuta solta o teclado já"};
inline constexpr Mensagem<> escutaParouSemAviso{padrao, "a escuta parou sem aviso; refeita"};
inline constexpr Mensagem<Texto> tecladoEmOutroApp{
    padrao, "%{public}s com o Finder na frente, mas o teclado está em outro app; tecla passou"};
inline constexpr Mensagem<Texto, Texto, Texto> atalhoNoFinder{
    padrao, "%{public}s no Finder: foco %{public}s, tecla %{public}s"};
inline constexpr Mensagem<> moverPedido{padrao, "mover pedido ao Finder"};
inline constexpr Mensagem<int64_t> corteGuardado{padrao, "corte guardado: %{public}ld item(ns)"};

// The kit's logger.
inline constexpr Mensagem<Texto> abrirComMacFalhou{erro, "abrir com o Mac: %{public}s"};
inline constexpr Mensagem<Texto, int32_t> atalhoNaoRegistrou{
    erro, "atalho %{public}s: não registrou (%{public}d)"};
inline constexpr Mensagem<int32_t> tratadorDeAtalhosFalhou{
    erro, "atalhos: não instalou o tratador (%{public}d)"};
inline constexpr Mensagem<Texto> reabrirParaIdiomaFalhou{
    erro, "reabrir para trocar o idioma: %{public}s"};
inline constexpr Mensagem<Texto> relatorioDeErroEncontrado{
    padrao, "relatório de erro encontrado: %{public}s"};

}  // namespace mensagens
}  // namespace quenkit
