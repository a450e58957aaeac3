// Displays, the mouse, windows and their alpha animations on the simulated Mac.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Comum/AppKit/NSAppearance.h"
#include "Comum/AppKit/NSApplication.h"
#include "Comum/AppKit/NSEvent.h"
#include "Comum/AppKit/NSScreen.h"
#include "Comum/AppKit/NSView.h"
#include "Comum/AppKit/NSWindow.h"
#include "MacSimulado/Aplicativos.h"
#include "MacSimulado/Janelas.h"
#include "MacSimulado/Mac.h"
#include "MacSimulado/ObjetosDaPlataforma.h"
#include "MacSimulado/Programa.h"
#include "MacSimulado/Relogio.h"
#include "MacSimulado/Transcricao.h"
#include "Plataforma/AppKit/NSApplication.h"
#include "Plataforma/AppKit/NSEvent.h"
#include "Plataforma/AppKit/NSScreen.h"
#include "Plataforma/AppKit/NSWindow.h"
#include "Plataforma/Foundation.h"

using namespace mac;

namespace mac_simulado {
namespace {

// The one shared state behind the functions of this source. Windows register here when they are
// made, and ordering, closing and key changes edit these lists. The entries are weak, so whoever
// reads a list has to lock each one and skip those that have expired.
struct Mundo {
  // One display by default. Its visible area starts at y 70 and is 806 high, so it ends at 876 and
  // leaves 24 points free at the top of the 900.
  std::vector<DefinicaoDeTela> telas = {
      {CGRectMake(0, 0, 1440, 900), CGRectMake(0, 70, 1440, 806)}};
  CGPoint mouse{720, 450};
  // Windows on screen, back to front within a level; held weakly: a window that nobody keeps
  // is gone.
  std::vector<std::weak_ptr<NSWindow>> janelas;
  // The application's windows in the order they were made (those released when closed leave).
  std::vector<std::weak_ptr<NSWindow>> doAplicativo;
  // May still point at a window that is off screen; janelaDeTeclado filters that out.
  std::weak_ptr<NSWindow> chave;
  // Windows that another program shows (its alerts): never behind for the program's sake.
  std::vector<std::weak_ptr<NSWindow>> deOutroPrograma;
  int proximoNumero = 1;
  // These point at contexts on the stack of runAnimationGroup, so an entry is valid only while
  // that call's block is running.
  std::vector<NSAnimationContext*> gruposDeAnimacao;  // the groups being set up, innermost last
};

// Built on first use, so static objects in other sources can call it while they are being set up,
// and never destroyed, so it still works during program exit.
Mundo& mundo() {
  static auto& m = *new Mundo;
  return m;
}

// Windows made before a reset keep their numbers but leave the screen list.
RegistroDeReinicio reinicioDasJanelas([] {
  // The counter is read before the assignment wipes it. Starting again at 1 could give a new
  // window the number of an older one that somebody still holds.
  auto numero = mundo().proximoNumero;
  mundo() = Mundo{};
  mundo().proximoNumero = numero;
});

std::string numero(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", std::round(v * 100) / 100);
  return buf;
}

}  // namespace

// Replaces the whole list. With an empty one mainScreen returns null and center leaves windows
// where they are. NSScreen objects handed out earlier keep their old rectangles.
void definirTelas(const std::vector<DefinicaoDeTela>& telas) {
  mundo().telas = telas;
}
void definirMouse(CGPoint ponto) {
  mundo().mouse = ponto;
}
CGPoint posicaoDoMouse() {
  return mundo().mouse;
}

// Returns strong pointers in a list of its own, so callers may close or order windows while
// walking it without disturbing the loop.
std::vector<std::shared_ptr<NSWindow>> janelasDoAplicativo() {
  std::vector<std::shared_ptr<NSWindow>> lista;
  for (const auto& fraca : mundo().doAplicativo) {
    if (auto j = fraca.lock()) lista.push_back(j);
  }
  return lista;
}

void esquecerJanelasDoAplicativo() {
  // Each orderOut may pass the key to a window further on in this loop, and it does nothing for a
  // window already off screen. That is why the key is cleared after the loop and not before.
  for (const auto& j : janelasDoAplicativo()) j->orderOut();
  mundo().doAplicativo.clear();
  mundo().chave.reset();
}

// Searches the live application windows only, so a window that was released on closing is no
// longer found. Null when no number matches.
std::shared_ptr<NSWindow> janelaPeloNumero(int numero) {
  for (const auto& j : janelasDoAplicativo()) {
    if (mac_simulado::numeroNaTranscricao(*j) == numero) return j;
  }
  return nullptr;
}

void marcarJanelaDeOutroPrograma(const std::shared_ptr<NSWindow>& janela) {
  mundo().deOutroPrograma.push_back(janela);
}

bool janelaAtras(const NSWindow& janela) {
  if (janela.level() >= NSStatusWindowLevel || proprioProcessoAtivo()) return false;
  // Ordered front regardless: in front of the front application though the program is not.
  if (PlataformaInterna::naFrenteApesar(janela)) return false;
  // Opened behind the front application, and the program has not come forward since.
  const auto ate = PlataformaInterna::atrasAte(janela);
  const bool abriuAtras = ate && *ate == vezesQueOProgramaVeioAFrente() && outroAppNaFrente();
  if (!programaAtras() && !abriuAtras) return false;
  auto& outras = mundo().deOutroPrograma;
  std::erase_if(outras, [](const std::weak_ptr<NSWindow>& w) { return w.expired(); });
  return std::none_of(outras.begin(), outras.end(), [&janela](const std::weak_ptr<NSWindow>& w) {
    return w.lock().get() == &janela;
  });
}

// The key window is kept in the state while the process is hidden, but null is returned until it
// is visible again. Showing the process therefore brings the same key window back.
std::shared_ptr<NSWindow> janelaDeTeclado() {
  auto j = mundo().chave.lock();
  return j && j->isVisible() ? j : nullptr;
}

std::vector<std::shared_ptr<NSWindow>> janelasNaTela() {
  std::vector<std::shared_ptr<NSWindow>> lista;
  for (const auto& fraca : mundo().janelas) {
    if (auto j = fraca.lock(); j && j->isVisible()) lista.push_back(j);
  }
  // The sort has to be stable, because the list order is the depth order within a level. With A at
  // level 0, B at 3 and C at 0, the result is A, C, B.
  std::stable_sort(lista.begin(), lista.end(),
                   [](const auto& a, const auto& b) { return a->level() < b->level(); });
  return lista;
}

}  // namespace mac_simulado

