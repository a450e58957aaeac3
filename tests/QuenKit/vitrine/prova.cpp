// A small application of the showcase, built on the kit and the platform as a menu-bar
// application is: status items with the scissors, a menu with the kit's header and footer cards,
// check marks, a submenu, key equivalents and a hidden ⌘Q, and the kit's global hot keys.
// The verb "prova" drives it.
#include <map>
#include <memory>
#include <string>

#include "MacSimulado/Cenario.h"
#include "MacSimulado/Mac.h"
#include "MacSimulado/Menus.h"
#include "MacSimulado/Teclados.h"
#include "MacSimulado/Transcricao.h"
#include "Plataforma/AppKit.h"
#include "Plataforma/AppKit/NSGraphicsContext.h"
#include "Plataforma/Carbon.h"
#include "QuenKit/AtalhoGlobal.h"
#include "QuenKit/Idioma.h"
#include "QuenKit/PlacaDeMenu.h"
#include "QuenKit/Sobre.h"

using namespace mac;

namespace {

using mac_simulado::transcrever;

// Builds a small menu-bar application out of status items, a menu and global hot keys, and
// registers the verb that drives it. The verb's actions work on one shared object, which keeps the
// items and hot keys by name and is also the target of the buttons and menu items. A click on an
// item is written to the transcript first; a right click or a Control-click then builds the menu
// from the current switches and opens it. Menu choices flip those switches or are just reported,
// so the next menu built shows the new state.
std::string descreverEvento(const std::shared_ptr<NSEvent>& e) {
  if (!e) return "sem evento";
  std::string tipo;
  switch (e->type()) {
    case NSEventTypeLeftMouseUp:
      tipo = "botão esquerdo solto";
      break;
    case NSEventTypeRightMouseUp:
      tipo = "botão direito solto";
      break;
    case NSEventTypeLeftMouseDown:
      tipo = "botão esquerdo apertado";
      break;
    case NSEventTypeRightMouseDown:
      tipo = "botão direito apertado";
      break;
    default:
      tipo = "tipo " + std::to_string(e->type());
  }
  if (e->modifierFlags() & NSEventModifierFlagControl) tipo += ", com ⌃";
  return tipo;
}

// Has to be owned by a shared_ptr, as prova() does, because filling the menu calls
// shared_from_this().
class Prova : public NSObject,
              public NSMenuItemValidation,
              public std::enable_shared_from_this<Prova> {
 public:
  std::map<std::string, std::shared_ptr<NSStatusItem>> itens;
  // Declared before the hot keys made from it: members are destroyed in reverse order, so the map
  // releases its hot keys before this reference goes.
  std::shared_ptr<quenkit::AtalhosGlobais> registroDeAtalhos = quenkit::AtalhosGlobais::criar();
  std::map<std::string, std::shared_ptr<quenkit::AtalhoGlobal>> atalhos;
  bool ligado = true;
  bool som = true;
  bool aviso = false;

  void clicou(const id& remetente) {
    auto botao = std::dynamic_pointer_cast<NSStatusBarButton>(remetente);
    auto item = botao ? botao->statusItem() : nullptr;
    auto evento = NSApplication::sharedApplication().currentEvent();
    // Written before the checks below, so a click with no item or no event still leaves a line,
    // with "?" or "sem evento" in it.
    transcrever("prova", "clicou em " + (item ? mac_simulado::nomeDoItem(*item) : "?") + " (" +
                             descreverEvento(evento) + ")");
    if (!item || !evento) return;
    const bool direito = evento->type() == NSEventTypeRightMouseUp;
    const bool control = (evento->modifierFlags() & NSEventModifierFlagControl) != 0;
    // A plain left click ends here; the menu is for the right button, or for either button with
    // Control held.
    if (!direito && !control) return;
    // Built afresh for each opening, attached for one click, then detached.
    auto menu = NSMenu::init();
    preencher(*menu);
    item->setMenu(menu);
    // With a menu attached, a click on the button opens it instead of sending the action, so this
    // does not come back into this method.
    item->button()->performClick(nullptr);
    // Left attached, the menu would take the next left click too, and that click would never be
    // reported.
    item->setMenu(nullptr);
  }

  void alternarSom(const id&) {
    som = !som;
    transcrever("prova", std::string("som ") + (som ? "ligado" : "desligado"));
  }
  void alternarAviso(const id&) {
    aviso = !aviso;
    transcrever("prova", std::string("aviso ") + (aviso ? "ligado" : "desligado"));
  }
  void copiar(const id&) { transcrever("prova", "copiar"); }
  void colarEspecial(const id&) { transcrever("prova", "colar especial"); }
  void indisponivel(const id&) { transcrever("prova", "isto não devia acontecer"); }
  void sair(const id&) { transcrever("prova", "sair"); }

  // Disables the item whose action is indisponivel and enables the others that have this object as
  // their target. That is why the transcript line in indisponivel is not expected to appear.
  bool validateMenuItem(const std::shared_ptr<NSMenuItem>& item) override {
    return !(item->action() == seletor<&Prova::indisponivel>("indisponivel:"));
  }

  void preencher(NSMenu& menu) {
    auto eu = std::static_pointer_cast<NSObject>(shared_from_this());
    // The kit's header card: the name, the status line and the switch, with its tooltip.
    auto topo = quenkit::PlacaDeMenu::topo(
        "Tondix", ligado, ligado ? "Ligado · ⌘X corta, ⌘V move" : "Desligado",
        std::string("Recortar arquivos no Finder"), nullptr, [this] {
          // The card was built with the old value; the new one shows when the menu is next filled.
          ligado = !ligado;
          transcrever("prova",
                      std::string("a chave foi alternada: ") + (ligado ? "ligado" : "desligado"));
        });
    // The card's switch is found by its type among the subviews, and the search stops at the first
    // one.
    for (const auto& v : topo->view()->subviews())
      if (std::dynamic_pointer_cast<quenkit::PlacaDeMenu::Interruptor>(v)) {
        v->setToolTip("Também liga e desliga com um clique na tesoura.");
        break;
      }
    menu.addItem(topo);
    menu.addItem(NSMenuItem::separatorItem());

    // Returns the item already added, so that the caller can go on to set its state, tooltip or
    // modifiers. The target is set explicitly so that the action reaches this object and not
    // whatever the responder chain offers.
    auto adicionar = [&](const std::string& titulo, SEL acao, const std::string& tecla) {
      auto item = NSMenuItem::initWithTitle(titulo, std::move(acao), tecla);
      item->setTarget(eu);
      menu.addItem(item);
      return item;
    };
    adicionar("Tocar som ao recortar", seletor<&Prova::alternarSom>("alternarSom:"), "")
        ->setState(som ? NSControlStateValueOn : NSControlStateValueOff);
    adicionar("Mostrar aviso ao recortar", seletor<&Prova::alternarAviso>("alternarAviso:"), "")
        ->setState(aviso ? NSControlStateValueOn : NSControlStateValueOff);
    menu.addItem(NSMenuItem::separatorItem());

    // The kit's language submenu; the showcase only reports the choice.
    menu.addItem(quenkit::Idioma::itemDeMenu(
        "Idioma", "Automático (segue o Mac)", NSUserDefaults::standardUserDefaults(),
        NSBundle::mainBundle().bundleIdentifier(), [](quenkit::Idioma escolhido) {
          transcrever("prova", "idioma escolhido: " + std::string(escolhido.rawValue()));
        }));
    adicionar("Relatar um problema…", seletor<&Prova::indisponivel>("indisponivel:"), "")
        ->setToolTip("Indisponível nesta prova");
    adicionar("Copiar", seletor<&Prova::copiar>("copiar:"), "c");
    // An uppercase key equivalent implies Shift, so together with this mask the shortcut is ⌥⇧⌘V.
    adicionar("Colar e manter", seletor<&Prova::colarEspecial>("colarEspecial:"), "V")
        ->setKeyEquivalentModifierMask(NSEventModifierFlagCommand | NSEventModifierFlagOption);
    menu.addItem(NSMenuItem::separatorItem());
    auto sair = adicionar("Sair do Tondix", seletor<&Prova::sair>("sair:"), "q");
    sair->setHidden(true);
    // A hidden item normally ignores its key equivalent; this keeps ⌘Q working without a visible
    // row.
    sair->setAllowsKeyEquivalentWhenHidden(true);
    // The kit's footer card: "Sobre" shows the kit's about panel, "Sair" says so.
    menu.addItem(quenkit::PlacaDeMenu::rodape(
        "QUENVO · ZT-31", {"Sobre", "Sobre o Tondix"}, {"Sair", "Sair do Tondix"},
        [] {
          quenkit::Sobre::mostrar("QUENVO · ZT-31",
                                  std::string("Recorte e cole arquivos no Finder, como texto."));
        },
        [] { transcrever("prova", "sair pelo rodapé"); }));
  }
};

// Created on first use and kept until the program ends, so items, hot keys and switches carry over
// from one scenario command to the next.
std::shared_ptr<Prova>& prova() {
  static auto p = std::make_shared<Prova>();
  return p;
}

// The showcase's own status-bar glyph, a 16-point template image: a ring around a dot, drawn
// on a grid of 16 units. (The showcase stands apart from any application built on the kit.)
std::shared_ptr<NSImage> iconeDaProva() {
  // The block draws into whatever context is current when the image is needed, and returns false
  // when there is none.
  auto imagem = NSImage::imageWithSize({16, 16}, true, [](CGRect retangulo) {
    auto atual = NSGraphicsContext::currentContext();
    const CGContextRef contexto = atual ? atual->CGContext() : nullptr;
    if (!contexto) return false;
    // Maps the 16-unit grid onto the rectangle asked for: at 32 points wide the factor is 2, and
    // the ring's left edge at 2 lands at 4.
    CGContextScaleCTM(contexto, retangulo.size.width / 16, retangulo.size.height / 16);
    const CGColorRef preto = CGColorGetConstantColor(kCGColorBlack);
    CGContextSetFillColorWithColor(contexto, preto);
    CGContextSetStrokeColorWithColor(contexto, preto);
    CGContextSetLineWidth(contexto, 1.5);
    // The stroke straddles this path, so the 1.5-unit line reaches from 1.25 to 14.75 and stays
    // inside the grid.
    CGContextAddEllipseInRect(contexto, CGRectMake(2, 2, 12, 12));
    CGContextStrokePath(contexto);
    CGContextAddEllipseInRect(contexto, CGRectMake(6, 6, 4, 4));
    CGContextFillPath(contexto);
    return true;
  });
  // For a template image the system uses only the opacity and picks the colour to suit the menu
  // bar, so the black above is just a mask.
  imagem->setTemplate(true);
  imagem->setAccessibilityDescription("Tondix");
  return imagem;
}

// Splits at each "+": everything before the last one must be a known modifier, and the rest goes
// into tecla. "cmd+shift+x" gives cmdKey | shiftKey and "x"; with no "+" the mask is 0 and the
// whole text is the key.
uint32_t modificadoresDe(const std::string& texto, std::string& tecla) {
  uint32_t m = 0;
  std::size_t inicio = 0;
  for (auto fim = texto.find('+'); fim != std::string::npos; fim = texto.find('+', inicio)) {
    const auto parte = texto.substr(inicio, fim - inicio);
    if (parte == "cmd")
      m |= cmdKey;
    else if (parte == "alt" || parte == "opt")
      m |= optionKey;
    else if (parte == "shift")
      m |= shiftKey;
    else if (parte == "ctrl")
      m |= controlKey;
    else
      throw mac_simulado::ErroDeCenario("modificador desconhecido \"" + parte + "\"");
    inicio = fim + 1;
  }
  tecla = texto.substr(inicio);
  return m;
}

// "prova item <nome> [quadrado|variavel|<largura>]": a status item with the scissors.
void criarItem(const mac_simulado::Argumentos& a) {
  auto& p = *prova();
  const auto& nome = a.palavras()[1];
  CGFloat comprimento = NSSquareStatusItemLength;
  // Three words are the action, the name and a width; with two, the item stays square.
  if (a.tamanho() == 3) {
    const auto& c = a.palavras()[2];
    comprimento = c == "quadrado"   ? NSSquareStatusItemLength
                  : c == "variavel" ? NSVariableStatusItemLength
                                    : mac_simulado::lerNumero(c, "largura");
  }
  auto item = NSStatusBar::systemStatusBar().statusItemWithLength(comprimento);
  item->setAutosaveName(nome);
  if (auto botao = item->button()) {
    botao->setImage(iconeDaProva());
    botao->setTarget(prova());
    botao->setAction(seletor<&Prova::clicou>("clicou:"));
    // A button acts on the left button's release by default; without the right one in this mask,
    // clicou would never see a right click.
    botao->sendActionOn(NSEventMaskLeftMouseUp | NSEventMaskRightMouseUp);
  }
  // Keeps the item under its name for the later actions; a repeated name replaces the reference
  // held before.
  p.itens[nome] = item;
}

// "prova atalho cria <nome> <combinação>", or "prova atalho solta|registra|desregistra <nome>".
void mexerNoAtalho(const mac_simulado::Argumentos& a) {
  auto& p = *prova();
  const auto& o = a.palavras()[1];
  const auto& nome = a.palavras()[2];
  if (o == "cria") {
    // The verb's table admits two or three arguments for all the forms, so each form checks its
    // own count: "cria" needs the combination, and the others refuse one.
    if (a.tamanho() != 4) throw mac_simulado::ErroDeUso{};
    std::string tecla;
    const uint32_t mods = modificadoresDe(a.palavras()[3], tecla);
    uint32_t codigo = 0;
    // A starts-with test: "código:8" gives key code 8 directly, while other text is looked up as
    // the character a key types. The prefix length is counted in bytes, as substr expects, so the
    // two-byte "ó" does no harm.
    if (tecla.rfind("código:", 0) == 0) {
      codigo = static_cast<uint32_t>(
          mac_simulado::lerInteiro(tecla.substr(std::string("código:").size()), "código"));
    } else {
      // The lookup is told whether Command is held, because a keyboard layout may type another
      // character with it.
      auto achada = mac_simulado::teclaQueDigita(tecla, (mods & cmdKey) != 0);
      if (!achada) throw mac_simulado::ErroDeCenario("nenhuma tecla digita \"" + tecla + "\"");
      codigo = achada->codigo;
    }
    // The block copies the name, since it runs long after the scenario's words are gone. An
    // earlier hot key of the same name stays in the map until this assignment replaces it.
    p.atalhos[nome] = p.registroDeAtalhos->criar(
        codigo, mods, nome, [nome] { transcrever("prova", "atalho " + nome + " apertado"); });
    return;
  }
  if (a.tamanho() != 3 || (o != "solta" && o != "registra" && o != "desregistra")) {
    throw mac_simulado::ErroDeUso{};
  }
  auto it = p.atalhos.find(nome);
  if (it == p.atalhos.end()) throw mac_simulado::ErroDeCenario("nenhum atalho " + nome);
  if (o == "solta") {
    // Drops the map's reference, so the name is unknown from here on; "desregistra" keeps the
    // object, which lets "registra" find it again.
    p.atalhos.erase(it);
  } else if (o == "registra") {
    it->second->registrarDeNovo();
  } else {
    it->second->desregistrar();
  }
}

const mac_simulado::Registro rProva{
    {.nome = "prova",
     .ajuda = "um app de prova com itens na barra, menu e atalhos globais",
     .acoes = {
         {"item", "<nome> [quadrado|variavel|<largura>]", 1, 2, criarItem},
         {"esmaece", "<nome> sim|nao", 2, 2,
          [](const mac_simulado::Argumentos& a) {
            auto& p = *prova();
            auto it = p.itens.find(a.palavras()[1]);
            if (it == p.itens.end())
              throw mac_simulado::ErroDeCenario("nenhum item " + a.palavras()[1]);
            // Changes only the look: a button that appears disabled still takes clicks.
            it->second->button()->setAppearsDisabled(a.palavras()[2] == "sim");
          }},
         {"solta", "<nome>", 1, 1,
          [](const mac_simulado::Argumentos& a) {
            // erase returns how many entries it removed, so 0 means that the name was unknown.
            if (!prova()->itens.erase(a.palavras()[1]))
              throw mac_simulado::ErroDeCenario("nenhum item " + a.palavras()[1]);
          }},
         {"atalho", "cria|solta|registra|desregistra <nome> [<combinação>]", 2, 3, mexerNoAtalho},
     }}};

}  // namespace
