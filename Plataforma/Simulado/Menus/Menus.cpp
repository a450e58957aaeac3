// Menus and their items on the simulated Mac, and the modal loop that tracks an open menu.
#include <algorithm>
#include <cctype>
#include <cstdio>

#include "Comum/AppKit/NSApplication.h"
#include "Comum/AppKit/NSEvent.h"
#include "Comum/AppKit/NSMenu.h"
#include "Comum/AppKit/NSStatusBar.h"
#include "Comum/AppKit/NSView.h"
#include "Comum/NSObject.h"
#include "MacSimulado/Mac.h"
#include "MacSimulado/ObjetosDaPlataforma.h"
#include "MacSimulado/Programa.h"
#include "MacSimulado/Relogio.h"
#include "MacSimulado/Teclado.h"
#include "MacSimulado/Transcricao.h"
#include "MenusAbertosEBarra.h"
#include "Plataforma/AppKit/NSApplication.h"
#include "Plataforma/Carbon.h"

using namespace mac;

// ---- Items ----------------------------------------------------------------------------------

std::shared_ptr<NSMenuItem> NSMenuItem::item() {
  return std::make_shared<NSMenuItem>();
}

std::shared_ptr<NSMenuItem> NSMenuItem::initWithTitle(std::string title, SEL action,
                                                      std::string keyEquivalent) {
  auto item = std::make_shared<NSMenuItem>();
  item->dados_->titulo = std::move(title);
  item->dados_->acao = std::move(action);
  item->dados_->tecla = std::move(keyEquivalent);
  return item;
}

std::shared_ptr<NSMenuItem> NSMenuItem::separatorItem() {
  auto item = std::make_shared<NSMenuItem>();
  item->dados_->separador = true;
  // update skips separators, so its enabling pass does not switch this back on.
  item->dados_->habilitado = false;
  return item;
}

// The old submenu loses its link upwards before the new one gains it. If this item is not in a
// menu yet, the link stays empty until insertItem fills it.
void NSMenuItem::setSubmenu(std::shared_ptr<NSMenu> submenu) {
  if (dados_->submenu) dados_->submenu->dados_->supermenu.reset();
  dados_->submenu = std::move(submenu);
  if (dados_->submenu) dados_->submenu->dados_->supermenu = dados_->menu;
}

// Unlinks the old view before linking the new one. shared_from_this throws unless a shared_ptr
// already owns the item, as it does for items from the factories above.
void NSMenuItem::setView(std::shared_ptr<NSView> vista) {
  if (dados_->vista) PlataformaInterna::definirItemDoMenu(*dados_->vista, nullptr);
  dados_->vista = std::move(vista);
  if (dados_->vista) PlataformaInterna::definirItemDoMenu(*dados_->vista, shared_from_this());
}

// Goes up from the item's menu to its supermenu, then looks there for the item whose submenu is
// that menu. Null for an item in no menu or in a root menu.
std::shared_ptr<NSMenuItem> NSMenuItem::parentItem() const {
  auto menu = dados_->menu.lock();
  auto pai = menu ? menu->supermenu() : nullptr;
  if (!pai) return nullptr;
  for (const auto& item : pai->itemArray())
    if (item->submenu() == menu) return item;
  return nullptr;
}

// ---- Menus ----------------------------------------------------------------------------------

std::shared_ptr<NSMenu> NSMenu::initWithTitle(std::string titulo) {
  auto menu = std::make_shared<NSMenu>();
  menu->dados_->titulo = std::move(titulo);
  return menu;
}

std::shared_ptr<NSMenuItem> NSMenu::itemAtIndex(NSInteger indice) const {
  if (indice < 0 || indice >= numberOfItems()) return nullptr;
  return dados_->itens[static_cast<std::size_t>(indice)];
}

// Returns the first match in this menu alone; submenus are not searched.
std::shared_ptr<NSMenuItem> NSMenu::itemWithTitle(const std::string& titulo) const {
  for (const auto& item : dados_->itens)
    if (item->title() == titulo) return item;
  return nullptr;
}