using mac_simulado::mundo;

namespace {

// Keys that reach the process under test go to its key window, as key equivalents of its views.
void receberTecla(const CGEventRef& evento) {
  auto janela = mac_simulado::janelaDeTeclado();
  if (!janela) {
    mac_simulado::transcrever("janela", "nenhuma janela de teclado: a tecla se perde");
    return;
  }
  auto ns = NSEvent::eventWithCGEvent(evento);
  if (!ns || !ns->charactersIgnoringModifiers() || !janela->performKeyEquivalent(*ns)) {
    mac_simulado::transcrever("janela",
                              mac_simulado::nomeNaTranscricao(*janela) + ": nada responde à tecla");
  }
}

// The constructor of this static object registers receberTecla at program start, so no other call
// is needed to connect the keys.
struct LigarTeclas {
  LigarTeclas() { mac_simulado::definirRecebedorDoProprioProcesso(&receberTecla); }
} ligarTeclas;

// Drops expired entries along with the given window, so the list gets tidied whenever a window
// leaves it.
void tirarDaLista(std::vector<std::weak_ptr<NSWindow>>& lista, const NSWindow* janela) {
  std::erase_if(lista, [janela](const std::weak_ptr<NSWindow>& w) {
    auto j = w.lock();
    return !j || j.get() == janela;
  });
}

// When the key window leaves the screen, the frontmost titled window still on it becomes key.
void passarATeclaAdiante(const NSWindow* saindo) {
  // The key moves only if the departing window held it; any other window can leave without
  // affecting the keyboard.
  if (mundo().chave.lock().get() != saindo) return;
  // Cleared first, so that no window is key when the search below finds no candidate.
  mundo().chave.reset();
  auto lista = mac_simulado::janelasNaTela();
  // The list runs back to front, so walking it in reverse tries the highest level first and,
  // within a level, the window last ordered front.
  for (auto it = lista.rbegin(); it != lista.rend(); ++it) {
    if (it->get() != saindo && (*it)->canBecomeKeyWindow()) {
      (*it)->makeKeyWindow();
      return;
    }
  }
}

}  // namespace

// Knows just the two names tested here and returns null for any other.
std::shared_ptr<NSAppearance> NSAppearance::appearanceNamed(const NSAppearanceName& nome) {
  if (nome != NSAppearanceNameAqua && nome != NSAppearanceNameDarkAqua) return nullptr;
  std::shared_ptr<NSAppearance> aparencia(new NSAppearance());
  aparencia->dados_->nome = nome;
  return aparencia;
}

