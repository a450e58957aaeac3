#pragma once
// The vocabulary of the cut-and-paste rules: the two shortcuts, the focus classes, the key's
// fate, the orders, the events, the pending cut, the judge's state and its answer; and the two
// recognisers that turn raw facts (a key's character and modifiers, an Accessibility role) into
// that vocabulary. Plain values only: no platform, no clock, no side effects.
//
// Mapping to C++:
// - every value type has a defaulted operator== (field by field; optionals are equal when both
//   are absent or both present and equal; a list of orders compares element by element);
// - payload-free enumerations are `enum class` (hashable through std::hash), with `nome(...)`
//   giving the case name exactly, for log lines;
// - enumerations with a payload (Ordem, Evento) hold a std::variant of one struct per case,
//   built through static functions named after the cases: Ordem::avisarCorte(3),
//   Evento::tecla(Atalho::colar, {.repetida = false, .finderNaFrente = true, ...});
// - a field that may be absent is a std::optional; every integer is int64_t.
#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <variant>

namespace zarvo_core {

// Which shortcut a key press is.
enum class Atalho {
  recortar,  // ⌘X
  colar,     // ⌘V
};

// What kind of element holds the keyboard focus in the frontmost application.
enum class Foco {
  campoDeTexto,  // a text-editing element: the user is typing
  outro,         // any other element whose role was read
  desconhecido,  // no role available, or the focus was not read
};

// What happens to the intercepted key event.
enum class DestinoDaTecla {
  passar,   // continues to the system unchanged
  engolir,  // discarded: no application receives it
};

// The case name, as used in log lines. A value outside the enumeration gives "".
std::string_view nome(Atalho atalho) noexcept;
std::string_view nome(Foco foco) noexcept;
std::string_view nome(DestinoDaTecla destino) noexcept;

// One thing the application must do.
struct Ordem {
  // Show the cut notice for this many items.
  struct AvisarCorte {
    int64_t quantidade = 0;
    bool operator==(const AvisarCorte&) const = default;
  };
  // Press ⌘C in the frontmost application, then wait for the copy to finish.
  struct ApertarCopiar {
    bool operator==(const ApertarCopiar&) const = default;
  };
  // Press the move shortcut (⌥⌘ with the paste key) in the frontmost application.
  struct ApertarMover {
    bool operator==(const ApertarMover&) const = default;
  };
  // Play the cut sound.
  struct TocarSom {
    bool operator==(const TocarSom&) const = default;
  };

  std::variant<AvisarCorte, ApertarCopiar, ApertarMover, TocarSom> caso;

  static Ordem avisarCorte(int64_t quantidade) { return {AvisarCorte{quantidade}}; }
  static Ordem apertarCopiar() { return {ApertarCopiar{}}; }
  static Ordem apertarMover() { return {ApertarMover{}}; }
  static Ordem tocarSom() { return {TocarSom{}}; }

  bool operator==(const Ordem&) const = default;
};

// The case name of an order ("avisarCorte", "apertarCopiar", "apertarMover", "tocarSom").
std::string_view nome(const Ordem& ordem) noexcept;

// The orders of one answer, to carry out in list order: none, one, or the sound and the notice.
// Kept in place, so that judging an event allocates nothing; a list longer than `capacidade`
// does not compile.
class Ordens {
 public:
  static constexpr std::size_t capacidade = 2;

  Ordens() : itens_{vaga(), vaga()} {}
  Ordens(Ordem a) : itens_{std::move(a), vaga()}, quantas_(1) {}
  Ordens(Ordem a, Ordem b) : itens_{std::move(a), std::move(b)}, quantas_(2) {}

  const Ordem* begin() const { return itens_.data(); }
  const Ordem* end() const { return itens_.data() + quantas_; }
  std::size_t size() const { return quantas_; }
  bool empty() const { return quantas_ == 0; }
  const Ordem& operator[](std::size_t i) const { return itens_[i]; }

  // Element by element, in order.
  bool operator==(const Ordens& outras) const {
    return std::equal(begin(), end(), outras.begin(), outras.end());
  }

 private:
  // What fills a free place; never read.
  static Ordem vaga() { return Ordem::tocarSom(); }

