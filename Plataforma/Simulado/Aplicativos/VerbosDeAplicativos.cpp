// Scenario verbs for running applications and Accessibility.
#include "Aplicativos/AplicativosEmExecucao.h"
#include "MacSimulado/Cenario.h"
#include "MacSimulado/Transcricao.h"

using namespace mac;

namespace mac_simulado {

namespace {

// "app abre <nome> [bundle <id>] [pid <n>]"
void appAbre(const Argumentos& a) {
  std::optional<std::string> bundle;
  std::optional<int32_t> pid;
  // Word 1 is the name, so the key and value pairs start at word 2: "abre X pid 700 bundle b"
  // reads pairs at 2 and 4. They may come in either order, and a repeated key keeps its last
  // value.
  for (std::size_t i = 2; i < a.tamanho(); i += 2) {
    const auto& chave = a.palavras()[i];
    const auto& valor = a.em(i + 1, "o valor");
    if (chave == "bundle") {
      bundle = valor;
    } else if (chave == "pid") {
      auto n = lerInteiro(valor, "pid");
      // The range is tested before the cast, because int32_t cannot hold more than 2147483647;
      // zero and negative numbers are refused too.
      if (n <= 0 || n > INT32_MAX) throw ErroDeCenario("pid inválido");
      pid = static_cast<int32_t>(n);
    } else {
      throw ErroDeUso();
    }
  }
  // Reached only once every pair has parsed, so a bad key or pid opens nothing. An option not
  // given stays empty, and without a pid abrirAplicativo picks the next free one.
  abrirAplicativo(a.palavras()[1], bundle, pid);
}

void appFrente(const Argumentos& a) {
  // The word is taken before any lookup, so an application named "nenhum" cannot be brought
  // forward by this verb.
  if (a.palavras()[1] == "nenhum") {
    nenhumAplicativoNaFrente();
    return;
  }
  // An unknown name throws here, before the user's interaction is forgotten.
  auto& app = exigirAplicativo(a.palavras()[1]);
  // The user turned to another application: what they did in the program no longer lets it
  // come forward.
  if (!app.proprio) aplicativos().interacaoComOPrograma.reset();
  trazerParaFrente(a.palavras()[1]);
}

void appTexto(const Argumentos& a) {
  // The selected text is everything from word 2 on, spaces between words included in the argument;
  // the verb's minimum of 1 asks for the name alone.
  definirTextoSelecionado(a.palavras()[1], a.restoDesde(2));
  transcrever("app", a.palavras()[1] + " com o texto \"" + a.restoDesde(2) + "\" selecionado");
}

// "acessibilidade papel <app> <PAPEL>|sem-papel|nao-texto|erro|sem-foco"
void acessibilidadePapel(const Argumentos& a) {
  // Called only for its exception: an unknown application stops the verb before any role is set.
  exigirAplicativo(a.palavras()[1]);
  const auto& v = a.palavras()[2];
  // Any word is first taken as the role itself, unchecked, and the four reserved words then
  // replace it. "AXTextField" stays a role with that text, while "sem-foco" becomes semFoco with
  // an empty one.
  PapelDoFoco papel{PapelDoFoco::Tipo::papel, v};
  if (v == "sem-papel") papel = {PapelDoFoco::Tipo::semPapel, ""};
  if (v == "nao-texto") papel = {PapelDoFoco::Tipo::naoTexto, ""};
  if (v == "erro") papel = {PapelDoFoco::Tipo::erro, ""};
  if (v == "sem-foco") papel = {PapelDoFoco::Tipo::semFoco, ""};
  definirPapelDoFoco(a.palavras()[1], papel);
  transcrever("acessibilidade", "foco de " + a.palavras()[1] + ": " + v);
}

// Every action of these verbs, with the applications' own errors as scenario errors.
Acao acao(std::string nome, std::string argumentos, std::size_t minimo, std::size_t maximo,
          ExecutorDeVerbo executar) {
  return {std::move(nome), std::move(argumentos), minimo, maximo,
          comErrosDe<ErroDeAplicativo>(std::move(executar))};
}

// The limits count the words after the action: "abre" takes at most 5, the name plus two pairs,
// and "texto" has no upper limit.
const Registro rApp{
    {.nome = "app",
     .ajuda = "apps abertos, o da frente e o dono do teclado",
     .acoes = {
         acao("abre", "<nome> [bundle <id>] [pid <n>]", 1, 5, appAbre),
         acao("frente", "<nome>|nenhum", 1, 1, appFrente),
         acao("cede", "<nome>", 1, 1, [](const Argumentos& a) { frenteCedeA(a.palavras()[1]); }),
         acao("painel", "<nome>", 1, 1, [](const Argumentos& a) { darTecladoA(a.palavras()[1]); }),
         acao("sem-dono", "", 0, 0, [](const Argumentos&) { tecladoSemDono(); }),
         acao("menu", "<nome>|fecha", 1, 1,
              [](const Argumentos& a) {
                // "fecha" is reserved here and names no application: the call closes the open menu
                // without being told whose it is.
                if (a.palavras()[1] == "fecha") {
                  fecharMenuDoAplicativo();
                } else {
                  abrirMenuDoAplicativo(a.palavras()[1]);
                }
              }),
         acao("fecha", "<nome>", 1, 1,
              [](const Argumentos& a) { fecharAplicativo(a.palavras()[1]); }),
         acao("texto", "<nome> <texto...>", 1, kSemLimite, appTexto),
         acao("lista", "", 0, 0,
              [](const Argumentos&) {
                for (const auto& linha : descreverAplicativos()) transcrever("app", linha);
              }),
     }}};
// Opposite actions share one function and differ only in the bool they pass, so a change to
// definirResponde or definirPermissaoDeAcessibilidade affects both sides.
const Registro rAcessibilidade{
    {.nome = "acessibilidade",
     .ajuda = "a permissão de Acessibilidade e o que cada app responde",
     .acoes = {
         acao("permite", "", 0, 0,
              [](const Argumentos&) { definirPermissaoDeAcessibilidade(true); }),
         acao("nega", "", 0, 0, [](const Argumentos&) { definirPermissaoDeAcessibilidade(false); }),
         acao("esquece-pedido", "", 0, 0, [](const Argumentos&) { esquecerPedidoDePermissao(); }),
         acao("nao-responde", "<app>", 1, 1,
              [](const Argumentos& a) { definirResponde(a.palavras()[1], false); }),
         acao("responde", "<app>", 1, 1,
              [](const Argumentos& a) { definirResponde(a.palavras()[1], true); }),
         acao("papel", "<app> <PAPEL>|sem-papel|nao-texto|erro|sem-foco", 2, 2,
              acessibilidadePapel),
     }}};

}  // namespace
}  // namespace mac_simulado
