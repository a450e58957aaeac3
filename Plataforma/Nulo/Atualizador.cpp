// The update framework on the null backend: the updater starts, and a check finds nothing, since
// no network is reached.
#include "Atualizador/Atualizador.h"
#include "Nulo.h"

using namespace mac;

namespace atualizador {

bool Atualizador::canCheckForUpdates() const {
  return iniciado_;
}

void Atualizador::checkForUpdates() {
  nulo::dizer("atualizador: sem rede, nada a procurar");
}

ControladorPadraoDeAtualizacao::ControladorPadraoDeAtualizacao(
    bool iniciarAtualizador, std::weak_ptr<DelegadoDoAtualizador> delegadoDoAtualizador,
    std::weak_ptr<DelegadoDaInterface> delegadoDaInterface)
    : atualizador_(std::make_shared<Atualizador>()) {
  atualizador_->delegado_ = std::move(delegadoDoAtualizador);
  atualizador_->interface_ = std::move(delegadoDaInterface);
  atualizador_->iniciado_ = iniciarAtualizador;
}

void ControladorPadraoDeAtualizacao::checkForUpdates(const id&) {
  atualizador_->checkForUpdates();
}

}  // namespace atualizador
