// Scenario verbs for System Settings, the system's request for the Accessibility permission
// and the program's login item.
#include "MacSimulado/Ajustes.h"
#include "MacSimulado/Cenario.h"
#include "MacSimulado/Mac.h"
#include "MacSimulado/Transcricao.h"

namespace mac_simulado {
namespace {

// The picture <arquivo> (word i) at the scale of word i + 1, drawn by `capturar`.
void capturar(const Argumentos& a, std::size_t i,
              bool (*capturar)(const std::string&, double, std::string*)) {
  salvarFoto(a.em(i, "o arquivo"), lerEscala(a, i + 1), "", capturar);
}

void ajustesVerbo(const Argumentos& a) {
  const char* uso =
      "ajustes abre <url> | mostra | captura <arquivo> [escala] | pedido abrir-ajustes|negar|"
      "captura <arquivo> [escala]";
  const auto& acao = a.em(0, "a ação (abre, mostra, captura, pedido)");
  if (acao == "abre") {
    a.exigir(2, 2, uso);
    abrirAjustesPelaURL(a.palavras()[1]);
  } else if (acao == "mostra") {
    a.exigir(1, 1, uso);
    const auto& e = estadoDosAjustes();
    transcrever("ajustes", e.aberto ? "aberto no painel " + e.painel +
                                          (e.ancora ? ", âncora " + *e.ancora : std::string())
                                    : std::string("fechado"));
    transcrever("ajustes", std::string("programa na lista de Accessibility: ") +
                               (e.programaNaAcessibilidade ? "sim" : "não"));
    transcrever("ajustes", "item de início: " + descreverItemDeInicio());
  } else if (acao == "captura") {
    a.exigir(2, 3, uso);
    capturar(a, 1, capturarAjustes);
  } else if (acao == "pedido") {
    const auto& resposta = a.em(1, "a resposta (abrir-ajustes, negar, captura)");
    if (resposta == "captura") {
      a.exigir(3, 4, uso);
      capturar(a, 2, capturarPedidoDeAcessibilidade);
      return;
    }
    a.exigir(2, 2, uso);
    if (resposta != "abrir-ajustes" && resposta != "negar") {
      throw ErroDeCenario(std::string("uso: ") + uso);
    }
    try {
      responderPedidoDeAcessibilidade(resposta == "abrir-ajustes");
    } catch (const std::runtime_error& e) {
      throw ErroDeCenario(e.what());
    }
  } else {
    throw ErroDeCenario(std::string("uso: ") + uso);
  }
}

SMAppServiceStatus lerEstado(const std::string& s) {
  if (s == "nao-registrado") return SMAppServiceStatusNotRegistered;
  if (s == "ligado") return SMAppServiceStatusEnabled;
  if (s == "precisa-aprovar") return SMAppServiceStatusRequiresApproval;
  if (s == "nao-encontrado") return SMAppServiceStatusNotFound;
  throw ErroDeCenario("estado desconhecido \"" + s +
                      "\" (nao-registrado, ligado, precisa-aprovar, nao-encontrado)");
}

void inicioVerbo(const Argumentos& a) {
  const char* uso =
      "item-de-inicio estado <nao-registrado|ligado|precisa-aprovar|nao-encontrado> | "
      "registro liga|pede-aprovacao | falha registrar|desregistrar <descrição>|nenhuma | "
      "aprova | remove";
  const auto& acao = a.em(0, "a ação");
  if (acao == "estado") {
    a.exigir(2, 2, uso);
    definirEstadoDoItemDeInicio(lerEstado(a.palavras()[1]));
    transcrever("ajustes", "item de início: " + descreverItemDeInicio());
  } else if (acao == "registro") {
    a.exigir(2, 2, uso);
    const auto& modo = a.palavras()[1];
    if (modo != "liga" && modo != "pede-aprovacao") throw ErroDeCenario(std::string("uso: ") + uso);
    definirRegistroPedeAprovacao(modo == "pede-aprovacao");
  } else if (acao == "falha") {
    a.exigir(3, 3, uso);
    const auto& qual = a.palavras()[1];
    std::optional<std::string> descricao;
    if (a.palavras()[2] != "nenhuma") descricao = a.palavras()[2];
    if (qual == "registrar") {
      definirFalhaDoRegistro(descricao);
    } else if (qual == "desregistrar") {
      definirFalhaDoDesregistro(descricao);
    } else {
      throw ErroDeCenario(std::string("uso: ") + uso);
    }
  } else if (acao == "aprova" || acao == "remove") {
    a.exigir(1, 1, uso);
    try {
      acao == "aprova" ? aprovarItemDeInicio() : removerItemDeInicio();
    } catch (const std::runtime_error& e) {
      throw ErroDeCenario(e.what());
    }
  } else {
    throw ErroDeCenario(std::string("uso: ") + uso);
  }
}

Registro rAjustes{{"ajustes",
                   "ajustes abre <url> | mostra | captura <arquivo> [escala] | pedido "
                   "abrir-ajustes|negar|captura <arquivo> [escala]",
                   "System Settings: abre numa URL, mostra, fotografa; responde ao pedido de "
                   "permissão do sistema",
                   ajustesVerbo}};
Registro rInicio{{"item-de-inicio",
                  "item-de-inicio estado <...> | registro liga|pede-aprovacao | falha "
                  "registrar|desregistrar <descrição>|nenhuma | aprova | remove",
                  "o item de início do programa (Service Management) e o que o usuário faz em "
                  "Login Items",
                  inicioVerbo}};

}  // namespace
}  // namespace mac_simulado
