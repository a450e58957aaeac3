// Scenario verbs for the general pasteboard: another application writes to it, or it is shown;
// the user sets or answers its privacy; the program under test reads it as its code would.
#include "MacSimulado/AreaDeTransferencia.h"
#include "MacSimulado/Cenario.h"
#include "MacSimulado/Mac.h"
#include "MacSimulado/Transcricao.h"
#include "Plataforma/AppKit/NSPasteboard.h"

using namespace mac;

namespace mac_simulado {
namespace {

// Turns scenario lines that begin with "area" into calls on the simulated pasteboard. The table at
// the end pairs each action word with a lambda; the action sits at index 0 of the words, so
// operands start at index 1. Writing and clearing act as another application, while "le" goes
// through NSPasteboard as the program's own code does. An unknown word raises ErroDeUso, and a
// refusal from the pasteboard's privacy or from path checking is rethrown as ErroDeCenario with
// its message kept.
AcessoDaArea lerAcesso(const std::string& palavra) {
  if (palavra == "padrao") return AcessoDaArea::padrao;
  if (palavra == "pede") return AcessoDaArea::pede;
  if (palavra == "permite") return AcessoDaArea::permite;
  if (palavra == "nega") return AcessoDaArea::nega;
  throw ErroDeUso();
}

// The program under test reads the pasteboard as its code would, through the platform's calls.
void programaLe(const std::string& oQue) {
  auto& p = NSPasteboard::generalPasteboard();
  const std::string programa = nomeDoProprioAplicativo();
  if (oQue == "arquivos") {
    // An empty optional and an empty list both end up in the transcript as 0 files.
    auto urls = p.readFileURLs();
    std::string s;
    // Each path brings its own leading ", ", so the list follows the count directly: one file
    // gives "1 arquivo(s), /a/b".
    for (const auto& u : urls.value_or(std::vector<NSURL>{})) s += ", " + u.path();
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
      // Types are separated by spaces inside one pair of brackets per item: types x and y give ",
      // [x y]".
      for (const auto& t : item->types()) tipos += (tipos.empty() ? "" : " ") + t;
      s += ", [" + tipos + "]";
    }
    transcrever("area", programa + " listou " + std::to_string(p.pasteboardItems().size()) +
                            " item(ns)" + s);
  } else {
    throw ErroDeUso();
  }
}

const Registro rArea{
    {.nome = "area",
     .ajuda = "outro app escreve na área de transferência, ou mostra o que ela tem; a "
              "privacidade dela; o programa a lê",
     .acoes = {
         {"texto", "<texto...>", 1, kSemLimite,
          [](const Argumentos& a) { escreverTextoNaArea(a.restoDesde(1)); }},
         {"arquivos", "<caminho>...", 1, kSemLimite,
          [](const Argumentos& a) {
            std::vector<std::string> caminhos(a.palavras().begin() + 1, a.palavras().end());
            // The whole list is checked before anything is written, so one bad path leaves the
            // pasteboard as it was.
            for (const auto& c : caminhos) {
              if (c.empty() || c[0] != '/') {
                throw ErroDeCenario("caminho não absoluto: \"" + c + "\"");
              }
              try {
                // Called only for the exception it may throw; the result is not used.
                normalizarCaminhoMac(c);  // no NUL byte, no "..", not too long
              } catch (const ErroDeDisco& e) {
                throw ErroDeCenario(e.what());
              }
            }
            escreverArquivosNaArea(caminhos);
          }},
         {"limpa", "", 0, 0, [](const Argumentos&) { limparArea(); }},
         {"mostra", "", 0, 0, [](const Argumentos&) { transcrever("area", descreverArea()); }},
         {"acesso", "padrao|pede|permite|nega", 1, 1,
          [](const Argumentos& a) {
            auto acesso = lerAcesso(a.palavras()[1]);
            try {
              definirAcessoDaArea(acesso);
            } catch (const ErroDaArea& e) {
              throw ErroDeCenario(e.what());
            }
          }},
         {"responde", "permite|nega", 1, 1,
          [](const Argumentos& a) {
            const auto& r = a.palavras()[1];
            // Must come before the comparison below, which would otherwise take any word other
            // than "permite" as a denial.
            if (r != "permite" && r != "nega") throw ErroDeUso();
            try {
              responderPedidoDeColar(r == "permite");
            } catch (const ErroDaArea& e) {
              throw ErroDeCenario(e.what());
            }
          }},
         {"le", "arquivos|texto|itens", 1, 1,
          [](const Argumentos& a) { programaLe(a.palavras()[1]); }},
     }}};

}  // namespace
}  // namespace mac_simulado
