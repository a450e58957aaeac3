// Scenario verbs for the status bar, open menus and hot keys.
#include <algorithm>
#include <cstdio>

#include "Desenho/Desenho.h"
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

using namespace mac;

namespace mac_simulado {
namespace {

// Turns scenario lines about the status bar, the open menus and the global hot keys into calls on
// the simulated Mac, and writes what they answer to the transcript. Three static Registro objects
// describe the verbs: each action has a name, the text of its arguments, the fewest and the most
// it takes, and a handler. Key combinations pass through the parsers below, which build Quartz
// event flags; input they cannot read ends in ErroDeCenario. The open menus are also described for
// the listing of the screen.
struct Combinacao {
  uint16_t codigo = 0;
  uint64_t flags = 0;
};

// "ctrl", "ctrl+cmd": modifiers only.
uint64_t lerModificadores(const std::string& texto) {
  uint64_t flags = 0;
  std::size_t inicio = 0;
  // The `<=` lets the empty piece after a final "+" be read, and so refused.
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
  // A "+" separates only when something follows it, so "+" alone is read as the key that types a
  // plus sign.
  if (ultimo != std::string::npos && ultimo + 1 < texto.size()) {
    c.flags = lerModificadores(texto.substr(0, ultimo));
    tecla = texto.substr(ultimo + 1);
  }
  // Both spellings, with and without the accent, are accepted. The prefix is cut by its own size
  // in bytes, since "ó" takes more than one in UTF-8.
  for (const std::string prefixo : {"código:", "codigo:"}) {
    if (tecla.rfind(prefixo, 0) == 0) {
      auto n = lerInteiro(tecla.substr(prefixo.size()), "código de tecla");
      // Checked before the cast, which would turn a negative number into a large code.
      if (n < 0 || n > 127) throw ErroDeCenario("código de tecla fora de 0..127");
      c.codigo = static_cast<uint16_t>(n);
      return c;
    }
  }
  // Whether Command is held goes into the search for the key. Only the key code is taken from the
  // result; the flags stay those written in the text.
  auto achada = teclaQueDigita(tecla, (c.flags & kCGEventFlagMaskCommand) != 0);
  if (!achada) throw ErroDeCenario("nenhuma tecla digita \"" + tecla + "\" no teclado atual");
  c.codigo = achada->codigo;
  return c;
}

// "barra captura" and "menu captura": `capturar` draws the bar or the open menus into the
// picture <arquivo> (word 1) at the scale of word 2.
void capturarNasFotos(const Argumentos& a, const char* oQue,
                      bool (*capturar)(const std::string&, double, std::string*)) {
  // Word 1 is there because both captures require one argument; the scale in word 2 may be
  // missing.
  salvarFoto(a.palavras()[1], lerEscala(a, 2), oQue, capturar);
}

// The open menus, for "tela lista": above every window, the first opened first.
const bool descricaoRegistrada = [] {
  desenho::registrarDescricaoDaTela(desenho::CamadaDaTela::acimaDasJanelas, [] {
    std::vector<std::string> linhas;
    for (const auto& aberto : menus::pilha()) {
      char linha[200];
      // snprintf cuts the line at the buffer's size instead of writing past it, and %g drops
      // trailing zeros: 24.0 reads "24".
      std::snprintf(linha, sizeof linha, "menu aberto em (%g, %g), %ld item(ns)",
                    aberto.frame.origin.x, aberto.frame.origin.y,
                    static_cast<long>(aberto.menu->numberOfItems()));
      linhas.push_back(linha);
    }
    return linhas;
  });
  return true;
}();

// An action's handler, run with the menus' errors as scenario errors.
const auto nosMenus = comErrosDe<ErroDeMenu>;

// The two numbers of each action bound its arguments, which is why handlers read palavras()[1]
// without testing for it.
const Registro rBarra{
    {.nome = "barra",
     .ajuda = "os itens da barra de status: lista, clique, captura",
     .acoes = {
         {"lista", "", 0, 0,
          [](const Argumentos&) {
            auto itens = itensDaBarra();
            transcrever("barra",
                        std::to_string(itens.size()) + " item(ns), da esquerda para a direita");
            for (const auto& i : itens) {
              char linha[200];
              const auto& b = *i.item->button();
              // A line reads like "  item 1: x 1200, largura 30, imagem modelo, com menu"; the
              // parts that do not apply are empty strings.
              std::snprintf(
                  linha, sizeof linha, "  %s: x %g, largura %g%s%s%s", i.nome.c_str(),
                  i.frame.origin.x, i.frame.size.width,
                  b.image() ? (b.image()->isTemplate() ? ", imagem modelo" : ", imagem") : "",
                  b.appearsDisabled() ? ", esmaecido" : "", i.item->menu() ? ", com menu" : "");
              transcrever("barra", linha);
            }
          }},
         {"outros", "<pontos>", 1, 1,
          [](const Argumentos& a) {
            const double pontos = lerNumero(a.palavras()[1], "pontos");
            // Zero is accepted, and gives the room back to the program's items.
            if (pontos < 0) throw ErroDeCenario("pontos negativos: " + a.palavras()[1]);
            definirItensDeOutros(pontos);
          }},
         {"entalhe", "<largura>|nenhum", 1, 1,
          [](const Argumentos& a) {
            // Returning the void call ends the handler here, before "nenhum" could be read as a
            // number.
            if (a.palavras()[1] == "nenhum") return definirEntalhe(std::nullopt);
            const double largura = lerNumero(a.palavras()[1], "largura");
            if (largura <= 0) throw ErroDeCenario("largura inválida: " + a.palavras()[1]);
            definirEntalhe(largura);
          }},
         {"clica", "<item> [esquerdo|direito] [ctrl|alt|cmd|shift…]", 1, 3,
          [](const Argumentos& a) {
            auto item = acharItemDaBarra(a.palavras()[1]);
            // The reason is asked for only when no visible item was found. A hidden item is thus
            // reported with its reason, and a name that matches nothing falls to the error below.
            if (auto motivo = item ? std::nullopt : porQueEscondido(a.palavras()[1])) {
              throw ErroDeCenario(a.palavras()[1] + " não aparece na barra (" + *motivo +
                                  "): o usuário não o alcança");
            }
            if (!item) throw ErroDeCenario("nenhum item \"" + a.palavras()[1] + "\" na barra");
            BotaoDoMouse botao = BotaoDoMouse::esquerdo;
            uint64_t flags = 0;
            // The button and the modifiers may come in either order. A modifier word replaces the
            // flags read before it, so several modifiers are written as one word, "ctrl+cmd".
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
          }},
         {"captura", "<arquivo> [escala]", 1, 2,
          [](const Argumentos& a) { capturarNasFotos(a, "da barra", capturarBarra); }},
     }}};

const Registro rMenu{
    {.nome = "menu",
     .ajuda = "o menu aberto: o que mostra, apontar, escolher, clicar numa vista, Esc, "
              "árvore de acessibilidade, captura",
     .acoes = {
         {"mostra", "", 0, 0, nosMenus([](const Argumentos&) {
            // Asking what is shown with no menu open is a valid question and gets a line in the
            // transcript; "esc" and "acessibilidade" treat the same state as an error.
            if (!haMenuAberto()) {
              transcrever("menu", "nenhum menu aberto");
              return;
            }
            for (const auto& l : descreverMenuAberto()) transcrever("menu", "  " + l);
          })},
         {"aponta", "<título>", 1, 1,
          nosMenus([](const Argumentos& a) { apontarLinha(a.palavras()[1]); })},
         {"escolhe", "<título>", 1, 1, nosMenus([](const Argumentos& a) {
            // A choice in a status item's menu grants no activation either.
            escolherLinha(a.palavras()[1]);
          })},
         {"clica", "<linha> <x> <y>", 3, 3, nosMenus([](const Argumentos& a) {
            // The row counts from 1 among the visible ones, and x and y start at the bottom-left
            // of its custom view: "2 10 5" clicks 10 points right and 5 up in the second row's
            // view.
            const auto linha = lerInteiro(a.palavras()[1], "linha");
            clicarNaVista(static_cast<int>(linha), CGPointMake(lerNumero(a.palavras()[2], "x"),
                                                               lerNumero(a.palavras()[3], "y")));
          })},
         {"esc", "", 0, 0, nosMenus([](const Argumentos&) {
            if (!haMenuAberto()) throw ErroDeMenu("nenhum menu aberto");
            // 53 is the virtual key code of Escape, pressed here with no modifiers.
            apertarTecla(53, 0);
          })},
         {"acessibilidade", "", 0, 0, nosMenus([](const Argumentos&) {
            if (!haMenuAberto()) throw ErroDeMenu("nenhum menu aberto");
            for (const auto& l : arvoreDeAcessibilidadeDoMenu()) transcrever("acessibilidade", l);
          })},
         {"captura", "<arquivo> [escala]", 1, 2,
          nosMenus([](const Argumentos& a) { capturarNasFotos(a, "do menu", capturarMenus); })},
     }}};

const Registro rAtalho{
    {.nome = "atalho",
     .ajuda = "o lado do sistema dos atalhos globais (Carbon)",
     .acoes = {
         {"recusa", "<n>|sempre|nunca", 1, 1,
          [](const Argumentos& a) {
            const auto& v = a.palavras()[1];
            int vezes = 0;
            if (v == "sempre") {
              // A negative count makes the refusals last for good.
              vezes = -1;
            } else if (v == "nunca") {
              vezes = 0;
            } else {
              auto n = lerInteiro(v, "número de recusas");
              // Refusing negative numbers leaves "sempre" as the one way to ask for endless
              // refusals; the upper limit keeps the cast to int exact.
              if (n < 0 || n > 1000) throw ErroDeCenario("recusas fora de 0..1000");
              vezes = static_cast<int>(n);
            }
            recusarAtalhos(vezes);
            transcrever("atalho",
                        "o sistema recusa " + (vezes < 0    ? std::string("todos os registros")
                                               : vezes == 0 ? std::string("nenhum registro")
                                                            : "os próximos " + v + " registros"));
          }},
         {"ocupa", "<combinação>", 1, 1,
          [](const Argumentos& a) {
            auto c = lerCombinacao(a.palavras()[1]);
            // Hot keys are held in Carbon modifier bits, which differ from the Quartz flags that
            // lerCombinacao returns (Command is 0x100 in one and 0x100000 in the other).
            // descreverTecla takes the Quartz flags as they are.
            ocuparAtalho(c.codigo, modificadoresCarbon(c.flags));
            transcrever("atalho", "outro app ocupa " + descreverTecla(c.codigo, c.flags));
          }},
         {"lista", "", 0, 0,
          [](const Argumentos&) {
            // Taken once, so that the count and the lines below it agree.
            auto lista = descreverAtalhos();
            transcrever("atalho", std::to_string(lista.size()) + " atalho(s) registrado(s)");
            for (const auto& l : lista) transcrever("atalho", "  " + l);
          }},
     }}};

}  // namespace
}  // namespace mac_simulado
