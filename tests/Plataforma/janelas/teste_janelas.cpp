// Windows, the key window, closing and its notification, and activation on the simulated Mac.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ApoioDosTestes/MacLimpo.h"
#include "MacSimulado/Aplicativos.h"
#include "MacSimulado/Finder.h"
#include "MacSimulado/Janelas.h"
#include "MacSimulado/Mac.h"
#include "MacSimulado/ObjetosDaPlataforma.h"
#include "MacSimulado/Programa.h"
#include "MacSimulado/Relogio.h"
#include "MacSimulado/Teclado.h"
#include "MacSimulado/Tela.h"
#include "MacSimulado/Transcricao.h"
#include "Plataforma/AppKit/NSApplication.h"
#include "Plataforma/AppKit/NSColor.h"
#include "Plataforma/AppKit/NSEvent.h"
#include "Plataforma/AppKit/NSWindow.h"
#include "Plataforma/AppKit/NSWorkspace.h"
#include "Plataforma/Foundation.h"

using namespace mac;

namespace {

constexpr NSWindowStyleMask kTitulada =
    NSWindowStyleMaskTitled | NSWindowStyleMaskClosable | NSWindowStyleMaskFullSizeContentView;

class Janelas : public teste_comum::MacLimpo {
 protected:
  // A Mac before 14, where activation is granted when asked; `ativacaoEUmPedidoDesdeOMacOS14`
  // sets the version for each of its cases.
  void SetUp() override {
    MacLimpo::SetUp();
    mac_simulado::sistema().maior = 13;
  }
  static std::shared_ptr<NSWindow> janela(NSWindowStyleMask estilo = kTitulada) {
    auto j = NSWindow::initWithContentRect(CGRectMake(0, 0, 400, 300), estilo,
                                           NSBackingStoreBuffered, false);
    j->setContentView(std::make_shared<NSView>());
    return j;
  }
  static int32_t eu() { return NSProcessInfo::processInfo().processIdentifier(); }
  static std::optional<int32_t> frente() { return mac_simulado::aplicativoNaFrente(); }
};

// A view that takes one key as its key equivalent and counts it.
class Atalho : public NSView {
 public:
  explicit Atalho(std::string tecla) : tecla_(std::move(tecla)) {}
  bool performKeyEquivalent(const NSEvent& evento) override {
    constexpr NSEventModifierFlags teclas = NSEventModifierFlagShift | NSEventModifierFlagControl |
                                            NSEventModifierFlagOption | NSEventModifierFlagCommand;
    if (evento.charactersIgnoringModifiers() != tecla_ || (evento.modifierFlags() & teclas) != 0)
      return false;
    ++vezes;
    return true;
  }
  int vezes = 0;

