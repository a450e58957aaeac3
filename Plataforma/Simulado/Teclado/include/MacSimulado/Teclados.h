#pragma once
// The simulated Mac's keyboard: which layout is current, the keyboard type, failures of the
// text input sources, layouts made up by tests, and what the keys type.
//
// The built-in layouts are compiled from the system's XKB data (the layouts the X server
// uses), each once, the first time it is selected; "us" is selected and compiled when the
// program starts. Reading the current layout never compiles anything. Each layout's ⌘ layer is
// its base layer, except on "dvorak-qwerty" (Dvorak – QWERTY ⌘) and "russo", whose ⌘ layer
// gives the US layout's letters, as those layouts do on a Mac.
#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace mac_simulado {

// A keyboard request that cannot be met: an unknown layout, a bad test layout, XKB data that
// does not compile. Nothing has changed when it is thrown.
struct ErroDeTeclado : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// ---- Layouts --------------------------------------------------------------------------------

// The layout selected at start and by reiniciarTeclados().
inline constexpr const char* tecladoInicial = "us";

// Makes `nome` the current layout, compiling it if this is its first use. The next
// translation sees it; when the current layout changes, the Mac posts
// kTISNotifySelectedKeyboardInputSourceChanged on the distributed notification centre (it
// reaches the program's observers on the next turn of the run loop), here and whenever the
// current source's data or a failure of the sources changes. Throws ErroDeTeclado for an
// unknown name (listing the known ones) or when the layout does not compile.
void selecionarTeclado(const std::string& nome);
// The current layout's name (even while a failure is simulated).
std::string tecladoAtual();
// Every known layout: the built-in ones, then the test layouts in the order they were made.
std::vector<std::string> teclados();

// What the keyboard reports as its type (LMGetKbdType). The simulated layouts have one key
// map for every keyboard type, so this only changes what is reported (and posts nothing, as
// a keyboard plugged in does not change the selected source).
inline constexpr uint8_t tipoDeTecladoPadrao = 40;
void definirTipoDeTeclado(uint8_t tipo);

// Failures of the text input sources, for testing their callers.
enum class FalhaDeTeclado {
  nenhuma,
  semFonteDeEntrada,  // there is no current keyboard layout input source
  semDadosDeLayout,   // the current source has no Unicode key layout data
};
void simularFalhaDeTeclado(FalhaDeTeclado falha);

// Back to the start: "us" current, the default keyboard type, no failure. Compiled layouts and
// test layouts stay known.
void reiniciarTeclados();

// ---- Test layouts ---------------------------------------------------------------------------

// The layers of a layout, by the modifiers held. Caps Lock counts only without ⇧, ⌘ and ⌥;
// ⌃ is ignored.
enum class Camada {
  nenhum,        // no modifier
  shift,         // ⇧
  capsLock,      // ⇪
  option,        // ⌥, with or without ⌘
  shiftOption,   // ⇧⌥, with or without ⌘
  comando,       // ⌘
  comandoShift,  // ⌘⇧
};

// What a key gives in a layer: some text, or, for a dead key, nothing (its own character,
// `texto`, appears when the dead key is followed by a key that does not combine with it).
struct SaidaDeTecla {
  std::string texto;  // UTF-8
  bool morta = false;
};

// A layout given key by key. A key missing from a layer gives what it gives in `nenhum`; a key
// missing from `nenhum` gives nothing. Dead keys of test layouts combine with nothing.
struct DefinicaoDeTeclado {
  std::string nome;
  std::map<Camada, std::map<uint16_t, SaidaDeTecla>> camadas;
};

// Compiles the layout at once and makes it known. A test layout of the same name is replaced
// (when it is the current one, the new data is current from the next translation). Throws
// ErroDeTeclado for an empty name, the name of a built-in layout, a key code above 127,
// text that is not UTF-8 or is longer than 255 UTF-16 units, or a dead key without text.
void registrarTeclado(const DefinicaoDeTeclado& definicao);

// ---- What the keys type ---------------------------------------------------------------------
// These two describe the keyboard itself, so they ignore the simulated failures.

struct TeclaQueDigita {
  uint16_t codigo = 0;
  bool shift = false;
  bool option = false;
};
// The key that types `caractere` (UTF-8) on the current layout, in the lowest layer that has
// one, the lowest key code first. Without ⌘ the layers are searched in the order nenhum,
// shift, option, shiftOption; with ⌘ (a shortcut such as ⌘x), comando then comandoShift.
std::optional<TeclaQueDigita> teclaQueDigita(std::string_view caractere, bool comComando = false);

// The text a key event of `codigo` carries as its characters ignoring modifiers (⇧ still
// counts): the key's text in the `nenhum` (or `shift`) layer, a dead key's own character.
// Empty for a key that gives nothing or a code above 127.
std::string caracteresIgnorandoModificadores(uint16_t codigo, bool shift = false);
// What the key gives with ⌘ held (its ⌘ layer, dead keys giving their own character): the
// letter a shortcut is known by. Empty for a key that gives nothing or a code above 127.
std::string textoComComando(uint16_t codigo);

}  // namespace mac_simulado
