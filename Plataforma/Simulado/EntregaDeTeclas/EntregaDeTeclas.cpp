// The keys the user presses reach the process they go to: the Finder, the program under test
// (its key window), or an ordinary application, which copies or cuts the text it has selected.
// This part knows them all, so it is the one that installs the delivery of key events, and the
// one that brings the whole input side back to its start (reiniciarEventos).
#include "Aplicativos/AplicativosEmExecucao.h"
#include "AreaDeTransferencia/ConteudoDaArea.h"
#include "Eventos/EventosDeQuartz.h"
#include "Finder/FinderParaOutrasPartes.h"
#include "MacSimulado/AreaDeTransferencia.h"
#include "MacSimulado/Mac.h"
#include "MacSimulado/Relogio.h"
#include "MacSimulado/Teclado.h"
#include "MacSimulado/Transcricao.h"

using namespace mac;

namespace mac_simulado {

void reiniciarEventos() {
  auto& e = eventos();
  for (const auto& porta : e.escutas) {
    porta->valida = false;
    porta->ativa = false;
    CFRunLoopSourceInvalidate(porta->fonte);
  }
  e = Eventos{};
  reiniciarAplicativos();
  acessibilidade() = EstadoDaAcessibilidade{};
  area() = Area{};
  reiniciarFinder();
}

namespace {

// Keys typed while another application's menu is open go to that menu; Escape closes it.
const bool interceptadorDoMenuDeOutroApp = [] {
  adicionarInterceptadorDeTecla(5, [](const CGEventRef& evento) -> std::optional<std::string> {
    auto& a = aplicativos();
    if (!a.menuAberto) return std::nullopt;
    auto* app = aplicativoPorPid(*a.menuAberto);
    std::string quem = "o menu de " + (app ? app->nome : std::string("?"));
    constexpr int64_t kEscape = 53;
    if (CGEventGetIntegerValueField(evento, kCGKeyboardEventKeycode) == kEscape) {
      agendar(agora(), [] {
        if (aplicativos().menuAberto) fecharMenuDoAplicativo();
      });
    }
    return quem;
  });
  return true;
}();

// A fresh Mac comes with its Finder, applications, pasteboard and Accessibility as at start.
RegistroDeReinicio reinicioDosEventos([] { reiniciarEventos(); });

void entregarTecla(int32_t pid, const CGEventRef& evento) {
  if (pid == pidDoFinder) {
    // What the Finder reads for ⌘V and ⌥⌘V is the user's own paste, never the program's read.
    UsoDeOutroApp uso("Finder");
    finderRecebe(evento);
    return;
  }
  auto* app = aplicativoPorPid(pid);
  if (!app || evento->tipo != kCGEventKeyDown) return;
  if (app->proprio) {
    entregarAoProprioProcesso(evento);
    return;
  }
  bool copiar = eAtalho(evento, "c");
  bool recortar = eAtalho(evento, "x");
  if ((copiar || recortar) && !app->textoSelecionado.empty()) {
    std::string texto = app->textoSelecionado;
    if (recortar) app->textoSelecionado.clear();
    escreverTextoNaArea(texto, app->nome);
    transcrever("app",
                app->nome + (copiar ? " copiou" : " recortou") + " o texto \"" + texto + "\"");
  }
}

struct LigarEntrega {
  LigarEntrega() { definirEntregaAoProcesso(&entregarTecla); }
} ligarEntrega;

}  // namespace
}  // namespace mac_simulado
