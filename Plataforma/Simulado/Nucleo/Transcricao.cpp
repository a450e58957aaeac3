#include "MacSimulado/Transcricao.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <stdexcept>

#include "MacSimulado/Relogio.h"
#include "Nucleo/Simulado.h"

using namespace mac;

namespace mac_simulado {
namespace {

// What is written before the program chooses where the transcript goes (its first steps) is
// also kept, up to this size, to go first into the chosen file.
constexpr std::size_t kInicioMaximo = 64 * 1024;

struct Transcricao {
  int descritor = STDOUT_FILENO;
  bool arquivoProprio = false;
  bool destinoEscolhido = false;
  std::string inicio;
  bool guardar = false;
  std::string memoria;
  std::function<void(const std::string&)> escritor;
};

// Never destroyed: objects that go away when the program ends (the application's delegate, say)
// still write their last lines.
Transcricao& transcricao() {
  static auto* t = new Transcricao;
  return *t;
}

// The whole text with one system call, unless the system takes only part of it.
void escreverTudo(int descritor, const std::string& texto) {
  if (descritor == STDOUT_FILENO) std::fflush(stdout);  // whatever the program printed first
  const char* p = texto.data();
  std::size_t resta = texto.size();
  while (resta > 0) {
    ssize_t n = ::write(descritor, p, resta);
    if (n < 0) {
      if (errno == EINTR) continue;
      return;  // nowhere to write: the line is lost, the program goes on
    }
    p += n;
    resta -= static_cast<std::size_t>(n);
  }
}

void fecharArquivo(Transcricao& t) {
  if (t.arquivoProprio) ::close(t.descritor);
  t.descritor = STDOUT_FILENO;
  t.arquivoProprio = false;
}

const std::string& memoriaLigada() {
  auto& t = transcricao();
  if (!t.guardar) {
    throw std::logic_error(
        "a transcrição não está sendo guardada em memória: chame "
        "mac_simulado::guardarTranscricaoEmMemoria() antes");
  }
  return t.memoria;
}

bool eControle(char c) {
  return static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
}

// A control character as it is written inside a line: \n, \r, \t or \xNN.
void escreverControle(std::string& linha, char c) {
  switch (c) {
    case '\n':
      linha += "\\n";
      return;
    case '\r':
      linha += "\\r";
      return;
    case '\t':
      linha += "\\t";
      return;
    default: {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02X", static_cast<unsigned char>(c));
      linha += buf;
    }
  }
}

}  // namespace

void transcrever(std::string_view categoria, std::string_view texto) {
  char carimbo[32];
  int n = std::snprintf(carimbo, sizeof carimbo, "[%8.3f] ", agora());
  std::string linha;
  linha.reserve(static_cast<std::size_t>(n) + categoria.size() + texto.size() + 3);
  linha.append(carimbo, static_cast<std::size_t>(n)).append(categoria).append(": ");
  // One line per fact, whatever the text holds (a file name may hold a line break): control
  // characters are written as escapes.
  if (std::none_of(texto.begin(), texto.end(), eControle)) [[likely]] {
    linha.append(texto);
  } else {
    for (char c : texto) {
      if (eControle(c)) {
        escreverControle(linha, c);
      } else {
        linha += c;
      }
    }
  }
  linha.append("\n");
  auto& t = transcricao();
  if (t.guardar) t.memoria += linha;
  if (!t.destinoEscolhido && t.inicio.size() + linha.size() <= kInicioMaximo) t.inicio += linha;
  if (t.escritor && t.descritor == STDOUT_FILENO) {
    t.escritor(linha);
  } else {
    escreverTudo(t.descritor, linha);
  }
}

void escreverSaidaCom(std::function<void(const std::string& linha)> escritor) {
  transcricao().escritor = std::move(escritor);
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
  int descritor = ::open(caminho.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (descritor < 0) {
    throw std::runtime_error("não foi possível abrir a transcrição " + caminho + ": " +
                             std::strerror(errno));
  }
  auto& t = transcricao();
  fecharArquivo(t);
  t.descritor = descritor;
  t.arquivoProprio = true;
  // What was transcribed before the file was chosen (the program's first steps) goes first.
  if (!t.destinoEscolhido) escreverTudo(descritor, t.inicio);
  t.destinoEscolhido = true;
  t.inicio = std::string();
}

void transcricaoParaSaida() {
  auto& t = transcricao();
  fecharArquivo(t);
  t.destinoEscolhido = true;
  t.inicio = std::string();
}

void guardarTranscricaoEmMemoria(bool guardar) {
  auto& t = transcricao();
  t.guardar = guardar;
  if (!guardar) t.memoria = std::string();
}

bool transcricaoNaSaida() {
  return transcricao().descritor == STDOUT_FILENO;
}

const std::string& transcricaoEmMemoria() {
  return memoriaLigada();
}
void limparTranscricaoEmMemoria() {
  transcricao().memoria.clear();
}

std::vector<std::string> linhasDaTranscricao() {
  std::vector<std::string> linhas;
  const std::string& texto = memoriaLigada();
  std::size_t inicio = 0;
  while (inicio < texto.size()) {
    auto fim = texto.find('\n', inicio);
    if (fim == std::string::npos) fim = texto.size();
    auto linha = texto.substr(inicio, fim - inicio);
    auto fecho = linha.find("] ");
    linhas.push_back(fecho == std::string::npos ? linha : linha.substr(fecho + 2));
    inicio = fim + 1;
  }
  return linhas;
}

bool transcreveu(std::string_view trecho) {
  return memoriaLigada().find(trecho) != std::string::npos;
}

void avisoDoMac(const std::string& texto) {
  transcrever("mac", texto);
  if (!transcricaoNaSaida()) std::cerr << "mac: " << texto << "\n";
}

}  // namespace mac_simulado
