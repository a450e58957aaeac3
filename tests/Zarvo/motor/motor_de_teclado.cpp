// Runs scenarios on the simulated Mac with the keyboard engine in it: the runner and the gate,
// held here as the application's delegate will hold them. The verb "motor" switches listening
// on and off as the delegate does, and shows the engine's state.
#include <iostream>
#include <memory>
#include <string>

#include "MacSimulado/Cenario.h"
#include "MacSimulado/Execucao.h"
#include "MacSimulado/Mac.h"
#include "MacSimulado/Transcricao.h"
#include "Zarvo/Porteiro.h"
#include "Zarvo/Recortador.h"

using namespace mac;

namespace {

using namespace zarvo_core;

// Holds the strong references to both parts. The gate's callbacks know the runner only weakly, so
// `recortador` here is what keeps it alive between keys. Assigning `Motor{}` releases the runner
// first and then the gate, in member order.
struct Motor {
  std::shared_ptr<zarvo::Recortador> recortador;
  std::shared_ptr<zarvo::Porteiro> porteiro;
};

Motor& motor() {
  static Motor m;
  return m;
}

// Created on first use, as the delegate does.
void criar() {
  auto& m = motor();
  // The runner stands for the pair, as both are set in this one function. A later `liga` thus
  // finds the same runner, with the state it had.
  if (m.recortador) return;
  // The sound and the notice become transcript lines, so a scenario can see when each one happens.
  m.recortador = zarvo::Recortador::criar(
      [] { mac_simulado::transcrever("som", "corte"); },
      [](int64_t quantidade) {
        mac_simulado::transcrever("aviso", std::to_string(quantidade) + " item(ns) cortado(s)");
      });
  std::weak_ptr<zarvo::Recortador> fraco = m.recortador;
  m.porteiro = std::make_shared<zarvo::Porteiro>(
      [fraco](Atalho atalho, bool repetida, uint16_t tecla) {
        // The lock keeps the runner alive until the call returns. If it is already gone, the
        // answer is `passar`, the same as for a key that is none of the engine's business.
        auto recortador = fraco.lock();
        return recortador ? recortador->tratar(atalho, repetida, tecla) : DestinoDaTecla::passar;
      },
      [fraco] {
        if (auto recortador = fraco.lock()) recortador->copiaDoUsuario();
      });
}

// Joins the parts of the state that are set. A cut of 2 at count 5 with one earlier copy on its
// way reads "corte de 2 na contagem 5, 1 ⌘C anterior(es) a caminho"; with nothing set, the result
// is "inicial".
std::string descrever(const Estado& e) {
  std::string s;
  auto juntar = [&s](const std::string& parte) { s += (s.empty() ? "" : ", ") + parte; };
  if (e.corte) {
    juntar("corte de " + std::to_string(e.corte->quantidade) + " na contagem " +
           std::to_string(e.corte->contagem));
  }
  if (e.contagemAntesDaCopia) {
    juntar("cópia em andamento desde a contagem " + std::to_string(*e.contagemAntesDaCopia));
  }
  if (e.repeticaoEngolida) juntar("repetição engolida " + std::string(nome(*e.repeticaoEngolida)));
  if (e.contagemJaMovida) juntar("movido na contagem " + std::to_string(*e.contagemJaMovida));
  if (e.copiasAFrente > 0) juntar(std::to_string(e.copiasAFrente) + " ⌘C anterior(es) a caminho");
  if (e.nossaAtrasada) juntar("a cópia do último recorte a caminho");
  if (e.copiasAtras > 0) juntar(std::to_string(e.copiasAtras) + " ⌘C do usuário depois dela");
  return s.empty() ? "inicial" : s;
}

// The handlers run only when a scenario names their action, so `motor()` stays empty until the
// first `liga`.
const mac_simulado::Registro rMotor{
    {.nome = "motor",
     .ajuda = "o motor de teclado: liga e desliga a escuta como o delegate faz, mostra o estado, "
              "ou solta o motor",
     .acoes = {
         {"liga", "", 0, 0,
          [](const mac_simulado::Argumentos&) {
            // Has to come first, because the gate is null until then. If the gate cannot listen,
            // the verb says so in the transcript and the scenario goes on.
            criar();
            bool escutando = motor().porteiro->ligar();
            mac_simulado::transcrever("motor", escutando ? "escutando" : "não escuta");
          }},
         {"desliga", "", 0, 0,
          [](const mac_simulado::Argumentos&) {
            auto& m = motor();
            // Before the first `liga`, or after `solta`, there is nothing to stop, and the verb
            // stays silent.
            if (!m.porteiro) return;
            m.porteiro->desligar();
            // Sent after the gate has been told to stop, so the runner learns of the end once
            // listening is over. The runner itself is kept, and `estado` can still show what this
            // event left.
            m.recortador->aplicar(Evento::desligou());
          }},
         {"estado", "", 0, 0,
          [](const mac_simulado::Argumentos&) {
            auto& m = motor();
            if (!m.recortador) {
              mac_simulado::transcrever("motor", "não criado");
              return;
            }
            // A runner implies a gate, since they are created and released together, so the gate
            // needs no check of its own. Whether its `tap()` is set tells "escutando" from
            // "parado".
            mac_simulado::transcrever(
                "motor", std::string(m.porteiro->tap() ? "escutando" : "parado") + "; estado " +
                             descrever(m.recortador->estado()));
          }},
         {"solta", "", 0, 0,
          [](const mac_simulado::Argumentos&) {
            // The delegate goes away: the runner and the gate with it.
            motor() = Motor{};
            mac_simulado::transcrever("motor", "solto");
          }},
     }}};

}  // namespace

int main() {
  auto opcoes = mac_simulado::lerOpcoes(
      mac_simulado::argumentosDoPrograma(),
      "motor-de-teclado: o motor de teclado do Tondix (o porteiro e o recortador) num Mac\n"
      "simulado, sem o resto do aplicativo; o verbo \"motor\" o liga e desliga.");
  // Done before any input is read, since the verbs act on the Mac prepared here.
  mac_simulado::prepararMac(opcoes);
  // The exit code is held in a variable because the engine still has to be released between the
  // last verb and the return.
  int codigo =
      mac_simulado::executarEntrada(opcoes,
                                    "O motor começa solto. O caminho mais curto até um corte:\n"
                                    "  acessibilidade permite\n"
                                    "  motor liga\n"
                                    "  arquivo escreve /Users/ana/Desktop/{nota} uma nota\n"
                                    "  finder janela /Users/ana/Desktop\n"
                                    "  finder seleciona {nota}\n"
                                    "  tecla cmd+x\n"
                                    "  espera 100ms\n"
                                    "  finder janela /Users/ana/Documents\n"
                                    "  tecla cmd+v\n"
                                    "  espera 100ms\n"
                                    "  pasta lista /Users/ana/Documents\n");
  // Before the simulated Mac's own statics go away.
  motor() = Motor{};
  return codigo;
}