  std::array<Ordem, capacidade> itens_;
  std::size_t quantas_ = 0;
};

// One input of the judge.
struct Evento {
  // A cut or paste shortcut was pressed.
  struct Tecla {
    Atalho atalho = Atalho::recortar;
    bool repetida = false;           // the key event is an auto-repeat
    bool finderNaFrente = false;     // the Finder is frontmost and owns the keyboard
    Foco foco = Foco::desconhecido;  // meaningful only with the Finder in front
    int64_t contagem = 0;            // pasteboard change count read just before the event
    // How many items the Finder's list has selected (Accessibility), when it could be read; read
    // for a ⌘X in the file list only.
    std::optional<int64_t> selecionados = std::nullopt;
    bool operator==(const Tecla&) const = default;
  };
  // The payload of `tecla` after its unlabelled shortcut, for designated initialisers.
  struct DadosDaTecla {
    bool repetida = false;
    bool finderNaFrente = false;
    Foco foco = Foco::desconhecido;
    int64_t contagem = 0;
    std::optional<int64_t> selecionados = std::nullopt;
  };
  // The wait that followed a requested copy has ended.
  struct CopiaTerminou {
    int64_t contagem = 0;  // pasteboard change count at the end of the wait
    int64_t arquivos = 0;  // file URLs found on the pasteboard (0 when the count had not moved)
    // Items of any kind on the pasteboard then, when they were counted.
    std::optional<int64_t> itens = std::nullopt;
    bool operator==(const CopiaTerminou&) const = default;
  };
  // Listening was switched off: every memory of cuts is forgotten.
  struct Desligou {
    bool operator==(const Desligou&) const = default;
  };
  // The pasteboard changed while a ⌘C sent earlier may still land (the runner looks only then).
  // What it holds is known from the items' types alone, never from their contents.
  struct AreaMudou {
    int64_t contagem = 0;         // the new change count
    int64_t mudancas = 1;         // how many times it changed since the runner last looked
    int64_t arquivos = 0;         // items that hold a file URL
    int64_t itens = 0;            // items of any kind
    bool finderNaFrente = false;  // the Finder was the application in front
    bool operator==(const AreaMudou&) const = default;
  };
  // The user pressed ⌘C (anywhere): a copy of the user's own may be on its way.
  struct CopiaDoUsuario {
    // The Finder was in front: its answer may take as long as Tondix's own ⌘C. Another
    // application answers at once, before the user can reach the Finder and press ⌘X.
    bool finderNaFrente = false;
    // Items the Finder's list had selected, when read: with none, the Finder copies nothing.
    std::optional<int64_t> selecionados = std::nullopt;
    bool operator==(const CopiaDoUsuario&) const = default;
  };
  // The time a late copy may take to land has passed.
  struct AtrasoEsgotado {
    bool operator==(const AtrasoEsgotado&) const = default;
  };

  std::variant<Tecla, CopiaTerminou, Desligou, AreaMudou, CopiaDoUsuario, AtrasoEsgotado> caso;

  static Evento tecla(Atalho atalho, DadosDaTecla dados) {
    return {Tecla{atalho, dados.repetida, dados.finderNaFrente, dados.foco, dados.contagem,
                  dados.selecionados}};
  }
  static Evento copiaTerminou(CopiaTerminou dados) { return {dados}; }
  static Evento desligou() { return {Desligou{}}; }
  static Evento areaMudou(AreaMudou dados) { return {dados}; }
  static Evento copiaDoUsuario() { return {CopiaDoUsuario{}}; }
  static Evento copiaDoUsuario(CopiaDoUsuario dados) { return {dados}; }
  static Evento atrasoEsgotado() { return {AtrasoEsgotado{}}; }

