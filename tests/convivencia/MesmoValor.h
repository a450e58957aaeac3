#pragma once
// The contract's constants that a native backend passes to the frameworks as they are (a state, a
// style mask, an error code) must have the frameworks' values. MESMO_VALOR(nome) checks, at
// compile time, that mac::nome equals the frameworks' ::nome, enumerations by their values.
#include <type_traits>
#include <utility>

namespace ponte {

template <class A, class B>
constexpr bool mesmoValor(A a, B b) {
  if constexpr (std::is_enum_v<A>) {
    return mesmoValor(static_cast<std::underlying_type_t<A>>(a), b);
  } else if constexpr (std::is_enum_v<B>) {
    return mesmoValor(a, static_cast<std::underlying_type_t<B>>(b));
  } else if constexpr (std::is_integral_v<A> && std::is_integral_v<B>) {
    return std::cmp_equal(a, b);
  } else {
    return a == b;
  }
}

}  // namespace ponte

#define MESMO_VALOR(nome)                             \
  static_assert(ponte::mesmoValor(mac::nome, ::nome), \
                #nome ": the contract's value is not the frameworks'")
