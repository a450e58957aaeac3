// AppKit's events as views get them: an event and where a click happened, the same on every
// backend that keeps their state itself. (Their type and flags, read from Quartz events when
// they were made from one, are with the events.)
#include "Comum/Objetos.h"
#include "Plataforma/AppKit/NSEvent.h"

using namespace mac;

NSEvent::NSEvent(std::shared_ptr<Dados> dados) : dados_(std::move(dados)) {}

CGPoint NSEvent::locationInWindow() const {
  return dados_->local;
}
