#pragma once
// Every message the application logs, with its level: the one list that its code logs from.
// The kit's services log their own (QuenKit/Mensagens.h).
#include <cstdint>
#include <string_view>

#include "QuenKit/Mensagens.h"

namespace zarvo::mensagens {

using quenkit::Mensagem;
using Texto = std::string_view;
constexpr auto padrao = OSLogType::padrao;
constexpr auto erro = OSLogType::erro;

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
inline constexpr Mensagem<Texto> teclaNoMenuDaTesoura{
    padrao, "%{public}s com o menu da tesoura aberto; tecla passou"};
inline constexpr Mensagem<Texto, Texto, Texto> atalhoNoFinder{
    padrao, "%{public}s no Finder: foco %{public}s, tecla %{public}s"};
inline constexpr Mensagem<> moverPedido{padrao, "mover pedido ao Finder"};
inline constexpr Mensagem<int64_t> corteGuardado{padrao, "corte guardado: %{public}ld item(ns)"};
inline constexpr Mensagem<Texto> saindo{padrao, "saindo; a escuta estava %{public}s"};

}  // namespace zarvo::mensagens
