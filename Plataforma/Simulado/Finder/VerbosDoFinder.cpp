// Scenario verbs for the Finder: its windows, selection, focus, copying and the answers to its
// dialog about a name clash.
#include <cstdio>

#include "Desenho/Desenho.h"
#include "MacSimulado/Aplicativos.h"
#include "MacSimulado/Cenario.h"
#include "MacSimulado/Finder.h"
#include "MacSimulado/Transcricao.h"

using namespace mac;

namespace mac_simulado {
namespace {

// Turns the words of a scenario line into operations on the simulated Finder and writes what the
// Finder reports to the transcript. The table at the end ties each verb to a handler: some change
// the Finder's state, others read it and describe it through the two helpers above. Nothing is
// kept here between verbs, so a description reflects the Finder at the moment it runs. Handlers
// pass through one wrapper for Finder and application errors, and throw a usage error for words
// they don't recognise.
std::string numero(CGFloat v) {
  char texto[32];
  // %g drops trailing zeros, so 640.0 is written as "640" and 0.5 as "0.5". It keeps six
  // significant digits: 1234567 would become "1.23457e+06".
  std::snprintf(texto, sizeof texto, "%g", v);
  return texto;
}

// The Finder's windows as the screen shows them, from the back to the front: the title, the
// folder, the frame and each row of the list (the dates depend on the host's clock, so they
// stay out of the transcript).
void descreverJanelasDoFinder() {
  // Held by value, so the count and the rows below come from the same list.
  const auto janelas = janelasDoFinder();
  transcrever("finder", std::to_string(janelas.size()) + " janela(s), de trás para a frente");
  for (std::size_t i = 0; i < janelas.size(); ++i) {
    const auto& j = janelas[i];
    const CGRect& m = j.moldura;
    // The list runs from back to front, so the last index is the front window: with three windows,
    // i = 2 gets the mark.
    transcrever("finder", "janela \"" + nomeParaMostrar(j.pasta) + "\" em " + j.pasta +
                              (i + 1 == janelas.size() ? " (na frente)" : "") + ", moldura " +
                              numero(m.origin.x) + "," + numero(m.origin.y) + " " +
                              numero(m.size.width) + "×" + numero(m.size.height));
    for (const auto& item : itensDaJanela(j)) {
      transcrever("finder", "  " + item.nome + ": " + item.tipo + ", " + item.tamanho +
                                (item.selecionado ? " [selecionado]" : ""));
    }
  }
}

// The dialog the Finder shows about a name clash, or that it shows none.
void descreverDialogoDoFinder() {
  const auto d = dialogoDoFinder();
  if (!d) {
    transcrever("finder", "nenhum diálogo");
    return;
  }
  // The explicit std::string is needed because the next operand is also a character pointer, and
  // two pointers can't be added.
  transcrever("finder", std::string("diálogo: ") + (d->mover ? "movendo " : "copiando ") + d->item +
                            " para " + d->destino + ", onde já existe “" + d->nome + "”; " +
                            std::to_string(d->conflitos) + " conflito(s) a responder");
}

// What the Finder shows on the screen, for "tela lista": its windows from the back to the front,
// then the dialog about a clash, in front of them.
const bool descricaoRegistrada = [] {
  desenho::registrarDescricaoDeAplicativo(
      [] { return std::optional<int32_t>(pidDoFinder); },
      [] {
        std::vector<std::string> linhas;
        for (const auto& j : janelasDoFinder()) {
          linhas.push_back("Finder: janela \"" + nomeParaMostrar(j.pasta) + "\" em " + j.pasta);
        }
        if (const auto d = dialogoDoFinder()) {
          linhas.push_back("Finder: diálogo: já existe “" + d->nome + "” em " + d->destino + " (" +
                           (d->mover ? "movendo " : "copiando ") + d->item + ")");
        }
        return linhas;
      });
  return true;
}();

// An action's handler, run with the Finder's and the applications' errors as scenario errors.
const auto noFinder = comErrosDe<ErroDoFinder, ErroDeAplicativo>;

const Registro rFinder{
    {.nome = "finder",
     .ajuda = "janelas, seleção, foco, cópia e diálogos do Finder simulado",
     .acoes = {
         {"janela", "<pasta>", 1, 1,
          noFinder([](const Argumentos& a) { abrirJanelaDoFinder(a.palavras()[1]); })},
         {"vai", "<pasta>", 1, 1,
          noFinder([](const Argumentos& a) { irParaPasta(a.palavras()[1]); })},
         {"seleciona", "<nome>...", 1, kSemLimite, noFinder([](const Argumentos& a) {
            selecionarNoFinder({a.palavras().begin() + 1, a.palavras().end()});
          })},
         {"seleciona-nada", "", 0, 0, noFinder([](const Argumentos&) { selecionarNoFinder({}); })},
         {"foco", "lista|renomear|busca|desconhecido", 1, 1, noFinder([](const Argumentos& a) {
            const auto& f = a.palavras()[1];
            if (f == "lista") {
              definirFocoDoFinder(FocoDoFinder::lista);
            } else if (f == "renomear") {
              definirFocoDoFinder(FocoDoFinder::renomear);
            } else if (f == "busca") {
              definirFocoDoFinder(FocoDoFinder::busca);
            } else if (f == "desconhecido") {
              definirFocoDoFinder(FocoDoFinder::desconhecido);
            } else {
              throw ErroDeUso();
            }
          })},
         {"copia", "imediata|nunca|apos <duração>", 1, 2, noFinder([](const Argumentos& a) {
            const auto& c = a.palavras()[1];
            if (c == "imediata" && a.tamanho() == 2) {
              definirCopiaDoFinder(CopiaDoFinder::imediata);
            } else if (c == "nunca" && a.tamanho() == 2) {
              definirCopiaDoFinder(CopiaDoFinder::nunca);
            } else if (c == "apos" && a.tamanho() == 3) {
              definirCopiaDoFinder(CopiaDoFinder::atrasada, lerDuracao(a.palavras()[2]));
            } else {
              throw ErroDeUso();
            }
          })},
         {"mostra", "", 0, 0, noFinder([](const Argumentos&) {
            auto pasta = pastaDaFrente();
            std::string selecao;
            for (const auto& n : selecaoDoFinder()) selecao += (selecao.empty() ? "" : ", ") + n;
            transcrever("finder", "janela da frente: " + pasta.value_or("nenhuma") +
                                      "; seleção: " + (selecao.empty() ? "nada" : selecao));
          })},
         {"janelas", "", 0, 0, noFinder([](const Argumentos&) { descreverJanelasDoFinder(); })},
         {"dialogo", "", 0, 0, noFinder([](const Argumentos&) { descreverDialogoDoFinder(); })},
         // The answers as the dialog words them ("manter ambos, parar ou substituir?"), the
         // two words of "manter ambos" quoted, joined by a hyphen or apart; the older spellings
         // "mantem-ambos", "para" and "substitui" still answer.
         {"responde", "manter-ambos|parar|substituir [todos]", 1, 3,
          noFinder([](const Argumentos& a) {
            const auto& p = a.palavras();
            const bool todos = p.size() > 2 && p.back() == "todos";
            std::string r = p[1];
            for (std::size_t i = 2; i < p.size() - (todos ? 1 : 0); ++i) r += " " + p[i];
            RespostaDoFinder resposta;
            if (r == "manter-ambos" || r == "manter ambos" || r == "mantem-ambos") {
              resposta = RespostaDoFinder::manterAmbos;
            } else if (r == "parar" || r == "para") {
              resposta = RespostaDoFinder::parar;
            } else if (r == "substituir" || r == "substitui") {
              resposta = RespostaDoFinder::substituir;
            } else {
              throw ErroDeUso();
            }
            responderAoFinder(resposta, todos);
          })},
     }}};

}  // namespace
}  // namespace mac_simulado