NSInteger NSMenu::indexOfItem(const NSMenuItem& item) const {
  for (std::size_t i = 0; i < dados_->itens.size(); ++i)
    if (dados_->itens[i].get() == &item) return static_cast<NSInteger>(i);
  return -1;
}

void NSMenu::addItem(const std::shared_ptr<NSMenuItem>& item) {
  insertItem(item, numberOfItems());
}

std::shared_ptr<NSMenuItem> NSMenu::addItemWithTitle(std::string titulo, SEL acao,
                                                     std::string tecla) {
  auto item = NSMenuItem::initWithTitle(std::move(titulo), std::move(acao), std::move(tecla));
  addItem(item);
  return item;
}

void NSMenu::insertItem(const std::shared_ptr<NSMenuItem>& item, NSInteger indice) {
  if (!item) return;
  // An item belongs to one menu at a time, so it leaves the old one first. This comes before the
  // clamp because both may be the same menu: moving the first of three items to index 3 leaves
  // two, and the index becomes 2, the end.
  if (auto anterior = item->menu()) anterior->removeItem(item);
  indice = std::clamp<NSInteger>(indice, 0, numberOfItems());
  dados_->itens.insert(dados_->itens.begin() + indice, item);
  // Links upwards are weak, so a menu and its items do not keep each other alive. The submenu's
  // link is refreshed too, since it may have been set while the item had no menu.
  item->dados_->menu = weak_from_this();
  if (item->dados_->submenu) item->dados_->submenu->dados_->supermenu = weak_from_this();
}

void NSMenu::removeItem(const std::shared_ptr<NSMenuItem>& item) {
  auto it = std::find(dados_->itens.begin(), dados_->itens.end(), item);
  if (it == dados_->itens.end()) return;
  (*it)->dados_->menu.reset();
  if ((*it)->dados_->submenu) (*it)->dados_->submenu->dados_->supermenu.reset();
  // Stays last: removeAllItems passes a reference to an element of this very vector, so item may
  // not be used after the erase.
  dados_->itens.erase(it);
}

// Goes through removeItem, so the links upwards of each item and its submenu are cleared, and
// works from the back so that no elements shift.
void NSMenu::removeAllItems() {
  while (!dados_->itens.empty()) removeItem(dados_->itens.back());
}

// Has an answer only while this menu is on the stack of open menus.
std::shared_ptr<NSMenuItem> NSMenu::highlightedItem() const {
  for (const auto& aberto : mac_simulado::menus::pilha())
    if (aberto.menu.get() == this) return aberto.destacado.lock();
  return nullptr;
}

namespace {

// The object that receives an item's action: its target, or the application's delegate.
std::shared_ptr<NSObject> destinatario(const NSMenuItem& item) {
  // An explicit target wins. Without one the result is the application's delegate, or null if
  // there is none or it is not an NSObject.
  if (auto alvo = item.target()) return alvo;
  return std::dynamic_pointer_cast<NSObject>(NSApplication::sharedApplication().delegate());
}

}  // namespace

void NSMenu::update() {
  // The delegate goes first because it may add or change items, and the enabling pass below has to
  // see the result.
  if (auto* d = delegate()) d->menuNeedsUpdate(*this);
  if (!dados_->autoHabilita) return;
  for (const auto& item : dados_->itens) {
    // Items without an action keep whatever enabled state they were given.
    if (item->isSeparatorItem() || !item->action()) continue;
    auto alvo = destinatario(*item);
    bool habilitado = false;
    // A validating receiver must both respond to the action and approve the item, and it is not
    // asked about an action it does not respond to. Other receivers need only respond, and with no
    // receiver the item is disabled.
    if (auto* validador = dynamic_cast<NSMenuItemValidation*>(alvo.get())) {
      habilitado = alvo->respondsToSelector(item->action()) && validador->validateMenuItem(item);
    } else if (alvo) {
      habilitado = alvo->respondsToSelector(item->action());
    }
    item->setEnabled(habilitado);
  }
}

