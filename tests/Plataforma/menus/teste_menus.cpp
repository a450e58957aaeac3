// Menus on the simulated Mac: validation, the modal tracking loop, actions sent after the menu
// has closed, key equivalents (hidden ones too), submenus, custom views and cancelTracking.
#include "Apoio.h"
#include "MacSimulado/ObjetosDaPlataforma.h"
#include "MacSimulado/Teclado.h"
#include "MacSimulado/Teclados.h"
#include "Plataforma/Dispatch.h"

using namespace mac;

namespace teste_menus {
namespace {

using mac_simulado::transcreveu;

// Opens pop-up menus on the simulated Mac, works them from inside their own tracking loop and
// checks which actions arrive and when. `abrir` returns once the menu has closed, and its result
// tells whether a line was carried out. Pointing, choosing and key presses are therefore queued
// with `logo` before `abrir` is called, and one of those steps normally closes the menu. The
// target records for each action whether a menu was still open, which is how the tests see that
// actions follow the closing.
struct Menu {
  std::shared_ptr<Alvo> alvo = std::make_shared<Alvo>();
  std::shared_ptr<NSMenu> menu = NSMenu::init();

  std::shared_ptr<NSMenuItem> item(const std::string& titulo, SEL acao = acaoA(),
                                   const std::string& tecla = "") {
    auto i = NSMenuItem::initWithTitle(titulo, std::move(acao), tecla);
    i->setTarget(alvo);
    menu->addItem(i);
    return i;
  }
  bool abrir() { return menu->popUpMenuPositioningItem(nullptr, CGPointMake(100, 800), nullptr); }
};

class Menus : public MacLimpo {};

TEST_F(Menus, ValidacaoPeloAlvoAntesDeAbrir) {
  Menu m;
  auto valido = m.item("Válido");
  auto recusado = m.item("Recusado");
  m.alvo->recusados = {"Recusado"};
  auto semMetodo = m.item("Sem método");
  auto estranho = std::make_shared<Estranho>();
  // The new target has no method for the item's action, and that alone must turn the line off.
  semMetodo->setTarget(estranho);
  auto semAcao = NSMenuItem::initWithTitle("Sem ação", SEL(), "");
  m.menu->addItem(semAcao);
  auto pai = NSMenuItem::initWithTitle("Pai", SEL(), "");
  // An item with a submenu stays enabled although it has no action and the submenu is empty.
  pai->setSubmenu(NSMenu::init());
  m.menu->addItem(pai);

  logo([] { mac_simulado::menusAbertos().front()->cancelTracking(); });
  EXPECT_FALSE(m.abrir());
  EXPECT_TRUE(valido->isEnabled());
  EXPECT_FALSE(recusado->isEnabled());
  EXPECT_FALSE(semMetodo->isEnabled());
  EXPECT_TRUE(pai->isEnabled());

  // Without autoenabling, the items keep what the application set.
  m.alvo->recusados.clear();
  // The refusals were just cleared, so validation would now turn the line on. It stays off, which
  // shows that `update` leaves the items alone in this mode.
  m.menu->setAutoenablesItems(false);
  recusado->setEnabled(false);
  m.menu->update();
  EXPECT_FALSE(recusado->isEnabled());
}

TEST_F(Menus, AcaoDaLinhaEscolhidaChegaDepoisDeOMenuFechar) {
  Menu m;
  auto item = m.item("Tocar som");
  // Starts at a value the clock never shows, so the check below also proves that the queued step
  // ran.
  double quando = -1;
  logo([&] {
    mac_simulado::correrPor(2);  // time runs on while the menu is open
    quando = mac_simulado::agora();
    mac_simulado::escolherLinha("Tocar som");
  });
  EXPECT_TRUE(m.abrir());
  // The clock starts at zero and the step let 2 seconds pass inside the open menu, hence exactly
  // 2.
  EXPECT_DOUBLE_EQ(quando, 2);
  ASSERT_EQ(m.alvo->recebidas.size(), 1u);
  EXPECT_FALSE(m.alvo->recebidas[0].comMenuAberto);
  EXPECT_EQ(m.alvo->recebidas[0].remetente, item);
  EXPECT_FALSE(mac_simulado::estaAberto(*m.menu));
  auto linhas = mac_simulado::linhasDaTranscricao();
  auto pos = [&](const std::string& t) {
    return std::find(linhas.begin(), linhas.end(), t) - linhas.begin();
  };
  EXPECT_LT(pos("menu: escolhe \"Tocar som\""), pos("menu: fecha"));
}

TEST_F(Menus, LinhaDesabilitadaNaoFechaNemAge) {
  Menu m;
  m.item("Recusado");
  m.alvo->recusados = {"Recusado"};
  // Choosing a disabled line is silently ignored and the menu stays open, while a title that is
  // not in the menu is an error. Escape then closes the menu so that `abrir` can return.
  logo([] {
    mac_simulado::escolherLinha("Recusado");
    EXPECT_TRUE(mac_simulado::haMenuAberto());
    EXPECT_THROW(mac_simulado::escolherLinha("Não existe"), mac_simulado::ErroDeMenu);
    mac_simulado::apertarTecla(53, 0);  // Escape
  });
  EXPECT_FALSE(m.abrir());
  EXPECT_TRUE(m.alvo->recebidas.empty());
  EXPECT_TRUE(transcreveu("menu: fecha (Esc)"));
}

TEST_F(Menus, EquivalentesDeTecladoComOMenuAberto) {
  // `permitido` lets a hidden item still answer to its key. `age` is the expected outcome: the
  // action is sent and `abrir` returns true.
  struct Caso {
    const char* nome;
    bool escondido, permitido, habilitado;
    uint64_t flags;
    bool age;
  } casos[] = {
      {"visível", false, false, true, kCGEventFlagMaskCommand, true},
      {"escondido e permitido", true, true, true, kCGEventFlagMaskCommand, true},
      {"escondido sem permissão", true, false, true, kCGEventFlagMaskCommand, false},
      {"desabilitado", false, false, false, kCGEventFlagMaskCommand, false},
      {"sem ⌘", false, false, true, 0, false},
      {"com ⌥ a mais", false, false, true, kCGEventFlagMaskCommand | kCGEventFlagMaskAlternate,
       false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    reiniciar();
    Menu m;
    m.item("Abrir");
    auto sair = m.item("Sair", acaoB(), "q");
    sair->setHidden(c.escondido);
    sair->setAllowsKeyEquivalentWhenHidden(c.permitido);
    if (!c.habilitado) m.alvo->recusados = {"Sair"};
    // Looks up which key types "q" on the current layout, so the test does not depend on a fixed
    // key code.
    const auto tecla = mac_simulado::teclaQueDigita("q", true);
    ASSERT_TRUE(tecla);
    // The first step presses the key and then queues a second one for a later turn. When the key
    // did not act, the second step finds the menu still open and cancels it; without that the
    // cases expected to do nothing would have no step that closes the menu.
    logo([&] {
      auto toque = mac_simulado::apertarTecla(tecla->codigo, c.flags);
      EXPECT_FALSE(toque.entregueA) << "a tecla não vai para o app da frente com o menu aberto";
      logo([] {
        if (mac_simulado::haMenuAberto()) mac_simulado::menusAbertos().front()->cancelTracking();
      });
    });
    EXPECT_EQ(m.abrir(), c.age);
    ASSERT_EQ(m.alvo->recebidas.size(), c.age ? 1u : 0u);
    if (c.age) {
      EXPECT_EQ(m.alvo->recebidas[0].acao, "b:");
      EXPECT_FALSE(m.alvo->recebidas[0].comMenuAberto);
    }
  }
}

TEST_F(Menus, SubmenuAbreAoApontarEEscolheComObjetoRepresentado) {
  Menu m;
  auto idioma = NSMenuItem::initWithTitle("Idioma", SEL(), "");
  auto sub = NSMenu::init();
  // Each line carries its code as represented object, so the receiver can tell them apart although
  // all three send the same action.
  for (const char* codigo : {"automatico", "portugues", "ingles"}) {
    auto i = NSMenuItem::initWithTitle(codigo, acaoA(), "");
    i->setTarget(m.alvo);
    i->setRepresentedObject(PropertyList(std::string(codigo)));
    sub->addItem(i);
  }
  idioma->setSubmenu(sub);
  m.menu->addItem(idioma);
  EXPECT_EQ(sub->supermenu(), m.menu);
  EXPECT_EQ(sub->itemAtIndex(1)->parentItem(), idioma);
  logo([&] {
    mac_simulado::apontarLinha("Idioma");
    // Pointing at the line is enough to open its submenu: the parent and the child are now both
    // open, and the parent keeps the line highlighted.
    ASSERT_EQ(mac_simulado::menusAbertos().size(), 2u);
    EXPECT_TRUE(mac_simulado::estaAberto(*sub));
    EXPECT_EQ(m.menu->highlightedItem(), idioma);
    const CGRect pai = mac_simulado::frameDoMenu(*m.menu);
    const CGRect filho = mac_simulado::frameDoMenu(*sub);
    EXPECT_NEAR(filho.origin.x, CGRectGetMaxX(pai), 3);
    mac_simulado::escolherLinha("portugues");
  });
  EXPECT_TRUE(m.abrir());
  ASSERT_EQ(m.alvo->recebidas.size(), 1u);
  // The target receives a plain object, so the sender has to be cast back to a menu item before
  // its represented object can be read.
  auto escolhido = std::dynamic_pointer_cast<NSMenuItem>(m.alvo->recebidas[0].remetente);
  ASSERT_TRUE(escolhido);
  EXPECT_EQ(*valorComo<std::string>(*escolhido->representedObject()), "portugues");
  EXPECT_FALSE(mac_simulado::estaAberto(*sub));
}

// A view inside a card: a click closes the menu first, then runs its action on a later turn.
class Botao : public NSView {
 public:
  using NSView::NSView;
  // Borrowed, not owned. It must be set before the first click and must live until the queued
  // block has run.
  std::vector<std::string>* registro = nullptr;
  // The tracking is cancelled first and the action is queued on the main queue, so it runs when
  // the loop has left the menu. The block copies the pointer to the log and does not capture the
  // view, which need not exist any more by then.
  void mouseUp(NSEvent& evento) override {
    registro->push_back(evento.type() == NSEventTypeLeftMouseUp ? "solto" : "?");
    if (auto item = enclosingMenuItem())
      if (auto menu = item->menu()) menu->cancelTracking();
    auto r = registro;
    DispatchQueue::main().async(
        [r] { r->push_back(mac_simulado::haMenuAberto() ? "ação com menu aberto" : "ação"); });
  }
};

TEST_F(Menus, VistaPropriaSabeSeuItemEFechaOMenuAntesDaAcao) {
  Menu m;
  std::vector<std::string> registro;
  auto cartao = std::make_shared<NSView>(CGRectMake(0, 0, 300, 50));
  auto caixa = std::make_shared<NSView>(CGRectMake(240, 5, 50, 40));
  // In the card's coordinates the button covers x from 240+10=250 to 284 and y from 5+10=15 to 35.
  // The click at (260, 25) therefore hits it and the one at (20, 20) does not.
  auto botao = std::make_shared<Botao>(CGRectMake(10, 10, 34, 20));
  botao->registro = &registro;
  caixa->addSubview(botao);
  cartao->addSubview(caixa);
  auto item = NSMenuItem::item();
  // The view belongs to no item until the card is given to one; after that even a view nested two
  // levels down finds the item.
  EXPECT_EQ(botao->enclosingMenuItem(), nullptr);
  item->setView(cartao);
  m.menu->addItem(item);
  m.item("Depois");
  EXPECT_EQ(botao->enclosingMenuItem(), item);
  EXPECT_EQ(cartao->enclosingMenuItem(), item);

  logo([] {
    // Outside the switch nothing happens; on it, the menu closes.
    mac_simulado::clicarNaVista(1, CGPointMake(20, 20));
    EXPECT_TRUE(mac_simulado::haMenuAberto());
    // Lines are counted from 1. The second has no view of its own, and in the first x=300 is
    // already outside a card 300 points wide.
    EXPECT_THROW(mac_simulado::clicarNaVista(2, CGPointMake(1, 1)), mac_simulado::ErroDeMenu);
    EXPECT_THROW(mac_simulado::clicarNaVista(1, CGPointMake(300, 1)), mac_simulado::ErroDeMenu);
    mac_simulado::clicarNaVista(1, CGPointMake(260, 25));
  });
  EXPECT_FALSE(m.abrir());
  // When `abrir` returns just the release has been logged; the action waits for the next turn of
  // the main loop.
  EXPECT_EQ(registro, std::vector<std::string>{"solto"});
  mac_simulado::correrPor(0);
  EXPECT_EQ(registro, (std::vector<std::string>{"solto", "ação"}));
  EXPECT_TRUE(transcreveu("menu: fecha (cancelTracking)"));
  item->setView(nullptr);
  EXPECT_EQ(botao->enclosingMenuItem(), nullptr);
}

TEST_F(Menus, SoUmMenuAbertoDeCadaVezEFimDaEntradaFecha) {
  Menu m, outro;
  m.item("A");
  outro.item("B");
  // The second menu is refused at once and does not wait for the first one to close.
  logo([&] { EXPECT_FALSE(outro.abrir()); });
  // No queued step closes this menu, so it closes when the simulated input has run out.
  EXPECT_FALSE(m.abrir());
  EXPECT_TRUE(transcreveu("menu: outro menu já está aberto; este não abre"));
  EXPECT_TRUE(transcreveu("menu: fecha (fim da entrada)"));
  EXPECT_FALSE(mac_simulado::haMenuAberto());
}

TEST_F(Menus, PerformKeyEquivalentForaDoRastreio) {
  Menu m;
  m.item("Copiar", acaoA(), "c");
  // The capital letter adds Shift to the mask set below, so the line answers to Shift, Option and
  // Command with V, and not to Command-V.
  m.item("Colar e manter", acaoB(), "V")
      ->setKeyEquivalentModifierMask(NSEventModifierFlagCommand | NSEventModifierFlagOption);
  // Builds a key-down event for the key that types the letter, with exactly the given modifiers.
  // `adotar` takes over the reference that the Create function hands out.
  auto evento = [](const char* letra, uint64_t flags) {
    auto t = mac_simulado::teclaQueDigita(letra, true);
    const auto e = adotar(CGEventCreateKeyboardEvent(nullptr, t->codigo, true));
    CGEventSetFlags(e.get(), flags);
    return NSEvent::eventWithCGEvent(e.get());
  };
  EXPECT_TRUE(m.menu->performKeyEquivalent(*evento("c", kCGEventFlagMaskCommand)));
  EXPECT_FALSE(m.menu->performKeyEquivalent(*evento("v", kCGEventFlagMaskCommand)));
  EXPECT_TRUE(m.menu->performKeyEquivalent(
      *evento("v", kCGEventFlagMaskCommand | kCGEventFlagMaskAlternate | kCGEventFlagMaskShift)));
  ASSERT_EQ(m.alvo->recebidas.size(), 2u);
  EXPECT_EQ(m.alvo->recebidas[1].acao, "b:");
}

}  // namespace
}  // namespace teste_menus
