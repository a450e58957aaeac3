#pragma once
// The simulated Mac's System Settings: the pane it shows, the applications listed under Privacy
// & Security › Accessibility, and the program's login item (its status as Service Management
// reports it, what the user does there, and the errors the system may give).
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Plataforma/ServiceManagement.h"

using namespace mac;

namespace mac_simulado {

// Opens System Settings at the pane and anchor a system-settings URL names
// ("x-apple.systempreferences:com.apple.preference.security?Privacy_Accessibility") and brings
// it to the front. A URL it does not know opens its main pane, and the transcript says so.
// This is the handler of the "x-apple.systempreferences" scheme.
void abrirAjustesPelaURL(const std::string& url);
void abrirAjustesNoPainel(const std::string& painel, const std::optional<std::string>& ancora);

struct EstadoDosAjustes {
  bool aberto = false;
  std::string painel;  // the pane's identifier
  std::optional<std::string> ancora;
  // The program is listed under Accessibility (after the system asked for the permission).
  bool programaNaAcessibilidade = false;
  // The system's own request for the permission is on screen.
  bool pedidoNaTela = false;
};
const EstadoDosAjustes& estadoDosAjustes();
// System Settings' process, while it runs.
std::optional<int32_t> pidDosAjustes();

// The user answers the system's request: "Open System Settings" or "Deny".
void responderPedidoDeAcessibilidade(bool abrirAjustes);

// ---- macOS 26's Menu Bar pane ----------------------------------------------------------------
// "Allow in the Menu Bar", per application (by its name): every one is allowed until the user
// switches it off there. The pane exists from macOS 26 on; before, every application is allowed.
bool permitidoNaBarraDeMenus(const std::string& app);
// The user switches it; before macOS 26 there is no such pane (std::runtime_error).
void permitirNaBarraDeMenus(const std::string& app, bool permitido);
// Called after every change there (the menu bar redraws its items).
void definirAoMudarABarraDeMenus(std::function<void()> aoMudar);
// The applications switched off there.
std::vector<std::string> descreverPainelDaBarra();

// ---- The program's login item ---------------------------------------------------------------
void definirEstadoDoItemDeInicio(SMAppServiceStatus estado);
// What registering gives: enabled at once, or waiting for the user's approval.
void definirRegistroPedeAprovacao(bool pede);
// The next registrations or unregistrations fail with this description (none: they succeed).
void definirFalhaDoRegistro(std::optional<std::string> descricao);
void definirFalhaDoDesregistro(std::optional<std::string> descricao);
// The user switches the item on in Login Items (it was waiting for approval), or removes it.
void aprovarItemDeInicio();
void removerItemDeInicio();
std::string descreverItemDeInicio();

// Pictures, as PNG files: the System Settings window as it stands, and the system's request.
bool capturarAjustes(const std::string& arquivo, double escala, std::string* erro);
bool capturarPedidoDeAcessibilidade(const std::string& arquivo, double escala, std::string* erro);

}  // namespace mac_simulado
