#include "ZarvoCore/Politicas.h"

#include <optional>

namespace zarvo_core {

std::string_view nome(CliqueNaBarra acao) noexcept {
  switch (acao) {
    case CliqueNaBarra::alternar:
      return "alternar";
    case CliqueNaBarra::pedirPermissao:
      return "pedirPermissao";
    case CliqueNaBarra::abrirMenu:
      return "abrirMenu";
  }
  return "";
}

CliqueNaBarra acaoCliqueNaBarra(bool botaoDireito, bool control, bool temPermissao) noexcept {
  if (botaoDireito || control) return CliqueNaBarra::abrirMenu;
  return temPermissao ? CliqueNaBarra::alternar : CliqueNaBarra::pedirPermissao;
}

namespace EsperaDaCopia {

bool terminou(int64_t contagemAntes, int64_t contagem, int64_t arquivos,
              double decorrido) noexcept {
  if (contagem != contagemAntes && arquivos > 0) return true;
  return decorrido >= limite;  // false for NaN
}

}  // namespace EsperaDaCopia

namespace PedidoDePermissao {

bool deveAvisarAoAbrir(bool temPermissao, bool jaAvisou) noexcept {
  return !temPermissao && !jaAvisou;
}

}  // namespace PedidoDePermissao

namespace TextoDoAviso {

namespace {

bool digito(char c) {
  return c >= '0' && c <= '9';
}

// An integer conversion found in a format: the index just past it, and its argument position
// ("N$"), 0 when it has none.
struct Especificador {
  std::size_t fim;
  int64_t posicao;
};

// Reads the conversion that starts at `formato[inicio]` == '%': an optional position "N$", an
// optional length modifier, then 'd' or 'i'. Nothing when the sequence is not such a conversion.
std::optional<Especificador> lerEspecificador(std::string_view formato, std::size_t inicio) {
  std::size_t i = inicio + 1;
  int64_t posicao = 0;
  std::size_t j = i;
  while (j < formato.size() && digito(formato[j]) && j - i < 9) {
    posicao = posicao * 10 + (formato[j] - '0');
    ++j;
  }
  if (j > i && j < formato.size() && formato[j] == '$' && posicao > 0) {
    i = j + 1;
  } else {
    posicao = 0;  // digits without '$' would be a width, which is not read
  }
  for (std::string_view comprimento : {"hh", "ll", "h", "l", "q", "j", "z", "t"}) {
    if (formato.substr(i, comprimento.size()) == comprimento) {
      i += comprimento.size();
      break;
    }
  }
  if (i < formato.size() && (formato[i] == 'd' || formato[i] == 'i')) {
    return Especificador{i + 1, posicao};
  }
  return std::nullopt;
}

std::string comQuantidade(std::string_view formato, int64_t quantidade) {
  const std::string numero = std::to_string(quantidade);
  std::string texto;
  texto.reserve(formato.size() + numero.size());
  int64_t proximoSemPosicao = 1;
  std::size_t i = 0;
  while (i < formato.size()) {
    if (formato[i] != '%') {
      texto += formato[i++];
      continue;
    }
    if (i + 1 < formato.size() && formato[i + 1] == '%') {
      texto += '%';
      i += 2;
      continue;
    }
    const std::optional<Especificador> e = lerEspecificador(formato, i);
    if (!e) {
      texto += formato[i++];
      continue;
    }
    const int64_t argumento = e->posicao != 0 ? e->posicao : proximoSemPosicao++;
    if (argumento == 1) {
      texto += numero;
    } else {
      texto.append(formato.substr(i, e->fim - i));
    }
    i = e->fim;
  }
  return texto;
}

}  // namespace

std::string titulo(int64_t quantidade, const TabelaDeTextos& pacote) {
  if (quantidade == 1) return pacote.textoLocalizado(std::string{chaveDoSingular});
  return comQuantidade(pacote.textoLocalizado(std::string{chaveDoPlural}), quantidade);
}

std::string dica(const TabelaDeTextos& pacote) {
  return pacote.textoLocalizado(std::string{chaveDaDica});
}

}  // namespace TextoDoAviso

}  // namespace zarvo_core
