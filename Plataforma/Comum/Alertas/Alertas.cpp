// What alerts only keep and give back, the same on every backend that keeps their state itself;
// running one is each backend's.
#include "Comum/AppKit/NSAlert.h"
#include "Comum/AppKit/NSImage.h"

using namespace mac;

// ---- Alerts ---------------------------------------------------------------------------------

NSAlert::NSAlert() : dados_(std::make_shared<Dados>()) {}
NSAlert::~NSAlert() = default;

NSAlertStyle NSAlert::alertStyle() const {
  return dados_->estilo;
}
void NSAlert::setAlertStyle(NSAlertStyle estilo) {
  dados_->estilo = estilo;
}
const std::string& NSAlert::messageText() const {
  return dados_->mensagem;
}
void NSAlert::setMessageText(std::string texto) {
  dados_->mensagem = std::move(texto);
}
const std::string& NSAlert::informativeText() const {
  return dados_->informativo;
}
void NSAlert::setInformativeText(std::string texto) {
  dados_->informativo = std::move(texto);
}
const std::shared_ptr<NSImage>& NSAlert::icon() const {
  return dados_->icone;
}
void NSAlert::setIcon(std::shared_ptr<NSImage> icone) {
  dados_->icone = std::move(icone);
}
// Titles stay in the order they were added. An empty or repeated title is kept like any other,
// since nothing is checked here.
void NSAlert::addButtonWithTitle(std::string titulo) {
  dados_->botoes.push_back(std::move(titulo));
}
// Answers a copy, because the "OK" given when no button was added is made up on the spot and never
// stored. After adding "Save" and then "Cancel" the answer is exactly those two. An alert that
// relied on "OK" loses it with the first addButtonWithTitle.
std::vector<std::string> NSAlert::buttonTitles() const {
  if (dados_->botoes.empty()) return {"OK"};
  return dados_->botoes;
}
const std::shared_ptr<NSPanel>& NSAlert::window() const {
  return dados_->janela;
}
