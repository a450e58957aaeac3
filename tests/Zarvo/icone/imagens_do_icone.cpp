// A tool, not a test: writes the scissors at 16, 32 and 64 pixels and the notice that shows it,
// light and dark, as PNG files in the given folder (the build folder by default), for a person
// to look at after changing the drawing. The tests of teste_icone.cpp check what they show.
#include <iostream>
#include <string>

#include "ArvoreDeAviso.h"
#include "IconeDaBarra.h"
#include "MacSimulado/Mac.h"
#include "MacSimulado/Tela.h"

using namespace mac;

int main(int argc, char** argv) {
  using mac_simulado::Aparencia;
  const std::string pasta = argc > 1 ? argv[1] : PASTA_DE_SAIDA;
  mac_simulado::reiniciarMac();
  auto imagem = IconeDaBarra::imagem();
  int falhas = 0;
  auto gravou = [&falhas](bool ok, const std::string& arquivo, const std::string& erro) {
    if (ok) {
      std::cout << arquivo << "\n";
    } else {
      std::cerr << arquivo << ": " << erro << "\n";
      ++falhas;
    }
  };
  for (Aparencia aparencia : {Aparencia::clara, Aparencia::escura}) {
    const std::string nome = aparencia == Aparencia::clara ? "claro" : "escuro";
    for (int pixels : {16, 32, 64}) {
      mac_simulado::AspectoNaBarra aspecto;
      aspecto.aparencia = aparencia;
      aspecto.comFundoDaBarra = true;
      std::string erro;
      const std::string arquivo = pasta + "/icone_" + std::to_string(pixels) + "_" + nome + ".png";
      gravou(mac_simulado::exportarImagemPNG(*imagem, pixels, pixels, arquivo, aspecto, &erro),
             arquivo, erro);
    }
    auto a = ArvoreDeAviso::montar(imagem, "1 item cortado", "⌘V para mover");
    mac_simulado::OpcoesDeVista opcoes;
    opcoes.escala = 2;
    opcoes.margem = 12;
    opcoes.aparencia = aparencia;
    opcoes.fundo = aparencia == Aparencia::clara ? mac_simulado::Cor{0.85, 0.87, 0.9, 1}
                                                 : mac_simulado::Cor{0.1, 0.1, 0.12, 1};
    std::string erro;
    const std::string arquivo = pasta + "/aviso_" + nome + ".png";
    gravou(mac_simulado::desenharVista(*a.fundo, opcoes).salvarPNG(arquivo, &erro), arquivo, erro);
  }
  return falhas == 0 ? 0 : 1;
}
