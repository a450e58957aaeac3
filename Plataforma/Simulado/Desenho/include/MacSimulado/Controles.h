#pragma once
// Working view trees as the user and a screen reader do: clicks at a point, key equivalents,
// and the accessibility tree. Other parts of the simulated Mac (windows, menus) hand their view
// trees to these functions, and offer them to the verbs `clique` and `leitor-de-tela` as targets.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "MacSimulado/Cenario.h"
#include "Plataforma/AppKit/NSView.h"

using namespace mac;

namespace mac_simulado {

// The deepest visible view under `ponto`, given in the root's own coordinates (its bounds);
// null outside the root.
std::shared_ptr<NSView> vistaNoPonto(NSView& raiz, CGPoint ponto);

// A click of the left button at `ponto` (the root's coordinates): the view under it receives the
// mouse down and up, with the point in its own coordinates. Writes "clique em x,y: <view>" to
// the transcript and answers the view (null, transcribed too, when nothing is there).
std::shared_ptr<NSView> clicarEm(NSView& raiz, CGPoint ponto);

// A key equivalent pressed while the tree's window is key: the first enabled, visible button
// (depth-first) whose key equivalent and modifiers match is clicked. `tecla` is the key's
// characters ("\r" for Return). Answers whether a button took it.
bool apertarEquivalente(NSView& raiz, const std::string& tecla, uint64_t modificadores);

// How a transcript names a view: `botão "Sobre"`, `rótulo "Ligado"`, `NSView`.
std::string descreverVista(const NSView& vista);

// ---- Accessibility --------------------------------------------------------------------------

struct ElementoAcessivel {
  std::string papel;     // "AXButton"
  std::string subpapel;  // "AXToggle", or empty
  std::string rotulo;    // what is read first: the label, or a button's title
  std::string valor;     // a label's text, a check box's state ("0", "1")
  CGRect quadro;         // in the root's coordinates
  int profundidade = 0;  // how many accessible ancestors it has within the tree
  std::shared_ptr<NSView> vista;
};

// The accessibility elements of the tree in the order a screen reader walks them: depth first,
// each view before its subviews, subviews in the order they were added. Views that are not
// accessibility elements, and hidden views with everything in them, are left out, but their
// subviews are walked.
std::vector<ElementoAcessivel> arvoreDeAcessibilidade(NSView& raiz);
// The same as text, one element a line, indented by depth:
//   AXCheckBox/AXToggle "Tondix" valor 1 em 252,15 34×20
std::vector<std::string> lerAcessibilidade(NSView& raiz);

// ---- Targets of the verbs -------------------------------------------------------------------

// A kind of view tree that verbs can reach: `janela <n>`, `menu`… `achar` reads the words that
// follow the kind's name (from `primeira` on), says in `usadas` how many it took, and answers
// the tree's root, or throws ErroDeCenario.
struct AlvoDeVistas {
  std::string nome;  // "janela"
  std::string uso;   // "janela <n>"
  std::function<std::shared_ptr<NSView>(const Argumentos&, std::size_t primeira,
                                        std::size_t& usadas)>
      achar;
};
struct RegistroDeAlvo {
  explicit RegistroDeAlvo(AlvoDeVistas alvo);
};

}  // namespace mac_simulado