  bool operator==(const Evento&) const = default;
};

// The case name of an event ("tecla", "copiaTerminou", "desligou", "areaMudou",
// "copiaDoUsuario", "atrasoEsgotado").
std::string_view nome(const Evento& evento) noexcept;

// A pending cut: files copied by the cut shortcut, waiting for a paste. Built with both fields.
struct Corte {
  int64_t contagem;    // pasteboard change count right after the copy
  int64_t quantidade;  // file URLs on the pasteboard then (at least 1 in a cut made by the judge)
  bool operator==(const Corte&) const = default;
};

// The judge's memory between events. Every field absent, and no late copy, is the initial state.
struct Estado {
  std::optional<Corte> corte = std::nullopt;  // a cut is pending
  // A copy is in progress; the pasteboard count when the cut shortcut was judged.
  std::optional<int64_t> contagemAntesDaCopia = std::nullopt;
  std::optional<Atalho> repeticaoEngolida = std::nullopt;  // repeats of it are swallowed
  std::optional<int64_t> contagemJaMovida = std::nullopt;  // count at the last ordered move
  // The ⌘C on their way, in the order they were sent. An application answers ⌘C in the order it
  // gets them, so each change of the pasteboard belongs to the oldest one still on its way:
  // - copiasAFrente: sent before the latest ⌘X's own ⌘C (an earlier ⌘X whose wait gave up on it,
  //   a ⌘C of the user's), or every one on its way when that ⌘C is not;
  // - nossaAtrasada: the latest ⌘X's ⌘C, whose wait gave up on it, may still land and be the cut;
  // - copiasAtras: the user's ⌘C sent after it, while it is on its way.
  // At most maximoDeCopiasAtrasadas each.
  int64_t copiasAFrente = 0;
  bool nossaAtrasada = false;
  int64_t copiasAtras = 0;
  // The items the Finder's list had selected when the latest ⌘X's ⌘C was sent, when known.
  std::optional<int64_t> selecionados = std::nullopt;
  bool operator==(const Estado&) const = default;
};

// How many ⌘C are on their way, a wait's own aside: a change of the pasteboard may be theirs.
inline int64_t copiasACaminho(const Estado& e) {
  return e.copiasAFrente + (e.nossaAtrasada ? 1 : 0) + e.copiasAtras;
}

// More ⌘C on their way than this are not told apart: with this many ahead, every change of the
// pasteboard is taken for theirs until their time is up, and none is a cut.
inline constexpr int64_t maximoDeCopiasAtrasadas = 64;

// The row of the judge's table that decided (Juiz.h lists them).
enum class Regra {
  T1,
  T2,
  T3,
  T4,
  T5,
  T6,
  T7,
  T8,
  T9,
  T10,
  T11,
  T12,
  T13,
  T14,
  K1,
  K2,
  K3,
  K4,
  K5,
  L1,
  L2,
  L3,
  L4,
  L5,
  U1,
  U2,
  D1,
};
std::string_view nome(Regra regra) noexcept;

// The judge's answer.
struct Transicao {
  Estado estado;                                  // the state to keep for the next event
  DestinoDaTecla tecla = DestinoDaTecla::passar;  // fate of the key; passar for other events
  Ordens ordens;                                  // to carry out in list order; often empty
  Regra regra = Regra::D1;                        // the row that decided
  bool operator==(const Transicao&) const = default;
};

// Which modifier keys are held.
struct Modificadores {
  bool comando = false;  // ⌘
  bool shift = false;    // ⇧
  bool option = false;   // ⌥
  bool control = false;  // ⌃
};

// Whether a key press is the cut or the paste shortcut: ⌘ alone, and a character (UTF-8) whose
// full Unicode lower-casing is exactly "x" (recortar) or "v" (colar). Absent otherwise.
std::optional<Atalho> reconhecerAtalho(std::string_view caractere, Modificadores modificadores);

// Whether a key press is a copy the user makes: ⌘ held, whatever other modifiers are, and the
// character "c" or "C". Wider than the shortcut itself on purpose (⌥⌘C copies a path in the
// Finder): a copy taken for the user's own only makes the next ⌘V a plain paste.
bool reconhecerCopiar(std::string_view caractere, Modificadores modificadores);

// The three Accessibility roles of text-editing elements, compared with exact case.
inline constexpr std::array<std::string_view, 3> papeisDeTexto{"AXTextField", "AXTextArea",
                                                               "AXComboBox"};

// The focus class of an Accessibility role: absent gives desconhecido, one of papeisDeTexto
// gives campoDeTexto, anything else (the empty text too) gives outro.
Foco classificarFoco(std::optional<std::string_view> papel);

}  // namespace zarvo_core
