// Scenario verbs for mail: Mail's compose-email service, the drafts written so far, and a draft
// file read back as a mail client reads it.
#include "MacSimulado/Cenario.h"
#include "MacSimulado/Correio.h"
#include "MacSimulado/Transcricao.h"

namespace mac_simulado {
namespace {

void correioVerbo(const Argumentos& a) {
  const char* uso = "correio servico sim|nao | rascunhos | le <caminho.eml> | paginas";
  const auto& o = a.em(0, "o que fazer");
  if (o == "servico") {
    a.exigir(2, 2, uso);
    const auto& v = a.palavras()[1];
    if (v != "sim" && v != "nao" && v != "não") throw ErroDeCenario(std::string("uso: ") + uso);
    definirServicoDeEmail(v == "sim");
  } else if (o == "rascunhos") {
    a.exigir(1, 1, uso);
    transcrever("correio", std::to_string(rascunhos().size()) + " rascunho(s)");
    for (const auto& r : rascunhos()) transcrever("correio", "  " + r.app + ": " + r.arquivo);
  } else if (o == "le") {
    a.exigir(2, 2, uso);
    auto lido = lerRascunho(a.palavras()[1]);
    if (!lido) throw ErroDeCenario("não é um e-mail legível: " + a.palavras()[1]);
    std::string para;
    for (const auto& p : lido->para) para += (para.empty() ? "" : ", ") + p;
    transcrever("correio", a.palavras()[1] + ": para " + para + "; assunto " +
                               entreAspas(lido->assunto) + "; corpo (" + lido->tipoDoCorpo + ") " +
                               entreAspas(lido->corpo));
    for (const auto& [nome, bytes] : lido->anexos) {
      transcrever("correio", "  anexo " + entreAspas(nome) + ", " + std::to_string(bytes.size()) +
                                 " bytes, começa com " + entreAspas(bytes.substr(0, 40)));
    }
  } else if (o == "paginas") {
    a.exigir(1, 1, uso);
    for (const auto& p : paginasDeEmail()) {
      transcrever("navegador", p.navegador + ": " + p.url);
    }
  } else {
    throw ErroDeCenario(std::string("uso: ") + uso);
  }
}

const Registro rCorreio{{"correio", "correio servico|rascunhos|le|paginas ...",
                         "o serviço de escrever e-mail do Mail, os rascunhos escritos pelos apps "
                         "de e-mail e um rascunho lido de volta",
                         correioVerbo}};

}  // namespace
}  // namespace mac_simulado
