// The kit's logger outside any bundle, and messages from the list logged at their levels.
#include "Apoio.h"
#include "MacSimulado/ObjetosDaPlataforma.h"
#include "QuenKit/Diario.h"

using namespace mac;

namespace {

using teste_kit::linhasDaTranscricao;
using DiarioDoKit = teste_kit::MacNovo;

TEST_F(DiarioDoKit, ForaDeUmBundleUsaOSubsistemaDoKit) {
  const Logger diario = quenkit::diario();
  EXPECT_EQ(mac_simulado::subsistemaDe(diario), "com.quenvo.quenkit");
  EXPECT_EQ(mac_simulado::categoriaDe(diario), "quenkit");

  namespace m = quenkit::mensagens;
  // An application's own message, declared as an application declares its list.
  constexpr quenkit::Mensagem<int64_t> contados{OS_LOG_TYPE_DEFAULT, "%{public}ld contados"};
  quenkit::registrar(diario, m::relatorioDeErroEncontrado, "Tondix-2026-01-05-090000.ips");
  quenkit::registrar(diario, m::atalhoNaoRegistrou, "⌘⇧X", int32_t{-9878});
  quenkit::registrar(diario, contados, int64_t{3});
  std::vector<std::string> esperado = {
      "log: com.quenvo.quenkit/quenkit default: relatório de erro encontrado: "
      "Tondix-2026-01-05-090000.ips",
      "log: com.quenvo.quenkit/quenkit error: atalho ⌘⇧X: não registrou (-9878)",
      "log: com.quenvo.quenkit/quenkit default: 3 contados",
  };
  EXPECT_EQ(linhasDaTranscricao(), esperado);
}

}  // namespace
