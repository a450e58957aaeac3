#pragma once
// The application's and the Mac's details, as a problem report carries them.
#include <optional>
#include <string>

namespace quenkit {

struct Informacoes {
  std::string nome;
  std::string versao;
  std::string compilacao;
  std::string macOS;
  std::string modelo;
  std::string processador;
  std::string idioma;

  bool operator==(const Informacoes&) const = default;

  // Reads the details from the main bundle, the process and the system.
  static Informacoes doApp();
  // A named system value as text (up to its first 0 byte), or nothing.
  static std::optional<std::string> sysctl(const std::string& nome);
};

// Informacoes' reading of the processor, a free function because the field has the same name:
// "Apple Silicon (Rosetta)" when the process runs translated, "Intel" otherwise.
std::string processador();

}  // namespace quenkit
