// Sounds: what they keep and give back, the same on every backend that keeps their state itself.
#include "Comum/AppKit/NSSound.h"
#include "Plataforma/AppKit/NSSound.h"

using namespace mac;

NSSound::NSSound(std::shared_ptr<Dados> dados) : dados_(std::move(dados)) {}

CFTimeInterval NSSound::duration() const {
  return dados_->duracao;
}
