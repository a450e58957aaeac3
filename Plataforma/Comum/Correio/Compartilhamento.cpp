// What sharing services only keep and give back, the same on every backend that keeps their state
// itself; sharing is each backend's.
#include <utility>

#include "Comum/AppKit/NSSharingService.h"

using namespace mac;

NSSharingService::NSSharingService(NSSharingServiceName nome) : dados_(std::make_shared<Dados>()) {
  dados_->nome = std::move(nome);
}
const NSSharingServiceName& NSSharingService::name() const {
  return dados_->nome;
}
const std::vector<std::string>& NSSharingService::recipients() const {
  return dados_->destinatarios;
}
void NSSharingService::setRecipients(std::vector<std::string> destinatarios) {
  dados_->destinatarios = std::move(destinatarios);
}
const std::string& NSSharingService::subject() const {
  return dados_->assunto;
}
void NSSharingService::setSubject(std::string assunto) {
  dados_->assunto = std::move(assunto);
}
