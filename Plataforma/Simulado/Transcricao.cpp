/*
 * Keeps the simulated Mac's transcript: an entry is stamped with the clock's time, added to memory
 * and then flushed to one output, the open file or, without one, standard output. Memory and
 * output are a single shared state behind transcricao(). The memory is also what the reading
 * functions search and what a newly chosen file receives first, so clearing it beforehand leaves
 * those earlier lines out of the file.
 */
#include "MacSimulado/Transcricao.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>

#include "MacSimulado/Relogio.h"
#include "Simulado.h"

namespace mac_simulado {
namespace {

struct Transcricao {
  std::unique_ptr<std::ofstream> arquivo;
  std::string memoria;
};

// Never destroyed: objects that go away when the program ends (the application's delegate, say)
// still write their last lines.
Transcricao& transcricao() {
  static auto* t = new Transcricao;
  return *t;
}

}  // namespace

void transcrever(std::string_view categoria, std::string_view texto) {
  char carimbo[32];
  // At 1.5 s the stamp is "[   1.500] "; linhasDaTranscricao relies on its closing "] ".
  std::snprintf(carimbo, sizeof carimbo, "[%8.3f] ", agora());
  std::string linha = carimbo;
  linha.append(categoria).append(": ").append(texto).append("\n");
  auto& t = transcricao();
  t.memoria += linha;
  if (t.arquivo) {
    *t.arquivo << linha << std::flush;
  } else {
    std::cout << linha << std::flush;
  }
}

std::string entreAspas(std::string_view texto) {
  std::string r = "\"";
  for (char c : texto) {
    switch (c) {
      case '"':
        r += "\\\"";
        break;
      case '\\':
        r += "\\\\";
        break;
      case '\n':
        r += "\\n";
        break;
      case '\r':
        r += "\\r";
        break;
      case '\t':
        r += "\\t";
        break;
      default:
        // Where char is signed, UTF-8 bytes from 0x80 up would compare as negative and be escaped
        // without the cast. Byte 0x01 becomes \x01.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\x%02X", static_cast<unsigned char>(c));
          r += buf;
        } else {
          r += c;
        }
    }
  }
  return r + "\"";
}

void transcricaoParaArquivo(const std::string& caminho) {
  // Opened in a local first: a failed open throws and leaves the current output in place.
  auto arquivo = std::make_unique<std::ofstream>(caminho, std::ios::trunc);
  if (!*arquivo) throw std::runtime_error("não foi possível abrir a transcrição " + caminho);
  // What was transcribed before the file was chosen (the program's first steps) goes first.
  *arquivo << transcricao().memoria << std::flush;
  transcricao().arquivo = std::move(arquivo);
}

void transcricaoParaSaida() {
  transcricao().arquivo.reset();
}

const std::string& transcricaoEmMemoria() {
  return transcricao().memoria;
}
void limparTranscricaoEmMemoria() {
  transcricao().memoria.clear();
}

std::vector<std::string> linhasDaTranscricao() {
  std::vector<std::string> linhas;
  const std::string& texto = transcricao().memoria;
  std::size_t inicio = 0;
  while (inicio < texto.size()) {
    auto fim = texto.find('\n', inicio);
    if (fim == std::string::npos) fim = texto.size();
    auto linha = texto.substr(inicio, fim - inicio);
    // The first "] " closes the stamp, so later ones in the text survive. A line without it, such
    // as the continuation of a text holding a newline, is kept whole.
    auto fecho = linha.find("] ");
    linhas.push_back(fecho == std::string::npos ? linha : linha.substr(fecho + 2));
    inicio = fim + 1;
  }
  return linhas;
}

bool transcreveu(std::string_view trecho) {
  return transcricao().memoria.find(trecho) != std::string::npos;
}

void avisoDoMac(const std::string& texto) {
  transcrever("mac", texto);
  std::cerr << "mac: " << texto << "\n";
}

}  // namespace mac_simulado
