// Scenario verbs for the general pasteboard: another application writes to it, or it is shown.
#include "MacSimulado/AreaDeTransferencia.h"
#include "MacSimulado/Cenario.h"
#include "MacSimulado/Mac.h"
#include "MacSimulado/Transcricao.h"

namespace mac_simulado {
namespace {

void areaVerbo(const Argumentos& a) {
  const char* uso = "area texto <texto...> | arquivos <caminho>... | limpa | mostra";
  const auto& o = a.em(0, "o que fazer");
  if (o == "texto") {
    if (a.tamanho() < 2) throw ErroDeCenario(std::string("uso: ") + uso);
    escreverTextoNaArea(a.restoDesde(1));
  } else if (o == "arquivos") {
    if (a.tamanho() < 2) throw ErroDeCenario(std::string("uso: ") + uso);
    std::vector<std::string> caminhos(a.palavras().begin() + 1, a.palavras().end());
    for (const auto& c : caminhos) {
      if (c.empty() || c[0] != '/') throw ErroDeCenario("caminho não absoluto: \"" + c + "\"");
      try {
        normalizarCaminhoMac(c);  // no NUL byte, no "..", not too long
      } catch (const ErroDeDisco& e) {
        throw ErroDeCenario(e.what());
      }
    }
    escreverArquivosNaArea(caminhos);
  } else if (o == "limpa") {
    a.exigir(1, 1, uso);
    limparArea();
  } else if (o == "mostra") {
    a.exigir(1, 1, uso);
    transcrever("area", descreverArea());
  } else {
    throw ErroDeCenario(std::string("uso: ") + uso);
  }
}

const Registro rArea{{"area", "area texto|arquivos|limpa|mostra ...",
                      "outro app escreve na área de transferência, ou mostra o que ela tem",
                      areaVerbo}};

}  // namespace
}  // namespace mac_simulado
