// Scenario verbs for System Settings, the system's request for the Accessibility permission
// and the program's login item.
#include "MacSimulado/Ajustes.h"
#include "MacSimulado/Cenario.h"
#include "MacSimulado/Mac.h"
#include "MacSimulado/Transcricao.h"
#include "TextosDoSistema.h"

using namespace mac;

namespace mac_simulado {
namespace {

// The picture <arquivo> (word i) at the scale of word i + 1, drawn by `capturar`.
void capturar(const Argumentos& a, std::size_t i,
              bool (*capturar)(const std::string&, double, std::string*)) {
  // Here `capturar` is the parameter, which hides the function of the same name, so this passes on
  // the drawing function and does not recurse. Word i + 1 may be absent, since the callers accept
  // a picture without a scale.
  salvarFoto(a.em(i, "o arquivo"), lerEscala(a, i + 1), "", capturar);
}

// "ajustes pedido": the user answers the system's request for Accessibility, or its picture.
// The answer may be given as the request's buttons say it, in either language ("Open System
// Settings", "Deny"; "Abrir Ajustes do Sistema", "Negar"), quoted or not.
void responderAoPedido(const Argumentos& a) {
  // Word 0 is the action's own name, "pedido"; the table's minimum of one argument is what makes
  // word 1 exist here.
  const auto& resposta = a.palavras()[1];
  if (resposta == "captura") {
    // The count includes "pedido" and "captura": 3 words with a file alone, 4 with a scale. The
    // table's own range also lets "pedido captura" through, so the missing file is caught here.
    if (a.tamanho() < 3 || a.tamanho() > 4) throw ErroDeUso();
    capturar(a, 2, capturarPedidoDeAcessibilidade);
    return;
  }
  // Joins the words again, so an unquoted title compares as one text. "Abrir Ajustes do Sistema"
  // is the longest, four words, which is why the table allows up to 4.
  const std::string botao = a.restoDesde(1);
  bool abrir = false;
  if (botao == "abrir-ajustes" || botao == "Open System Settings" ||
      botao == "Abrir Ajustes do Sistema") {
    abrir = true;
  } else if (botao != "negar" && botao != "Deny" && botao != "Negar") {
    // Rejecting everything else here means that `abrir` is false below only for an explicit
    // denial.
    throw ErroDeUso();
  }
  try {
    responderPedidoDeAcessibilidade(abrir);
  } catch (const std::runtime_error& e) {
    // An error from the simulated Mac becomes a scenario error with the same message.
    throw ErroDeCenario(e.what());
  }
}

// Turns a scenario word into a Service Management status, by exact match. A new status needs its
// own branch and its word in the error's list.
SMAppServiceStatus lerEstado(const std::string& s) {
  if (s == "nao-registrado") return SMAppServiceStatusNotRegistered;
  if (s == "ligado") return SMAppServiceStatusEnabled;
  if (s == "precisa-aprovar") return SMAppServiceStatusRequiresApproval;
  if (s == "nao-encontrado") return SMAppServiceStatusNotFound;
  throw ErroDeCenario("estado desconhecido \"" + s +
                      "\" (nao-registrado, ligado, precisa-aprovar, nao-encontrado)");
}

// "item-de-inicio aprova" and "item-de-inicio remove": what the user does in Login Items.
void aprovarOuRemover(const Argumentos& a) {
  try {
    // Both actions share this function, and word 0 tells them apart. Any name other than "aprova"
    // removes the item, so a third action registered with it would remove too.
    a.palavras()[0] == "aprova" ? aprovarItemDeInicio() : removerItemDeInicio();
  } catch (const std::runtime_error& e) {
    throw ErroDeCenario(e.what());
  }
}

// Each action gives its name, its argument help, the fewest and most arguments, and its handler.
// Handlers index `palavras()` without checking the size, so these limits must cover the highest
// index used: "barra-de-menus" reads words 1 and 2 and asks for exactly 2.
Registro rAjustes{
    {.nome = "ajustes",
     .ajuda = "System Settings: abre numa URL, mostra, fotografa; responde ao pedido de "
              "permissão do sistema",
     .acoes = {
         {"abre", "<url>", 1, 1, [](const Argumentos& a) { abrirAjustesPelaURL(a.palavras()[1]); }},
         {"mostra", "", 0, 0,
          [](const Argumentos&) {
            const auto& e = estadoDosAjustes();
            // The pane and anchor are written only while the window is open; without an anchor the
            // line ends at the pane's name.
            transcrever("ajustes", e.aberto
                                       ? "aberto no painel " + e.painel +
                                             (e.ancora ? ", âncora " + *e.ancora : std::string())
                                       : std::string("fechado"));
            transcrever("ajustes", "programa na lista de " + textoDoSistema("Accessibility") +
                                       ": " + (e.programaNaAcessibilidade ? "sim" : "não"));
            transcrever("ajustes", "item de início: " + descreverItemDeInicio());
            // Earlier systems have no Menu Bar pane, so their transcript gets no line about it.
            if (sistema().maior >= 26) {
              std::string fora;
              for (const auto& app : descreverPainelDaBarra())
                fora += (fora.empty() ? "" : ", ") + app;
              transcrever("ajustes",
                          "Menu Bar, fora da barra: " + (fora.empty() ? "nenhum" : fora));
            }
          }},
         {"barra-de-menus", "<app> permite|nao-permite", 2, 2,
          [](const Argumentos& a) {
            const auto& v = a.palavras()[2];
            // Checked outside the `try`, so a wrong word stays a usage error and nothing has been
            // switched yet. After this, anything but "permite" can only be "nao-permite".
            if (v != "permite" && v != "nao-permite") throw ErroDeUso();
            try {
              permitirNaBarraDeMenus(a.palavras()[1], v == "permite");
            } catch (const std::runtime_error& e) {
              throw ErroDeCenario(e.what());
            }
          }},
         {"captura", "<arquivo> [escala]", 1, 2,
          [](const Argumentos& a) { capturar(a, 1, capturarAjustes); }},
         // Its own words depend on the answer, so it counts them itself.
         {"pedido", "abrir-ajustes|negar|captura <arquivo> [escala]", 1, 4, responderAoPedido},
     }}};
Registro rInicio{{.nome = "item-de-inicio",
                  .ajuda =
                      "o item de início do programa (Service Management) e o que o usuário faz em "
                      "Login Items",
                  .acoes = {
                      {"estado", "<nao-registrado|ligado|precisa-aprovar|nao-encontrado>", 1, 1,
                       [](const Argumentos& a) {
                         // `lerEstado` throws before the status is set, so an unknown word leaves
                         // the item as it was.
                         definirEstadoDoItemDeInicio(lerEstado(a.palavras()[1]));
                         transcrever("ajustes", "item de início: " + descreverItemDeInicio());
                       }},
                      {"registro", "liga|pede-aprovacao", 1, 1,
                       [](const Argumentos& a) {
                         const auto& modo = a.palavras()[1];
                         if (modo != "liga" && modo != "pede-aprovacao") throw ErroDeUso();
                         // Sets what a later registration will give; the item's present status is
                         // not touched here.
                         definirRegistroPedeAprovacao(modo == "pede-aprovacao");
                       }},
                      {"falha", "registrar|desregistrar <descrição>|nenhuma", 2, 2,
                       [](const Argumentos& a) {
                         const auto& qual = a.palavras()[1];
                         std::optional<std::string> descricao;
                         // "nenhuma" leaves the optional empty, which clears the failure, so that
                         // word cannot itself serve as a description. A description of several
                         // words has to arrive as a single argument, as the action takes exactly
                         // two.
                         if (a.palavras()[2] != "nenhuma") descricao = a.palavras()[2];
                         if (qual == "registrar") {
                           definirFalhaDoRegistro(descricao);
                         } else if (qual == "desregistrar") {
                           definirFalhaDoDesregistro(descricao);
                         } else {
                           throw ErroDeUso();
                         }
                       }},
                      {"aprova", "", 0, 0, aprovarOuRemover},
                      {"remove", "", 0, 0, aprovarOuRemover},
                  }}};

}  // namespace
}  // namespace mac_simulado
