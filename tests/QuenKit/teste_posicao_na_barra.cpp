// The status item's first position: written once, next to the clock, before the item exists.
#include "Apoio.h"
#include "Plataforma/Foundation.h"
#include "QuenKit/PosicaoNaBarra.h"

using namespace mac;

namespace {

namespace posicao = quenkit::PosicaoNaBarra;
using teste_kit::linhasDaTranscricao;

const std::string kItem = "tondix.item";
const std::string kMarca = "tondix.posicionado";
const std::string kChave = "NSStatusItem Preferred Position tondix.item";

class PosicaoNaBarra : public teste_kit::MacNovo {
 protected:
  NSUserDefaults& defaults() { return NSUserDefaults::standardUserDefaults(); }
  void preparar() { posicao::preparar(kItem, kMarca, defaults()); }
  std::vector<std::string> asDuasEscritas() {
    return {"pref: teste-kit: " + kChave + " = 1.0 (real)",
            "pref: teste-kit: tondix.posicionado = true (boolean)"};
  }
};

TEST_F(PosicaoNaBarra, ChaveEOPrefixoSeguidoDoNome) {
  EXPECT_EQ(posicao::chave("x"), "NSStatusItem Preferred Position x");
  EXPECT_EQ(posicao::chave(kItem), kChave);
  EXPECT_EQ(posicao::chave(""), "NSStatusItem Preferred Position ");
  EXPECT_EQ(posicao::pertoDoRelogio, 1.0);
}

TEST_F(PosicaoNaBarra, PrimeiraVezGravaAPosicaoEDepoisAMarca) {
  preparar();
  EXPECT_EQ(linhasDaTranscricao(), asDuasEscritas());
  // A real number, as the platform reads the position.
  EXPECT_EQ(defaults().objectForKey(kChave), PropertyList(1.0));
  EXPECT_EQ(defaults().objectForKey(kMarca), PropertyList(true));
}

TEST_F(PosicaoNaBarra, DaSegundaVezEmDianteNadaGrava) {
  preparar();
  // The user drags the icon: the platform rewrites the position.
  defaults().setDouble(7.0, kChave);
  mac_simulado::limparTranscricaoEmMemoria();

  preparar();
  preparar();
  EXPECT_TRUE(linhasDaTranscricao().empty());
  EXPECT_EQ(defaults().doubleForKey(kChave), 7.0);
}

TEST_F(PosicaoNaBarra, SemAMarcaGravaDeNovo) {
  preparar();
  defaults().setDouble(7.0, kChave);
  defaults().removeObjectForKey(kMarca);
  mac_simulado::limparTranscricaoEmMemoria();

  preparar();
  EXPECT_EQ(linhasDaTranscricao(), asDuasEscritas());
  EXPECT_EQ(defaults().doubleForKey(kChave), 1.0);
}

TEST_F(PosicaoNaBarra, MarcaLidaComoBooleano) {
  struct Caso {
    const char* nome;
    PropertyList marca;
    bool grava;
  } casos[] = {
      {"falso", PropertyList(false), true},
      {"zero", PropertyList(0), true},
      {"verdadeiro", PropertyList(true), false},
      {"um", PropertyList(1), false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    defaults().removeObjectForKey(kChave);
    defaults().setObject(c.marca, kMarca);
    mac_simulado::limparTranscricaoEmMemoria();
    preparar();
    EXPECT_EQ(linhasDaTranscricao().size(), c.grava ? 2u : 0u);
    EXPECT_EQ(defaults().objectForKey(kChave).has_value(), c.grava);
  }
}

}  // namespace
