#pragma once
// The simulated Mac's displays, mouse and windows, as scenarios and tests set them up and see
// them, and pictures of the screen.
#include <memory>
#include <string>
#include <vector>

#include "Plataforma/AppKit/NSWindow.h"
#include "Plataforma/CoreGraphics.h"

using namespace mac;

namespace mac_simulado {

struct DefinicaoDeTela {
  CGRect frame;
  CGRect visivel;  // the frame less the menu bar and the Dock
};

// The displays in the system's order; the first is the main one. A fresh Mac has one 1440×900
// display with a 24-point menu bar and a 70-point Dock at the bottom.
void definirTelas(const std::vector<DefinicaoDeTela>& telas);
void definirMouse(CGPoint ponto);
CGPoint posicaoDoMouse();

// The windows on screen, back to front.
std::vector<std::shared_ptr<NSWindow>> janelasNaTela();
// The application's windows and panels, on screen or not, in the order they were made.
std::vector<std::shared_ptr<NSWindow>> janelasDoAplicativo();
// When the program's process ends: its windows leave the screen and the application's list (an
// object that still holds one keeps a window no process shows).
void esquecerJanelasDoAplicativo();
// Whether the program's current process has finished launching (its delegate was told).
bool aplicacaoLancada();
// The window called "janela <n>" or "painel <n>" in the transcript, or null.
std::shared_ptr<NSWindow> janelaPeloNumero(int numero);
// A window another program shows (its alert): the program's refused activation leaves it alone.
void marcarJanelaDeOutroPrograma(const std::shared_ptr<NSWindow>& janela);
// Whether the window lies behind the application in front: a window of the program, below the
// status level, not ordered front regardless, while its request to come forward stands refused
// or (from macOS 14 on, the program launched) since it was ordered in with another application
// in front, until the program next comes forward. The user cannot reach it.
bool janelaAtras(const NSWindow& janela);
// The key window, when it is on screen.
std::shared_ptr<NSWindow> janelaDeTeclado();

// Pictures, as PNG files: the main display with every window on it, or one window alone.
// `escala` is pixels per point. False, with the reason in `erro`, when it cannot be written.
bool capturarTela(const std::string& arquivo, double escala, std::string* erro);
// A part of the main display (screen points, origin at the bottom-left) with whatever is on it.
bool capturarRegiaoDaTela(CGRect regiao, const std::string& arquivo, double escala,
                          std::string* erro);
bool capturarJanela(const NSWindow& janela, const std::string& arquivo, double escala,
                    std::string* erro);

}  // namespace mac_simulado
