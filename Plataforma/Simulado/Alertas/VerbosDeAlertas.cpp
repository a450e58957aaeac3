// Scenario verbs for alerts: answering the open alert as the user would, showing it, capturing
// its picture.
#include "MacSimulado/Alertas.h"
#include "MacSimulado/Cenario.h"
#include "MacSimulado/Mac.h"
#include "MacSimulado/Transcricao.h"
#include "Plataforma/AppKit/NSAlert.h"

namespace mac_simulado {
namespace {

void alertaVerbo(const Argumentos& a) {
  const char* uso =
      "alerta responde <título do botão> | aperta return|escape | mostra | captura <arquivo.png> "
      "[escala] | exibe [critico] <mensagem> <texto> [<botão>...]";
  const auto& o = a.em(0, "o que fazer");
  try {
    if (o == "responde") {
      a.exigir(2, 2, uso);
      responderAlerta(a.palavras()[1]);
    } else if (o == "aperta") {
      a.exigir(2, 2, uso);
      const auto& tecla = a.palavras()[1];
      if (tecla == "return") {
        apertarReturnNoAlerta();
      } else if (tecla == "escape") {
        apertarEscapeNoAlerta();
      } else {
        throw ErroDeCenario(std::string("uso: ") + uso);
      }
    } else if (o == "exibe") {
      // An alert of a program other than the one under test, run modally right here.
      std::size_t i = 1;
      NSAlert alerta;
      if (a.opcional(1) == "critico") {
        alerta.setAlertStyle(NSAlertStyleCritical);
        ++i;
      }
      alerta.setMessageText(a.em(i, "a mensagem"));
      alerta.setInformativeText(a.em(i + 1, "o texto informativo"));
      for (std::size_t b = i + 2; b < a.tamanho(); ++b) alerta.addButtonWithTitle(a.palavras()[b]);
      auto resposta = exibirAlertaDeOutroPrograma(alerta);
      transcrever("alerta", "runModal deu " + std::to_string(resposta));
    } else if (o == "mostra") {
      a.exigir(1, 1, uso);
      auto aberto = alertaAberto();
      if (!aberto) {
        transcrever("alerta", "nenhum alerta aberto");
        return;
      }
      std::string botoes;
      for (const auto& b : aberto->botoes) botoes += (botoes.empty() ? "" : ", ") + entreAspas(b);
      transcrever("alerta", "aberto " + entreAspas(aberto->mensagem) + " — " +
                                entreAspas(aberto->informativo) + "; botões " + botoes);
    } else if (o == "captura") {
      a.exigir(2, 3, uso);
      salvarFoto(a.palavras()[1], lerEscala(a, 2), "do alerta", capturarAlerta);
    } else {
      throw ErroDeCenario(std::string("uso: ") + uso);
    }
  } catch (const ErroDeAlerta& e) {
    throw ErroDeCenario(e.what());
  }
}

const Registro rAlerta{{"alerta", "alerta responde|aperta|mostra|captura|exibe ...",
                        "responde ao alerta aberto (pelo título de um botão, Return ou Escape), "
                        "mostra-o ou salva a sua imagem na pasta de fotos",
                        alertaVerbo}};

}  // namespace
}  // namespace mac_simulado
