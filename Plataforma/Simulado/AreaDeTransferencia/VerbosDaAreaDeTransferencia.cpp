// Scenario verbs for the general pasteboard: another application writes to it, or it is shown;
// the user sets or answers its privacy; the program under test reads it as its code would.
#include "MacSimulado/AreaDeTransferencia.h"
#include "MacSimulado/Cenario.h"
#include "MacSimulado/Mac.h"
#include "MacSimulado/Transcricao.h"
#include "Plataforma/AppKit/NSPasteboard.h"

namespace mac_simulado {
namespace {

const char* uso =
    "area texto <texto...> | arquivos <caminho>... | limpa | mostra | acesso "
    "padrao|pede|permite|nega | responde permite|nega | le arquivos|texto|itens";

AcessoDaArea lerAcesso(const std::string& palavra) {
  if (palavra == "padrao") return AcessoDaArea::padrao;
  if (palavra == "pede") return AcessoDaArea::pede;
  if (palavra == "permite") return AcessoDaArea::permite;
  if (palavra == "nega") return AcessoDaArea::nega;
  throw ErroDeCenario(std::string("uso: ") + uso);
}

// The program under test reads the pasteboard as its code would, through the platform's calls.
void programaLe(const std::string& oQue) {
  auto& p = NSPasteboard::generalPasteboard();
  const std::string programa = nomeDoProprioAplicativo();
  if (oQue == "arquivos") {
    auto urls = p.readFileURLs();
    std::string s;
    for (const auto& u : urls.value_or(std::vector<NSURL>{})) s += ", " + u.path;
    transcrever("area",
                programa + " leu " + std::to_string(urls ? urls->size() : 0) + " arquivo(s)" + s);
  } else if (oQue == "texto") {
    auto texto = p.stringForType(NSPasteboardTypeString);
    transcrever("area",
                programa + " leu " + (texto ? "o texto \"" + *texto + "\"" : "texto nenhum"));
  } else if (oQue == "itens") {
    std::string s;
    for (const auto& item : p.pasteboardItems()) {
      std::string tipos;
      for (const auto& t : item->types()) tipos += (tipos.empty() ? "" : " ") + t;
      s += ", [" + tipos + "]";
    }
    transcrever("area", programa + " listou " + std::to_string(p.pasteboardItems().size()) +
                            " item(ns)" + s);
  } else {
    throw ErroDeCenario(std::string("uso: ") + uso);
  }
}

void areaVerbo(const Argumentos& a) {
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
  } else if (o == "acesso") {
    a.exigir(2, 2, uso);
    auto acesso = lerAcesso(a.palavras()[1]);
    try {
      definirAcessoDaArea(acesso);
    } catch (const ErroDaArea& e) {
      throw ErroDeCenario(e.what());
    }
  } else if (o == "responde") {
    a.exigir(2, 2, uso);
    const auto& r = a.palavras()[1];
    if (r != "permite" && r != "nega") throw ErroDeCenario(std::string("uso: ") + uso);
    try {
      responderPedidoDeColar(r == "permite");
    } catch (const ErroDaArea& e) {
      throw ErroDeCenario(e.what());
    }
  } else if (o == "le") {
    a.exigir(2, 2, uso);
    programaLe(a.palavras()[1]);
  } else {
    throw ErroDeCenario(std::string("uso: ") + uso);
  }
}

const Registro rArea{{"area", "area texto|arquivos|limpa|mostra|acesso|responde|le ...",
                      "outro app escreve na área de transferência, ou mostra o que ela tem; a "
                      "privacidade dela; o programa a lê",
                      areaVerbo}};

}  // namespace
}  // namespace mac_simulado
