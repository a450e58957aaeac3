/*
 * Turns one keyboard layout into a single block of bytes. The keys, dead keys and compositions are
 * first gathered in memory, by layer and by dead key number; montar then puts their texts in a
 * shared pool, works out where each section starts and writes header, tables, dead keys,
 * compositions and pool. A dead key must be added before its compositions, since its number comes
 * from its place in the list. The same layer rule that the header's map records is available as a
 * function of its own.
 */
#include "DadosDeLayout.h"

#include <limits>

namespace mac_simulado::layout {

// ⌥ wins over ⌘, ⌘ over ⇧ alone, and Caps Lock counts only when none of them is held; ⌃ is
// ignored. So 0x09 (⌘⌥) gives the option layer, 0x06 (⇧⇪) the shift layer and 0x10 (⌃) the plain
// one.
Camada camadaDoEstado(uint8_t estado) {
  const bool comando = estado & 0x01;
  const bool shift = estado & (0x02 | 0x20);
  const bool capsLock = estado & 0x04;
  const bool option = estado & (0x08 | 0x40);
  if (option) return shift ? Camada::shiftOption : Camada::option;
  if (comando) return shift ? Camada::comandoShift : Camada::comando;
  if (shift) return Camada::shift;
  if (capsLock) return Camada::capsLock;
  return Camada::nenhum;
}

MontadorDeLayout::MontadorDeLayout() = default;

void MontadorDeLayout::definirTexto(Camada camada, uint16_t codigo, const std::u16string& texto) {
  // Dead key number 0 marks a key that gives its text. Both at() calls throw std::out_of_range for
  // a layer or key code outside the tables.
  camadas_.at(static_cast<std::size_t>(camada)).at(codigo) = Tecla{texto, 0};
}

void MontadorDeLayout::definirMorta(Camada camada, uint16_t codigo, uint16_t morta) {
  camadas_.at(static_cast<std::size_t>(camada)).at(codigo) = Tecla{{}, morta};
}

uint16_t MontadorDeLayout::adicionarMorta(const std::u16string& proprio) {
  mortas_.push_back(Morta{proprio, {}});
  // The size after the insertion is the 1-based number, which leaves 0 free to mean "not a dead
  // key".
  return static_cast<uint16_t>(mortas_.size());
}

void MontadorDeLayout::adicionarComposicao(uint16_t morta, uint32_t entrada,
                                           const std::u16string& resultado) {
  // An unknown number, 0 included, throws std::out_of_range. The map keeps the inputs sorted, as
  // the data needs them, and emplace leaves an existing result alone.
  mortas_.at(morta - 1).composicoes.emplace(entrada, resultado);
}

namespace {

class Escritor {
 public:
  // Everything starts at zero, so the reserved bytes that montar skips need no write of their own.
  explicit Escritor(std::size_t tamanho) : bytes_(tamanho, 0) {}
  void u8(std::size_t onde, uint8_t valor) { bytes_.at(onde) = valor; }
  // The low byte goes first whatever the host's byte order: 0x1234 is written as 34 12.
  void u16(std::size_t onde, uint16_t valor) {
    u8(onde, static_cast<uint8_t>(valor));
    u8(onde + 1, static_cast<uint8_t>(valor >> 8));
  }
  void u32(std::size_t onde, uint32_t valor) {
    u16(onde, static_cast<uint16_t>(valor));
    u16(onde + 2, static_cast<uint16_t>(valor >> 16));
  }
  std::vector<uint8_t> bytes() && { return std::move(bytes_); }

 private:
  std::vector<uint8_t> bytes_;
};

// The text pool: every distinct text once.
class Textos {
 public:
  struct Trecho {
    uint16_t inicio = 0;
    uint8_t comprimento = 0;
  };
  // Gives the text's place in the pool, adding its units only the first time. Storing "a", "bc"
  // and "a" again gives start 0, 1 and 0. An empty text takes no units and has length 0.
  Trecho guardar(const std::u16string& texto) {
    if (texto.size() > std::numeric_limits<uint8_t>::max()) {
      throw ErroDeTeclado("texto de tecla longo demais (" + std::to_string(texto.size()) +
                          " unidades; o máximo é 255)");
    }
    auto [it, novo] = inicios_.try_emplace(texto, unidades_.size());
    if (novo) unidades_.insert(unidades_.end(), texto.begin(), texto.end());
    // Only the start has to fit in 16 bits; the last text may run past unit 65535.
    if (it->second > std::numeric_limits<uint16_t>::max()) {
      throw ErroDeTeclado("os textos do teclado não cabem nos dados do layout");
    }
    return {static_cast<uint16_t>(it->second), static_cast<uint8_t>(texto.size())};
  }
  const std::u16string& unidades() const { return unidades_; }

