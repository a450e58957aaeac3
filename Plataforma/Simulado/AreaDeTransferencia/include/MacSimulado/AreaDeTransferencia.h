#pragma once
// The simulated Mac's general pasteboard, as other applications use it: each write replaces
// the contents and moves the change count on. And its privacy: how the Mac answers the program's
// reads of the contents.
#include <stdexcept>
#include <string>
#include <vector>

namespace mac_simulado {

// Another application copies text; `app` names it ("" for one the scenario does not name).
void escreverTextoNaArea(const std::string& texto, const std::string& app = "");
// Another application copies these files (Mac paths; they need not exist).
void escreverArquivosNaArea(const std::vector<std::string>& caminhos);
// Another application empties the pasteboard.
void limparArea();
// The change count and the contents, for the transcript.
std::string descreverArea();

// ---- Privacy --------------------------------------------------------------------------------
// A setting or an answer the Mac cannot take now. Nothing has changed when it is thrown.
struct ErroDaArea : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The program's entry in System Settings › Privacy & Security › Paste from Other Apps: the
// system's default, ask, always allow, always deny.
enum class AcessoDaArea { padrao, pede, permite, nega };
const char* nome(AcessoDaArea acesso);

// Whether this Mac protects the pasteboard from the program: from macOS 16 on; on 15.4 and
// later 15 releases only when the program's user default
// "EnablePasteboardPrivacyDeveloperPreview" is true (Apple's developer preview); never before.
bool areaProtegida();
// The user chooses the program's setting. Throws ErroDaArea on a Mac that does not protect
// the pasteboard (it has no such setting).
void definirAcessoDaArea(AcessoDaArea acesso);
AcessoDaArea acessoDaArea();
// The user answers the open alert that asks whether the program may paste. Throws ErroDaArea
// when none is open.
void responderPedidoDeColar(bool permite);

}  // namespace mac_simulado
