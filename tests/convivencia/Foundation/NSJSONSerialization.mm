// JSON beside Foundation's parser: the data handed to NSJSONSerialization, and the objects it
// gives turned into the contract's property-list values.
#import <AppKit/AppKit.h>
#import <Foundation/Foundation.h>

#include "MacrosDoGNUstep.h"

#include "Plataforma/Foundation/NSJSONSerialization.h"

#include <cstring>

#include "Ponte.h"

namespace {

// The value an object of the parser stands for; nothing for a kind JSON does not give.
std::optional<mac::PropertyList> valorDe(::id objeto) {
  if ([objeto isKindOfClass:[NSString class]]) return mac::PropertyList(ponte::deNSString(objeto));
  if ([objeto isKindOfClass:[NSNumber class]]) {
    NSNumber* numero = objeto;
    const char* tipo = [numero objCType];
    if (std::strcmp(tipo, @encode(BOOL)) == 0) return mac::PropertyList([numero boolValue] != NO);
    if (std::strcmp(tipo, @encode(double)) == 0 || std::strcmp(tipo, @encode(float)) == 0) {
      return mac::PropertyList([numero doubleValue]);
    }
    return mac::PropertyList(static_cast<int64_t>([numero longLongValue]));
  }
  if ([objeto isKindOfClass:[NSArray class]]) {
    mac::PLArray lista;
    for (::id elemento in static_cast<NSArray*>(objeto)) {
      auto valor = valorDe(elemento);
      if (!valor) return std::nullopt;
      lista.push_back(*valor);
    }
    return mac::PropertyList(std::move(lista));
  }
  if ([objeto isKindOfClass:[NSDictionary class]]) {
    NSDictionary* dicionario = objeto;
    mac::PLDictionary resultado;
    for (::id chave in dicionario) {
      auto valor = valorDe([dicionario objectForKey:chave]);
      if (!valor || ![chave isKindOfClass:[NSString class]]) return std::nullopt;
      resultado.emplace(ponte::deNSString(chave), *valor);
    }
    return mac::PropertyList(std::move(resultado));
  }
  if ([objeto isKindOfClass:[NSNull class]]) return mac::PropertyList(mac::PLData{});
  return std::nullopt;
}

}  // namespace

std::optional<mac::PropertyList> mac::NSJSONSerialization::JSONObjectWithData(
    const PLData& dados, NSJSONReadingOptions opcoes, std::string* erro) {
  ::NSData* bytes = [::NSData dataWithBytes:dados.data() length:dados.size()];
  ::NSError* falha = nil;
  ::id objeto = [::NSJSONSerialization JSONObjectWithData:bytes options:opcoes error:&falha];
  if (!objeto) {
    if (erro) *erro = ponte::deNSString([falha localizedDescription]);
    return std::nullopt;
  }
  return valorDe(objeto);
}
