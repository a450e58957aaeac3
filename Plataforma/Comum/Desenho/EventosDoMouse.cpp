// AppKit's events as views get them: where a click happened, the same on every backend that
// keeps their state itself. (An event's making, its type and flags, read from Quartz events when
// it was made from one, are with the events.)
#include "Comum/AppKit/NSEvent.h"
#include "Plataforma/AppKit/NSEvent.h"

using namespace mac;

CGPoint NSEvent::locationInWindow() const {
  return dados_->local;
}
