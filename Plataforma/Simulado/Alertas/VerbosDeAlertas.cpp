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
      double escala = a.tamanho() == 3 ? lerNumero(a.palavras()[2], "escala") : 2;
      if (escala <= 0 || escala > 8) throw ErroDeCenario("escala fora de 0–8");
      // Pictures go to the run's pictures folder, never among the user's files.
      const auto& nome = a.palavras()[1];
      const auto arquivo = arquivoDeFoto(nome);
      if (!arquivo) {
        throw ErroDeCenario("o nome do arquivo não leva pastas: vai para a pasta de fotos");
      }
      std::string erro;
      if (!capturarAlerta(arquivo->string(), escala, &erro)) {
        throw ErroDeCenario("não foi possível capturar o alerta: " + erro);
      }
      transcrever("tela", "captura do alerta salva em fotos/" + nome);
    } else {
      throw ErroDeCenario(std::string("uso: ") + uso);
    }
  } catch (const ErroDeAlerta& e) {
    throw ErroDeCenario(e.what());
  }
}

const Registro rAlerta{{"alerta", "alerta responde|aperta|mostra|captura|exibe ...",
                        "responde ao alerta aberto (pelo título de um botão, Return ou Escape), "
                        "mostra-o ou salva a sua imagem na Mesa",
                        alertaVerbo}};

}  // namespace
}  // namespace mac_simulado
