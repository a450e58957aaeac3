// Scenario verbs for mail: Mail's compose-email service, the drafts written so far, and a draft
// file read back as a mail client reads it.
#include "MacSimulado/Cenario.h"
#include "MacSimulado/Correio.h"
#include "MacSimulado/Transcricao.h"

namespace mac_simulado {
namespace {

// Lets a scenario drive and inspect the simulated mail through one verb. Its actions switch the
// compose service, list the drafts and compose pages recorded so far, and parse a draft from its
// file. Results go to the transcript; a bad argument or an unreadable file is raised as an
// exception.
const Registro rCorreio{
    {.nome = "correio",
     .ajuda = "o serviço de escrever e-mail do Mail, os rascunhos escritos pelos apps "
              "de e-mail e um rascunho lido de volta",
     .acoes = {
         {"servico", "sim|nao", 1, 1,
          [](const Argumentos& a) {
            const auto& v = a.palavras()[1];
            // "nao" is accepted with or without its accent; both switch the service off, since the
            // call below compares with "sim" alone.
            if (v != "sim" && v != "nao" && v != "não") throw ErroDeUso();
            definirServicoDeEmail(v == "sim");
          }},
         {"rascunhos", "", 0, 0,
          [](const Argumentos&) {
            transcrever("correio", std::to_string(rascunhos().size()) + " rascunho(s)");
            for (const auto& r : rascunhos()) {
              transcrever("correio", "  " + r.app + ": " + r.arquivo);
            }
          }},
         {"le", "<caminho.eml>", 1, 1,
          [](const Argumentos& a) {
            auto lido = lerRascunho(a.palavras()[1]);
            // An empty result covers a bad path, a file that won't open and one that won't parse,
            // so the message doesn't tell them apart.
            if (!lido) throw ErroDeCenario("não é um e-mail legível: " + a.palavras()[1]);
            std::string para;
            for (const auto& p : lido->para) para += (para.empty() ? "" : ", ") + p;
            transcrever("correio", a.palavras()[1] + ": para " + para + "; assunto " +
                                       entreAspas(lido->assunto) + "; corpo (" + lido->tipoDoCorpo +
                                       ") " + entreAspas(lido->corpo));
            for (const auto& [nome, bytes] : lido->anexos) {
              // The size is that of the decoded attachment, and the sample stops at 40 bytes; a
              // 12-byte attachment appears whole.
              transcrever("correio", "  anexo " + entreAspas(nome) + ", " +
                                         std::to_string(bytes.size()) + " bytes, começa com " +
                                         entreAspas(bytes.substr(0, 40)));
            }
          }},
         {"paginas", "", 0, 0,
          [](const Argumentos&) {
            // Unlike "rascunhos", prints no count, so with no pages recorded the transcript gets
            // no line.
            for (const auto& p : paginasDeEmail()) {
              transcrever("navegador", p.navegador + ": " + p.url);
            }
          }},
     }}};

}  // namespace
}  // namespace mac_simulado
