#pragma once
// Reads, through Accessibility, which process owns the keyboard and what kind of element has
// the keyboard focus inside an application. Every request waits at most 0.1 s for its answer;
// a failure of any kind gives an absent owner or the focus class desconhecido.
#include <cstdint>
#include <optional>

#include "ZarvoCore/Regras.h"

namespace zarvo {

struct LeitorDeFoco {
  LeitorDeFoco() = delete;

  // The messaging time-out set on every element before it is asked anything, in seconds.
  static constexpr float tempoLimite = 0.1f;

  // The process identifier of the application that owns the keyboard focus, or absent.
  static std::optional<int32_t> donoDoTeclado();

  // How many rows the focused list of the application `pid` has selected (the Finder's files),
  // or absent when it cannot be read.
  static std::optional<int64_t> selecionados(int32_t pid);

  // One look at the element with the keyboard focus in the application `pid`: its focus class
  // (the role read is logged, "?" when it has no text; nothing is logged when a request fails),
  // and, when `contarSelecionados` and the focus is not a text field (foco outro), the rows it
  // has selected.
  struct FocoESelecao {
    zarvo_core::Foco foco = zarvo_core::Foco::desconhecido;
    std::optional<int64_t> selecionados;
  };
  static FocoESelecao focoESelecao(int32_t pid, bool contarSelecionados);
};

}  // namespace zarvo
