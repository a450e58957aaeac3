// The root object and selectors beside Foundation's: the contract's SEL and id (in namespace
// mac) beside the runtime's, a selector's Dados holding the runtime's selector of its name.
#import <AppKit/AppKit.h>
#import <Foundation/Foundation.h>

#include "MacrosDoGNUstep.h"

#include "Plataforma/NSObject.h"

#include <type_traits>

#include "Ponte.h"

static_assert(std::is_same_v<mac::NSInteger, ::NSInteger>,
              "a native backend passes the contract's NSInteger to the frameworks as it is");

struct mac::SEL::Dados {
  ::SEL seletor;
  std::function<void(NSObject&, const id&)> enviar;
  std::function<bool(const NSObject&)> responde;
};

mac::SEL mac::selecaoDeMetodo(std::string nome, std::function<void(NSObject&, const id&)> enviar,
                              std::function<bool(const NSObject&)> responde) {
  SEL s;
  s.dados_ = std::make_shared<const SEL::Dados>(SEL::Dados{
      ::NSSelectorFromString(ponte::paraNSString(nome)), std::move(enviar), std::move(responde)});
  return s;
}

std::string mac::NSStringFromSelector(const SEL& aSelector) {
  if (!aSelector.dados_) return {};
  return ponte::deNSString(::NSStringFromSelector(aSelector.dados_->seletor));
}

mac::SEL::operator bool() const {
  return dados_ && dados_->seletor != nullptr;
}
