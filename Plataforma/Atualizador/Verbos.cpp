// Scenario verbs for the update framework's stand-in: a check, the window it shows, the
// user's answer, and signing an archive as the test publisher.
#include <sodium.h>

#include <fstream>
#include <iterator>

#include "Atualizador/Atualizador.h"
#include "MacSimulado/Cenario.h"
#include "MacSimulado/Mac.h"
#include "MacSimulado/Transcricao.h"

namespace atualizador {
namespace {

// The test publisher's signing key, derived from a fixed seed; its public key is the one the
// test bundle's Info.plist names. It signs test archives only.
const char kSementeDoEditorDeTeste[] = "editor de teste do Mac simulado";

std::string assinar(const std::string& dados) {
  if (sodium_init() < 0) throw mac_simulado::ErroDeCenario("libsodium não iniciou");
  unsigned char semente[crypto_sign_SEEDBYTES] = {};
  std::copy(std::begin(kSementeDoEditorDeTeste), std::end(kSementeDoEditorDeTeste) - 1, semente);
  unsigned char publica[crypto_sign_PUBLICKEYBYTES], secreta[crypto_sign_SECRETKEYBYTES];
  crypto_sign_seed_keypair(publica, secreta, semente);
  unsigned char sig[crypto_sign_BYTES];
  crypto_sign_detached(sig, nullptr, reinterpret_cast<const unsigned char*>(dados.data()),
                       dados.size(), secreta);
  sodium_memzero(secreta, sizeof secreta);
  char b64[sodium_base64_ENCODED_LEN(crypto_sign_BYTES, sodium_base64_VARIANT_ORIGINAL)];
  sodium_bin2base64(b64, sizeof b64, sig, sizeof sig, sodium_base64_VARIANT_ORIGINAL);
  return b64;
}

void verbo(const mac_simulado::Argumentos& a) {
  const char* uso = "atualizador procura | janela | instala | fecha | assina <caminho>";
  const auto& acao = a.em(0, "a ação");
  if (acao == "procura") {
    a.exigir(1, 1, uso);
    // A controller of the scenario's own, as an application would start one.
    static ControladorPadraoDeAtualizacao* controle = nullptr;
    if (!controle) controle = new ControladorPadraoDeAtualizacao(true, {}, {});
    controle->checkForUpdates();
  } else if (acao == "janela") {
    a.exigir(1, 1, uso);
    const auto& j = janelaAtual();
    mac_simulado::transcrever("atualizador", j.tipo == Janela::Tipo::nenhuma
                                                 ? std::string("nenhuma janela")
                                                 : "janela: " + j.titulo);
  } else if (acao == "instala" || acao == "fecha") {
    a.exigir(1, 1, uso);
    try {
      responder(acao == "instala");
    } catch (const std::runtime_error& e) {
      throw mac_simulado::ErroDeCenario(e.what());
    }
  } else if (acao == "assina") {
    a.exigir(2, 2, uso);
    std::ifstream entrada(mac_simulado::caminhoReal(a.palavras()[1]), std::ios::binary);
    if (!entrada) throw mac_simulado::ErroDeCenario("não há arquivo em " + a.palavras()[1]);
    std::string dados((std::istreambuf_iterator<char>(entrada)), std::istreambuf_iterator<char>());
    mac_simulado::transcrever("atualizador",
                              "assinatura de " + a.palavras()[1] + ": " + assinar(dados));
  } else {
    throw mac_simulado::ErroDeCenario(std::string("uso: ") + uso);
  }
}

mac_simulado::Registro r{{"atualizador",
                          "atualizador procura | janela | instala | fecha | assina <caminho>",
                          "o substituto da estrutura de atualização: procura, mostra a janela, "
                          "responde a ela, assina um arquivo como o editor de teste",
                          verbo}};

}  // namespace
}  // namespace atualizador
