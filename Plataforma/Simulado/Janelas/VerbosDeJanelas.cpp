// Scenario verbs for the displays, the mouse and pictures of the screen.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "Desenho/Desenho.h"
#include "MacSimulado/Aplicativos.h"
#include "MacSimulado/Cenario.h"
#include "MacSimulado/Janelas.h"
#include "MacSimulado/Mac.h"
#include "MacSimulado/ObjetosDaPlataforma.h"
#include "MacSimulado/Teclado.h"
#include "MacSimulado/Transcricao.h"
#include "Plataforma/AppKit/NSApplication.h"

using namespace mac;

namespace mac_simulado {
namespace {

// "x,y,largura,altura"
CGRect lerRetangulo(const std::string& texto) {
  double v[4];
  std::size_t inicio = 0;
  // Each of the first three numbers must be followed by a comma and the fourth must not be:
  // "1,2,3" throws at i = 2, "1,2,3,4,5" at i = 3.
  for (int i = 0; i < 4; ++i) {
    auto fim = texto.find(',', inicio);
    if ((i < 3) != (fim != std::string::npos)) {
      throw ErroDeCenario("retângulo inválido: \"" + texto + "\" (x,y,largura,altura)");
    }
    // For the last number `fim` is npos, so the count is huge and substr stops at the end of the
    // text. `inicio` then wraps round to 0, which does no harm because the loop is over.
    v[i] = lerNumero(texto.substr(inicio, fim - inicio), "coordenada");
    inicio = fim + 1;
  }
  if (v[2] <= 0 || v[3] <= 0) throw ErroDeCenario("retângulo vazio: \"" + texto + "\"");
  return CGRectMake(v[0], v[1], v[2], v[3]);
}

// As every other line writes a coordinate: "632.5", "166".
std::string numero(double v) {
  char buf[32];
  // Rounding to hundredths comes first, then %g drops trailing zeros: 632.504 gives "632.5". %g
  // keeps six significant digits, so 12345.67 comes out as "12345.7".
  std::snprintf(buf, sizeof buf, "%g", std::round(v * 100) / 100);
  return buf;
}

// Kept from one verb to the next, because definirTelas takes the whole list each time. "tela
// adiciona" with no "tela define" before it hands over a list with just its own display.
std::vector<DefinicaoDeTela> telasDefinidas;

// "tela define" and "tela adiciona".
void telaDefineOuAdiciona(const Argumentos& a) {
  const auto& acao = a.palavras()[0];
  CGRect frame = lerRetangulo(a.palavras()[1]);
  // Word 0 is the action, so three words mean a visible area was given; otherwise the whole frame
  // counts as visible. Both rectangles are read before the list is touched, so a bad one throws
  // and leaves the displays as they were.
  CGRect visivel = a.tamanho() == 3 ? lerRetangulo(a.palavras()[2]) : frame;
  if (acao == "define") telasDefinidas.clear();
  telasDefinidas.push_back({frame, visivel});
  definirTelas(telasDefinidas);
  transcrever("tela", std::string(acao == "define" ? "definida " : "adicionada ") +
                          a.palavras()[1] + " (visível " +
                          (a.tamanho() == 3 ? a.palavras()[2] : a.palavras()[1]) + ")");
}

// "tela captura" and "tela captura-janela".
void telaCaptura(const Argumentos& a) {
  bool janela = a.palavras()[0] == "captura-janela";
  // "captura-janela" has the window number in front of the file, which moves the file, and the
  // scale after it, one place along.
  std::size_t iArquivo = janela ? 2 : 1;
  const double escala = lerEscala(a, iArquivo + 1);
  const auto& nome = a.palavras()[iArquivo];
  if (!janela) {
    salvarFoto(nome, escala, "", capturarTela);
    return;
  }
  auto n = lerInteiro(a.palavras()[1], "número da janela");
  auto lista = janelasNaTela();
  // Here the number is a position among the windows on screen, counted from 1 at the back, whereas
  // lerJanela looks its number up with janelaPeloNumero. The range is checked before the cast to
  // an unsigned index, where 0 or a negative number would turn into a huge one.
  if (n < 1 || n > static_cast<long long>(lista.size())) {
    throw ErroDeCenario("não há janela " + a.palavras()[1] + " na tela (há " +
                        std::to_string(lista.size()) + ")");
  }
  // Only a reference: `lista` owns the window and must outlive the salvarFoto call below.
  const auto& escolhida = *lista[static_cast<std::size_t>(n - 1)];
  salvarFoto(nome, escala, "", [&](const std::string& arquivo, double e, std::string* erro) {
    return capturarJanela(escolhida, arquivo, e, erro);
  });
}

// Everything a picture of the screen shows, in the order it is painted, from the back to the
// front: the other applications' windows (the Finder's, System Settings'), the program's own
// windows, numbered as "tela captura-janela" and "janela <n>" take them, and what lies above
// every window (open menus, the system's requests).
void telaLista(const Argumentos&) {
  const auto deOutros = desenho::descreverJanelasDeAplicativos(ordemDeAtivacao());
  const auto acima = desenho::descreverCamadaDaTela(desenho::CamadaDaTela::acimaDasJanelas);
  const auto lista = janelasNaTela();
  transcrever("tela", std::to_string(lista.size()) + " janela(s) do app e " +
                          std::to_string(deOutros.size() + acima.size()) +
                          " outra(s) coisa(s) na tela, de trás para a frente");
  for (const auto& l : deOutros) transcrever("tela", "  " + l);
  // Counts from 1 in the order of janelasNaTela, so the number printed is the one telaCaptura
  // accepts, as long as no window opens, closes or changes place in between.
  int i = 1;
  for (const auto& j : lista) {
    auto f = j->frame();
    transcrever("tela", "  " + std::to_string(i++) + ": " + mac_simulado::nomeNaTranscricao(*j) +
                            (j->title().empty() ? "" : " \"" + j->title() + "\"") + " nível " +
                            std::to_string(j->level()) + " em (" + numero(f.origin.x) + ", " +
                            numero(f.origin.y) + ")");
  }
  for (const auto& l : acima) transcrever("tela", "  " + l);
}

void mouseVerbo(const Argumentos& a) {
  definirMouse(CGPointMake(lerNumero(a.palavras()[0], "x"), lerNumero(a.palavras()[1], "y")));
  transcrever("mouse", "em " + a.palavras()[0] + ", " + a.palavras()[1]);
}

// "3" (the number the transcript gives it: "janela 3", "painel 3"), or "chave" for the key
// window.
std::shared_ptr<NSWindow> lerJanela(const std::string& texto) {
  // Tested before the text is read as a number. The result is never null, since both branches
  // throw instead, but a window found by number may be off screen; a caller that needs it visible
  // must check, as janelaFecha does.
  if (texto == "chave") {
    auto j = janelaDeTeclado();
    if (!j) throw ErroDeCenario("não há janela de teclado na tela");
    return j;
  }
  auto n = lerInteiro(texto, "número da janela (ou chave)");
  auto j = janelaPeloNumero(static_cast<int>(n));
  if (!j) throw ErroDeCenario("o app não tem janela " + texto);
  return j;
}

std::string descrever(const NSWindow& j) {
  auto f = j.frame();
  std::string s = mac_simulado::nomeNaTranscricao(j);
  if (!j.title().empty()) s += " \"" + j.title() + "\"";
  s += " em (" + numero(f.origin.x) + ", " + numero(f.origin.y) + "), " + numero(f.size.width) +
       " × " + numero(f.size.height) + ", nível " + std::to_string(j.level());
  s += j.isVisible() ? ", na tela" : ", fora da tela";
  // Being behind another application is reported only for a window on screen; the others have
  // already been described as off screen.
  if (j.isVisible() && janelaAtras(j)) s += " atrás de " + nomeDaFrente();
  if (j.isKeyWindow()) s += ", janela de teclado";
  return s;
}

// Keys by name, as they sit on every layout.
const struct {
  const char* nome;
  // The Mac's virtual key code, which stands for a physical key and not for the character it
  // types.
  uint16_t codigo;
} kTeclasNomeadas[] = {{"return", 36}, {"tab", 48}, {"espaço", 49}, {"escape", 53}};

void janelaLista(const Argumentos&) {
  auto lista = janelasDoAplicativo();
  transcrever("janela", std::to_string(lista.size()) + " janela(s) do app");
  for (const auto& j : lista) transcrever("janela", "  " + descrever(*j));
}

// Names must match the table exactly, so "Return" is refused. A key added to the table should be
// added to the error text and to the help in rJanela as well.
void janelaTecla(const Argumentos& a) {
  const auto& nome = a.palavras()[1];
  for (const auto& t : kTeclasNomeadas) {
    if (nome == t.nome) {
      apertarTecla(t.codigo, 0);
      return;
    }
  }
  throw ErroDeCenario("tecla desconhecida \"" + nome + "\" (return, escape, tab, espaço)");
}

// Refuses what a user could not do with the mouse: close a window that is off screen, has no close
// button or lies behind the application in front. Each case throws before anything is changed.
void janelaFecha(const Argumentos& a) {
  auto j = lerJanela(a.palavras()[1]);
  if (!j->isVisible())
    throw ErroDeCenario(mac_simulado::nomeNaTranscricao(*j) + " não está na tela");
  if (!(j->styleMask() & NSWindowStyleMaskClosable)) {
    throw ErroDeCenario(mac_simulado::nomeNaTranscricao(*j) + " não tem botão de fechar");
  }
  if (janelaAtras(*j)) {
    throw ErroDeCenario(mac_simulado::nomeNaTranscricao(*j) + " está atrás de " + nomeDaFrente() +
                        ": o usuário não a alcança");
  }
  usuarioInteragiuComOPrograma();
  // Written before close() so that whatever closing the window adds to the transcript comes after
  // the click that caused it.
  transcrever("janela",
              "o usuário clica no botão de fechar de " + mac_simulado::nomeNaTranscricao(*j));
  j->close();
}

// Takes the window as lerJanela does, by its transcript number or "chave", and does not ask
// whether it is on screen.
void janelaCaptura(const Argumentos& a) {
  auto j = lerJanela(a.palavras()[1]);
  salvarFoto(a.palavras()[2], lerEscala(a, 3), "de " + mac_simulado::nomeNaTranscricao(*j),
             [&](const std::string& arquivo, double escala, std::string* erro) {
               return capturarJanela(*j, arquivo, escala, erro);
             });
}

// The two numbers in each action are the fewest and the most words after its name: "captura" takes
// a window, a file and perhaps a scale, so 2 to 3. The handlers index palavras() without checking
// its size, so these limits must change together with them.
Registro rJanela{{.nome = "janela",
                  .ajuda = "as janelas do app: lista, teclas na janela de teclado, fechar, captura",
                  .acoes = {{"lista", "", 0, 0, janelaLista},
                            {"tecla", "<return|escape|tab|espaço>", 1, 1, janelaTecla},
                            {"fecha", "<n|chave>", 1, 1, janelaFecha},
                            {"captura", "<n|chave> <arquivo.png> [escala]", 2, 3, janelaCaptura}}}};
Registro rTela{
    {.nome = "tela",
     .ajuda = "define as telas do Mac, lista as janelas ou salva uma captura na pasta de fotos",
     .acoes = {{"define", "<x,y,l,a> [visível x,y,l,a]", 1, 2, telaDefineOuAdiciona},
               {"adiciona", "<x,y,l,a> [visível]", 1, 2, telaDefineOuAdiciona},
               {"captura", "<arquivo> [escala]", 1, 2, telaCaptura},
               {"captura-janela", "<n> <arquivo> [escala]", 2, 3, telaCaptura},
               {"lista", "", 0, 0, telaLista}}}};
// This verb has no actions, so its words start at index 0 with x, and exactly two are required.
Registro rMouse{
    {"mouse", "mouse <x> <y>", "põe o ponteiro do mouse num ponto da tela", mouseVerbo, 2, 2}};

}  // namespace
}  // namespace mac_simulado