// Builds new objects on each call, so compare screens by their frames and not by pointer.
std::vector<std::shared_ptr<NSScreen>> NSScreen::screens() {
  std::vector<std::shared_ptr<NSScreen>> lista;
  for (const auto& t : mundo().telas) {
    std::shared_ptr<NSScreen> tela(new NSScreen());
    tela->dados_->frame = t.frame;
    tela->dados_->visivel = t.visivel;
    lista.push_back(std::move(tela));
  }
  return lista;
}

std::shared_ptr<NSScreen> NSScreen::mainScreen() {
  auto lista = screens();
  return lista.empty() ? nullptr : lista.front();
}

// ---- Windows --------------------------------------------------------------------------------

std::shared_ptr<NSWindow> NSWindow::initWithContentRect(CGRect conteudo, NSWindowStyleMask estilo,
                                                        NSBackingStoreType, bool) {
  auto janela = std::shared_ptr<NSWindow>(new NSWindow(conteudo, estilo));
  // Windows and panels draw from the same counter. The window joins the screen list at once, but
  // janelasNaTela skips it until it is ordered front.
  janela->dados_->numero = mundo().proximoNumero++;
  mundo().janelas.push_back(janela);
  mundo().doAplicativo.push_back(janela);
  return janela;
}

// Repeats the registration of NSWindow's version because the object made must be an NSPanel; a
// change to one registration belongs in the other too.
std::shared_ptr<NSPanel> NSPanel::initWithContentRect(CGRect conteudo, NSWindowStyleMask estilo,
                                                      NSBackingStoreType, bool) {
  auto painel = std::shared_ptr<NSPanel>(new NSPanel(conteudo, estilo));
  painel->dados_->numero = mundo().proximoNumero++;
  mundo().janelas.push_back(painel);
  mundo().doAplicativo.push_back(painel);
  return painel;
}

// The size given is the content's; the title bar is added where the style has one. The origin, the
// bottom-left corner, stays put, so a taller window grows upwards.
void NSWindow::setContentSize(CGSize tamanho) {
  dados_->frame.size = frameRectForContentRect({dados_->frame.origin, tamanho}).size;
  if (dados_->conteudo) dados_->conteudo->setFrameSize(tamanho);
}

void NSWindow::setContentView(std::shared_ptr<NSView> vista) {
  if (dados_->conteudo) PlataformaInterna::definirJanela(*dados_->conteudo, {});
  dados_->conteudo = std::move(vista);
  if (dados_->conteudo) PlataformaInterna::definirJanela(*dados_->conteudo, weak_from_this());
  if (dados_->conteudo) {
    CGRect dentro = contentRectForFrameRect(dados_->frame);
    dados_->conteudo->setFrame(CGRectMake(0, 0, dentro.size.width, dentro.size.height));
  }
}

CGRect NSWindow::contentRectForFrameRect(CGRect frame) const {
  if ((dados_->estilo & NSWindowStyleMaskTitled) &&
      !(dados_->estilo & NSWindowStyleMaskFullSizeContentView)) {
    // Only the height shrinks, since the bar is at the top and the origin at the bottom. A frame
    // lower than the bar gives a height of 0, so converting back does not restore such a frame.
    frame.size.height = std::max<CGFloat>(0, frame.size.height - alturaDaBarraDeTitulo);
  }
  return frame;
}

CGRect NSWindow::frameRectForContentRect(CGRect conteudo) const {
  if ((dados_->estilo & NSWindowStyleMaskTitled) &&
      !(dados_->estilo & NSWindowStyleMaskFullSizeContentView)) {
    conteudo.size.height += alturaDaBarraDeTitulo;
  }
  return conteudo;
}

void NSWindow::center() {
  auto tela = NSScreen::mainScreen();
  if (!tela) return;
  CGRect area = tela->visibleFrame();
  // Across, in the middle; down, a third of the free space above the window and two thirds
  // below it.
  dados_->frame.origin.x = std::round(CGRectGetMidX(area) - dados_->frame.size.width / 2);
  // With the default screen and a window 326 high, 480 points are free: the origin becomes 70 +
  // 320 = 390, which leaves 160 above the window and 320 below.
  dados_->frame.origin.y =
      std::round(area.origin.y + (area.size.height - dados_->frame.size.height) * 2 / 3);
}

bool NSWindow::isVisible() const {
  if (dados_->itemNaBarra) return dados_->itemNaBarra();
  return dados_->visivel && !mac_simulado::processoProprioEscondido();
}

