// The kit's pieces on the simulated Mac, driven by scenarios: builds menu cards, clicks them,
// reads them as a screen reader and takes their pictures: the verb `placa` builds a header or a
// footer card, or saves a picture of the last one. The card last built is the target "placa" of
// `clique` and `leitor-de-tela`; its actions write "ação: …" to the transcript when they run.
// `sobre` shows the kit's about panel.
#include <cstdio>
#include <filesystem>
#include <iostream>

#include "MacSimulado/Aplicativos.h"
#include "MacSimulado/Cenario.h"
#include "MacSimulado/Controles.h"
#include "MacSimulado/Execucao.h"
#include "MacSimulado/Mac.h"
#include "MacSimulado/Tela.h"
#include "MacSimulado/Transcricao.h"
#include "QuenKit/PlacaDeMenu.h"
#include "QuenKit/Sobre.h"

using namespace mac;

namespace {

using mac_simulado::Argumentos;
using mac_simulado::ErroDeCenario;
namespace placa = quenkit::PlacaDeMenu;

// Lets scenarios build the kit's menu cards, photograph them and act on them, and show the about
// panel. The verb's two building actions each replace this one shared card, and the picture action
// and the "placa" target read it. Those two raise a scenario error while it is still empty, so a
// card has to be built first. The entry point sets up the simulated Mac, runs the scenario and
// then releases the card.
std::shared_ptr<NSView> cartao;

// The block keeps its own copy of the name, because it runs when the card is clicked, after the
// building action has returned.
placa::Acao acaoQueTranscreve(std::string nome) {
  return [nome] { mac_simulado::transcrever("kit", "ação: " + nome); };
}

std::shared_ptr<NSColor> corHex(const std::string& texto) {
  unsigned r = 0, g = 0, b = 0;
  // The length and the "#" are checked before scanning, since sscanf alone would accept extra text
  // after the third pair. "#A32A3A" gives 163, 42 and 58.
  if (texto.size() != 7 || texto[0] != '#' ||
      std::sscanf(texto.c_str() + 1, "%2x%2x%2x", &r, &g, &b) != 3)
    throw ErroDeCenario("cor inválida: \"" + texto + "\" (#RRGGBB)");
  return NSColor::colorWithSRGBRed(r / 255.0, g / 255.0, b / 255.0, 1);
}

void topo(const Argumentos& a) {
  const std::string& ligado = a.palavras()[2];
  if (ligado != "sim" && ligado != "nao") throw mac_simulado::ErroDeUso{};
  bool comInterruptor = true;
  std::optional<std::string> rotulo;
  std::shared_ptr<NSColor> sinal;
  // Words 0 to 3 are the action, the name, the switch state and the status line, so the options
  // start at 4 and may come in any order.
  for (std::size_t i = 4; i < a.tamanho(); ++i) {
    const std::string& opcao = a.palavras()[i];
    if (opcao == "sem-interruptor") {
      comInterruptor = false;
    } else if (opcao == "rotulo") {
      // Moving i on consumes the value as well; otherwise the loop would read the label as the
      // next option.
      rotulo = a.em(++i, "o rótulo do interruptor");
    } else if (opcao == "sinal") {
      sinal = corHex(a.em(++i, "a cor do sinal"));
    } else {
      throw ErroDeCenario("opção desconhecida: \"" + opcao + "\"");
    }
  }
  // Passes a null action for "sem-interruptor"; otherwise a click on the switch writes "ação:
  // alternar".
  cartao = placa::cartaoDoTopo(a.palavras()[1], ligado == "sim", a.palavras()[3], rotulo, sinal,
                               comInterruptor ? acaoQueTranscreve("alternar") : nullptr);
  mac_simulado::transcrever(
      "kit", "placa do topo: " + std::to_string(cartao->subviews().size()) + " subvistas");
}

void rodape(const Argumentos& a) {
  const auto& p = a.palavras();
  // The verb's table demands exactly five arguments, so p[1] to p[5] exist.
  cartao = placa::cartaoDoRodape(p[1], {p[2], p[3]}, {p[4], p[5]}, acaoQueTranscreve("sobre"),
                                 acaoQueTranscreve("sair"));
  std::string quadros;
  for (const auto& v : cartao->subviews()) {
    const CGRect f = v->frame();
    char b[96];
    // %g drops trailing zeros, so an origin of 12 by 8 is written "@12,8". The size limit cuts a
    // long description short instead of overrunning the buffer.
    std::snprintf(b, sizeof b, " %s@%g,%g", mac_simulado::descreverVista(*v).c_str(), f.origin.x,
                  f.origin.y);
    quadros += b;
  }
  mac_simulado::transcrever("kit", "placa do rodapé:" + quadros);
}

void captura(const Argumentos& a) {
  if (!cartao) throw ErroDeCenario("nenhuma placa feita ainda");
  const std::string& nome = a.palavras()[1];
  const auto arquivo = mac_simulado::arquivoDeFoto(nome);
  mac_simulado::OpcoesDeVista opcoes;
  opcoes.escala = mac_simulado::lerEscala(a, 2);
  // The menu's material behind the card.
  opcoes.fundo = mac_simulado::aparencia() == mac_simulado::Aparencia::escura
                     ? mac_simulado::Cor{0.165, 0.165, 0.176, 1}
                     : mac_simulado::Cor{0.925, 0.925, 0.925, 1};
  std::string erro;
  // On failure the reason is left in erro and becomes the scenario's error, so the line below
  // reports only pictures that were saved.
  if (!mac_simulado::desenharVista(*cartao, opcoes).salvarPNG(arquivo.string(), &erro))
    throw ErroDeCenario(erro);
  mac_simulado::transcrever("kit", "captura salva em fotos/" + nome);
}

const mac_simulado::Registro verboPlaca{
    {.nome = "placa",
     .ajuda = "faz uma placa de menu do kit, ou salva a imagem da última",
     .acoes = {
         {"topo", "<nome> <sim|nao> <linha> [sem-interruptor] [rotulo <texto>] [sinal <#RRGGBB>]",
          3, 8, topo},
         {"rodape", "<marca> <sobre> <frase> <sair> <frase>", 5, 5, rodape},
         {"captura", "<arquivo.png> [escala]", 1, 2, captura},
     }}};

const mac_simulado::Registro verboSobre{{
    "sobre",
    "sobre <rodapé> [<detalhes>]",
    "mostra o painel Sobre do kit com esses créditos",
    [](const Argumentos& a) {
      // This verb has no actions, so its first argument is word 0, unlike in "placa", where word 0
      // is the action's name.
      std::optional<std::string> detalhes = a.opcional(1);
      // As the user's choice of it in a menu.
      mac_simulado::usuarioInteragiuComOPrograma();
      quenkit::Sobre::mostrar(a.palavras()[0], detalhes);
    },
    1,
    2,
}};

const mac_simulado::RegistroDeAlvo alvoPlaca{{
    "placa",
    "placa",
    [](const Argumentos&, std::size_t, std::size_t& usadas) {
      if (!cartao) throw ErroDeCenario("nenhuma placa feita ainda");
      // The card is the whole target, so no further words of the command are consumed.
      usadas = 0;
      return cartao;
    },
}};

}  // namespace

int main() {
  auto opcoes = mac_simulado::lerOpcoes(mac_simulado::argumentosDoPrograma());
  mac_simulado::prepararMac(opcoes);
  const int codigo = mac_simulado::executarEntrada(opcoes);
  // Releases the card while main is still running; as a global it would otherwise last until
  // static destruction.
  cartao.reset();
  // Goes to the error stream, so the disk's path does not mix with the standard output.
  if (!opcoes.console)
    std::cerr << "disco do Mac simulado: " << mac_simulado::raizDoDisco().string() << "\n";
  return codigo;
}
