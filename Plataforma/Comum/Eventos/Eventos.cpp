// AppKit's events: the type and flags of an event made from a Quartz event, or by the system for
// a click, the same on every backend that keeps their state itself.
#include "Comum/AppKit/NSEvent.h"
#include "Plataforma/AppKit/NSEvent.h"

using namespace mac;

NSEvent::NSEvent(std::shared_ptr<Dados> dados) : dados_(std::move(dados)) {}

NSEventType NSEvent::type() const {
  if (dados_->tipo) return *dados_->tipo;
  return static_cast<NSEventType>(CGEventGetType(dados_->evento.get()));
}

NSEventModifierFlags NSEvent::modifierFlags() const {
  if (dados_->tipo) return dados_->flags;
  return CGEventGetFlags(dados_->evento.get()) & NSEventModifierFlagDeviceIndependentFlagsMask;
}
