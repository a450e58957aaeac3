#pragma once
// The simulated Mac's Unicode key layout data: the bytes behind
// kTISPropertyUnicodeKeyLayoutData, made once per layout and read by UCKeyTranslate.
//
// Every integer is little-endian; offsets count bytes from the start of the data; texts are
// runs of UTF-16 units in one pool.
//
//   header, 296 bytes
//     0    4 bytes   "TDXK"
//     4    u16       version, 1
//     6    u16       number of keys: 128, for the virtual key codes 0..127
//     8    u16       number of tables, T
//     10   u16       number of dead keys, M
//     12   u8[256]   the table for each modifier key state (by its low 8 bits)
//     268  u32       offset of the tables
//     272  u32       offset of the dead keys
//     276  u32       offset of the compositions
//     280  u32       number of compositions
//     284  u32       offset of the text pool
//     288  u32       number of units in the text pool
//     292  u32       total size in bytes
//   tables: T tables of 128 keys, 4 bytes a key
//     u16 first unit of the text in the pool, u8 number of units,
//     u8 dead key: 0 when the key gives the text, n when it is the dead key n (1-based)
//   dead keys: M entries of 12 bytes
//     u16 first unit of the dead key's own character, u8 number of units, u8 0,
//     u32 index of its first composition, u32 number of its compositions
//   compositions: 8 bytes each, grouped by dead key, sorted by input within a group
//     u32 input: the one unit that the next key gives, or 0x10000 + n for the dead key n
//     u16 first unit of the result, u8 number of units, u8 0
//   text pool: u16 units
//
// The tables follow the layers of MacSimulado/Teclados.h, in their order; every layout maps
// the modifier key states onto them in the same way (mapaDeModificadores).
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "MacSimulado/Teclados.h"

namespace mac_simulado::layout {

inline constexpr char assinatura[4] = {'T', 'D', 'X', 'K'};
inline constexpr uint16_t versao = 1;
inline constexpr uint16_t numeroDeTeclas = 128;
inline constexpr uint16_t numeroDeCamadas = 7;

namespace cabecalho {
inline constexpr std::size_t versao = 4;
inline constexpr std::size_t teclas = 6;
inline constexpr std::size_t tabelas = 8;
inline constexpr std::size_t mortas = 10;
inline constexpr std::size_t mapa = 12;
inline constexpr std::size_t inicioDasTabelas = 268;
inline constexpr std::size_t inicioDasMortas = 272;
inline constexpr std::size_t inicioDasComposicoes = 276;
inline constexpr std::size_t composicoes = 280;
inline constexpr std::size_t inicioDoTexto = 284;
inline constexpr std::size_t unidadesDeTexto = 288;
inline constexpr std::size_t tamanho = 292;
inline constexpr std::size_t fim = 296;
}  // namespace cabecalho

inline constexpr std::size_t bytesPorTecla = 4;
inline constexpr std::size_t bytesPorMorta = 12;
inline constexpr std::size_t bytesPorComposicao = 8;
// Composition input for a dead key followed by the dead key n.
inline constexpr uint32_t entradaDeMorta = 0x10000;

// The layer used for each modifier key state (⌘ 0x01, ⇧ 0x02, ⇪ 0x04, ⌥ 0x08, ⌃ 0x10, and
// the right-hand ⇧ 0x20, ⌥ 0x40, ⌃ 0x80).
Camada camadaDoEstado(uint8_t estado);

// Builds the data of one layout.
class MontadorDeLayout {
 public:
  MontadorDeLayout();

  // The key gives `texto` in the layer.
  void definirTexto(Camada camada, uint16_t codigo, const std::u16string& texto);
  // The key is the dead key `morta` (as returned by adicionarMorta) in the layer.
  void definirMorta(Camada camada, uint16_t codigo, uint16_t morta);
  // A new dead key, whose own character is `proprio`; returns its number (1-based).
  uint16_t adicionarMorta(const std::u16string& proprio);
  // The dead key `morta` followed by `entrada` gives `resultado`. The first one given for an
  // input stands.
  void adicionarComposicao(uint16_t morta, uint32_t entrada, const std::u16string& resultado);

  // The bytes. Throws ErroDeTeclado when a text is longer than 255 units or the texts do not
  // fit in the pool.
  std::vector<uint8_t> montar() const;

 private:
  struct Tecla {
    std::u16string texto;
    uint16_t morta = 0;
  };
  struct Morta {
    std::u16string proprio;
    std::map<uint32_t, std::u16string> composicoes;
  };
  std::array<std::array<Tecla, numeroDeTeclas>, numeroDeCamadas> camadas_{};
  std::vector<Morta> mortas_;
};

}  // namespace mac_simulado::layout
