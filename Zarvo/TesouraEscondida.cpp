/*
 * Builds a small fixed-size window in code, on the first call to `mostrar`, and reuses it
 * afterwards. The window holds no on/off state of its own: the switch is drawn from `ligado_`, and
 * a click goes out through `alternar_`. Both callbacks come in through `criar`, and either may be
 * empty. The buttons call back into this object, which is why it has to be owned by a shared_ptr.
 */
#include "Zarvo/TesouraEscondida.h"

#include "Plataforma/AppKit/NSApplication.h"
#include "Plataforma/AppKit/NSFont.h"
#include "Plataforma/AppKit/NSTextField.h"
#include "Plataforma/Foundation.h"
#include "QuenKit/AoAlcance.h"

namespace zarvo {

namespace {

// The Portuguese text is itself the lookup key, so rewording a literal below also means changing
// its entry in the string tables.
std::string texto(const std::string& chave) {
  return NSBundle::mainBundle().localizedStringForKey(chave);
}

constexpr CGFloat kLargura = 460;
constexpr CGFloat kAltura = 236;
constexpr CGFloat kMargem = 20;

}  // namespace

std::shared_ptr<TesouraEscondida> TesouraEscondida::criar(Ligado ligado, Alternar alternar) {
  return std::make_shared<TesouraEscondida>(Chave{}, std::move(ligado), std::move(alternar));
}

TesouraEscondida::TesouraEscondida(Chave, Ligado ligado, Alternar alternar)
    : ligado_(std::move(ligado)), alternar_(std::move(alternar)) {}

void TesouraEscondida::montar() {
  janela_ = NSWindow::initWithContentRect(CGRectMake(0, 0, kLargura, kAltura),
                                          NSWindowStyleMaskTitled | NSWindowStyleMaskClosable,
                                          NSBackingStoreBuffered, false);
  janela_->setTitle(texto("Onde está a tesoura do Tondix?"));
  // Closing must leave the window alive, since `janela_` still holds it and the next `mostrar`
  // brings the same one forward.
  janela_->setReleasedWhenClosed(false);
  auto conteudo = std::make_shared<NSView>(CGRectMake(0, 0, kLargura, kAltura));
  const CGFloat largura = kLargura - 2 * kMargem;

  auto titulo = NSTextField::labelWithString(texto("A tesoura não está na barra de menus"));
  titulo->setFont(NSFont::systemFontOfSize(13, NSFontWeightBold));
  titulo->setFrame(CGRectMake(kMargem, kAltura - 38, largura, 18));
  conteudo->addSubview(titulo);

  auto explicacao = NSTextField::wrappingLabelWithString(texto(
      "O Mac a esconde quando a barra de menus está cheia ou quando ela ficaria atrás do "
      "entalhe da câmera; no macOS 26, também quando o Tondix está desligado em Ajustes do "
      "Sistema › Barra de Menus. Para trazê-la de volta, feche ou tire outros ícones da barra "
      "(⌘ e arraste), ou ligue o Tondix em “Permitir na Barra de Menus” nesse painel. Enquanto "
      "isso, o ⌘X e o ⌘V seguem funcionando, e aqui você liga, desliga ou sai."));
  explicacao->setPreferredMaxLayoutWidth(largura);
  // Fills the space between the switch and the title: 236 - 38 - 8 - 78 = 112 points high, from y
  // 78 to 190, leaving 8 below the title at 198.
  explicacao->setFrame(CGRectMake(kMargem, 78, largura, kAltura - 38 - 8 - 78));
  conteudo->addSubview(explicacao);

  // `shared_from_this` throws unless a shared_ptr already owns the object, so this cannot move
  // into the constructor.
  const auto eu = std::static_pointer_cast<NSObject>(shared_from_this());
  interruptor_ = NSButton::buttonWithTitle(texto("Recortar arquivos no Finder"), eu,
                                           seletor<&TesouraEscondida::alternar>("alternar:"));
  interruptor_->setButtonType(NSButtonTypeSwitch);
  interruptor_->setFrame(CGRectMake(kMargem, 50, largura, 18));
  conteudo->addSubview(interruptor_);

  auto ok =
      NSButton::buttonWithTitle(texto("OK"), eu, seletor<&TesouraEscondida::fechar>("fechar:"));
  // Return presses this button.
  ok->setKeyEquivalent("\r");
  ok->setFrame(CGRectMake(kLargura - kMargem - 80, 12, 80, 28));
  conteudo->addSubview(ok);
  auto sair = NSButton::buttonWithTitle(texto("Sair do Tondix"), eu,
                                        seletor<&TesouraEscondida::sair>("sair:"));
  sair->setFrame(CGRectMake(kMargem, 12, 130, 28));
  conteudo->addSubview(sair);

  janela_->setContentView(conteudo);
  janela_->center();
}

void TesouraEscondida::mostrar() {
  if (!janela_) montar();
  // Read again at each showing, because the feature may have been switched elsewhere while the
  // window was closed; an empty `ligado_` shows as off.
  interruptor_->setState(ligado_ && ligado_() ? NSControlStateValueOn : NSControlStateValueOff);
  // Opened again by the user, the application may come forward; where it may not, the window
  // comes forward regardless.
  NSApp().activate();
  janela_->makeKeyAndOrderFront();
  quenkit::AoAlcance::trazerJanelas();
}

void TesouraEscondida::alternar(const id&) {
  if (alternar_) alternar_();
  // The click has already flipped the button, so its state is set again from `ligado_`: if the
  // switch did not take effect, the button goes back.
  interruptor_->setState(ligado_ && ligado_() ? NSControlStateValueOn : NSControlStateValueOff);
}

void TesouraEscondida::sair(const id&) {
  NSApp().terminate();
}

void TesouraEscondida::fechar(const id&) {
  janela_->close();
}

}  // namespace zarvo
