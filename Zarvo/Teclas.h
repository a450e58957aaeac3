#pragma once
// Key codes and characters over the current keyboard layout. The cut and paste shortcuts are
// the keys that give "x" and "v" with ⌘, wherever the layout puts them, and the copy shortcut is
// posted on the key that gives "c".
//
// The layout's answers are kept until the layout changes: every ⌘ key-down asks for the text of
// its key and every cut for the key that gives "c", and the answers stay the same until the Mac
// says that the selected input source changed (kTISNotifySelectedKeyboardInputSourceChanged).
// Every answer is of the ⌘ layer (a layout's ⌘ layer may differ from its base layer), kept by
// keyboard type, so that another kind of keyboard never gets an answer of another.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Plataforma/Carbon.h"

using namespace mac;

namespace zarvo {

class Teclas {
 public:
  // The modifier key state of ⌘ alone, as UCKeyTranslate takes it.
  static constexpr uint32_t soComando = cmdKey >> 8;
  static constexpr uint16_t numeroDeCodigos = 128;  // key codes 0 through 127

  // Listens for the layout's changes from now on, until it goes away.
  Teclas();
  ~Teclas();
  Teclas(const Teclas&) = delete;
  Teclas& operator=(const Teclas&) = delete;

  // The text (lower-cased) that the key `codigo` gives with ⌘ held on the current layout.
  // Absent when there is no layout or layout data, the translation fails, or the key gives
  // nothing (a dead key, say). Valid until the next call.
  std::optional<std::string_view> letraComComando(uint16_t codigo);

  // The lowest key code, 0 through 127, whose text with ⌘ on the current layout, lower-cased,
  // equals `daLetra` as given; `padrao` when none does.
  uint16_t codigo(std::string_view daLetra, uint16_t padrao);

  // Drops every answer kept: the next question reads the layout again. The layout's change
  // notification does this.
  void esquecer();

  // One translation of the key with ⌘ on `fonte`, lower-cased, nothing kept: absent as for
  // letraComComando (and for a null source).
  static std::optional<std::string> traduzirComComando(TISInputSourceRef fonte, uint16_t codigo);

 private:
  // The ⌘ layer's answers on one keyboard type, each read on the first question.
  struct Camada {
    uint8_t tipoDeTeclado = 0;
    std::array<bool, numeroDeCodigos> lida{};
    std::array<std::optional<std::string>, numeroDeCodigos> letras;
    // The key found for each letter asked for (absent: none gives it).
    std::vector<std::pair<std::string, std::optional<uint16_t>>> codigos;
  };

  Camada& camada();
  const std::optional<std::string>& letra(Camada& camada, uint16_t codigo);

  // Read once per change, on the first question after it.
  std::optional<Referencia<TISInputSourceRef>> fonte_;
  std::vector<std::unique_ptr<Camada>> camadas_;
};

}  // namespace zarvo