 private:
  std::string tecla_;
};

TEST_F(Janelas, ativarEsconderEDevolverAFrente) {
  auto& app = NSApp();
  auto editor = mac_simulado::abrirAplicativo("Editor", "com.exemplo.editor");
  mac_simulado::trazerParaFrente("Editor");
  auto j = janela();
  j->orderFrontRegardless();
  EXPECT_FALSE(app.isActive());

  app.activateIgnoringOtherApps(true);
  EXPECT_TRUE(app.isActive());
  EXPECT_EQ(frente(), eu());
  EXPECT_EQ(mac_simulado::donoDoTeclado(), eu());
  auto atual = NSRunningApplication::currentApplication();
  EXPECT_EQ(NSWorkspace::sharedWorkspace().frontmostApplication()->processIdentifier(),
            atual->processIdentifier());
  EXPECT_TRUE(atual->isActive());

  // Hiding takes the windows off the screen and gives the front back to the editor.
  app.hide();
  EXPECT_TRUE(app.isHidden());
  EXPECT_FALSE(j->isVisible());
  EXPECT_TRUE(mac_simulado::janelasNaTela().empty());
  EXPECT_EQ(frente(), editor);
  EXPECT_EQ(mac_simulado::donoDoTeclado(), editor);
  EXPECT_TRUE(mac_simulado::transcreveu("app: Editor na frente"));

  app.activate();
  EXPECT_FALSE(app.isHidden());
  EXPECT_TRUE(j->isVisible());
  EXPECT_TRUE(mac_simulado::transcreveu("na frente, deixa de estar escondido"));

  // Another application in front: this one is no longer active.
  mac_simulado::trazerParaFrente("Finder");
  EXPECT_FALSE(app.isActive());
  // Hiding with nobody else left: nobody is in front.
  mac_simulado::fecharAplicativo("Editor");
  app.activate();
  mac_simulado::trazerParaFrente("Finder");
  app.activate();
  app.hide();
  EXPECT_EQ(frente(), mac_simulado::pidDoFinder);
}

TEST_F(Janelas, cederEAtivarOutroAplicativo) {
  auto editor = mac_simulado::abrirAplicativo("Editor", std::nullopt);
  mac_simulado::trazerParaFrente("Editor");
  auto anterior = NSWorkspace::sharedWorkspace().frontmostApplication();
  auto& app = NSApp();
  app.activateIgnoringOtherApps(true);

  // Only the application in front may hand over the front.
  mac_simulado::limparTranscricaoEmMemoria();
  ASSERT_EQ(frente(), eu());
  EXPECT_FALSE(NSRunningApplication::currentApplication()->activateFromApplication(*anterior, 0));
  EXPECT_EQ(frente(), eu());

  app.yieldActivationToApplication(*anterior);
  EXPECT_TRUE(anterior->activateFromApplication(*NSRunningApplication::currentApplication(), 0));
  EXPECT_EQ(frente(), editor);
  EXPECT_EQ(mac_simulado::donoDoTeclado(), editor);
  EXPECT_TRUE(mac_simulado::transcreveu("cede a ativação a Editor"));
  EXPECT_TRUE(mac_simulado::transcreveu("Editor na frente (ativado por"));

  // An application that has quit cannot come forward.
  app.activate();
  mac_simulado::fecharAplicativo("Editor");
  EXPECT_TRUE(anterior->isTerminated());
  EXPECT_FALSE(anterior->activateFromApplication(*NSRunningApplication::currentApplication(), 0));
  EXPECT_EQ(frente(), eu());
}

// From macOS 14 on, coming forward is a request: granted right after the user's interaction,
// when the application in front yields, or with nobody in front; otherwise the program stays
// behind, and a window it opens then is behind the application in front.
TEST_F(Janelas, ativacaoEUmPedidoDesdeOMacOS14) {
  struct Caso {
    const char* nome;
    int64_t versao;
    std::function<void()> antes;
    bool concedida;
  };
  const std::vector<Caso> casos = {
      {"antes do 14, sempre", 13, [] {}, true},
      {"sem interação", 14, [] {}, false},
      {"logo depois de uma interação", 14, [] { mac_simulado::usuarioInteragiuComOPrograma(); },
       true},
      {"uma interação que já passou", 14,
       [] {
         mac_simulado::usuarioInteragiuComOPrograma();
         mac_simulado::gastar(mac_simulado::kDuracaoDaInteracao + 0.5);
       },
       false},
      {"o app da frente cedeu", 14,
       [] { mac_simulado::frenteCedeA(mac_simulado::nomeDoProprioAplicativo()); }, true},
      {"ninguém na frente", 14, [] { mac_simulado::nenhumAplicativoNaFrente(); }, true},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    reiniciar();
    mac_simulado::sistema().maior = c.versao;
    mac_simulado::abrirAplicativo("Editor", std::nullopt);
    mac_simulado::trazerParaFrente("Editor");
    c.antes();
    NSApp().activateIgnoringOtherApps(true);
    EXPECT_EQ(NSApp().isActive(), c.concedida);
    EXPECT_EQ(transcreveu("pediu a frente; recusada: Editor segue na frente"), !c.concedida);
    auto j = janela();
    j->makeKeyAndOrderFront();
    EXPECT_EQ(mac_simulado::janelaAtras(*j), !c.concedida);
    if (c.concedida) continue;
    // Once the program comes forward, its windows come with it.
    mac_simulado::usuarioInteragiuComOPrograma();
    NSApp().activate();
    EXPECT_TRUE(NSApp().isActive());
    EXPECT_FALSE(mac_simulado::janelaAtras(*j));
    EXPECT_TRUE(transcreveu("suas janelas vêm à frente"));
  }
}

// From macOS 14 on a window of the launched program that is ordered in the usual way while
// another application is in front opens behind it, asked or not; ordered front regardless it
// shows in front without activation, and the keyboard stays with the application in front.
TEST_F(Janelas, umaJanelaNaFrenteSemAtivarOApp) {
  struct Caso {
    const char* nome;
    int64_t versao;
    NSWindowLevel nivel;
    std::function<void(NSWindow&)> ordenar;
    bool atras;
  };
  const auto habitual = [](NSWindow& j) { j.makeKeyAndOrderFront(); };
  const auto apesar = [](NSWindow& j) { j.orderFrontRegardless(); };
  const std::vector<Caso> casos = {
      {"no 14, do jeito habitual", 14, NSNormalWindowLevel, habitual, true},
      {"no 14, só orderFront", 14, NSFloatingWindowLevel, [](NSWindow& j) { j.orderFront(); },
       true},
      {"no 14, apesar da ativação", 14, NSNormalWindowLevel, apesar, false},
      {"no 14, no nível da barra de status", 14, NSStatusWindowLevel, habitual, false},
      {"antes do 14", 13, NSNormalWindowLevel, habitual, false},
      {"apesar e depois de novo do jeito habitual", 14, NSNormalWindowLevel,
       [](NSWindow& j) {
         j.orderFrontRegardless();
         j.makeKeyAndOrderFront();
       },
       false},
      {"apesar, fora da tela e de volta do jeito habitual", 14, NSNormalWindowLevel,
       [](NSWindow& j) {
         j.orderFrontRegardless();
         j.orderOut();
         j.makeKeyAndOrderFront();
       },
       true},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    reiniciar();
    mac_simulado::sistema().maior = c.versao;
    mac_simulado::aplicacao().terminarLancamento();
    mac_simulado::abrirAplicativo("Editor", std::nullopt);
    mac_simulado::trazerParaFrente("Editor");
    auto editor = frente();
    auto j = janela();
    j->setLevel(c.nivel);
    c.ordenar(*j);
    EXPECT_EQ(mac_simulado::janelaAtras(*j), c.atras);
    EXPECT_EQ(j->occlusionState() & NSWindowOcclusionStateVisible, c.atras ? 0u : 2u);
    // Neither way moves the front nor the keyboard.
    EXPECT_EQ(frente(), editor);
    EXPECT_EQ(mac_simulado::donoDoTeclado(), editor);
    if (!c.atras) continue;
    // The program comes forward: the window with it, and it stays in reach afterwards.
    mac_simulado::usuarioInteragiuComOPrograma();
    NSApp().activate();
    EXPECT_FALSE(mac_simulado::janelaAtras(*j));
    mac_simulado::trazerParaFrente("Editor");
    EXPECT_FALSE(mac_simulado::janelaAtras(*j));
  }
}

TEST_F(Janelas, fecharAvisaUmaVezELiberaQuandoPedido) {
  auto& centro = NSNotificationCenter::defaultCenter();
  auto guardada = janela();
  guardada->setReleasedWhenClosed(false);
  auto outra = janela();
  int avisosDaGuardada = 0, avisosDeTodas = 0;
  bool visivelNoAviso = false;
  auto obs =
      centro.addObserverForName(NSWindowWillCloseNotification, guardada.get(),
                                &NSOperationQueue::mainQueue(), [&](const NSNotification& n) {
                                  ++avisosDaGuardada;
                                  EXPECT_EQ(n.object().get(), guardada.get());
                                  visivelNoAviso = guardada->isVisible();
                                });
  auto todas = centro.addObserverForName(NSWindowWillCloseNotification, nullptr, nullptr,
                                         [&](const NSNotification&) { ++avisosDeTodas; });
  guardada->orderFrontRegardless();
  outra->orderFrontRegardless();

  guardada->close();
  guardada->close();  // already closed: nothing more
  EXPECT_EQ(avisosDaGuardada, 1);
  EXPECT_TRUE(visivelNoAviso);  // the notification comes before the window leaves the screen
  EXPECT_FALSE(guardada->isVisible());
  EXPECT_EQ(NSApp().windows().size(), 2u);

  outra->close();
  EXPECT_EQ(avisosDaGuardada, 1);
  EXPECT_EQ(avisosDeTodas, 2);
  ASSERT_EQ(NSApp().windows().size(), 1u);  // released when closed: gone from the list
  EXPECT_EQ(NSApp().windows()[0], guardada);

  // A removed observer hears nothing; a window shown again can close again.
  centro.removeObserver(obs);
  guardada->orderFrontRegardless();
  guardada->close();
  EXPECT_EQ(avisosDaGuardada, 1);
  EXPECT_EQ(avisosDeTodas, 3);
  centro.removeObserver(todas);
}

TEST_F(Janelas, aJanelaDeTecladoRecebeAsTeclasDoAppNaFrente) {
  auto j = janela();
  auto botao = std::make_shared<Atalho>("\r");
  j->contentView()->addSubview(botao);
  j->orderFrontRegardless();
  j->makeKeyWindow();
  EXPECT_TRUE(j->isKeyWindow());

  // Return while the Finder is in front goes to the Finder.
  mac_simulado::apertarTecla(36, 0);
  EXPECT_EQ(botao->vezes, 0);

  NSApp().activate();
  mac_simulado::apertarTecla(36, 0);
  EXPECT_EQ(botao->vezes, 1);
  // A key nothing takes is said so.
  mac_simulado::apertarTecla(53, 0);
  EXPECT_TRUE(
      mac_simulado::transcreveu(mac_simulado::nomeNaTranscricao(*j) + ": nada responde à tecla"));

  // A borderless window never takes the keys; closing the key window passes them on.
  auto semBorda = janela(NSWindowStyleMaskBorderless);
  semBorda->orderFrontRegardless();
  semBorda->makeKeyWindow();
  EXPECT_TRUE(j->isKeyWindow());
  auto segunda = janela();
  segunda->orderFrontRegardless();
  segunda->makeKeyWindow();
  segunda->close();
  EXPECT_TRUE(j->isKeyWindow());
  j->close();
  EXPECT_EQ(NSApp().keyWindow(), nullptr);
  mac_simulado::apertarTecla(36, 0);
  EXPECT_TRUE(mac_simulado::transcreveu("nenhuma janela de teclado: a tecla se perde"));
}

TEST_F(Janelas, molduraECentro) {
  auto comBarra = NSWindow::initWithContentRect(CGRectMake(0, 0, 400, 300),
                                                NSWindowStyleMaskTitled | NSWindowStyleMaskClosable,
                                                NSBackingStoreBuffered, false);
  EXPECT_EQ(comBarra->frame().size.height, 328);
  comBarra->setContentSize(CGSizeMake(200, 100));
  EXPECT_EQ(comBarra->frame().size.height, 128);
  auto cheia = janela();
  cheia->setContentSize(CGSizeMake(520, 364));
  EXPECT_EQ(cheia->frame().size.height, 364);
  EXPECT_EQ(cheia->contentView()->frame().size.height, 364);

  // The visible frame of a fresh Mac is 0, 70, 1440 × 806: centred across, a third of the free
  // height above.
  cheia->center();
  EXPECT_EQ(cheia->frame().origin.x, 460);
  EXPECT_EQ(cheia->frame().origin.y, 70 + std::round((806 - 364) * 2.0 / 3));
  EXPECT_EQ(NSAppearance::appearanceNamed("Desconhecida"), nullptr);
  EXPECT_EQ(NSAppearance::appearanceNamed(NSAppearanceNameDarkAqua)->name(),
            NSAppearanceNameDarkAqua);
}

// Pictures of a titled window as the Mac draws it: the traffic lights in the bar, the title,
// the content under a transparent bar, the shadow around it; inactive, the lights turn grey.
TEST_F(Janelas, retratoDeUmaJanelaTitulada) {
  struct Caso {
    const char* nome;
    bool transparente;
    bool escura;
  } casos[] = {{"janela-clara.png", false, false},
               {"janela-escura.png", false, true},
               {"janela-transparente.png", true, false}};
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nome);
    auto j = NSWindow::initWithContentRect(
        CGRectMake(100, 100, 360, 200),
        NSWindowStyleMaskTitled | NSWindowStyleMaskClosable |
            (caso.transparente ? NSWindowStyleMaskFullSizeContentView : 0),
        NSBackingStoreBuffered, false);
    j->setTitle("Exemplo");
    j->setTitlebarAppearsTransparent(caso.transparente);
    j->setAppearance(NSAppearance::appearanceNamed(caso.escura ? NSAppearanceNameDarkAqua
                                                               : NSAppearanceNameAqua));
    auto conteudo = std::make_shared<NSView>();
    conteudo->setWantsLayer(true);
    conteudo->layer()->setBackgroundColor(
        NSColor::colorWithSRGBRed(163 / 255.0, 42 / 255.0, 58 / 255.0, 1)->CGColor());
    j->setContentView(conteudo);
    j->orderFrontRegardless();
    j->makeKeyWindow();
    NSApp().activate();
    const std::string arquivo = std::string(PASTA_DE_SAIDA) + "/" + caso.nome;
    ASSERT_TRUE(mac_simulado::capturarJanela(*j, arquivo, 2, nullptr));
  }
}

