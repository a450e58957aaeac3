/*
 * Gives each log line a typed constant holding its level, its format and the types of its
 * arguments, so a call to quenkit::registrar names the constant and passes just the values. The
 * template arguments must follow the conversions in order: Texto for %s, int64_t for %ld. The
 * values are marked public because the unified log otherwise hides dynamic strings.
 */
#pragma once
// Every message the application logs, with its level: the one list that its code logs from.
// The kit's services log their own (QuenKit/Mensagens.h).
#include <cstdint>
#include <string_view>

#include "QuenKit/Mensagens.h"

using namespace mac;

namespace zarvo::mensagens {

using quenkit::Mensagem;
using Texto = std::string_view;
constexpr auto padrao = OS_LOG_TYPE_DEFAULT;
// Used here for the one failure that leaves the keyboard unwatched, a tap the system refused to
// create; the other messages use the default level.
constexpr auto erro = OS_LOG_TYPE_ERROR;

inline constexpr Mensagem<Texto> papelDoFoco{padrao, "papel do foco: %{public}s"};
inline constexpr Mensagem<> recorteLigado{padrao, "recorte ligado"};
inline constexpr Mensagem<> tesouraEscondidaAoReabrir{
    padrao, "aberto de novo com a tesoura fora da barra: mostra onde ela está"};
inline constexpr Mensagem<> macNaoDeixouEscutar{erro, "o Mac não deixou escutar o teclado"};
inline constexpr Mensagem<> recorteDesligado{padrao, "recorte desligado"};
inline constexpr Mensagem<> escutaReligada{padrao, "escuta religada"};
// Written in place of escutaReligada when the system's switch-off notice arrives and the process
// is no longer trusted.
inline constexpr Mensagem<> escutaNaoReligada{
    padrao, "escuta desligada pelo sistema; sem a permissão de Acessibilidade, fica desligada"};
inline constexpr Mensagem<> permissaoRetiradaEscutaSolta{
    padrao, "a permissão de Acessibilidade foi retirada: a escuta solta o teclado já"};
inline constexpr Mensagem<> escutaParouSemAviso{padrao, "a escuta parou sem aviso; refeita"};
inline constexpr Mensagem<Texto> tecladoEmOutroApp{
    padrao, "%{public}s com o Finder na frente, mas o teclado está em outro app; tecla passou"};
inline constexpr Mensagem<Texto> teclaNoMenuDaTesoura{
    padrao, "%{public}s com o menu da tesoura aberto; tecla passou"};
// All three arguments are Texto, so swapping them still compiles: the shortcut comes first, then
// the focus, then the key.
inline constexpr Mensagem<Texto, Texto, Texto> atalhoNoFinder{
    padrao, "%{public}s no Finder: foco %{public}s, tecla %{public}s"};
inline constexpr Mensagem<> moverPedido{padrao, "mover pedido ao Finder"};
// The adjacent literals join into one format, so the space ending the first piece must stay. A
// count of 42 reads "(contagem 42)".
inline constexpr Mensagem<int64_t> colarDoMoverJaPedido{
    padrao,
    "colar engolido: a área de transferência ainda é a do mover já pedido (contagem %{public}ld); "
    "um novo recorte move de novo"};
inline constexpr Mensagem<int64_t> corteGuardado{padrao, "corte guardado: %{public}ld item(ns)"};
inline constexpr Mensagem<> copiaNaoChegou{
    padrao, "a cópia do Finder não chegou à área de transferência a tempo; corte não guardado"};
inline constexpr Mensagem<> copiaSemArquivos{
    padrao, "a área de transferência mudou sem arquivos durante a cópia; corte não guardado"};
// Two numbers of the same type: changes first, files second. The values 2 and 5 read "(2
// mudança(s), 5 arquivo(s))".
inline constexpr Mensagem<int64_t, int64_t> copiaNaoEDaSelecao{
    padrao,
    "a área de transferência mudou, mas não só com a cópia da seleção (%{public}ld mudança(s), "
    "%{public}ld arquivo(s)); corte não guardado"};
inline constexpr Mensagem<int64_t> copiaDeAntesChegou{
    padrao,
    "chegou a cópia de um ⌘C anterior (contagem %{public}ld); é dele, não do último recorte"};
inline constexpr Mensagem<int64_t> copiaAtrasadaChegou{
    padrao, "a cópia atrasada do Finder chegou (contagem %{public}ld) e é o corte"};
inline constexpr Mensagem<int64_t> copiaAtrasadaNaoEOCorte{
    padrao,
    "a cópia atrasada do Finder chegou (contagem %{public}ld), mas não é só a da seleção; corte "
    "não guardado"};
inline constexpr Mensagem<> copiaDoUsuarioACaminho{
    padrao, "⌘C do usuário: o que chegar agora é cópia dele, não um corte"};
// The number here is the wait in seconds, not the pasteboard count that the neighbouring messages
// carry.
inline constexpr Mensagem<int64_t> copiaAtrasadaNaoChegou{
    padrao, "a cópia atrasada do Finder não chegou em %{public}ld s; não é mais esperada"};
inline constexpr Mensagem<Texto> entradaSeguraLigada{
    padrao, "entrada segura ligada (vista %{public}s): as teclas não chegam à escuta"};
inline constexpr Mensagem<Texto> entradaSeguraDesligada{
    padrao, "entrada segura desligada (vista %{public}s): as teclas voltam à escuta"};
inline constexpr Mensagem<> corteCanceladoPelaEntradaSegura{
    padrao, "corte cancelado: com a entrada segura ligada, ⌘V no Finder só copia"};
// The text completes the sentence "a escuta estava", so it has to be a Portuguese word for a
// state.
inline constexpr Mensagem<Texto> saindo{padrao, "saindo; a escuta estava %{public}s"};

}  // namespace zarvo::mensagens
