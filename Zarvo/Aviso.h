#pragma once
// The cut notice: a small borderless panel near the bottom of the screen under the mouse, with
// the scissors, "N itens cortados" and the hint "⌘V para mover". It never takes the focus,
// lets clicks through, shows on every space, and fades out 1.8 s after the last cut.
#include <cstdint>
#include <memory>
#include <string>

#include "Plataforma/AppKit/NSView.h"
#include "Plataforma/AppKit/NSWindow.h"
#include "Plataforma/Dispatch.h"

using namespace mac;

namespace zarvo {

class Aviso : public std::enable_shared_from_this<Aviso> {
 public:
  // How long a notice stays after the last cut, and how long it takes to fade out.
  static constexpr double permanencia = 1.8;
  static constexpr double esmaecimento = 0.25;

  Aviso() = default;

  // Shows (or replaces) the notice for `quantidade` files. Main thread.
  void mostrar(int64_t quantidade);
  // Shows (or replaces) a notice of two lines of the caller's, in the same panel.
  void mostrar(const std::string& titulo, const std::string& dica);

  // The notice's view for `quantidade` files, and for any two lines.
  static std::shared_ptr<NSView> conteudo(int64_t quantidade);
  static std::shared_ptr<NSView> conteudo(const std::string& titulo, const std::string& dica);

  // The panel, once the first notice has made it.
  const std::shared_ptr<NSPanel>& painel() const { return painel_; }

 private:
  static void posicionar(NSPanel& painel);
  void apagar();

  std::shared_ptr<NSPanel> painel_;
  std::shared_ptr<DispatchWorkItem> fim_;
};

}  // namespace zarvo
