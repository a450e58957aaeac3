// Displays, the mouse, windows and their alpha animations on the simulated Mac.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "MacSimulado/Janelas.h"
#include "MacSimulado/Mac.h"
#include "MacSimulado/Relogio.h"
#include "MacSimulado/Transcricao.h"
#include "Plataforma/AppKit/NSEvent.h"
#include "Plataforma/AppKit/NSScreen.h"
#include "Plataforma/AppKit/NSWindow.h"

namespace mac_simulado {
namespace {

struct Mundo {
  std::vector<DefinicaoDeTela> telas = {
      {CGRectMake(0, 0, 1440, 900), CGRectMake(0, 70, 1440, 806)}};
  CGPoint mouse{720, 450};
  // Windows on screen, back to front within a level; held weakly: a window that nobody keeps
  // is gone.
  std::vector<std::weak_ptr<NSWindow>> janelas;
  int proximoNumero = 1;
  std::vector<NSAnimationContext*> gruposDeAnimacao;  // the groups being set up, innermost last
};

Mundo& mundo() {
  static auto& m = *new Mundo;
  return m;
}

// Windows made before a reset keep their numbers but leave the screen list.
RegistroDeReinicio reinicioDasJanelas([] {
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

void definirTelas(const std::vector<DefinicaoDeTela>& telas) {
  mundo().telas = telas;
}
void definirMouse(CGPoint ponto) {
  mundo().mouse = ponto;
}
CGPoint posicaoDoMouse() {
  return mundo().mouse;
}

std::vector<std::shared_ptr<NSWindow>> janelasNaTela() {
  std::vector<std::shared_ptr<NSWindow>> lista;
  for (const auto& fraca : mundo().janelas) {
    if (auto j = fraca.lock(); j && j->isVisible()) lista.push_back(j);
  }
  std::stable_sort(lista.begin(), lista.end(),
                   [](const auto& a, const auto& b) { return a->level() < b->level(); });
  return lista;
}

}  // namespace mac_simulado

using mac_simulado::mundo;

std::vector<std::shared_ptr<NSScreen>> NSScreen::screens() {
  std::vector<std::shared_ptr<NSScreen>> lista;
  for (const auto& t : mundo().telas)
    lista.push_back(std::make_shared<NSScreen>(t.frame, t.visivel));
  return lista;
}

std::shared_ptr<NSScreen> NSScreen::mainScreen() {
  auto lista = screens();
  return lista.empty() ? nullptr : lista.front();
}

// ---- Windows --------------------------------------------------------------------------------

NSWindow::NSWindow(CGRect conteudo, NSWindowStyleMask estilo)
    : numero_(mundo().proximoNumero++), estilo_(estilo), frame_(conteudo) {}

NSWindow::~NSWindow() = default;

std::shared_ptr<NSWindow> NSWindow::initWithContentRect(CGRect conteudo, NSWindowStyleMask estilo,
                                                        NSBackingStoreType, bool) {
  auto janela = std::shared_ptr<NSWindow>(new NSWindow(conteudo, estilo));
  mundo().janelas.push_back(janela);
  return janela;
}

std::shared_ptr<NSPanel> NSPanel::initWithContentRect(CGRect conteudo, NSWindowStyleMask estilo,
                                                      NSBackingStoreType, bool) {
  auto painel = std::shared_ptr<NSPanel>(new NSPanel(conteudo, estilo));
  mundo().janelas.push_back(painel);
  return painel;
}

std::string NSWindow::nomeNaTranscricao() const {
  return (painel_ ? "painel " : "janela ") + std::to_string(numero_);
}

void NSWindow::setFrameOrigin(CGPoint origem) {
  frame_.origin = origem;
}

void NSWindow::setContentSize(CGSize tamanho) {
  frame_.size = tamanho;
}

void NSWindow::setContentView(std::shared_ptr<NSView> vista) {
  conteudo_ = std::move(vista);
  if (conteudo_) {
    conteudo_->setFrame(CGRectMake(0, 0, frame_.size.width, frame_.size.height));
  }
}

CGFloat NSWindow::alphaValue() const {
  double agora = mac_simulado::agora();
  // Compared with the end time itself, not with a ratio, so that the animation's completion,
  // scheduled at that very time, finds the final value exactly.
  if (duracao_ <= 0 || agora >= inicio_ + duracao_) return alfa_;
  if (agora <= inicio_) return alfaInicial_;
  return alfaInicial_ + (alfa_ - alfaInicial_) * ((agora - inicio_) / duracao_);
}

void NSWindow::setAlphaValue(CGFloat alfa) {
  alfa = std::clamp(alfa, 0.0, 1.0);
  bool mudou = alphaValue() != alfa;
  alfa_ = alfa;
  alfaInicial_ = alfa;
  duracao_ = 0;
  if (mudou && visivel_) {
    mac_simulado::transcrever("janela",
                              nomeNaTranscricao() + ": alfa " + mac_simulado::numero(alfa));
  }
}

void NSWindow::animarAlfa(CGFloat alvo, double duracao) {
  if (duracao <= 0) {
    setAlphaValue(alvo);
    return;
  }
  alvo = std::clamp(alvo, 0.0, 1.0);
  alfaInicial_ = alphaValue();
  alfa_ = alvo;
  inicio_ = mac_simulado::agora();
  duracao_ = duracao;
  if (visivel_) {
    mac_simulado::transcrever(
        "janela", nomeNaTranscricao() + ": alfa " + mac_simulado::numero(alfaInicial_) + " → " +
                      mac_simulado::numero(alvo) + " em " + mac_simulado::numero(duracao) + " s");
  }
}

void NSWindowAnimator::setAlphaValue(CGFloat alfa) {
  auto& grupos = mundo().gruposDeAnimacao;
  double duracao =
      grupos.empty() ? NSAnimationContext::currentContext().duration() : grupos.back()->duration();
  janela_.animarAlfa(alfa, duracao);
}

void NSWindow::orderFrontRegardless() {
  auto& lista = mundo().janelas;
  auto eu = weak_from_this();
  // To the front of its level: last in the list.
  lista.erase(std::remove_if(lista.begin(), lista.end(),
                             [this](const std::weak_ptr<NSWindow>& w) {
                               auto j = w.lock();
                               return !j || j.get() == this;
                             }),
              lista.end());
  lista.push_back(eu);
  bool estava = visivel_;
  visivel_ = true;
  char buf[160];
  std::snprintf(
      buf, sizeof buf, ": %s em (%s, %s), %s × %s, alfa %s", estava ? "vem à frente" : "aparece",
      mac_simulado::numero(frame_.origin.x).c_str(), mac_simulado::numero(frame_.origin.y).c_str(),
      mac_simulado::numero(frame_.size.width).c_str(),
      mac_simulado::numero(frame_.size.height).c_str(), mac_simulado::numero(alphaValue()).c_str());
  mac_simulado::transcrever("janela", nomeNaTranscricao() + buf);
}

void NSWindow::orderOut() {
  if (!visivel_) return;
  visivel_ = false;
  mac_simulado::transcrever("janela", nomeNaTranscricao() + ": sai da tela");
}

// ---- Animation groups -----------------------------------------------------------------------

NSAnimationContext& NSAnimationContext::currentContext() {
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
  grupos.push_back(&contexto);
  if (mudancas) mudancas(contexto);
  grupos.pop_back();
  if (aoTerminar) {
    mac_simulado::agendar(mac_simulado::agora() + contexto.duration(), std::move(aoTerminar));
  }
}

CGPoint NSEvent::mouseLocation() {
  return mac_simulado::posicaoDoMouse();
}