NSWindowOcclusionState NSWindow::occlusionState() const {
  const bool visivel = dados_->itemNaBarra ? dados_->itemNaBarra()
                                           : isVisible() && !mac_simulado::janelaAtras(*this);
  return visivel ? NSWindowOcclusionStateVisible : 0;
}

void NSWindow::makeKeyWindow() {
  if (!canBecomeKeyWindow()) return;
  // Making the key window key again changes nothing and leaves no second line in the transcript.
  if (mundo().chave.lock().get() == this) return;
  mundo().chave = weak_from_this();
  mac_simulado::transcrever("janela",
                            mac_simulado::nomeNaTranscricao(*this) + ": janela de teclado");
}

bool NSWindow::isKeyWindow() const {
  return mac_simulado::janelaDeTeclado().get() == this;
}

void NSWindow::close() {
  if (dados_->fechada) return;
  // Set before the notification goes out, so an observer that calls close again returns at once.
  // During the notification the window is still visible and listed.
  dados_->fechada = true;
  auto eu = shared_from_this();  // observers may let go of the window
  NSNotificationCenter::defaultCenter().postNotificationName(NSWindowWillCloseNotification, eu);
  dados_->visivel = false;
  mac_simulado::transcrever("janela", mac_simulado::nomeNaTranscricao(*this) + ": fechada" +
                                          (dados_->liberaAoFechar ? " e liberada" : ""));
  tirarDaLista(mundo().janelas, this);
  // A window that is not released on closing stays among the application's windows and can still
  // be found by its number.
  if (dados_->liberaAoFechar) tirarDaLista(mundo().doAplicativo, this);
  // Comes after the flag and the lists are updated, so the search for the next key window sees the
  // screen without this one.
  passarATeclaAdiante(this);
}

// Nothing steps an animation: the value is worked out from the clock at each reading.
CGFloat NSWindow::alphaValue() const {
  double agora = mac_simulado::agora();
  // Compared with the end time itself, not with a ratio, so that the animation's completion,
  // scheduled at that very time, finds the final value exactly.
  if (dados_->duracao <= 0 || agora >= dados_->inicio + dados_->duracao) return dados_->alfa;
  if (agora <= dados_->inicio) return dados_->alfaInicial;
  // Linear between the two ends. Fading from 1 to 0 in 0.25 s and read after 0.1 s, it gives 1 −
  // 0.4 = 0.6.
  return dados_->alfaInicial +
         (dados_->alfa - dados_->alfaInicial) * ((agora - dados_->inicio) / dados_->duracao);
}

void NSWindow::setAlphaValue(CGFloat alfa) {
  alfa = std::clamp(alfa, 0.0, 1.0);
  // Has to be read before the fields below change. It compares with the value seen at this moment,
  // which may be halfway through an animation; the zero duration then ends that animation.
  bool mudou = alphaValue() != alfa;
  dados_->alfa = alfa;
  dados_->alfaInicial = alfa;
  dados_->duracao = 0;
  if (mudou && dados_->visivel) {
    mac_simulado::transcrever(
        "janela", mac_simulado::nomeNaTranscricao(*this) + ": alfa " + mac_simulado::numero(alfa));
  }
}

void NSWindowAnimator::setAlphaValue(CGFloat alvo) {
  auto& grupos = mundo().gruposDeAnimacao;
  const double duracao =
      grupos.empty() ? NSAnimationContext::currentContext().duration() : grupos.back()->duration();
  // Without a duration the plain setter does the work, which also stops an animation in progress.
  if (duracao <= 0) {
    janela_.setAlphaValue(alvo);
    return;
  }
  auto& d = *janela_.dados_;
  alvo = std::clamp(alvo, 0.0, 1.0);
  // Starts from the value seen now, so a fade reversed at 0.6 continues from 0.6 without a jump.
  // It must be read before the target, start and duration are overwritten.
  d.alfaInicial = janela_.alphaValue();
  d.alfa = alvo;
  d.inicio = mac_simulado::agora();
  d.duracao = duracao;
  if (d.visivel) {
    mac_simulado::transcrever("janela", mac_simulado::nomeNaTranscricao(janela_) + ": alfa " +
                                            mac_simulado::numero(d.alfaInicial) + " → " +
                                            mac_simulado::numero(alvo) + " em " +
                                            mac_simulado::numero(duracao) + " s");
  }
}

