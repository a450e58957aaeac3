// The system status bar of the simulated Mac: status items and their buttons, their order in the
// menu bar, clicks on them, and how the menu bar's right side is painted (the items, the Control
// Center and the clock).
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <map>

#include "Comum/AppKit/NSApplication.h"
#include "Comum/AppKit/NSFont.h"
#include "Comum/AppKit/NSScreen.h"
#include "Comum/AppKit/NSStatusBar.h"
#include "Comum/NSObject.h"
#include "Desenho/Desenho.h"
#include "MacSimulado/Ajustes.h"
#include "MacSimulado/Aplicativos.h"
#include "MacSimulado/Mac.h"
#include "MacSimulado/ObjetosDaPlataforma.h"
#include "MacSimulado/Programa.h"
#include "MacSimulado/Relogio.h"
#include "MacSimulado/Teclado.h"
#include "MacSimulado/Transcricao.h"
#include "MenusAbertosEBarra.h"
#include "Plataforma/AppKit/NSApplication.h"
#include "Plataforma/AppKit/NSFont.h"
#include "Plataforma/AppKit/NSScreen.h"
#include "Plataforma/CoreFoundation.h"
#include "Plataforma/Foundation.h"

using namespace mac;

namespace mac_simulado {
namespace {

struct Barra {
  // In the order they were made; held weakly: an item that nobody keeps leaves the bar.
  std::vector<std::weak_ptr<NSStatusItem>> itens;
  int proximoNumero = 1;
  // The window the bar keeps for each item's button, by the item's number.
  std::map<int, std::shared_ptr<NSWindow>> janelas;
  // Whether each item was shown when last looked at, for its window's occlusion notices.
  std::map<int, bool> mostrado;
  // Room other applications' items take nearer the clock, in points.
  CGFloat outros = 0;
  // The camera housing in the middle of the menu bar: its width.
  std::optional<CGFloat> entalhe;
};

Barra& barra() {
  static auto& b = *new Barra;
  return b;
}

// Only the numbering is carried over. An item the program still holds after the reset is no longer
// in the bar, and new items do not take its number.
RegistroDeReinicio reinicioDaBarra([] {
  auto numero = barra().proximoNumero;
  barra() = Barra{};
  barra().proximoNumero = numero;
});

// When the program's process ends, its items leave the bar and no event is being handled.
// What the Menu Bar pane of System Settings changes shows at once.
const bool ganchoDosAjustes = [] {
  definirAoMudarABarraDeMenus(conferirItensEscondidos);
  return true;
}();

RegistroDeFimDoPrograma fimDosItens([] {
  barra().itens.clear();
  barra().janelas.clear();
  barra().mostrado.clear();
  PlataformaInterna::definirEventoAtual(nullptr);
});

constexpr CGFloat kMargemDoRelogio = 10;
constexpr CGFloat kEspacoEntreItens = 6;
constexpr CGFloat kLarguraDoCentroDeControle = 24;
constexpr CGFloat kPreenchimentoVariavel = 6;

const NSFont& fonteDaBarra() {
  static auto fonte = NSFont::systemFontOfSize(13);
  return *fonte;
}

// The position comes from the user defaults, under a key that ends in the item's autosave name. An
// item without that name has no key and so no preference.
std::optional<double> posicaoPreferida(const NSStatusItem& item) {
  if (item.autosaveName().empty()) return std::nullopt;
  auto valor = NSUserDefaults::standardUserDefaults().objectForKey(
      "NSStatusItem Preferred Position " + item.autosaveName());
  if (!valor) return std::nullopt;
  if (auto* d = valorComo<double>(*valor)) return *d;
  // A whole number may be stored as an integer, so both kinds are accepted; another type counts as
  // no preference.
  if (auto* i = valorComo<int64_t>(*valor)) return static_cast<double>(*i);
  return std::nullopt;
}

CGFloat larguraDoItem(const NSStatusItem& item) {
  // Tested before the sign, because the square length is itself a negative constant and would
  // otherwise be taken for the variable one.
  if (item.length() == NSSquareStatusItemLength) return menus::kEspessura;
  if (item.length() >= 0) return item.length();
  // Variable: the button's image and title with some room on either side.
  CGFloat largura = 0;
  const auto& botao = item.button();
  if (botao->image()) largura += botao->image()->size().width;
  if (!botao->title().empty()) {
    // The gap is added only between an image and a title. With an 18-point image and a title
    // measuring 30.2, the width is 18 + 4 + 31 = 53, plus 6 on each side, 65.
    if (largura > 0) largura += 4;
    largura += std::ceil(desenho::medirTexto(botao->title(), &fonteDaBarra()).width);
  }
  // An empty or very narrow button still takes the bar's thickness in width.
  return std::max<CGFloat>(largura + 2 * kPreenchimentoVariavel, menus::kEspessura);
}

}  // namespace

// The clock's text, in the Mac's language: "Seg 5 de jan 09:00", "Mon 5 Jan 09:00".
std::string menus::textoDoRelogio() {
  // CFAbsoluteTime counts from 1 January 2001 UTC, and 978307200 is the number of seconds from the
  // Unix epoch to that moment. An absolute time of 0 gives "Mon 1 Jan 00:00" in English.
  const double segundos = CFAbsoluteTimeGetCurrent() + 978307200.0;
  const std::time_t t = static_cast<std::time_t>(std::floor(segundos));
  std::tm tm{};
  // Broken down as UTC, so the text does not depend on the time zone of the machine running the
  // simulation.
  gmtime_r(&t, &tm);
  const bool pt = macEmPortugues();
  static const char* const diasPt[] = {"Dom", "Seg", "Ter", "Qua", "Qui", "Sex", "Sáb"};
  static const char* const diasEn[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static const char* const mesesPt[] = {"jan", "fev", "mar", "abr", "mai", "jun",
                                        "jul", "ago", "set", "out", "nov", "dez"};
  static const char* const mesesEn[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  char hora[8];
  std::snprintf(hora, sizeof hora, "%02d:%02d", tm.tm_hour, tm.tm_min);
  if (pt) {
    return std::string(diasPt[tm.tm_wday]) + " " + std::to_string(tm.tm_mday) + " de " +
           mesesPt[tm.tm_mon] + " " + hora;
  }
  return std::string(diasEn[tm.tm_wday]) + " " + std::to_string(tm.tm_mday) + " " +
         mesesEn[tm.tm_mon] + " " + hora;
}

namespace {

// Follows the text, so the items' places in the bar shift a little as the time, date or language
// changes.
CGFloat larguraDoRelogio() {
  return std::ceil(desenho::medirTexto(menus::textoDoRelogio(), &fonteDaBarra()).width);
}

}  // namespace

namespace menus {

CGRect telaPrincipal() {
  auto tela = NSScreen::mainScreen();
  return tela ? tela->frame() : CGRectMake(0, 0, 1440, 900);
}

CGFloat alturaDaBarra() {
  auto tela = NSScreen::mainScreen();
  if (!tela) return 24;
  // The bar is the strip at the top of the screen that the visible frame leaves out: tops at 900
  // and 875 give 25. With no such strip, or no screen, 24 is used.
  const CGFloat a = CGRectGetMaxY(tela->frame()) - CGRectGetMaxY(tela->visibleFrame());
  return a > 0 ? a : 24;
}

}  // namespace menus

// The name used in the transcript and in searches: the autosave name if there is one, otherwise
// "item" and the number given at creation.
std::string nomeDoItem(const NSStatusItem& item) {
  return item.autosaveName().empty() ? "item " + std::to_string(mac_simulado::numeroDoItem(item))
                                     : item.autosaveName();
}

namespace {

// The visibility the system remembers under the item's autosave name.
bool lembradoComoEscondido(const NSStatusItem& item) {
  if (item.autosaveName().empty()) return false;
  auto valor = NSUserDefaults::standardUserDefaults().objectForKey("NSStatusItem Visible " +
                                                                   item.autosaveName());
  return valor && !valorComoBooleano(*valor).value_or(true);
}

std::string formatarPontos(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

// Where the items may go: right of the notch, when there is one, and inside the screen.
CGFloat limiteEsquerdo() {
  const CGRect tela = menus::telaPrincipal();
  if (barra().entalhe) return CGRectGetMidX(tela) + *barra().entalhe / 2;
  return CGRectGetMinX(tela);
}

}  // namespace

std::optional<std::string> porQueEscondido(const NSStatusItem& item) {
  if (!item.isVisible()) return "o app o esconde (isVisible)";
  if (lembradoComoEscondido(item)) return "o Mac lembra dele escondido (NSStatusItem Visible)";
  if (!permitidoNaBarraDeMenus(nomeDoProprioAplicativo())) {
    return "desligado em Ajustes › Menu Bar (Allow in the Menu Bar)";
  }
  for (const auto& i : itensDaBarra())
    if (i.item.get() == &item) return std::nullopt;
  return barra().entalhe ? "não cabe à direita do entalhe da câmera" : "não cabe na barra cheia";
}

std::optional<std::string> porQueEscondido(const std::string& nome) {
  for (const auto& fraco : barra().itens) {
    auto item = fraco.lock();
    if (item && nomeDoItem(*item) == nome) return porQueEscondido(*item);
  }
  return std::nullopt;
}

void conferirItensEscondidos() {
  auto& b = barra();
  for (const auto& fraco : b.itens) {
    auto item = fraco.lock();
    if (!item) continue;
    const int n = numeroDoItem(*item);
    const auto motivo = porQueEscondido(*item);
    const bool mostrado = !motivo;
    auto antes = b.mostrado.find(n);
    const bool mudou = antes == b.mostrado.end() ? !mostrado : antes->second != mostrado;
    b.mostrado[n] = mostrado;
    if (!mudou) continue;
    transcrever("barra", nomeDoItem(*item) +
                             (mostrado ? " volta a aparecer na barra" : " escondido: " + *motivo));
    auto janela = b.janelas.find(n);
    if (janela != b.janelas.end()) {
      NSNotificationCenter::defaultCenter().postNotificationName(
          NSWindowDidChangeOcclusionStateNotification, janela->second);
    }
  }
}

void definirItensDeOutros(CGFloat pontos) {
  barra().outros = pontos;
  transcrever("barra",
              "itens de outros apps ocupam " + formatarPontos(pontos) + " pontos junto ao relógio");
  conferirItensEscondidos();
}

void definirEntalhe(std::optional<CGFloat> largura) {
  barra().entalhe = largura;
  transcrever("barra", largura ? "a tela tem um entalhe de câmera de " + formatarPontos(*largura) +
                                     " pontos no meio da barra"
                               : std::string("a tela não tem entalhe"));
  conferirItensEscondidos();
}

std::vector<ItemNaBarra> itensDaBarra() {
  struct Posto {
    std::shared_ptr<NSStatusItem> item;
    std::optional<double> preferida;
    std::size_t ordem;
  };
  std::vector<Posto> postos;
  auto& lista = barra().itens;
  lista.erase(std::remove_if(lista.begin(), lista.end(), [](const auto& w) { return w.expired(); }),
              lista.end());
  for (std::size_t i = 0; i < lista.size(); ++i) {
    auto item = lista[i].lock();
    if (item && item->isVisible() && !lembradoComoEscondido(*item) &&
        permitidoNaBarraDeMenus(nomeDoProprioAplicativo())) {
      postos.push_back({item, posicaoPreferida(*item), i});
    }
  }
  // From the clock leftwards: preferred positions first, smallest nearest the clock; then the
  // others, newer ones further left.
  std::stable_sort(postos.begin(), postos.end(), [](const Posto& a, const Posto& b) {
    if (a.preferida && b.preferida) return *a.preferida < *b.preferida;
    if (a.preferida != b.preferida) return a.preferida.has_value();
    return a.ordem < b.ordem;
  });
  const CGRect tela = menus::telaPrincipal();
  const CGFloat altura = menus::alturaDaBarra();
  CGFloat direita = CGRectGetMaxX(tela) - kMargemDoRelogio - larguraDoRelogio() - 8 -
                    kLarguraDoCentroDeControle - kEspacoEntreItens - barra().outros;
  std::vector<ItemNaBarra> resultado;
  const CGFloat limite = limiteEsquerdo();
  for (const auto& p : postos) {
    const CGFloat largura = larguraDoItem(*p.item);
    // What does not fit right of the notch (or on the screen) is not shown, and nothing further
    // left is either.
    if (direita - largura < limite) break;
    CGRect frame = CGRectMake(direita - largura, CGRectGetMaxY(tela) - altura, largura, altura);
    resultado.push_back({p.item, frame, nomeDoItem(*p.item)});
    direita -= largura + kEspacoEntreItens;
  }
  std::reverse(resultado.begin(), resultado.end());
  return resultado;
}

// Tries names first, where "item N" also finds an item that has an autosave name. Hidden items are
// not found.
std::shared_ptr<NSStatusItem> acharItemDaBarra(const std::string& nome) {
  auto itens = itensDaBarra();
  for (const auto& i : itens)
    if (i.nome == nome || "item " + std::to_string(mac_simulado::numeroDoItem(*i.item)) == nome)
      return i.item;
  if (!nome.empty() && std::all_of(nome.begin(), nome.end(), ::isdigit)) {
    const std::size_t n = std::stoul(nome);
    // A bare number is a position counted from the clock, hence from the end of the list: among
    // three items "1" is itens[2], the rightmost. Zero or a number beyond the count finds nothing.
    if (n >= 1 && n <= itens.size()) return itens[itens.size() - n].item;
  }
  return nullptr;
}

namespace menus {

CGRect frameNaBarra(const NSStatusItem& item) {
  for (const auto& i : itensDaBarra())
    if (i.item.get() == &item) return i.frame;
  // A hidden or removed item has no place in the bar.
  return CGRectZero;
}

void abrirMenuDoItem(NSStatusItem& item) {
  auto menu = item.menu();
  const CGRect f = frameNaBarra(item);
  menus::definirItemComMenuAberto(item.shared_from_this());
  item.button()->highlight(true);
  // The frame's origin is its lower left corner and y grows upwards, so the menu hangs one point
  // below the bar. The button stays highlighted until rastrear returns.
  menus::rastrear(menu, CGPointMake(f.origin.x, f.origin.y - 1));
  item.button()->highlight(false);
}

}  // namespace menus

void clicarNoItemDaBarra(NSStatusItem& item, BotaoDoMouse botao, uint64_t flags) {
  const bool direito = botao == BotaoDoMouse::direito;
  transcrever("barra", "clique " + std::string(direito ? "direito" : "esquerdo") +
                           (flags ? " com " + descreverFlags(flags) : "") + " em " +
                           nomeDoItem(item));
  // From macOS 14 on a click on an accessory application's status item does not let it come
  // to the front: it is no interaction that grants activation (before 14 every request is).
  if (modoDoLaco() == kModoDePainelModal) {
    // The application's modal alert takes every event of the application: its status item
    // gets none while the alert is open.
    transcrever("barra", "um alerta do app está aberto: o clique não chega ao item");
    return;
  }
  auto botaoDoItem = item.button();
  const CGRect f = menus::frameNaBarra(item);
  const CGPoint ponto = CGPointMake(CGRectGetMidX(f), CGRectGetMidY(f));
  auto& app = NSApplication::sharedApplication();
  for (bool desce : {true, false}) {
    const NSEventType tipo = direito ? (desce ? NSEventTypeRightMouseDown : NSEventTypeRightMouseUp)
                                     : (desce ? NSEventTypeLeftMouseDown : NSEventTypeLeftMouseUp);
    auto evento = PlataformaInterna::novoEventoDoMouse(
        tipo, ponto, flags & NSEventModifierFlagDeviceIndependentFlagsMask);
    auto anterior = app.currentEvent();
    PlataformaInterna::definirEventoAtual(evento);
    if (!botaoDoItem->isEnabled()) {
      // A disabled button does nothing.
    } else if (item.menu()) {
      // With a menu, the menu opens as the button goes down; nothing else is sent.
      if (desce) menus::abrirMenuDoItem(item);
    } else if (PlataformaInterna::mascaraDeAcao(*botaoDoItem) & NSEventMaskFromType(tipo)) {
      mac_simulado::enviarAcao(*botaoDoItem);
    }
    PlataformaInterna::definirEventoAtual(anterior);
  }
}

}  // namespace mac_simulado

using mac_simulado::barra;

// ---- The platform's classes -----------------------------------------------------------------

NSStatusBar& NSStatusBar::systemStatusBar() {
  static NSStatusBar b;
  return b;
}

CGFloat NSStatusBar::thickness() const {
  return mac_simulado::menus::kEspessura;
}

std::shared_ptr<NSStatusItem> NSStatusBar::statusItemWithLength(CGFloat comprimento) {
  auto item = PlataformaInterna::novoItemDaBarra(barra().proximoNumero++);
  item->dados_->comprimento = comprimento;
  item->dados_->botao = std::make_shared<NSStatusBarButton>(
      CGRectMake(0, 0, comprimento >= 0 ? comprimento : mac_simulado::menus::kEspessura,
                 mac_simulado::menus::kEspessura));
  item->dados_->botao->dados_->item = item;
  barra().itens.push_back(item);
  std::weak_ptr<NSStatusItem> fraco = item;
  barra().janelas[mac_simulado::numeroDoItem(*item)] =
      PlataformaInterna::novaJanelaDeItem(item->dados_->botao, [fraco] {
        auto i = fraco.lock();
        return i && !mac_simulado::porQueEscondido(*i);
      });
  mac_simulado::transcrever("barra",
                            "novo item " + std::to_string(mac_simulado::numeroDoItem(*item)));
  // Once its application has given it its autosave name: the Mac may remember it hidden.
  mac_simulado::agendar(mac_simulado::agora(), [] { mac_simulado::conferirItensEscondidos(); });
  return item;
}

void NSStatusBar::removeStatusItem(const std::shared_ptr<NSStatusItem>& item) {
  auto& lista = barra().itens;
  auto antes = lista.size();
  lista.erase(std::remove_if(lista.begin(), lista.end(),
                             [&](const auto& w) { return w.lock() == item || w.expired(); }),
              lista.end());
  if (item && lista.size() != antes)
    mac_simulado::transcrever("barra", mac_simulado::nomeDoItem(*item) + " sai da barra");
}

void NSStatusBarButton::setAppearsDisabled(bool esmaecido) {
  // Setting the same value again writes nothing to the transcript.
  if (esmaecido == dados_->esmaecido) return;
  dados_->esmaecido = esmaecido;
  if (auto item = dados_->item.lock())
    mac_simulado::transcrever(
        "barra", mac_simulado::nomeDoItem(*item) + (esmaecido ? " esmaecido" : " normal"));
}

// Gives false when the button has no action; otherwise the application's answer. The button itself
// is the sender.
bool mac_simulado::enviarAcao(NSStatusBarButton& botao) {
  if (!botao.action()) return false;
  return NSApplication::sharedApplication().sendAction(
      botao.action(), botao.target(), std::static_pointer_cast<NSObject>(botao.shared_from_this()));
}

// A click made by the program: a menu takes precedence over the action, as with the mouse, but no
// current event is set and the action mask is not consulted.
void NSStatusBarButton::performClick(const id&) {
  auto item = dados_->item.lock();
  if (!dados_->habilitado) return;
  if (item && item->menu()) {
    mac_simulado::menus::abrirMenuDoItem(*item);
    return;
  }
  mac_simulado::enviarAcao(*this);
}

void NSStatusBarButton::drawRect(CGRect) {}
