// Scenario verbs for the status bar, open menus and hot keys.
#include <algorithm>
#include <cstdio>

#include "MacSimulado/Aplicativos.h"
#include "MacSimulado/Cenario.h"
#include "MacSimulado/Mac.h"
#include "MacSimulado/Menus.h"
#include "MacSimulado/Teclado.h"
#include "MacSimulado/Teclados.h"
#include "MacSimulado/Transcricao.h"
#include "MenusAbertosEBarra.h"
#include "Plataforma/Carbon.h"
#include "Plataforma/QuartzEvents.h"

namespace mac_simulado {
namespace {

struct Combinacao {
  uint16_t codigo = 0;
  uint64_t flags = 0;
};

// "ctrl", "ctrl+cmd": modifiers only.
uint64_t lerModificadores(const std::string& texto) {
  uint64_t flags = 0;
  std::size_t inicio = 0;
  while (inicio <= texto.size()) {
    auto fim = texto.find('+', inicio);
    const std::string m = texto.substr(inicio, fim == std::string::npos ? fim : fim - inicio);
    if (m == "cmd") {
      flags |= kCGEventFlagMaskCommand;
    } else if (m == "shift") {
      flags |= kCGEventFlagMaskShift;
    } else if (m == "alt" || m == "opt") {
      flags |= kCGEventFlagMaskAlternate;
    } else if (m == "ctrl") {
      flags |= kCGEventFlagMaskControl;
    } else {
      throw ErroDeCenario("modificador desconhecido \"" + m + "\" (cmd, shift, alt, ctrl)");
    }
    if (fim == std::string::npos) break;
    inicio = fim + 1;
  }
  return flags;
}

// "alt+cmd+k", "ctrl+código:49": modifiers, then a character on the current layout or a code.
Combinacao lerCombinacao(const std::string& texto) {
  Combinacao c;
  auto ultimo = texto.rfind('+');
  std::string tecla = texto;
  if (ultimo != std::string::npos && ultimo + 1 < texto.size()) {
    c.flags = lerModificadores(texto.substr(0, ultimo));
    tecla = texto.substr(ultimo + 1);
  }
  for (const std::string prefixo : {"código:", "codigo:"}) {
    if (tecla.rfind(prefixo, 0) == 0) {
      auto n = lerInteiro(tecla.substr(prefixo.size()), "código de tecla");
      if (n < 0 || n > 127) throw ErroDeCenario("código de tecla fora de 0..127");
      c.codigo = static_cast<uint16_t>(n);
      return c;
    }
  }
  auto achada = teclaQueDigita(tecla, (c.flags & kCGEventFlagMaskCommand) != 0);
  if (!achada) throw ErroDeCenario("nenhuma tecla digita \"" + tecla + "\" no teclado atual");
  c.codigo = achada->codigo;
  return c;
}

// "barra captura" and "menu captura": `capturar` draws the bar or the open menus into the
// picture <arquivo> (word 1) at the scale of word 2.
void capturarNasFotos(const Argumentos& a, const char* uso, const char* oQue,
                      bool (*capturar)(const std::string&, double, std::string*)) {
  a.exigir(2, 3, uso);
  salvarFoto(a.palavras()[1], lerEscala(a, 2), oQue, capturar);
}

template <class F>
void comoCenario(F&& f) {
  try {
    f();
  } catch (const ErroDeMenu& e) {
    throw ErroDeCenario(e.what());
  }
}

void barraVerbo(const Argumentos& a) {
  const char* uso =
      "barra lista | clica <item> [esquerdo|direito] [ctrl|alt|cmd|shift…] | captura <arquivo> "
      "[escala]";
  const auto& acao = a.em(0, "a ação (lista, clica, captura)");
  if (acao == "lista") {
    a.exigir(1, 1, uso);
    auto itens = itensDaBarra();
    transcrever("barra", std::to_string(itens.size()) + " item(ns), da esquerda para a direita");
    for (const auto& i : itens) {
      char linha[200];
      const auto& b = *i.item->button();
      std::snprintf(linha, sizeof linha, "  %s: x %g, largura %g%s%s%s", i.nome.c_str(),
                    i.frame.origin.x, i.frame.size.width,
                    b.image() ? (b.image()->isTemplate() ? ", imagem modelo" : ", imagem") : "",
                    b.appearsDisabled() ? ", esmaecido" : "", i.item->menu() ? ", com menu" : "");
      transcrever("barra", linha);
    }
  } else if (acao == "clica") {
    a.exigir(2, 4, uso);
    auto item = acharItemDaBarra(a.palavras()[1]);
    if (!item) throw ErroDeCenario("nenhum item \"" + a.palavras()[1] + "\" na barra");
    BotaoDoMouse botao = BotaoDoMouse::esquerdo;
    uint64_t flags = 0;
    for (std::size_t i = 2; i < a.tamanho(); ++i) {
      const auto& p = a.palavras()[i];
      if (p == "direito") {
        botao = BotaoDoMouse::direito;
      } else if (p == "esquerdo") {
        botao = BotaoDoMouse::esquerdo;
      } else {
        flags = lerModificadores(p);
      }
    }
    clicarNoItemDaBarra(*item, botao, flags);
  } else if (acao == "captura") {
    capturarNasFotos(a, uso, "da barra", capturarBarra);
  } else {
    throw ErroDeCenario(std::string("uso: ") + uso);
  }
}

void menuVerbo(const Argumentos& a) {
  const char* uso =
      "menu mostra | aponta <título> | escolhe <título> | clica <linha> <x> <y> | esc | "
      "acessibilidade | captura <arquivo> [escala]";
  const auto& acao = a.em(0, "a ação");
  comoCenario([&] {
    if (acao == "mostra") {
      a.exigir(1, 1, uso);
      if (!haMenuAberto()) {
        transcrever("menu", "nenhum menu aberto");
        return;
      }
      for (const auto& l : descreverMenuAberto()) transcrever("menu", "  " + l);
    } else if (acao == "aponta") {
      a.exigir(2, 2, uso);
      apontarLinha(a.palavras()[1]);
    } else if (acao == "escolhe") {
      a.exigir(2, 2, uso);
      if (haMenuAberto()) usuarioInteragiuComOPrograma();
      escolherLinha(a.palavras()[1]);
    } else if (acao == "clica") {
      a.exigir(4, 4, uso);
      const auto linha = lerInteiro(a.palavras()[1], "linha");
      if (haMenuAberto()) usuarioInteragiuComOPrograma();
      clicarNaVista(static_cast<int>(linha),
                    CGPointMake(lerNumero(a.palavras()[2], "x"), lerNumero(a.palavras()[3], "y")));
    } else if (acao == "esc") {
      a.exigir(1, 1, uso);
      if (!haMenuAberto()) throw ErroDeMenu("nenhum menu aberto");
      apertarTecla(53, 0);
    } else if (acao == "acessibilidade") {
      a.exigir(1, 1, uso);
      if (!haMenuAberto()) throw ErroDeMenu("nenhum menu aberto");
      for (const auto& l : arvoreDeAcessibilidadeDoMenu()) transcrever("acessibilidade", l);
    } else if (acao == "captura") {
      capturarNasFotos(a, uso, "do menu", capturarMenus);
    } else {
      throw ErroDeCenario(std::string("uso: ") + uso);
    }
  });
}

void atalhoVerbo(const Argumentos& a) {
  const char* uso = "atalho recusa <n>|sempre|nunca | ocupa <combinação> | lista";
  const auto& acao = a.em(0, "a ação (recusa, ocupa, lista)");
  if (acao == "recusa") {
    a.exigir(2, 2, uso);
    const auto& v = a.palavras()[1];
    int vezes = 0;
    if (v == "sempre") {
      vezes = -1;
    } else if (v == "nunca") {
      vezes = 0;
    } else {
      auto n = lerInteiro(v, "número de recusas");
      if (n < 0 || n > 1000) throw ErroDeCenario("recusas fora de 0..1000");
      vezes = static_cast<int>(n);
    }
    recusarAtalhos(vezes);
    transcrever("atalho", "o sistema recusa " + (vezes < 0    ? std::string("todos os registros")
                                                 : vezes == 0 ? std::string("nenhum registro")
                                                              : "os próximos " + v + " registros"));
  } else if (acao == "ocupa") {
    a.exigir(2, 2, uso);
    auto c = lerCombinacao(a.palavras()[1]);
    ocuparAtalho(c.codigo, modificadoresCarbon(c.flags));
    transcrever("atalho", "outro app ocupa " + descreverTecla(c.codigo, c.flags));
  } else if (acao == "lista") {
    a.exigir(1, 1, uso);
    auto lista = descreverAtalhos();
    transcrever("atalho", std::to_string(lista.size()) + " atalho(s) registrado(s)");
    for (const auto& l : lista) transcrever("atalho", "  " + l);
  } else {
    throw ErroDeCenario(std::string("uso: ") + uso);
  }
}

const Registro rBarra{{"barra", "barra lista|clica|captura ...",
                       "os itens da barra de status: lista, clique, captura", barraVerbo}};
const Registro rMenu{{"menu", "menu mostra|aponta|escolhe|clica|esc|acessibilidade|captura ...",
                      "o menu aberto: o que mostra, apontar, escolher, clicar numa vista, Esc, "
                      "árvore de acessibilidade, captura",
                      menuVerbo}};
const Registro rAtalho{{"atalho", "atalho recusa|ocupa|lista ...",
                        "o lado do sistema dos atalhos globais (Carbon)", atalhoVerbo}};

}  // namespace
}  // namespace mac_simulado
