// Action messages and associated objects, the same on every backend that keeps their state
// itself.
#include "Comum/NSObject.h"
#include "Plataforma/NSObject.h"

using namespace mac;

// ---- Selectors ------------------------------------------------------------------------------

SEL mac::selecaoDeMetodo(std::string nome, std::function<void(NSObject&, const id&)> enviar,
                         std::function<bool(const NSObject&)> responde) {
  SEL s;
  s.dados_ = std::make_shared<const SEL::Dados>(
      SEL::Dados{std::move(nome), std::move(enviar), std::move(responde)});
  return s;
}

SEL::operator bool() const {
  // False for a selector without state and for one whose name is empty.
  return dados_ && !dados_->nome.empty();
}

namespace mac {
// Declared only as SEL's friend, so defined in its namespace.
bool operator==(const SEL& a, const SEL& b) {
  return NSStringFromSelector(a) == NSStringFromSelector(b);
}
}  // namespace mac

std::string mac::NSStringFromSelector(const SEL& aSelector) {
  return aSelector.dados_ ? aSelector.dados_->nome : std::string();
}

bool NSObject::respondsToSelector(const SEL& aSelector) const {
  // The tests run in this order because each relies on the one before; an empty `responde` means
  // no.
  return aSelector.dados_ && aSelector.dados_->responde && aSelector.dados_->responde(*this);
}

void NSObject::performSelector(const SEL& aSelector, const id& object) {
  // respondsToSelector() must come first: it proves that the state exists before `enviar` is read.
  if (!respondsToSelector(aSelector) || !aSelector.dados_->enviar) return;
  // The selector's method may replace the action it was sent by: it keeps its own share.
  auto dados = aSelector.dados_;
  dados->enviar(*this, object);
}

// ---- Associated objects ---------------------------------------------------------------------

void mac::objc_setAssociatedObject(NSObject& objeto, const void* chave, std::shared_ptr<void> valor,
                                   objc_AssociationPolicy) {
  if (valor) {
    if (!objeto.associados_) objeto.associados_ = std::make_shared<NSObject::ObjetosAssociados>();
    objeto.associados_->valores[chave] = std::move(valor);
  } else if (objeto.associados_) {
    objeto.associados_->valores.erase(chave);
  }
}

std::shared_ptr<void> mac::objc_getAssociatedObject(NSObject& objeto, const void* chave) {
  if (!objeto.associados_) return nullptr;
  auto it = objeto.associados_->valores.find(chave);
  return it == objeto.associados_->valores.end() ? nullptr : it->second;
}