// The Finder's windows in pictures of the screen: a selected row in the accent colour while the
// Finder is the active application, grey when another one is, in the light and the dark
// appearance; the window behind, and the program's own windows above them all.
TEST_F(Janelas, janelasDoFinderNaFotoDaTela) {
  for (const char* nome : {"a.txt", "b.txt", "c.txt"}) {
    std::ofstream(mac_simulado::caminhoReal(std::string("/Users/ana/Desktop/") + nome)) << nome;
  }
  mac_simulado::abrirJanelaDoFinder("/Users/ana/Documents");
  mac_simulado::abrirJanelaDoFinder("/Users/ana/Desktop");
  mac_simulado::selecionarNoFinder({"b.txt"});
  mac_simulado::abrirAplicativo("Editor", std::nullopt);
  // The front window's frame is 128, 356, 760 × 440 (its top 12 points under the menu bar and
  // 32 below the first); a row is 24 points high, under 52 of toolbar and 28 of headers. The
  // point looked at is just inside the rows' highlight, left of the icons.
  const CGRect f = mac_simulado::janelasDoFinder().back().moldura;
  ASSERT_EQ(f.origin.x, 128);
  const int x = static_cast<int>(f.origin.x) + 180 + 13;
  auto linha = [&f](int i) {
    return static_cast<int>(900 - CGRectGetMaxY(f) + 52 + 28 + 24 * i + 12);
  };
  struct Cor8 {
    int r, g, b;
  };
  struct Caso {
    const char* nome;
    bool escura;
    bool finderNaFrente;
    Cor8 selecionada, outra;
  } casos[] = {
      {"finder-claro.png", false, true, {0, 99, 225}, {255, 255, 255}},
      {"finder-escuro.png", true, true, {0, 88, 208}, {30, 30, 30}},
      {"finder-atras.png", false, false, {220, 220, 220}, {255, 255, 255}},
      {"finder-atras-escuro.png", true, false, {70, 70, 72}, {30, 30, 30}},
  };
  auto pixel = [](cairo_surface_t* s, int px, int py) {
    const auto* dados = cairo_image_surface_get_data(s);
    const auto* p = reinterpret_cast<const uint32_t*>(
        dados + static_cast<std::ptrdiff_t>(py) * cairo_image_surface_get_stride(s));
    const uint32_t v = p[px];
    return Cor8{static_cast<int>((v >> 16) & 0xff), static_cast<int>((v >> 8) & 0xff),
                static_cast<int>(v & 0xff)};
  };
  auto perto = [](Cor8 a, Cor8 b) {
    return std::abs(a.r - b.r) <= 3 && std::abs(a.g - b.g) <= 3 && std::abs(a.b - b.b) <= 3;
  };
  auto ler = [](const std::string& arquivo) {
    return std::unique_ptr<cairo_surface_t, void (*)(cairo_surface_t*)>(
        cairo_image_surface_create_from_png(arquivo.c_str()), cairo_surface_destroy);
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.nome);
    mac_simulado::definirAparencia(caso.escura ? mac_simulado::Aparencia::escura
                                               : mac_simulado::Aparencia::clara);
    mac_simulado::trazerParaFrente(caso.finderNaFrente ? "Finder" : "Editor");
    const std::string arquivo = std::string(PASTA_DE_SAIDA) + "/" + caso.nome;
    ASSERT_TRUE(mac_simulado::capturarTela(arquivo, 1, nullptr));
    auto foto = ler(arquivo);
    ASSERT_EQ(cairo_surface_status(foto.get()), CAIRO_STATUS_SUCCESS);
    const Cor8 selecionada = pixel(foto.get(), x, linha(1));
    const Cor8 outra = pixel(foto.get(), x, linha(0));
    EXPECT_TRUE(perto(selecionada, caso.selecionada))
        << selecionada.r << "," << selecionada.g << "," << selecionada.b;
    EXPECT_TRUE(perto(outra, caso.outra)) << outra.r << "," << outra.g << "," << outra.b;
    // The window behind peeks out above the front one: its toolbar.
    EXPECT_TRUE(
        perto(pixel(foto.get(), 600, 85), caso.escura ? Cor8{48, 48, 50} : Cor8{250, 250, 250}))
        << pixel(foto.get(), 600, 85).r;
  }

  // A window of the program lies above the Finder's.
  auto j = NSWindow::initWithContentRect(CGRectMake(200, 600, 300, 200), NSWindowStyleMaskTitled,
                                         NSBackingStoreBuffered, false);
  auto conteudo = std::make_shared<NSView>();
  conteudo->setWantsLayer(true);
  conteudo->layer()->setBackgroundColor(
      NSColor::colorWithSRGBRed(163 / 255.0, 42 / 255.0, 58 / 255.0, 1)->CGColor());
  j->setContentView(conteudo);
  j->orderFrontRegardless();
  const std::string arquivo = std::string(PASTA_DE_SAIDA) + "/finder-sob-janela.png";
  ASSERT_TRUE(mac_simulado::capturarTela(arquivo, 1, nullptr));
  auto foto = ler(arquivo);
  EXPECT_TRUE(perto(pixel(foto.get(), x, linha(1)), {163, 42, 58}));
}