CGSize NSMenu::size() const {
  return mac_simulado::menus::geometria(*this).tamanho;
}

// Any menu on the stack, root or submenu, ends the whole session. A menu that is not open leaves
// someone else's session alone.
void NSMenu::cancelTracking() {
  bool meu = std::any_of(mac_simulado::menus::pilha().begin(), mac_simulado::menus::pilha().end(),
                         [this](const auto& a) { return a.menu.get() == this; });
  if (!meu) return;
  mac_simulado::menus::fecharSessao("cancelTracking");
}

void NSMenu::performActionForItemAtIndex(NSInteger indice) {
  auto item = itemAtIndex(indice);
  if (!item || !item->action()) return;
  NSApplication::sharedApplication().sendAction(item->action(), item->target(), item);
}

namespace {

// Whether the key event (a character on the current layout and flags) is the item's key
// equivalent.
bool combina(const NSMenuItem& item, const std::string& caracteres, NSEventModifierFlags flags) {
  std::string tecla = item.keyEquivalent();
  if (tecla.empty() || caracteres.empty()) return false;
  // Both sides are cut down to these four modifiers, so Caps Lock and other flags do not spoil a
  // match.
  NSEventModifierFlags pedidas =
      item.keyEquivalentModifierMask() & (NSEventModifierFlagCommand | NSEventModifierFlagOption |
                                          NSEventModifierFlagControl | NSEventModifierFlagShift);
  if (tecla.size() == 1 && std::isupper(static_cast<unsigned char>(tecla[0]))) {
    pedidas |= NSEventModifierFlagShift;
  }
  auto minusculas = [](std::string s) {
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
  };
  const NSEventModifierFlags usadas =
      flags & (NSEventModifierFlagCommand | NSEventModifierFlagOption | NSEventModifierFlagControl |
               NSEventModifierFlagShift);
  // Case is ignored here because a capital has already become a demand for Shift. Key "Z" with the
  // Command mask matches Command-Shift-Z and not Command-Z. The modifiers must be equal, so an
  // extra one fails too.
  return minusculas(tecla) == minusculas(caracteres) && usadas == pedidas;
}

// Searches depth first in menu order, and the first match wins. An item with a submenu stands only
// for what is inside it and is not matched by its own key.
std::shared_ptr<NSMenuItem> acharEquivalente(const NSMenu& menu, const std::string& caracteres,
                                             NSEventModifierFlags flags) {
  for (const auto& item : menu.itemArray()) {
    if (item->submenu()) {
      if (auto achado = acharEquivalente(*item->submenu(), caracteres, flags)) return achado;
      continue;
    }
    if (item->isSeparatorItem() || !item->isEnabled()) continue;
    if (item->isHidden() && !item->allowsKeyEquivalentWhenHidden()) continue;
    if (combina(*item, caracteres, flags)) return item;
  }
  return nullptr;
}

}  // namespace

bool NSMenu::performKeyEquivalent(const NSEvent& evento) {
  if (evento.type() != NSEventTypeKeyDown) return false;
  // Refreshes items and their enabled state first, as acharEquivalente passes over disabled ones.
  update();
  auto item = acharEquivalente(*this, evento.charactersIgnoringModifiers().value_or(""),
                               evento.modifierFlags());
  if (!item || !item->action()) return false;
  NSApplication::sharedApplication().sendAction(item->action(), item->target(), item);
  return true;
}