 private:
  std::map<std::u16string, std::size_t> inicios_;
  std::u16string unidades_;
};

}  // namespace

std::vector<uint8_t> MontadorDeLayout::montar() const {
  Textos textos;
  std::size_t numeroDeComposicoes = 0;
  for (const Morta& m : mortas_) numeroDeComposicoes += m.composicoes.size();

  const std::size_t inicioDasTabelas = cabecalho::fim;
  // Seven layers of 128 keys at 4 bytes take 3584 bytes, so the dead keys start at 296 + 3584 =
  // 3880; with one dead key the compositions start at 3892.
  const std::size_t inicioDasMortas =
      inicioDasTabelas + std::size_t{numeroDeCamadas} * numeroDeTeclas * bytesPorTecla;
  const std::size_t inicioDasComposicoes = inicioDasMortas + mortas_.size() * bytesPorMorta;
  const std::size_t inicioDoTexto = inicioDasComposicoes + numeroDeComposicoes * bytesPorComposicao;

  // Texts first: the pool's size decides the total size.
  std::vector<Textos::Trecho> trechosDasTeclas;
  // The writing loops below find these pieces by a running index, so both passes must visit keys,
  // dead keys and compositions in the same order.
  for (const auto& camada : camadas_) {
    for (const Tecla& tecla : camada) trechosDasTeclas.push_back(textos.guardar(tecla.texto));
  }
  std::vector<Textos::Trecho> trechosDasMortas;
  std::vector<Textos::Trecho> trechosDasComposicoes;
  for (const Morta& m : mortas_) {
    trechosDasMortas.push_back(textos.guardar(m.proprio));
    for (const auto& [entrada, resultado] : m.composicoes) {
      trechosDasComposicoes.push_back(textos.guardar(resultado));
    }
  }

  const std::size_t tamanho = inicioDoTexto + textos.unidades().size() * 2;
  Escritor e(tamanho);
  for (std::size_t i = 0; i < sizeof assinatura; ++i) {
    e.u8(i, static_cast<uint8_t>(assinatura[i]));
  }
  e.u16(cabecalho::versao, versao);
  e.u16(cabecalho::teclas, numeroDeTeclas);
  e.u16(cabecalho::tabelas, numeroDeCamadas);
  e.u16(cabecalho::mortas, static_cast<uint16_t>(mortas_.size()));
  // The map covers all 256 states, so a reader finds the table by the state's low 8 bits alone.
  for (unsigned estado = 0; estado < 256; ++estado) {
    e.u8(cabecalho::mapa + estado,
         static_cast<uint8_t>(camadaDoEstado(static_cast<uint8_t>(estado))));
  }
  e.u32(cabecalho::inicioDasTabelas, static_cast<uint32_t>(inicioDasTabelas));
  e.u32(cabecalho::inicioDasMortas, static_cast<uint32_t>(inicioDasMortas));
  e.u32(cabecalho::inicioDasComposicoes, static_cast<uint32_t>(inicioDasComposicoes));
  e.u32(cabecalho::composicoes, static_cast<uint32_t>(numeroDeComposicoes));
  e.u32(cabecalho::inicioDoTexto, static_cast<uint32_t>(inicioDoTexto));
  e.u32(cabecalho::unidadesDeTexto, static_cast<uint32_t>(textos.unidades().size()));
  e.u32(cabecalho::tamanho, static_cast<uint32_t>(tamanho));

  std::size_t i = 0;
  for (const auto& camada : camadas_) {
    for (const Tecla& tecla : camada) {
      const std::size_t onde = inicioDasTabelas + i * bytesPorTecla;
      e.u16(onde, trechosDasTeclas[i].inicio);
      e.u8(onde + 2, trechosDasTeclas[i].comprimento);
      e.u8(onde + 3, static_cast<uint8_t>(tecla.morta));
      ++i;
    }
  }

  // Counts across all dead keys, not within one: if the first has 3 compositions, the second's
  // begin at index 3.
  std::size_t composicao = 0;
  for (std::size_t m = 0; m < mortas_.size(); ++m) {
    const std::size_t onde = inicioDasMortas + m * bytesPorMorta;
    e.u16(onde, trechosDasMortas[m].inicio);
    e.u8(onde + 2, trechosDasMortas[m].comprimento);
    e.u32(onde + 4, static_cast<uint32_t>(composicao));
    e.u32(onde + 8, static_cast<uint32_t>(mortas_[m].composicoes.size()));
    for (const auto& [entrada, resultado] : mortas_[m].composicoes) {
      const std::size_t c = inicioDasComposicoes + composicao * bytesPorComposicao;
      e.u32(c, entrada);
      e.u16(c + 4, trechosDasComposicoes[composicao].inicio);
      e.u8(c + 6, trechosDasComposicoes[composicao].comprimento);
      ++composicao;
    }
  }

  for (std::size_t u = 0; u < textos.unidades().size(); ++u) {
    e.u16(inicioDoTexto + u * 2, static_cast<uint16_t>(textos.unidades()[u]));
  }
  return std::move(e).bytes();
}

}  // namespace mac_simulado::layout
