// The status item's first position: written once, next to the clock, before the item exists.
#include "Apoio.h"
#include "Plataforma/Foundation.h"
#include "QuenKit/PosicaoNaBarra.h"

using namespace mac;

namespace {

namespace posicao = quenkit::PosicaoNaBarra;
using teste_kit::linhasDaTranscricao;

const std::string kItem = "tondix.item";
const std::string kChave = "NSStatusItem Preferred Position tondix.item";

class PosicaoNaBarra : public teste_kit::MacNovo {
 protected:
  NSUserDefaults& defaults() { return NSUserDefaults::standardUserDefaults(); }
  std::string aEscrita() { return "pref: teste-kit: " + kChave + " = 1.0 (real)"; }
};

TEST_F(PosicaoNaBarra, ChaveEOPrefixoSeguidoDoNome) {
  EXPECT_EQ(posicao::chave("x"), "NSStatusItem Preferred Position x");
  EXPECT_EQ(posicao::chave(kItem), kChave);
  EXPECT_EQ(posicao::chave(""), "NSStatusItem Preferred Position ");
  EXPECT_EQ(posicao::pertoDoRelogio, 1.0);
}

// Not yet placed: the position is written, as a real number (as the platform reads it), and the
// answer tells the caller to keep its marker.
TEST_F(PosicaoNaBarra, PrimeiraVezGravaAPosicaoEDizQueGravou) {
  EXPECT_TRUE(posicao::preparar(kItem, false, defaults()));
  EXPECT_EQ(linhasDaTranscricao(), std::vector<std::string>{aEscrita()});
  EXPECT_EQ(defaults().objectForKey(kChave), PropertyList(1.0));
}

// Once placed, wherever the user has dragged the item stays, and nothing is written.
TEST_F(PosicaoNaBarra, JaPostoNadaGrava) {
  defaults().setDouble(7.0, kChave);
  mac_simulado::limparTranscricaoEmMemoria();
  EXPECT_FALSE(posicao::preparar(kItem, true, defaults()));
  EXPECT_FALSE(posicao::preparar(kItem, true, defaults()));
  EXPECT_TRUE(linhasDaTranscricao().empty());
  EXPECT_EQ(defaults().doubleForKey(kChave), 7.0);
}

// Told it is not placed (the caller's marker gone), it places the item again.
TEST_F(PosicaoNaBarra, SemAMarcaGravaDeNovo) {
  defaults().setDouble(7.0, kChave);
  mac_simulado::limparTranscricaoEmMemoria();
  EXPECT_TRUE(posicao::preparar(kItem, false, defaults()));
  EXPECT_EQ(linhasDaTranscricao(), std::vector<std::string>{aEscrita()});
  EXPECT_EQ(defaults().doubleForKey(kChave), 1.0);
}

}  // namespace
