/*
 * Turns the core's enums and variants into fixed names, and raw keyboard and focus readings into
 * the enums that key events carry. The names are views of string literals, so a caller can keep
 * them without owning anything. The recognisers and the focus classifier hold no state between
 * calls, so they can run in any order.
 */
#include "ZarvoCore/Regras.h"

#include <algorithm>

#include "ZarvoCore/Sobrecarga.h"

namespace zarvo_core {

std::string_view nome(Atalho atalho) noexcept {
  switch (atalho) {
    case Atalho::recortar:
      return "recortar";
    case Atalho::colar:
      return "colar";
  }
  // Reached only by a value that matches no enumerator; with no default above, the compiler can
  // warn when a new one lacks its case.
  return "";
}

std::string_view nome(Foco foco) noexcept {
  switch (foco) {
    case Foco::campoDeTexto:
      return "campoDeTexto";
    case Foco::outro:
      return "outro";
    case Foco::desconhecido:
      return "desconhecido";
  }
  return "";
}

std::string_view nome(DestinoDaTecla destino) noexcept {
  switch (destino) {
    case DestinoDaTecla::passar:
      return "passar";
    case DestinoDaTecla::engolir:
      return "engolir";
  }
  return "";
}

std::string_view nome(const Ordem& ordem) noexcept {
  // The visitor has no catch-all lambda, so a new alternative without a name here stops the build.
  return std::visit(
      Sobrecarga{
          [](const Ordem::AvisarCorte&) { return std::string_view{"avisarCorte"}; },
          [](const Ordem::ApertarCopiar&) { return std::string_view{"apertarCopiar"}; },
          [](const Ordem::ApertarMover&) { return std::string_view{"apertarMover"}; },
          [](const Ordem::TocarSom&) { return std::string_view{"tocarSom"}; },
      },
      ordem.caso);
}

std::string_view nome(const Evento& evento) noexcept {
  return std::visit(
      Sobrecarga{
          [](const Evento::Tecla&) { return std::string_view{"tecla"}; },
          [](const Evento::CopiaTerminou&) { return std::string_view{"copiaTerminou"}; },
          [](const Evento::Desligou&) { return std::string_view{"desligou"}; },
          [](const Evento::AreaMudou&) { return std::string_view{"areaMudou"}; },
          [](const Evento::CopiaDoUsuario&) { return std::string_view{"copiaDoUsuario"}; },
          [](const Evento::AtrasoEsgotado&) { return std::string_view{"atrasoEsgotado"}; },
      },
      evento.caso);
}

std::string_view nome(Regra regra) noexcept {
  // Indexed by the enumerator's number, so the order must follow Regra: 14 gives "K1" and 26 gives
  // "D1".
  static constexpr std::array<std::string_view, 27> nomes{
      "T1", "T2", "T3", "T4", "T5", "T6", "T7", "T8", "T9", "T10", "T11", "T12", "T13", "T14",
      "K1", "K2", "K3", "K4", "K5", "L1", "L2", "L3", "L4", "L5",  "U1",  "U2",  "D1"};
  const auto i = static_cast<std::size_t>(regra);
  // A number of 27 or more gives an empty view instead of reading past the table.
  return i < nomes.size() ? nomes[i] : std::string_view{};
}

std::optional<Atalho> reconhecerAtalho(std::string_view caractere, Modificadores modificadores) {
  // Command must come without the other three: ⌘⇧V is not a paste here.
  if (!modificadores.comando || modificadores.shift || modificadores.option ||
      modificadores.control) {
    return std::nullopt;
  }
  // Full Unicode lower-casing maps every code point to one or more code points, and the only
  // code points whose lower case is U+0078 "x" or U+0076 "v" are those letters and their capitals.
  // So the lower-cased text is exactly "x" (or "v") only for the one-byte texts "x"/"X" ("v"/"V").
  if (caractere == "x" || caractere == "X") return Atalho::recortar;
  if (caractere == "v" || caractere == "V") return Atalho::colar;
  return std::nullopt;
}

// Looser than reconhecerAtalho: Command is enough, so ⌘⇧C and ⌘⌥C count too.
bool reconhecerCopiar(std::string_view caractere, Modificadores modificadores) {
  return modificadores.comando && (caractere == "c" || caractere == "C");
}

Foco classificarFoco(std::optional<std::string_view> papel) {
  // No role at all stays apart from a role that is not for text, which gives `outro`.
  if (!papel) return Foco::desconhecido;
  const bool deTexto =
      std::find(papeisDeTexto.begin(), papeisDeTexto.end(), *papel) != papeisDeTexto.end();
  return deTexto ? Foco::campoDeTexto : Foco::outro;
}

}  // namespace zarvo_core
