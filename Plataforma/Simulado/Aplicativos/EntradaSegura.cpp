// Secure event input on the simulated Mac: who holds it, and IsSecureEventInputEnabled.
#include "Aplicativos/AplicativosEmExecucao.h"
#include "MacSimulado/Cenario.h"
#include "MacSimulado/Transcricao.h"
#include "Plataforma/Carbon.h"

using namespace mac;

namespace mac_simulado {

namespace {

// Keeps secure event input as two pieces of state: a flag on each running application and a list
// of names left by ended ones. The overall state is not stored; entradaSeguraLigada derives it
// from both on every call, and mac::IsSecureEventInputEnabled returns just that. The verbs that
// switch it check the request, change one piece and then write the transcript, so the line they
// write describes the state after the change. A rejected request throws ErroDeAplicativo before
// anything changes.
Aplicativo& exigirOutroAplicativo(const std::string& nome) {
  auto& app = exigirAplicativo(nome);
  if (app.proprio) {
    throw ErroDeAplicativo("a entrada segura do próprio programa não se liga por verbo");
  }
  return app;
}

}  // namespace

void ligarEntradaSegura(const std::string& nome) {
  auto& app = exigirOutroAplicativo(nome);
  // Tested before the write, so a repeated "liga" leaves both the flag and the transcript as they
  // were.
  if (app.entradaSegura) throw ErroDeAplicativo(nome + " já está com a entrada segura ligada");
  app.entradaSegura = true;
  transcrever("entrada segura", "ligada por " + nome + "; as escutas não veem mais teclas");
}

void desligarEntradaSegura(const std::string& nome) {
  auto& app = exigirOutroAplicativo(nome);
  if (!app.entradaSegura) throw ErroDeAplicativo(nome + " não está com a entrada segura ligada");
  app.entradaSegura = false;
  // The flag is already clear here, so the check sees only the other holders: with A and B on,
  // switching A off ends in "continua ligada (ligada por B)".
  transcrever("entrada segura",
              "desligada por " + nome + "; " +
                  (entradaSeguraLigada() ? "continua ligada (" + descreverEntradaSegura() + ")"
                                         : "as escutas voltam a ver as teclas"));
}

void soltarEntradaSeguraDeixada() {
  auto& deixada = aplicativos().entradaSeguraDeixadaPor;
  if (deixada.empty()) throw ErroDeAplicativo("nenhum app fechado deixou a entrada segura ligada");
  // Drops every left name at once but no running application's flag, which is why the input may
  // still be on afterwards.
  deixada.clear();
  transcrever("entrada segura",
              "o usuário saiu da sessão e entrou de novo: a entrada segura deixada foi solta; " +
                  (entradaSeguraLigada() ? "continua ligada (" + descreverEntradaSegura() + ")"
                                         : "as escutas voltam a ver as teclas"));
}

bool entradaSeguraLigada() {
  const auto& a = aplicativos();
  if (!a.entradaSeguraDeixadaPor.empty()) return true;
  for (const auto& [pid, app] : a.porPid) {
    if (app.entradaSegura) return true;
  }
  return false;
}

// Running applications come in pid order, then the ended ones: A running and B ended give "ligada
// por A, B, já fechado".
std::string descreverEntradaSegura() {
  std::string quem;
  auto juntar = [&quem](const std::string& parte) { quem += (quem.empty() ? "" : ", ") + parte; };
  for (const auto& [pid, app] : aplicativos().porPid) {
    if (app.entradaSegura) juntar(app.nome);
  }
  for (const auto& nome : aplicativos().entradaSeguraDeixadaPor) {
    juntar(nome + ", já fechado");
  }
  return quem.empty() ? "desligada" : "ligada por " + quem;
}

namespace {

Acao acao(std::string nome, std::string argumentos, std::size_t minimo, std::size_t maximo,
          ExecutorDeVerbo executar) {
  return {std::move(nome), std::move(argumentos), minimo, maximo,
          comErrosDe<ErroDeAplicativo>(std::move(executar))};
}

// The counts leave out the action's own word, so the single argument of "liga" is palavras()[1].
const Registro rEntradaSegura{
    {.nome = "entrada-segura",
     .ajuda = "a entrada segura do teclado: um campo de senha, a de um terminal",
     .acoes = {
         acao("liga", "<app>", 1, 1,
              [](const Argumentos& a) { ligarEntradaSegura(a.palavras()[1]); }),
         acao("desliga", "<app>", 1, 1,
              [](const Argumentos& a) { desligarEntradaSegura(a.palavras()[1]); }),
         acao("solta", "", 0, 0, [](const Argumentos&) { soltarEntradaSeguraDeixada(); }),
         acao("estado", "", 0, 0,
              [](const Argumentos&) { transcrever("entrada segura", descreverEntradaSegura()); }),
     }}};

}  // namespace
}  // namespace mac_simulado

bool mac::IsSecureEventInputEnabled() {
  return mac_simulado::entradaSeguraLigada();
}