namespace {

// To the front of its level: last in the list. `apesar`: regardless of the program's activation.
void ordenarNaFrente(NSWindow& janela, std::shared_ptr<NSWindow::Dados>& d, bool apesar) {
  auto& lista = mundo().janelas;
  auto eu = janela.weak_from_this();
  lista.erase(std::remove_if(lista.begin(), lista.end(),
                             [&janela](const std::weak_ptr<NSWindow>& w) {
                               auto j = w.lock();
                               return !j || j.get() == &janela;
                             }),
              lista.end());
  lista.push_back(eu);
  bool estava = d->visivel;
  const bool atrasAntes = estava && mac_simulado::janelaAtras(janela);
  d->visivel = true;
  d->fechada = false;
  // A window that comes on screen starts as the application stands; one already on screen that
  // was ordered front regardless stays so.
  if (apesar) {
    d->naFrenteApesar = true;
  } else if (!estava) {
    d->naFrenteApesar = false;
    // From macOS 14 on a window of the program under test, ordered in the usual way while it is
    // not active, opens behind the application in front (an alert among them). Before 14, and
    // for windows made with no program running, the model keeps the earlier rule: only a
    // refused request leaves windows behind.
    if (mac_simulado::sistema().maior >= 14 && mac_simulado::aplicacaoLancada() &&
        mac_simulado::outroAppNaFrente()) {
      d->atrasAte = mac_simulado::vezesQueOProgramaVeioAFrente();
    } else {
      d->atrasAte.reset();
    }
  }
  if (std::none_of(
          mundo().doAplicativo.begin(), mundo().doAplicativo.end(),
          [&janela](const std::weak_ptr<NSWindow>& w) { return w.lock().get() == &janela; })) {
    mundo().doAplicativo.push_back(eu);
  }
  char buf[160];
  const bool atras = mac_simulado::janelaAtras(janela);
  std::string como = std::string(estava ? (atras ? "fica" : "vem à frente") : "aparece") +
                     (atras ? " atrás de " + mac_simulado::nomeDaFrente() : "");
  // In front of the front application without the program being active.
  if (apesar && !atras && janela.level() < NSStatusWindowLevel &&
      mac_simulado::outroAppNaFrente()) {
    como += std::string(atrasAntes ? ", sai de trás de " : ", à frente de ") +
            mac_simulado::nomeDaFrente() + " sem ativar o app";
  }
  std::snprintf(buf, sizeof buf, ": %s em (%s, %s), %s × %s, alfa %s", como.c_str(),
                mac_simulado::numero(d->frame.origin.x).c_str(),
                mac_simulado::numero(d->frame.origin.y).c_str(),
                mac_simulado::numero(d->frame.size.width).c_str(),
                mac_simulado::numero(d->frame.size.height).c_str(),
                mac_simulado::numero(janela.alphaValue()).c_str());
  mac_simulado::transcrever("janela", mac_simulado::nomeNaTranscricao(janela) + buf);
}

}  // namespace

void NSWindow::orderFront() {
  ordenarNaFrente(*this, dados_, false);
}

void NSWindow::orderFrontRegardless() {
  ordenarNaFrente(*this, dados_, true);
}

void NSWindow::orderOut() {
  if (!dados_->visivel) return;
  dados_->visivel = false;
  dados_->naFrenteApesar = false;
  dados_->atrasAte.reset();
  mac_simulado::transcrever("janela", mac_simulado::nomeNaTranscricao(*this) + ": sai da tela");
  passarATeclaAdiante(this);
}

// ---- Animation groups -----------------------------------------------------------------------

NSAnimationContext& NSAnimationContext::currentContext() {
  // Shared by everything outside a group; its duration is what animators use when the group stack
  // is empty.
  static NSAnimationContext contexto;
  return contexto;
}

void NSAnimationContext::runAnimationGroup(
    const std::function<void(NSAnimationContext&)>& mudancas) {
  runAnimationGroup(mudancas, nullptr);
}

void NSAnimationContext::runAnimationGroup(const std::function<void(NSAnimationContext&)>& mudancas,
                                           std::function<void()> aoTerminar) {
  // Animators read the innermost group's duration when they change something, so a duration
  // set inside the block applies to the changes that follow it.
  NSAnimationContext contexto;
  auto& grupos = mundo().gruposDeAnimacao;
  // The address of a local: it must be popped before this function returns. Nested calls stack up,
  // so the inner group's duration wins until it ends.
  grupos.push_back(&contexto);
  if (mudancas) mudancas(contexto);
  grupos.pop_back();
  if (aoTerminar) {
    // The duration is read after the block, so the last one set there decides when the completion
    // runs. It is scheduled even if the block animated nothing.
    mac_simulado::agendar(mac_simulado::agora() + contexto.duration(), std::move(aoTerminar));
  }
}

CGPoint NSEvent::mouseLocation() {
  return mac_simulado::posicaoDoMouse();
}
