#pragma once
// One visitor made of several lambdas, for std::visit over the cases of Ordem and Evento: a case
// without its lambda does not compile.
namespace zarvo_core {

template <class... Casos>
struct Sobrecarga : Casos... {
  using Casos::operator()...;
};
template <class... Casos>
Sobrecarga(Casos...) -> Sobrecarga<Casos...>;

}  // namespace zarvo_core
