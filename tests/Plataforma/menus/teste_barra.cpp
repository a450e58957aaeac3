// The status bar: where items go, clicks with the current event and the send-on mask, a menu
// attached to an item, and the pictures of the bar and of open menus.
#include <cairo.h>

#include <filesystem>

#include "Apoio.h"
#include "MacSimulado/Ajustes.h"
#include "MacSimulado/ObjetosDaPlataforma.h"
#include "MacSimulado/Tela.h"

using namespace mac;

namespace teste_menus {
namespace {

// Puts items on the simulated status bar and checks their order, visibility, clicks, attached
// menus and pictures. Items made by `novo` send the first action to one shared target, whose list
// of received actions is what the click tests read. An item stays on the bar while somebody holds
// its pointer, so tests keep the result of `novo` in a variable. A click on an item with a menu
// returns after the menu has closed, so whatever must happen in the open menu is queued with
// `logo` before the click.
class Barra : public MacLimpo {
 protected:
  std::shared_ptr<Alvo> alvo = std::make_shared<Alvo>();

  std::shared_ptr<NSStatusItem> novo(const std::string& nome,
                                     CGFloat comprimento = NSSquareStatusItemLength) {
    auto item = NSStatusBar::systemStatusBar().statusItemWithLength(comprimento);
    // With an empty name the item gets no autosave name, and the order test then identifies it by
    // its number.
    if (!nome.empty()) item->setAutosaveName(nome);
    item->button()->setTarget(alvo);
    item->button()->setAction(acaoA());
    return item;
  }
  static std::vector<std::string> ordem() {
    std::vector<std::string> nomes;
    for (const auto& i : mac_simulado::itensDaBarra()) nomes.push_back(i.nome);
    return nomes;
  }
};

TEST_F(Barra, OrdemPelaPosicaoPreferidaENovosAEsquerda) {
  auto& padroes = NSUserDefaults::standardUserDefaults();
  // One position is written as a double and the other as an integer property, and both must be
  // understood as numbers.
  padroes.setDouble(300, "NSStatusItem Preferred Position longe");
  padroes.setObject(PropertyList(int64_t{1}), "NSStatusItem Preferred Position perto");
  auto a = novo("sem.posicao");
  auto b = novo("longe");
  auto c = novo("perto");
  auto d = novo("");
  // Left to right: items without a position (newer further left), then by position, the
  // smallest next to the clock.
  EXPECT_EQ(ordem(),
            (std::vector<std::string>{"item " + std::to_string(mac_simulado::numeroDoItem(*d)),
                                      "sem.posicao", "longe", "perto"}));
  {
    // Strictly less than: neighbours have to leave a gap and may not even touch. The last item is
    // a square one, so its width equals the thickness of the bar.
    auto itens = mac_simulado::itensDaBarra();
    for (std::size_t i = 1; i < itens.size(); ++i)
      EXPECT_LT(CGRectGetMaxX(itens[i - 1].frame), itens[i].frame.origin.x);
    EXPECT_EQ(itens.back().frame.size.width, NSStatusBar::systemStatusBar().thickness());
  }
  EXPECT_EQ(mac_simulado::acharItemDaBarra("1"), c);

  // An item that nobody keeps leaves the bar; a fixed length is kept.
  b.reset();
  auto largo = novo("largo", 40);
  // Five items were made and "longe" was let go, which leaves four. The new one has no position
  // and is the newest, so it stands at the front with its 40 points.
  EXPECT_EQ(ordem().size(), 4u);
  EXPECT_EQ(mac_simulado::itensDaBarra().front().frame.size.width, 40);
}

// The Mac hides an item several ways and says so by nothing but its button window's occlusion,
// with one notice each time that changes; undone, the item comes back.
TEST_F(Barra, ItemEscondidoSoSeVePelaOclusaoDaSuaJanela) {
  // `mostrar` has to undo `esconder` completely enough for the item to return; `versao` is the
  // major version of macOS the case runs on.
  struct Caso {
    const char* nome;
    int64_t versao;
    std::function<void(NSStatusItem&)> esconder;
    std::function<void(NSStatusItem&)> mostrar;
  };
  auto& padroes = NSUserDefaults::standardUserDefaults();
  const std::string lembrado = "NSStatusItem Visible tesoura";
  // A function and not a value, so that the name is asked for while a case runs, after reiniciar
  // has set up its Mac.
  const auto app = [] { return mac_simulado::nomeDoProprioAplicativo(); };
  const std::vector<Caso> casos = {
      {"o app o esconde", 14, [](NSStatusItem& i) { i.setVisible(false); },
       [](NSStatusItem& i) { i.setVisible(true); }},
      {"o Mac lembra dele escondido", 14, [&](NSStatusItem&) { padroes.setBool(false, lembrado); },
       [&](NSStatusItem&) { padroes.removeObjectForKey(lembrado); }},
      {"desligado no painel Menu Bar", 26,
       [&](NSStatusItem&) { mac_simulado::permitirNaBarraDeMenus(app(), false); },
       [&](NSStatusItem&) { mac_simulado::permitirNaBarraDeMenus(app(), true); }},
      {"atrás do entalhe", 14,
       [](NSStatusItem&) {
         // The notch alone does not hide the item: `mostrar` takes away just the other
         // applications' items, leaves the notch in place, and the item is expected back.
         mac_simulado::definirEntalhe(200);
         mac_simulado::definirItensDeOutros(560);
       },
       [](NSStatusItem&) { mac_simulado::definirItensDeOutros(0); }},
      {"numa barra cheia sem entalhe", 14,
       [](NSStatusItem&) { mac_simulado::definirItensDeOutros(2000); },
       [](NSStatusItem&) { mac_simulado::definirItensDeOutros(100); }},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    // A fresh Mac for each case, so that a notch or a crowded bar from the case before does not
    // hide the next item. The version is set before the item is created.
    reiniciar();
    mac_simulado::sistema().maior = c.versao;
    auto item = novo("tesoura");
    auto janela = item->button()->window();
    ASSERT_NE(janela, nullptr);
    int avisos = 0;
    // Listens to this button's window alone, so the count is not raised by other windows.
    auto obs = NSNotificationCenter::defaultCenter().addObserverForName(
        NSWindowDidChangeOcclusionStateNotification, janela.get(), &NSOperationQueue::mainQueue(),
        [&](const NSNotification&) { ++avisos; });
    // Gives the loop time to settle and shows that an item that starts out visible causes no
    // notice.
    mac_simulado::correrPor(0.1);
    EXPECT_TRUE(janela->occlusionState() & NSWindowOcclusionStateVisible);
    EXPECT_EQ(avisos, 0);

    c.esconder(*item);
    // Makes the simulated Mac look again at which items fit and are allowed; the occlusion is
    // checked after this call.
    mac_simulado::conferirItensEscondidos();
    EXPECT_FALSE(janela->occlusionState() & NSWindowOcclusionStateVisible);
    EXPECT_TRUE(mac_simulado::porQueEscondido(*item).has_value());
    // A hidden item is left out of the list of the bar's items, though the application still holds
    // it.
    EXPECT_EQ(ordem(), std::vector<std::string>{});
    EXPECT_EQ(avisos, 1);
    // The same state looked at again posts nothing.
    mac_simulado::conferirItensEscondidos();
    EXPECT_EQ(avisos, 1);

    c.mostrar(*item);
    mac_simulado::conferirItensEscondidos();
    EXPECT_TRUE(janela->occlusionState() & NSWindowOcclusionStateVisible);
    EXPECT_EQ(ordem(), std::vector<std::string>{"tesoura"});
    // Two in all: one notice for hiding and one for coming back.
    EXPECT_EQ(avisos, 2);
    // The window must be the same object as before, or an application watching it would miss the
    // later changes.
    EXPECT_EQ(item->button()->window(), janela);
    // The block refers to `avisos`, a local of this turn of the loop, so the observer has to go
    // before the variable does.
    NSNotificationCenter::defaultCenter().removeObserver(obs);
  }
  // Before macOS 26 there is no Menu Bar pane to switch an application off in.
  reiniciar();
  mac_simulado::sistema().maior = 15;
  // The refused call must also leave the permission as it was, which the next line checks.
  EXPECT_THROW(mac_simulado::permitirNaBarraDeMenus(app(), false), std::runtime_error);
  EXPECT_TRUE(mac_simulado::permitidoNaBarraDeMenus(app()));
}

TEST_F(Barra, CliquesComEventoAtualFiltradosPelaMascara) {
  // `esperados` lists the types of the current event at each action sent, in order. An empty list
  // means that the mask filters the click out, as with a right click when the mask holds just left
  // mouse up.
  struct Caso {
    const char* nome;
    NSEventMask mascara;
    mac_simulado::BotaoDoMouse botao;
    uint64_t flags;
    std::vector<NSEventType> esperados;
  } casos[] = {
      {"esquerdo com a máscara padrão",
       NSEventMaskLeftMouseUp,
       mac_simulado::BotaoDoMouse::esquerdo,
       0,
       {NSEventTypeLeftMouseUp}},
      {"direito com a máscara padrão",
       NSEventMaskLeftMouseUp,
       mac_simulado::BotaoDoMouse::direito,
       0,
       {}},
      {"direito com esquerdo|direito",
       NSEventMaskLeftMouseUp | NSEventMaskRightMouseUp,
       mac_simulado::BotaoDoMouse::direito,
       0,
       {NSEventTypeRightMouseUp}},
      {"⌃-clique",
       NSEventMaskLeftMouseUp | NSEventMaskRightMouseUp,
       mac_simulado::BotaoDoMouse::esquerdo,
       kCGEventFlagMaskControl,
       {NSEventTypeLeftMouseUp}},
      {"descida e subida",
       NSEventMaskLeftMouseDown | NSEventMaskLeftMouseUp,
       mac_simulado::BotaoDoMouse::esquerdo,
       0,
       {NSEventTypeLeftMouseDown, NSEventTypeLeftMouseUp}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    // The target is shared by the cases, so what the previous one received is dropped first.
    alvo->recebidas.clear();
    auto item = novo("tondix.item");
    item->button()->sendActionOn(c.mascara);
    mac_simulado::clicarNoItemDaBarra(*item, c.botao, c.flags);
    // An ASSERT, because the loop below indexes `recebidas` up to the expected count.
    ASSERT_EQ(alvo->recebidas.size(), c.esperados.size());
    for (std::size_t i = 0; i < c.esperados.size(); ++i) {
      ASSERT_TRUE(alvo->recebidas[i].evento);
      EXPECT_EQ(alvo->recebidas[i].evento->type(), c.esperados[i]);
      // The two sides can be compared directly because AppKit and Core Graphics use the same bit
      // for Control.
      EXPECT_EQ(alvo->recebidas[i].evento->modifierFlags() & NSEventModifierFlagControl,
                c.flags & kCGEventFlagMaskControl);
      EXPECT_EQ(alvo->recebidas[i].remetente, item->button());
    }
    // The event is current just while the action is being sent; after the click there is none.
    EXPECT_EQ(NSApplication::sharedApplication().currentEvent(), nullptr);
  }
}

TEST_F(Barra, MenuAnexadoAbreNoCliqueENaoEnviaAAcao) {
  auto item = novo("tondix.item");
  auto menu = NSMenu::init();
  auto linha = NSMenuItem::initWithTitle("Sair", acaoB(), "");
  linha->setTarget(alvo);
  menu->addItem(linha);
  item->setMenu(menu);
  logo([&] {
    EXPECT_EQ(mac_simulado::menusAbertos().front(), menu);
    const CGRect f = mac_simulado::frameDoMenu(*menu);
    const CGRect botao = mac_simulado::itensDaBarra().front().frame;
    // The y axis points up, so the top of the menu is its greatest y, and it has to meet the lower
    // edge of the button within 2 points.
    EXPECT_NEAR(CGRectGetMaxY(f), botao.origin.y, 2);
    mac_simulado::escolherLinha("Sair");
  });
  mac_simulado::clicarNoItemDaBarra(*item, mac_simulado::BotaoDoMouse::esquerdo);
  // The button's own action is "a:". A single "b:" shows that the click opened the menu and did
  // not send the button's action as well.
  ASSERT_EQ(alvo->recebidas.size(), 1u);
  EXPECT_EQ(alvo->recebidas[0].acao, "b:");

  // performClick opens it too; a disabled button does nothing.
  logo([&] { menu->cancelTracking(); });
  item->button()->performClick(nullptr);
  EXPECT_TRUE(mac_simulado::transcreveu("menu: fecha (cancelTracking)"));
  // With the menu gone a click would send "a:" again, so a count that stays at 1 can be put down
  // to the disabled button.
  item->setMenu(nullptr);
  item->button()->setEnabled(false);
  mac_simulado::clicarNoItemDaBarra(*item, mac_simulado::BotaoDoMouse::esquerdo);
  EXPECT_EQ(alvo->recebidas.size(), 1u);
}

TEST_F(Barra, RetratosDaBarraEDoMenuNasDuasAparencias) {
  auto item = novo("tondix.item");
  item->button()->setImage(NSImage::imageWithSize(CGSizeMake(16, 16), true, [](CGRect r) {
    auto c = NSGraphicsContext::currentContext();
    if (!c) return false;
    CGContextSetFillColorWithColor(c->CGContext(), NSColor::blackColor()->CGColor());
    CGContextFillRect(c->CGContext(), r);
    return true;
  }));
  // Marks the image as a template: its shape counts and the bar picks the colour, so the same
  // black square must come out light on a dark bar.
  item->button()->image()->setTemplate(true);
  auto menu = NSMenu::init();
  auto linha = NSMenuItem::initWithTitle("Tocar som", acaoA(), "s");
  linha->setTarget(alvo);
  linha->setState(NSControlStateValueOn);
  menu->addItem(linha);
  item->setMenu(menu);
  const auto pasta = std::filesystem::path(mac_simulado::raizDoDisco());
  for (auto aparencia : {mac_simulado::Aparencia::clara, mac_simulado::Aparencia::escura}) {
    mac_simulado::definirAparencia(aparencia);
    const bool escura = aparencia == mac_simulado::Aparencia::escura;
    // The pictures are taken from inside the tracking loop, the one time the menu is on screen.
    // The cancelTracking at the end lets the click below return.
    logo([&] {
      mac_simulado::apontarLinha("Tocar som");
      std::string erro;
      EXPECT_TRUE(mac_simulado::capturarMenus((pasta / "menu.png").string(), 2, &erro)) << erro;
      EXPECT_TRUE(mac_simulado::capturarBarra((pasta / "barra.png").string(), 1, &erro)) << erro;
      menu->cancelTracking();
    });
    mac_simulado::clicarNoItemDaBarra(*item, mac_simulado::BotaoDoMouse::esquerdo);
    // Read the pictures back with cairo.
    auto* barra = cairo_image_surface_create_from_png((pasta / "barra.png").c_str());
    ASSERT_EQ(cairo_surface_status(barra), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_width(barra), 1440);
    EXPECT_EQ(cairo_image_surface_get_height(barra), 24);
    // The template glyph is dark on the light bar and light on the dark one.
    const CGRect f = mac_simulado::itensDaBarra().front().frame;
    auto* dados = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(barra));
    // The stride is in bytes and a pixel takes 4, so this is the distance between rows in pixels.
    // Row 12 is the middle of the 24 rows, and the column is the centre of the item.
    const int passo = cairo_image_surface_get_stride(barra) / 4;
    const uint32_t p = dados[12 * passo + static_cast<int>(CGRectGetMidX(f))];
    // A cairo pixel holds alpha, red, green and blue from the highest byte to the lowest, so a
    // shift by 8 gives green. The glyph is a shade of grey, so one channel is enough to tell light
    // from dark.
    const int verde = (p >> 8) & 0xff;
    EXPECT_EQ(escura, verde > 128) << std::hex << p;
    cairo_surface_destroy(barra);
    auto* menuPng = cairo_image_surface_create_from_png((pasta / "menu.png").c_str());
    ASSERT_EQ(cairo_surface_status(menuPng), CAIRO_STATUS_SUCCESS);
    // The menu is captured at scale 2, so the picture must be wider than twice 120 points.
    EXPECT_GT(cairo_image_surface_get_width(menuPng), 2 * 120);
    cairo_surface_destroy(menuPng);
  }
}

}  // namespace
}  // namespace teste_menus
