// The about panel: the platform draws the name, icon and version; the kit adds its credits.
#include "QuenKit/Sobre.h"

#include <memory>

#include "Plataforma/AppKit/NSAttributedString.h"
#include "Plataforma/AppKit/NSColor.h"
#include "Plataforma/AppKit/NSFont.h"
#include "QuenKit/AoAlcance.h"

using namespace mac;

namespace quenkit::Sobre {

NSAboutPanelOptions opcoes(const std::string& rodape, const std::optional<std::string>& detalhes) {
  auto paragrafo = std::make_shared<NSMutableParagraphStyle>();
  paragrafo->setAlignment(NSTextAlignmentCenter);
  // This gap falls between the footer's paragraph and the details, which the added newline
  // separates, so it is set only when both exist.
  if (detalhes) paragrafo->setParagraphSpacing(4);

  const CGFloat pequena = NSFont::smallSystemFontSize();
  auto creditos = std::make_shared<NSMutableAttributedString>(
      detalhes ? rodape + "\n" : rodape,
      NSAttributes{
          {NSFontAttributeName, NSFont::monospacedSystemFontOfSize(pequena, NSFontWeightSemibold)},
          {NSForegroundColorAttributeName, NSColor::labelColor()},
          {NSParagraphStyleAttributeName, paragrafo}});
  NSAboutPanelOptions resultado;
  if (detalhes) {
    // Appended text keeps its own attributes, so font, colour and paragraph style are given again.
    // A footer "A" with details "B" reads "A", then "B" on the next line.
    creditos->appendAttributedString(NSAttributedString(
        *detalhes, {{NSFontAttributeName, NSFont::systemFontOfSize(pequena)},
                    {NSForegroundColorAttributeName, NSColor::secondaryLabelColor()},
                    {NSParagraphStyleAttributeName, paragrafo}}));
    // An empty copyright line, so the details stand last.
    resultado["Copyright"] = std::string();
  }
  resultado[NSAboutPanelOptionCredits] = std::shared_ptr<NSAttributedString>(creditos);
  return resultado;
}

void mostrar(const std::string& rodape, const std::optional<std::string>& detalhes) {
  auto& app = NSApp();
  app.activate();
  app.orderFrontStandardAboutPanelWithOptions(opcoes(rodape, detalhes));
  // Chosen in a status item's menu, the panel may open behind the front application.
  AoAlcance::trazerJanelas();
}

}  // namespace quenkit::Sobre
