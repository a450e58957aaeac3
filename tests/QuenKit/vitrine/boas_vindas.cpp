// The kit's welcome window in the showcase:
//
//   boas-vindas politica acessorio|regular
//   boas-vindas mostra [<número de gestos>]
//   boas-vindas estado
// The window it shows is the application's key window: press Return with `janela tecla`,
// close it with `janela fecha`, take its picture with `janela captura`.
#include <string>

#include "MacSimulado/Aplicativos.h"
#include "MacSimulado/Cenario.h"
#include "MacSimulado/ObjetosDaPlataforma.h"
#include "MacSimulado/Transcricao.h"
#include "Plataforma/AppKit/NSApplication.h"
#include "QuenKit/BoasVindas.h"

using namespace mac;

namespace {

using mac_simulado::Argumentos;
using mac_simulado::ErroDeCenario;
namespace bv = quenkit::BoasVindas;

// Registers the scenario verb that drives the kit's welcome window: its actions set the activation
// policy, show the window and report its state to the transcript. Each showing builds its sample
// content afresh here, and only the number of gestures varies between showings. The window itself
// belongs to the kit, so the state action asks the kit for it instead of keeping a reference.
bv::Conteudo exemplo(std::size_t gestos) {
  const std::pair<std::string, std::string> todos[] = {
      {"⌘X", "Recorte os arquivos selecionados no Finder."},
      {"⌘V", "Cole na pasta de destino: os arquivos são movidos."},
      {"Clique", "Na tesoura, liga e desliga. O botão direito abre o menu."},
      {"⌥⌘V", "Mover, com o atalho do próprio Finder."},
      {"Esc", "Nada a desfazer."}};
  bv::Conteudo c;
  c.titulo = "Bem-vindo ao Tondix";
  // The divisors are doubles because 163 / 255 in integers would give 0.
  c.cor = NSColor::colorWithSRGBRed(163 / 255.0, 42 / 255.0, 58 / 255.0, 1);
  c.nome = "Tondix";
  c.codigo = "ZT-31 · RECORTAR ARQUIVOS";
  c.frase = "Recorte e cole arquivos no Finder, como texto.";
  // Stops at the requested count or at the end of the table, whichever comes first: 3 takes the
  // ⌘X, ⌘V and Clique rows, and 0 leaves the list empty.
  for (std::size_t i = 0; i < gestos && i < std::size(todos); ++i) c.gestos.push_back(todos[i]);
  c.dica = "Não guarda o que você digita e não usa a internet.";
  c.versao = "Versão 1.0 (1)";
  c.botao = "Começar";
  return c;
}

const mac_simulado::Registro verboBoasVindas{
    {.nome = "boas-vindas",
     .ajuda = "mostra a janela de boas-vindas do kit",
     .acoes = {
         {"politica", "acessorio|regular", 1, 1,
          [](const Argumentos& a) {
            const std::string& p = a.palavras()[1];
            if (p != "acessorio" && p != "regular") throw mac_simulado::ErroDeUso{};
            NSApp().setActivationPolicy(p == "acessorio" ? NSApplicationActivationPolicyAccessory
                                                         : NSApplicationActivationPolicyRegular);
          }},
         {"mostra", "[gestos]", 0, 1,
          [](const Argumentos& a) {
            // The action's name is word 0, so a size above 1 means that a number was given.
            long long n = a.tamanho() > 1 ? mac_simulado::lerInteiro(a.palavras()[1], "gestos") : 3;
            // Checked while still signed: cast to std::size_t, -1 would become a huge count and
            // every gesture would be shown.
            if (n < 0 || n > 5) throw ErroDeCenario("de 0 a 5 gestos");
            // As the user's choice of it in a menu.
            mac_simulado::usuarioInteragiuComOPrograma();
            bv::mostrar(exemplo(static_cast<std::size_t>(n)));
          }},
         {"estado", "", 0, 0,
          [](const Argumentos&) {
            auto j = bv::aberta();
            mac_simulado::transcrever(
                "kit", j ? "boas-vindas aberta: " + mac_simulado::nomeNaTranscricao(*j)
                         : std::string("boas-vindas fechada"));
            mac_simulado::transcrever("kit",
                                      "fonte da marca: " + bv::fonteDaMarca(46)->familyName());
          }},
     }}};

}  // namespace
