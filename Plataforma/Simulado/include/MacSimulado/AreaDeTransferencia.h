#pragma once
// The simulated Mac's general pasteboard, as other applications use it: each write replaces
// the contents and moves the change count on.
#include <string>
#include <vector>

namespace mac_simulado {

// Another application copies text.
void escreverTextoNaArea(const std::string& texto);
// Another application copies these files (Mac paths; they need not exist).
void escreverArquivosNaArea(const std::vector<std::string>& caminhos);
// Another application empties the pasteboard.
void limparArea();
// The change count and the contents, for the transcript.
std::string descreverArea();

}  // namespace mac_simulado
