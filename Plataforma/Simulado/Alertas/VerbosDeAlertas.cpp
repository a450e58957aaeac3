// Scenario verbs for alerts: answering the open alert as the user would, showing it, capturing
// its picture.
#include "MacSimulado/Alertas.h"
#include "MacSimulado/Cenario.h"
#include "MacSimulado/Mac.h"
#include "MacSimulado/Transcricao.h"
#include "Plataforma/AppKit/NSAlert.h"

using namespace mac;

namespace mac_simulado {
namespace {

// An action's handler, run with the alerts' errors as scenario errors.
const auto comAlerta = comErrosDe<ErroDeAlerta>;

const Registro rAlerta{
    {.nome = "alerta",
     .ajuda = "responde ao alerta aberto (pelo título de um botão, Return ou Escape), "
              "mostra-o ou salva a sua imagem na pasta de fotos",
     .acoes = {
         {"responde", "<título do botão>", 1, 1,
          comAlerta([](const Argumentos& a) { responderAlerta(a.palavras()[1]); })},
         {"aperta", "return|escape", 1, 1, comAlerta([](const Argumentos& a) {
            const auto& tecla = a.palavras()[1];
            if (tecla == "return") {
              apertarReturnNoAlerta();
            } else if (tecla == "escape") {
              apertarEscapeNoAlerta();
            } else {
              throw ErroDeUso();
            }
          })},
         {"mostra", "", 0, 0, comAlerta([](const Argumentos&) {
            auto aberto = alertaAberto();
            if (!aberto) {
              transcrever("alerta", "nenhum alerta aberto");
              return;
            }
            std::string botoes;
            for (const auto& b : aberto->botoes) {
              botoes += (botoes.empty() ? "" : ", ") + entreAspas(b);
            }
            transcrever("alerta", "aberto " + entreAspas(aberto->mensagem) + " — " +
                                      entreAspas(aberto->informativo) + "; botões " + botoes);
          })},
         {"captura", "<arquivo.png> [escala]", 1, 2, comAlerta([](const Argumentos& a) {
            salvarFoto(a.palavras()[1], lerEscala(a, 2), "do alerta", capturarAlerta);
          })},
         // An alert of a program other than the one under test, run modally right here; its
         // words are checked one by one, each missing one by name.
         {"exibe", "[critico] <mensagem> <texto> [<botão>...]", 0, kSemLimite,
          comAlerta([](const Argumentos& a) {
            std::size_t i = 1;
            NSAlert alerta;
            if (a.opcional(1) == "critico") {
              alerta.setAlertStyle(NSAlertStyleCritical);
              ++i;
            }
            alerta.setMessageText(a.em(i, "a mensagem"));
            alerta.setInformativeText(a.em(i + 1, "o texto informativo"));
            for (std::size_t b = i + 2; b < a.tamanho(); ++b) {
              alerta.addButtonWithTitle(a.palavras()[b]);
            }
            auto resposta = exibirAlertaDeOutroPrograma(alerta);
            transcrever("alerta", "runModal deu " + std::to_string(resposta));
          })},
     }}};

}  // namespace
}  // namespace mac_simulado
