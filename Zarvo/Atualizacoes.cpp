#include "Zarvo/Atualizacoes.h"

#include "Plataforma/AppKit/NSApplication.h"
#include "Plataforma/Foundation.h"
#include "QuenKit/AoAlcance.h"

using namespace mac;

namespace zarvo {

namespace {
// Credits the update framework: here the simulated Mac's stand-in, named as what it is.
const char* const kCredito =
    "Atualizações pelo Atualizador, o substituto de estrutura de atualização que a Quenvo fez "
    "para o Mac simulado, sob a licença MIT; o texto da licença está dentro do aplicativo.";
}  // namespace

std::shared_ptr<Atualizacoes> Atualizacoes::criar() {
  auto atualizacoes = std::make_shared<Atualizacoes>(Chave{});
  atualizacoes->botao_ = std::make_shared<Botao>(atualizacoes);
  return atualizacoes;
}

void Atualizacoes::ligar() {
  // A repeated call keeps the existing controller, and a process without a bundle identifier gets
  // none.
  if (controle_) return;
  if (!NSBundle::mainBundle().bundleIdentifier()) return;
  controle_.emplace(true, delegado_, janelas_);
}

std::shared_ptr<NSMenuItem> Atualizacoes::item() {
  const auto& pacote = NSBundle::mainBundle();
  auto linha = NSMenuItem::initWithTitle(pacote.localizedStringForKey("Procurar atualizações…"),
                                         seletor<&Botao::procurar>("procurar:"), "");
  linha->setTarget(botao_);
  linha->setToolTip(pacote.localizedStringForKey(kCredito));
  return linha;
}

void Atualizacoes::Botao::procurar(const id& remetente) {
  auto dono = dono_.lock();
  if (dono && dono->controle_) dono->controle_->checkForUpdates(remetente);
}

bool Atualizacoes::Botao::validateMenuItem(const std::shared_ptr<NSMenuItem>&) {
  auto dono = dono_.lock();
  if (!dono || !dono->controle_) return true;
  return dono->controle_->updater().canCheckForUpdates();
}

bool Atualizacoes::Janelas::supportsGentleScheduledUpdateReminders() {
  return true;
}

// The framework's windows come some time after the menu choice, when the user may be typing in
// another application: they are ordered front regardless, without activating the application
// (which would take the keyboard where the system grants it, and is refused after a menu choice
// from macOS 14 on).
void Atualizacoes::Janelas::standardUserDriverWillHandleShowingUpdate(
    bool seraMostradaPelaInterface) {
  if (seraMostradaPelaInterface) quenkit::AoAlcance::trazerOQueAbrir();
}

void Atualizacoes::Janelas::standardUserDriverWillShowModalAlert() {
  quenkit::AoAlcance::trazerOQueAbrir();
}

}  // namespace zarvo