// Blocks until the menu closes and returns whether a row was chosen. With an item given, the menu
// is raised so that this item's row, and not the menu's top, lies at the point.
bool NSMenu::popUpMenuPositioningItem(const std::shared_ptr<NSMenuItem>& item, CGPoint ponto,
                                      const std::shared_ptr<NSView>& vista) {
  // A point in a view is taken as in the screen's coordinates when the view is not on screen.
  (void)vista;
  CGPoint topo = ponto;
  if (item) {
    auto g = mac_simulado::menus::geometria(*this);
    // Screen y grows upwards, so adding the row's offset raises the top edge. For a row 49 points
    // down and a point at 500, the menu's top goes to 549 and the row's top falls on 500. An item
    // with no visible row changes nothing.
    for (const auto& linha : g.linhas)
      if (linha.item == item) topo.y += linha.topo;
  }
  return mac_simulado::menus::rastrear(shared_from_this(), topo);
}

// ---- Tracking -------------------------------------------------------------------------------

namespace mac_simulado {
namespace {

// State of the one tracking session. pilha[0] is the root menu and each later entry a submenu of
// the one before. The loop in rastrear runs while rastreando holds, and escolhido carries the
// chosen item out of that loop. The stack stays filled for a moment after rastreando turns false,
// until rastrear empties it.
struct Sessao {
  std::vector<menus::MenuAberto> pilha;
  bool rastreando = false;
  std::shared_ptr<NSMenuItem> escolhido;
  std::weak_ptr<NSStatusItem> itemDaBarra;
};

// Made on first use and never deleted, so it can be reached from static initialisers and is still
// there while static objects are destroyed.
Sessao& sessao() {
  static auto& s = *new Sessao;
  return s;
}

// Drops the session without telling delegates or writing to the transcript. Menus are marked
// closed first, while the stack still lists them.
void esquecerSessao() {
  for (auto& a : sessao().pilha) PlataformaInterna::definirAberto(*a.menu, false);
  sessao() = Sessao{};
}

RegistroDeReinicio reinicioDosMenus(esquecerSessao);
// A program that ends takes its open menu with it.
RegistroDeFimDoPrograma fimDosMenus(esquecerSessao);

std::string descreverItem(const NSMenuItem& item) {
  if (item.view() && item.title().empty()) return "vista personalizada";
  return "\"" + item.title() + "\"";
}

// Only lowers the flag and notes the reason; rastrear does the cleaning once its loop sees the
// change. A second call does nothing, so the first reason is the one recorded. A null reason is
// used when a row was chosen.
void fechar(const char* motivo) {
  auto& s = sessao();
  if (!s.rastreando) return;
  s.rastreando = false;
  transcrever("menu", motivo ? std::string("fecha (") + motivo + ")" : std::string("fecha"));
}

}  // namespace

namespace menus {

// Hands out the live vector, so opening or closing a submenu during a walk over it can invalidate
// the iterators.
const std::vector<MenuAberto>& pilha() {
  return sessao().pilha;
}

std::shared_ptr<NSStatusItem> itemComMenuAberto() {
  return sessao().itemDaBarra.lock();
}

// rastrear blocks while the menu is open and clears this at the end, so it has to be set before
// tracking starts.
void definirItemComMenuAberto(const std::shared_ptr<NSStatusItem>& item) {
  sessao().itemDaBarra = item;
}

namespace {

// Both calls may change the items, so callers run this before they measure the menu.
void prepararParaAbrir(NSMenu& menu) {
  if (auto* d = menu.delegate()) d->menuWillOpen(menu);
  menu.update();
}

// Opens a submenu beside the row of its item in the menu at `nivel`; deeper menus close first.
void abrirSubmenu(std::size_t nivel, const Linha& linha) {
  // With three menus open and nivel 0, the loop closes level 2 and then level 1. For a row without
  // a submenu that is all this function does, and apontarLinha relies on it.
  auto& s = sessao();
  while (s.pilha.size() > nivel + 1) {
    PlataformaInterna::definirAberto(*s.pilha.back().menu, false);
    if (auto* d = s.pilha.back().menu->delegate()) d->menuDidClose(*s.pilha.back().menu);
    s.pilha.pop_back();
  }
  auto submenu = linha.item->submenu();
  if (!submenu || mac_simulado::estaAberto(*submenu)) return;
  prepararParaAbrir(*submenu);
  const CGRect pai = s.pilha[nivel].frame;
  const CGSize tamanho = geometria(*submenu).tamanho;
  const CGRect tela = telaPrincipal();
  CGFloat x = CGRectGetMaxX(pai) - 2;
  // Submenus open to the right, overlapping the parent by 2 points, and flip to the left when
  // there is no room. With the parent from 1200 to 1400, a screen ending at 1440 and a submenu 150
  // wide, 1398 + 150 passes the edge, so x becomes 1200 - 150 + 2 = 1052.
  if (x + tamanho.width > CGRectGetMaxX(tela)) x = pai.origin.x - tamanho.width + 2;
  // The submenu's first row lines up with its item's row.
  CGFloat topo = CGRectGetMaxY(pai) - linha.topo + kMargemVertical;
  // y is the bottom edge. Near the foot of the screen it is held at the screen's edge, and the
  // rows then no longer line up.
  CGFloat y = std::max(tela.origin.y, topo - tamanho.height);
  PlataformaInterna::definirAberto(*submenu, true);
  s.pilha.push_back({submenu, CGRectMake(x, y, tamanho.width, tamanho.height), {}});
  transcrever("menu", "abre o submenu de \"" + linha.item->title() + "\" (" +
                          std::to_string(geometria(*submenu).linhas.size()) + " linhas)");
}

}  // namespace

// Opens the root menu, runs a nested loop until something calls fechar, cleans up and then sends
// the chosen action. The point is the menu's top-left corner with y growing upwards. Returns true
// when a row was chosen, even if nobody answered its action.
bool rastrear(const std::shared_ptr<NSMenu>& menu, CGPoint topoEsquerdo) {
  auto& s = sessao();
  if (!menu) return false;
  // One session at a time: a second menu is refused before any state or delegate is touched.
  if (s.rastreando) {
    transcrever("menu", "outro menu já está aberto; este não abre");
    return false;
  }
  prepararParaAbrir(*menu);
  const CGSize tamanho = geometria(*menu).tamanho;
  const CGRect tela = telaPrincipal();
  CGFloat x = std::min(topoEsquerdo.x, CGRectGetMaxX(tela) - tamanho.width);
  // The left edge is held last, so a menu wider than the screen starts at the screen's left side.
  x = std::max(x, tela.origin.x);
  CGFloat y = std::max(tela.origin.y, topoEsquerdo.y - tamanho.height);
  s.pilha = {{menu, CGRectMake(x, y, tamanho.width, tamanho.height), {}}};
  s.rastreando = true;
  s.escolhido.reset();
  PlataformaInterna::definirAberto(*menu, true);
  transcrever("menu", "abre (" + std::to_string(geometria(*menu).linhas.size()) + " linhas)");

  // The mode object lives inside the lambda, so it is gone before the cleaning below and before
  // the action is sent. A false result means the loop stopped with the menu still open, which is
  // recorded as the end of the input.
  const bool continuou = [] {
    ModoDoLaco rastreamento(kModoDeRastreamento);
    return girar([] { return !sessao().rastreando; });
  }();
  if (!continuou && s.rastreando) fechar("fim da entrada");
  s.rastreando = false;

  // The choice and the stack move to locals before any delegate is called. In menuDidClose pilha()
  // is therefore already empty, and a callback cannot alter the vector being walked.
  auto escolhido = std::move(s.escolhido);
  s.escolhido.reset();
  auto abertos = std::move(s.pilha);
  s.pilha.clear();
  // Closes from the deepest submenu up to the root, the reverse of the order of opening.
  for (auto it = abertos.rbegin(); it != abertos.rend(); ++it) {
    PlataformaInterna::definirAberto(*it->menu, false);
    if (auto* d = it->menu->delegate()) d->menuDidClose(*it->menu);
  }
  s.itemDaBarra.reset();
  entregarAtalhosRetidos();
  if (escolhido && escolhido->action()) {
    // As on the Mac, the action is sent once the menu is off the screen.
    auto alvo = escolhido->target();
    if (!NSApplication::sharedApplication().sendAction(escolhido->action(), alvo, escolhido)) {
      transcrever("menu", "ninguém respondeu a " + NSStringFromSelector(escolhido->action()));
    }
  }
  return escolhido != nullptr;
}

}  // namespace menus

// ---- What the user does in an open menu ------------------------------------------------------

namespace {

// Holds its own copy of the row, so the item stays alive while delegates called later change the
// menu.
struct Achado {
  std::size_t nivel;
  menus::Linha linha;
};

// Looks in the deepest menu first, so a title found in both a submenu and its parent means the
// submenu's row. Hidden rows are not found, as geometria leaves them out.
std::optional<Achado> acharLinha(const std::string& titulo) {
  auto& s = sessao();
  for (std::size_t n = s.pilha.size(); n-- > 0;) {
    for (const auto& linha : menus::geometria(*s.pilha[n].menu).linhas)
      if (!linha.item->isSeparatorItem() && linha.item->title() == titulo) return Achado{n, linha};
  }
  return std::nullopt;
}

void exigirMenuAberto() {
  if (!sessao().rastreando) throw ErroDeMenu("nenhum menu aberto");
}

Achado exigirLinha(const std::string& titulo) {
  exigirMenuAberto();
  auto achado = acharLinha(titulo);
  if (!achado) throw ErroDeMenu("nenhuma linha \"" + titulo + "\" nos menus abertos");
  return *achado;
}

// Clears the flag on the items highlighted at every level, then marks the new one. Other levels
// keep their own destacado, and that is why a parent row stays painted as highlighted while the
// pointer is in its submenu.
void destacar(std::size_t nivel, const std::shared_ptr<NSMenuItem>& item) {
  auto& s = sessao();
  for (auto& a : s.pilha)
    if (auto d = a.destacado.lock()) PlataformaInterna::definirDestacado(*d, false);
  s.pilha[nivel].destacado = item;
  if (item) PlataformaInterna::definirDestacado(*item, true);
}

}  // namespace

std::vector<std::shared_ptr<NSMenu>> menusAbertos() {
  std::vector<std::shared_ptr<NSMenu>> lista;
  for (const auto& a : sessao().pilha) lista.push_back(a.menu);
  return lista;
}

// Turns false as soon as fechar runs, which is before rastrear has emptied the stack.
bool haMenuAberto() {
  return sessao().rastreando;
}

CGRect frameDoMenu(const NSMenu& menu) {
  for (const auto& a : sessao().pilha)
    if (a.menu.get() == &menu) return a.frame;
  return CGRectZero;
}

void apontarLinha(const std::string& titulo) {
  auto achado = exigirLinha(titulo);
  destacar(achado.nivel, achado.linha.item);
  transcrever("menu", "aponta " + descreverItem(*achado.linha.item) +
                          (achado.linha.item->toolTip().empty()
                               ? ""
                               : " (dica: \"" + achado.linha.item->toolTip() + "\")"));
  if (achado.linha.item->submenu()) {
    if (achado.linha.item->isEnabled()) menus::abrirSubmenu(achado.nivel, achado.linha);
  } else {
    menus::abrirSubmenu(achado.nivel, achado.linha);  // closes deeper submenus
  }
}

// Acts as a click: a submenu row opens its submenu, a disabled row does nothing, and any other row
// ends the session. The action is not sent here; rastrear finds escolhido after its loop ends and
// sends it.
void escolherLinha(const std::string& titulo) {
  auto achado = exigirLinha(titulo);
  const auto& item = achado.linha.item;
  destacar(achado.nivel, item);
  if (item->submenu()) {
    transcrever("menu", "clica " + descreverItem(*item));
    if (item->isEnabled()) menus::abrirSubmenu(achado.nivel, achado.linha);
    return;
  }
  if (!item->isEnabled()) {
    transcrever("menu", "clica " + descreverItem(*item) + ", desabilitada: nada acontece");
    return;
  }
  transcrever("menu", "escolhe " + descreverItem(*item));
  sessao().escolhido = item;
  fechar(nullptr);
}

namespace {}  // namespace

// Works on the deepest open menu. linha counts from 1 over the visible rows, separators included,
// just as descreverMenuAberto numbers them, and ponto is measured from the bottom-left corner of
// the row's view.
void clicarNaVista(int linha, CGPoint ponto) {
  exigirMenuAberto();
  auto& s = sessao();
  const std::size_t nivel = s.pilha.size() - 1;
  auto g = menus::geometria(*s.pilha[nivel].menu);
  if (linha < 1 || linha > static_cast<int>(g.linhas.size())) {
    throw ErroDeMenu("o menu aberto não tem a linha " + std::to_string(linha) + " (tem " +
                     std::to_string(g.linhas.size()) + ")");
  }
  const auto& item = g.linhas[static_cast<std::size_t>(linha - 1)].item;
  auto vista = item->view();
  if (!vista) throw ErroDeMenu("a linha " + std::to_string(linha) + " não tem vista própria");
  const CGRect f = vista->frame();
  // The far edges are outside: a view 100 points wide takes x from 0 up to but not including 100.
  if (ponto.x < 0 || ponto.y < 0 || ponto.x >= f.size.width || ponto.y >= f.size.height) {
    throw ErroDeMenu("o ponto está fora da vista da linha " + std::to_string(linha));
  }
  // Subviews need their final frames before the hit test can pick the right one.
  vista->layoutSubtreeIfNeeded();
  // hitTest expects a point in the superview's coordinates, hence the added frame origin. If it
  // finds nothing, the row's own view takes the click.
  auto alvo = vista->hitTest(CGPointMake(ponto.x + f.origin.x, ponto.y + f.origin.y));
  if (!alvo) alvo = vista;
  destacar(nivel, item);
  const CGRect menu = s.pilha[nivel].frame;
  // Turns the point into screen coordinates. With the menu's top at 800, a row 5 points down and
  // 40 high, and ponto.y at 10, y is 800 - 5 - 40 + 10 = 765.
  const CGPoint naTela =
      CGPointMake(menu.origin.x + ponto.x, CGRectGetMaxY(menu) -
                                               g.linhas[static_cast<std::size_t>(linha - 1)].topo -
                                               f.size.height + ponto.y);
  char texto[96];
  std::snprintf(texto, sizeof texto, "clica em (%g, %g) na vista da linha %d", ponto.x, ponto.y,
                linha);
  transcrever("menu", texto);
  auto& app = NSApplication::sharedApplication();
  // Kept so that the application's current event can be put back once the click has been handled.
  auto anterior = app.currentEvent();
  auto desce = PlataformaInterna::novoEventoDoMouse(NSEventTypeLeftMouseDown, naTela, 0);
  auto sobe = PlataformaInterna::novoEventoDoMouse(NSEventTypeLeftMouseUp, naTela, 0);
  PlataformaInterna::definirEventoAtual(desce);
  alvo->mouseDown(*desce);
  // The view may close the menu in mouseDown, for instance through cancelTracking; the release is
  // then not delivered.
  if (sessao().rastreando) {
    PlataformaInterna::definirEventoAtual(sobe);
    alvo->mouseUp(*sobe);
  }
  PlataformaInterna::definirEventoAtual(anterior);
}

// Lists menus from the root down, each level indented two more spaces and numbered from 1 again. A
// checked item with a key reads like "1. ✓ Title  ⌘S", and ◀ marks each level's highlighted row.
std::vector<std::string> descreverMenuAberto() {
  std::vector<std::string> linhas;
  int nivel = 0;
  for (const auto& a : sessao().pilha) {
    std::string recuo(static_cast<std::size_t>(nivel) * 2, ' ');
    int n = 1;
    for (const auto& linha : menus::geometria(*a.menu).linhas) {
      const auto& item = *linha.item;
      std::string texto = recuo + std::to_string(n++) + ". ";
      if (item.isSeparatorItem()) {
        texto += "───";
      } else if (item.view()) {
        texto += "[vista " + std::to_string(static_cast<int>(item.view()->frame().size.width)) +
                 " × " + std::to_string(static_cast<int>(item.view()->frame().size.height)) + "]";
      } else {
        texto += (item.state() == NSControlStateValueOn      ? "✓ "
                  : item.state() == NSControlStateValueMixed ? "– "
                                                             : "  ");
        texto += item.title();
        if (auto tecla = menus::textoDaTecla(item); !tecla.empty()) texto += "  " + tecla;
        if (item.submenu()) texto += "  ›";
        if (!item.isEnabled()) texto += "  (desabilitada)";
      }
      if (a.destacado.lock().get() == &item) texto += "  ◀";
      linhas.push_back(texto);
    }
    ++nivel;
  }
  return linhas;
}

}  // namespace mac_simulado