// What a picture of the screen shows beside windows: the Dock at the bottom, centred, which
// grows by one icon for each regular application (an accessory one gets none) and shows paper
// in the Trash when it holds something; and the Desktop's items on the desktop, from the top
// right corner.
TEST_F(Janelas, oDockEOsItensDaMesaNaTela) {
  struct Cor8 {
    int r, g, b;
  };
  auto capturar = [](const std::string& nome) {
    const std::string arquivo = std::string(PASTA_DE_SAIDA) + "/" + nome;
    EXPECT_TRUE(mac_simulado::capturarTela(arquivo, 1, nullptr));
    return std::unique_ptr<cairo_surface_t, void (*)(cairo_surface_t*)>(
        cairo_image_surface_create_from_png(arquivo.c_str()), cairo_surface_destroy);
  };
  auto pixel = [](cairo_surface_t* s, int px, int py) {
    const auto* p = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(s) +
                                                      static_cast<std::ptrdiff_t>(py) *
                                                          cairo_image_surface_get_stride(s));
    const uint32_t v = p[px];
    return Cor8{static_cast<int>((v >> 16) & 0xff), static_cast<int>((v >> 8) & 0xff),
                static_cast<int>(v & 0xff)};
  };
  auto branco = [](Cor8 c) { return c.r > 235 && c.g > 235 && c.b > 235; };
  auto igual = [](Cor8 a, Cor8 b) { return a.r == b.r && a.g == b.g && a.b == b.b; };
  // The shelf is 8 + 48 per icon + 6 between + 13 for the separator + 48 for the Trash + 8 wide
  // and 64 high, 4 above the bottom edge. With the Finder alone it starts at x 657.5; a second
  // icon moves its left edge 27 points to the left, over the point looked at.
  constexpr int kFora = 640, kMeio = 900 - 4 - 32;
  // Paper shows above the rim of a full Trash, 28, 7 points into its icon (the Finder alone:
  // x 726.5, y 837).
  constexpr int kPapelX = 755, kPapelY = 844;

  auto so = capturar("dock-so-o-finder.png");
  const Cor8 fundo = pixel(so.get(), kFora, kMeio);
  EXPECT_FALSE(branco(pixel(so.get(), kPapelX, kPapelY)));

  NSApp().setActivationPolicy(NSApplicationActivationPolicyAccessory);
  NSApp().activateIgnoringOtherApps(true);
  auto acessorio = capturar("dock-acessorio.png");
  EXPECT_TRUE(igual(pixel(acessorio.get(), kFora, kMeio), fundo));

  {
    std::error_code e;
    std::filesystem::create_directories(mac_simulado::caminhoReal("/Users/ana/.Trash"), e);
    std::ofstream(mac_simulado::caminhoReal("/Users/ana/.Trash/velho.txt")) << "velho";
    std::ofstream(mac_simulado::caminhoReal("/Users/ana/Desktop/nota.txt")) << "nota";
  }
  auto cheia = capturar("dock-lixo-cheio.png");
  EXPECT_TRUE(branco(pixel(cheia.get(), kPapelX, kPapelY)));
  // The page of the Desktop's first item, in the cell at the top right (icon at 1348, 32).
  EXPECT_TRUE(branco(pixel(cheia.get(), 1365, 40)));
  EXPECT_FALSE(branco(pixel(so.get(), 1365, 40)));

  mac_simulado::abrirAplicativo("Editor", std::nullopt);
  auto comEditor = capturar("dock-com-editor.png");
  EXPECT_FALSE(igual(pixel(comEditor.get(), kFora, kMeio), fundo));
}

}  // namespace
