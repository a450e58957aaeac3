// The status item: its header's status line, its language row, and what it does once the
// delegate that made it, or the item itself, is gone.
#include <gtest/gtest.h>

#include <algorithm>

#include "MacSimulado/Acessibilidade.h"
#include "MacSimulado/Mac.h"
#include "MacSimulado/Menus.h"
#include "MacSimulado/Relogio.h"
#include "MacSimulado/Transcricao.h"
#include "Plataforma/Foundation.h"
#include "QuenKit/PlacaDeMenu.h"
#include "Zarvo/AppDelegate.h"
#include "Zarvo/ItemDaBarra.h"
#include "Zarvo/Preferencias.h"

using namespace mac;

namespace {

using zarvo::ItemDaBarra;

class Item : public ::testing::Test {
 protected:
  void SetUp() override {
    mac_simulado::reiniciarMac();
    mac_simulado::guardarTranscricaoEmMemoria();
    mac_simulado::usarBundlePrincipal(TONDIX_APP);
  }
  static NSUserDefaults& defaults() { return NSUserDefaults::standardUserDefaults(); }
};

// The header's status line: the first row that matches wins, in the Mac's language. The
// Portuguese table's values are shorter than its keys, so that the line reads in full.
TEST_F(Item, LinhaDeEstadoPelaTabela) {
  struct Caso {
    bool temPermissao, ligado, escutando, entradaSegura;
    const char* portugues;
  } casos[] = {
      {false, true, true, false, "Falta liberar a Acessibilidade"},
      {false, false, false, false, "Falta liberar a Acessibilidade"},
      {false, true, true, true, "Falta liberar a Acessibilidade"},
      {true, false, true, false, "Desligado · Finder normal"},
      {true, false, false, false, "Desligado · Finder normal"},
      {true, false, true, true, "Desligado · Finder normal"},
      {true, true, false, false, "O recorte não conseguiu ligar"},
      {true, true, false, true, "O recorte não conseguiu ligar"},
      {true, true, true, true, "Pausado · entrada segura"},
      {true, true, true, false, "Ligado · ⌘X corta, ⌘V move"},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(ItemDaBarra::linha(c.temPermissao, c.ligado, c.escutando, c.entradaSegura),
              c.portugues)
        << c.temPermissao << c.ligado << c.escutando << c.entradaSegura;
  }
}

// The marker that the item was placed next to the clock reads as every other preference: a value
// that is no Boolean (a text "YES", a 2) is no marker, so the item is placed again and the marker
// written as a Boolean; a stored true leaves the user's position alone.
TEST_F(Item, MarcaDaPosicaoLidaComoAsOutrasPreferencias) {
  const std::string posicao = "NSStatusItem Preferred Position tondix.item";
  struct Caso {
    const char* descricao;
    std::optional<PropertyList> marca;
    bool posiciona;
  } casos[] = {
      {"ausente", std::nullopt, true},
      {"falso", PropertyList(false), true},
      {"texto \"YES\"", PropertyList("YES"), true},
      {"número 2", PropertyList(int64_t{2}), true},
      {"verdadeiro", PropertyList(true), false},
      {"número 1", PropertyList(int64_t{1}), false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.descricao);
    mac_simulado::reiniciarMac();
    mac_simulado::usarBundlePrincipal(TONDIX_APP);
    defaults().setDouble(7.0, posicao);
    if (c.marca) defaults().setObject(*c.marca, zarvo::preferencias::posicionado.chave);
    auto item = ItemDaBarra::criar([] { return false; }, [] {}, [] { return false; }, {});
    item->preparar();
    EXPECT_EQ(defaults().doubleForKey(posicao), c.posiciona ? 1.0 : 7.0);
    EXPECT_EQ(defaults().objectForKey(zarvo::preferencias::posicionado.chave),
              c.posiciona ? std::optional<PropertyList>(true) : c.marca);
  }
}

// The language the application launches in and the one its menu checks are read alike from
// "AppleLanguages", whatever the list holds: the checked row is the language in force, which
// choosing never relaunches.
TEST_F(Item, IdiomaDoLancamentoEOMarcadoNoMenuConcordam) {
  auto texto = [](const char* t) { return PropertyList(std::string(t)); };
  const struct {
    const char* descricao;
    PropertyList valor;
  } casos[] = {
      {"(1, en)", PropertyList(PLArray{PropertyList(int64_t{1}), texto("en")})},
      {"(en, 1)", PropertyList(PLArray{texto("en"), PropertyList(int64_t{1})})},
      {"(1)", PropertyList(PLArray{PropertyList(int64_t{1})})},
      {"(sim, (), pt-PT)",
       PropertyList(PLArray{PropertyList(true), PropertyList(PLArray{}), texto("pt-PT")})},
      {"(data, en-GB)", PropertyList(PLArray{PropertyList(NSDate{0}), texto("en-GB")})},
      {"en, um texto", texto("en")},
      {"()", PropertyList(PLArray{})},
  };
  for (const char* doMac : {"pt-BR", "en"}) {
    mac_simulado::definirIdiomasDoMac({doMac});
    for (const auto& c : casos) {
      defaults().setObject(c.valor, "AppleLanguages");
      const auto lancado = NSBundle::mainBundle().preferredLocalizations().front();
      std::string marcado;
      const auto idioma = ItemDaBarra::itemDeIdioma();
      for (const auto& item : idioma->submenu()->itemArray()) {
        if (item->state() == NSControlStateValueOn) {
          marcado = *valorComo<std::string>(*item->representedObject());
        }
      }
      const std::string esperado = marcado == "ingles"      ? "en"
                                   : marcado == "portugues" ? "pt-BR"
                                                            : doMac;
      EXPECT_EQ(lancado, esperado) << c.descricao << " num Mac em " << doMac << ": " << marcado;
    }
  }
}

// The item holds the delegate without owning it: once the delegate is gone the menu still opens
// and reads that the keyboard is not watched, the header's switch and a left click still flip
// the user's switch, and the header's switch clicked once the item itself is gone does nothing.
TEST_F(Item, SobreviveAoDelegadoESeuInterruptorAoItem) {
  mac_simulado::definirPermissaoDeAcessibilidade(true);
  // No first-run alert or window waits for the first click.
  defaults().setBool(true, zarvo::preferencias::permissaoAvisada.chave);
  defaults().setBool(true, zarvo::preferencias::boasVindasVista.chave);
  auto delegado = std::make_shared<zarvo::AppDelegate>();
  delegado->applicationDidFinishLaunching();
  auto item = delegado->item();
  ASSERT_TRUE(item && item->item());
  std::weak_ptr<zarvo::AppDelegate> fraco = delegado;
  delegado.reset();
  ASSERT_TRUE(fraco.expired());
  auto ligado = [] { return zarvo::ler(zarvo::preferencias::ligado); };

  std::vector<std::string> arvore;
  std::shared_ptr<quenkit::PlacaDeMenu::Interruptor> interruptor;
  mac_simulado::agendar(mac_simulado::agora(), [&] {
    EXPECT_TRUE(item->menuAberto());
    arvore = mac_simulado::arvoreDeAcessibilidadeDoMenu();
    const auto menu = mac_simulado::menusAbertos().front();
    for (const auto& sub : menu->itemAtIndex(0)->view()->subviews()) {
      if (auto i = std::dynamic_pointer_cast<quenkit::PlacaDeMenu::Interruptor>(sub)) {
        interruptor = i;
      }
    }
    menu->cancelTracking();
  });
  mac_simulado::clicarNoItemDaBarra(*item->item(), mac_simulado::BotaoDoMouse::direito);
  EXPECT_FALSE(item->menuAberto());
  const auto linha = std::find_if(arvore.begin(), arvore.end(), [](const std::string& l) {
    return l.find("\"O recorte não conseguiu ligar\"") != std::string::npos;
  });
  EXPECT_NE(linha, arvore.end());
  ASSERT_TRUE(interruptor);

  interruptor->performClick();
  mac_simulado::correrPor(0);
  EXPECT_FALSE(ligado());
  mac_simulado::clicarNoItemDaBarra(*item->item(), mac_simulado::BotaoDoMouse::esquerdo);
  EXPECT_TRUE(ligado());

  item.reset();
  interruptor->performClick();
  mac_simulado::correrPor(0);
  EXPECT_TRUE(ligado());
}

}  // namespace
