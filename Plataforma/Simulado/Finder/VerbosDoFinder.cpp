// Scenario verbs for the Finder: its windows, selection, focus, copying and the answers to its
// dialog about a name clash.
#include <cstdio>

#include "Aplicativos/AplicativosEmExecucao.h"
#include "MacSimulado/Cenario.h"
#include "MacSimulado/Finder.h"
#include "MacSimulado/Transcricao.h"

namespace mac_simulado {
namespace {

// As comoCenario, and the Finder's own errors too.
void comoCenarioDoFinder(const std::function<void()>& f) {
  comoCenario([&] {
    try {
      f();
    } catch (const ErroDoFinder& e) {
      throw ErroDeCenario(e.what());
    }
  });
}

std::string numero(CGFloat v) {
  char texto[32];
  std::snprintf(texto, sizeof texto, "%g", v);
  return texto;
}

// The Finder's windows as the screen shows them, from the back to the front: the title, the
// folder, the frame and each row of the list (the dates depend on the host's clock, so they
// stay out of the transcript).
void descreverJanelasDoFinder() {
  const auto janelas = janelasDoFinder();
  transcrever("finder", std::to_string(janelas.size()) + " janela(s), de trás para a frente");
  for (std::size_t i = 0; i < janelas.size(); ++i) {
    const auto& j = janelas[i];
    const CGRect& m = j.moldura;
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
  transcrever("finder", std::string("diálogo: ") + (d->mover ? "movendo " : "copiando ") + d->item +
                            " para " + d->destino + ", onde já existe “" + d->nome + "”; " +
                            std::to_string(d->conflitos) + " conflito(s) a responder");
}

void finderVerbo(const Argumentos& a) {
  const char* uso =
      "finder janela <pasta> | vai <pasta> | seleciona <nome>... | seleciona-nada | foco "
      "lista|renomear|busca|desconhecido | copia imediata|nunca|apos <duração> | mostra | "
      "janelas | dialogo | responde mantem-ambos|para|substitui [todos]";
  const auto& o = a.em(0, "o que fazer");
  comoCenarioDoFinder([&] {
    if (o == "janela") {
      a.exigir(2, 2, uso);
      abrirJanelaDoFinder(a.palavras()[1]);
    } else if (o == "vai") {
      a.exigir(2, 2, uso);
      irParaPasta(a.palavras()[1]);
    } else if (o == "seleciona") {
      if (a.tamanho() < 2) throw ErroDeCenario(std::string("uso: ") + uso);
      selecionarNoFinder({a.palavras().begin() + 1, a.palavras().end()});
    } else if (o == "seleciona-nada") {
      a.exigir(1, 1, uso);
      selecionarNoFinder({});
    } else if (o == "foco") {
      a.exigir(2, 2, uso);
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
        throw ErroDeCenario(std::string("uso: ") + uso);
      }
    } else if (o == "copia") {
      a.exigir(2, 3, uso);
      const auto& c = a.palavras()[1];
      if (c == "imediata" && a.tamanho() == 2) {
        definirCopiaDoFinder(CopiaDoFinder::imediata);
      } else if (c == "nunca" && a.tamanho() == 2) {
        definirCopiaDoFinder(CopiaDoFinder::nunca);
      } else if (c == "apos" && a.tamanho() == 3) {
        definirCopiaDoFinder(CopiaDoFinder::atrasada, lerDuracao(a.palavras()[2]));
      } else {
        throw ErroDeCenario(std::string("uso: ") + uso);
      }
    } else if (o == "mostra") {
      a.exigir(1, 1, uso);
      auto pasta = pastaDaFrente();
      std::string selecao;
      for (const auto& n : selecaoDoFinder()) selecao += (selecao.empty() ? "" : ", ") + n;
      transcrever("finder", "janela da frente: " + pasta.value_or("nenhuma") +
                                "; seleção: " + (selecao.empty() ? "nada" : selecao));
    } else if (o == "janelas") {
      a.exigir(1, 1, uso);
      descreverJanelasDoFinder();
    } else if (o == "dialogo") {
      a.exigir(1, 1, uso);
      descreverDialogoDoFinder();
    } else if (o == "responde") {
      a.exigir(2, 3, uso);
      const auto& r = a.palavras()[1];
      RespostaDoFinder resposta;
      if (r == "mantem-ambos") {
        resposta = RespostaDoFinder::manterAmbos;
      } else if (r == "para") {
        resposta = RespostaDoFinder::parar;
      } else if (r == "substitui") {
        resposta = RespostaDoFinder::substituir;
      } else {
        throw ErroDeCenario(std::string("uso: ") + uso);
      }
      if (a.tamanho() == 3 && a.palavras()[2] != "todos") {
        throw ErroDeCenario(std::string("uso: ") + uso);
      }
      responderAoFinder(resposta, a.tamanho() == 3);
    } else {
      throw ErroDeCenario(std::string("uso: ") + uso);
    }
  });
}

const Registro rFinder{
    {"finder",
     "finder janela|vai|seleciona|seleciona-nada|foco|copia|mostra|janelas|dialogo|responde",
     "janelas, seleção, foco, cópia e diálogos do Finder simulado", finderVerbo}};

}  // namespace
}  // namespace mac_simulado
