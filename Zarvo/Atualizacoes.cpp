#include "Zarvo/Atualizacoes.h"

#include "Plataforma/AppKit/NSApplication.h"
#include "Plataforma/Foundation.h"

namespace zarvo {

namespace {
// Credits the update framework: here the simulated Mac's stand-in, named as what it is.
const char* const kCredito =
    "Atualizações pelo Atualizador, o substituto de estrutura de atualização que a Quenvo fez "
    "para o Mac simulado, sob a licença MIT; o texto da licença está dentro do aplicativo.";
}  // namespace

std::optional<atualizador::ControladorPadraoDeAtualizacao>& Atualizacoes::controle() {
  // Kept for the process: a controller left by an earlier process of the program (one that ran
  // in the same host, as on the simulated Mac) is not this process's.
  static std::optional<atualizador::ControladorPadraoDeAtualizacao> c;
  static int32_t dono = 0;
  const int32_t pid = NSProcessInfo::processInfo().processIdentifier();
  if (pid != dono) {
    c.reset();
    dono = pid;
  }
  return c;
}

const std::shared_ptr<Atualizacoes::Delegado>& Atualizacoes::delegado() {
  static const auto d = std::make_shared<Delegado>();
  return d;
}

const std::shared_ptr<Atualizacoes::Janelas>& Atualizacoes::janelas() {
  static const auto j = std::make_shared<Janelas>();
  return j;
}

const std::shared_ptr<Atualizacoes::Botao>& Atualizacoes::botao() {
  static const auto b = std::make_shared<Botao>();
  return b;
}

void Atualizacoes::ligar() {
  if (controle()) return;
  if (!NSBundle::mainBundle().bundleIdentifier()) return;
  controle().emplace(true, delegado(), janelas());
}

std::shared_ptr<NSMenuItem> Atualizacoes::item() {
  const auto& pacote = NSBundle::mainBundle();
  auto linha = NSMenuItem::initWithTitle(pacote.localizedStringForKey("Procurar atualizações…"),
                                         seletor<&Botao::procurar>("procurar:"), "");
  linha->setTarget(botao());
  linha->setToolTip(pacote.localizedStringForKey(kCredito));
  return linha;
}

void Atualizacoes::Botao::procurar(const id& remetente) {
  if (auto& c = controle()) c->checkForUpdates(remetente);
}

bool Atualizacoes::Botao::validateMenuItem(const std::shared_ptr<NSMenuItem>&) {
  auto& c = controle();
  if (!c) return true;
  return c->updater().canCheckForUpdates();
}

bool Atualizacoes::Janelas::supportsGentleScheduledUpdateReminders() {
  return true;
}

void Atualizacoes::Janelas::standardUserDriverWillHandleShowingUpdate(
    bool seraMostradaPelaInterface) {
  if (seraMostradaPelaInterface) NSApp().activateIgnoringOtherApps(true);
}

void Atualizacoes::Janelas::standardUserDriverWillShowModalAlert() {
  NSApp().activateIgnoringOtherApps(true);
}

}  // namespace zarvo
