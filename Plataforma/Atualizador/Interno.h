#pragma once
// What the pieces of the update stand-in share: the session in progress, the simulated network,
// the bundle's keys, and the standard user interface.
#include <memory>
#include <optional>
#include <string>

#include "Atualizador/Atualizador.h"

using namespace mac;

namespace atualizador {

// How long the simulated network takes to answer (the appcast, an archive).
inline constexpr double kDemoraDaRede = 0.5;

// One session at a time: a check, the window that shows its result, an installation.
enum class Sessao { nenhuma, procurando, mostrando, baixando, instalando };

struct Estado {
  Sessao sessao = Sessao::nenhuma;
  Janela janela;
  std::weak_ptr<DelegadoDaInterface> interface;
};
Estado& estado();
void terminarSessao();

// https://host/path is the file /Network/host/path on the Mac's disk; nothing for any other
// address or a file that is not there.
std::optional<std::string> lerArquivoDaURL(const std::string& url);
// A text of the main bundle's Info.plist, empty when absent or not a text.
std::string infoTexto(const char* chave);
std::string nomeDoApp();

// ---- The standard user interface (Interface.cpp) ---------------------------------------------
// A modal alert with one "OK" button; returns when the user has answered it.
void mostrarAlerta(Janela::Tipo tipo, const std::string& titulo, const std::string& texto);
void mostrarErro(const std::string& texto);
// The window offering the update; the session goes on until it is answered.
void mostrarAtualizacao(const ItemDoAppcast& item);
void fecharJanelaDaAtualizacao();

// ---- Installing (Instalacao.cpp) --------------------------------------------------------------
// Downloads the update's archive, verifies it, unpacks it, and hands it to the installer, which
// replaces the bundle once the application has ended and opens it again.
void instalar(const ItemDoAppcast& item);

}  // namespace atualizador