// Lets NSMenu::cancelTracking, defined further up, reach the file-local fechar.
void mac_simulado::menus::fecharSessao(const char* motivo) {
  mac_simulado::fechar(motivo);
}

namespace {

// While a menu is open, the keyboard belongs to it: Escape closes it, Return chooses the
// highlighted row, a key equivalent chooses its item; other keys do nothing.
const bool interceptadorDoMenu = [] {
  // Registered while the program's static objects are set up. Returning a name claims the key and
  // returning nullopt lets it go on; with a menu open every path claims it, matched or not.
  mac_simulado::adicionarInterceptadorDeTecla(
      10, [](const CGEventRef& evento) -> std::optional<std::string> {
        using namespace mac_simulado;
        auto& s = sessao();
        if (!s.rastreando || s.pilha.empty()) return std::nullopt;
        const auto codigo = CGEventGetIntegerValueField(evento, kCGKeyboardEventKeycode);
        const auto flags = CGEventGetFlags(evento);
        constexpr int64_t kEscape = 53, kReturn = 36;
        const std::string quem = "o menu aberto";
        if (codigo == kEscape) {
          // Each effect is scheduled and not run here, so this key has been dealt with before the
          // menu closes or a row is chosen.
          agendar(agora(), [] { fechar("Esc"); });
          return quem;
        }
        if (codigo == kReturn) {
          // Looks from the deepest menu up for a highlighted row that can be chosen. Disabled
          // rows, submenu parents and rows with views are passed over, and if none is left Return
          // does nothing.
          for (auto it = s.pilha.rbegin(); it != s.pilha.rend(); ++it) {
            auto item = it->destacado.lock();
            if (item && item->isEnabled() && !item->submenu() && !item->view()) {
              auto titulo = item->title();
              // Carries the title, so escolherLinha looks the row up afresh among the open menus.
              // The flag is tested again because the session may have ended in between.
              agendar(agora(), [titulo] {
                if (sessao().rastreando) escolherLinha(titulo);
              });
              break;
            }
          }
          return quem;
        }
        auto ns = NSEvent::eventWithCGEvent(evento);
        // Starts at the root menu, so items in submenus that are not open are found as well. An
        // event that cannot be converted gives an empty string, which combina rejects.
        auto item = acharEquivalente(
            *s.pilha.front().menu, ns ? ns->charactersIgnoringModifiers().value_or("") : "", flags);
        if (item) {
          // The weak reference and the second test of the flag drop the choice if the item has
          // gone or the menu has closed before this runs.
          std::weak_ptr<NSMenuItem> fraco = item;
          agendar(agora(), [fraco] {
            auto item = fraco.lock();
            if (!item || !sessao().rastreando) return;
            transcrever("menu", "equivalente de teclado de " + descreverItem(*item));
            sessao().escolhido = item;
            fechar(nullptr);
          });
        }
        return quem;
      });
  return true;
}();

}  // namespace
