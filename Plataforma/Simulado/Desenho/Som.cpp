// Sounds: libsndfile reads the file; playing is a span of time on the Mac's clock, written to the
// transcript when it starts and when it is cut short.
#include <sndfile.h>

#include <cstdio>
#include <filesystem>
#include <vector>

#include "Comum/AppKit/NSSound.h"
#include "Comum/Foundation.h"
#include "MacSimulado/Mac.h"
#include "MacSimulado/Relogio.h"
#include "MacSimulado/Transcricao.h"
#include "Plataforma/AppKit/NSSound.h"

using namespace mac;

namespace {

std::string nomeDoArquivo(const NSURL& url) {
  return std::filesystem::path(url.path()).filename().string();
}

// The sound's length in seconds, or the reason it cannot be read.
struct Leitura {
  double duracao = 0;
  std::string erro;
};

Leitura ler(const std::filesystem::path& real) {
  SF_INFO info{};
  SNDFILE* arquivo = sf_open(real.c_str(), SFM_READ, &info);
  if (!arquivo) return {0, sf_strerror(nullptr)};
  Leitura leitura;
  if (info.samplerate <= 0 || info.channels <= 0 || info.frames <= 0) {
    leitura.erro = "não tem amostras";
  } else {
    // Read it through, so that a damaged file shows now rather than when it plays.
    std::vector<float> bloco(4096 * static_cast<std::size_t>(info.channels));
    sf_count_t lidos = 0, n = 0;
    while ((n = sf_readf_float(arquivo, bloco.data(), 4096)) > 0) lidos += n;
    if (sf_error(arquivo) != SF_ERR_NO_ERROR)
      leitura.erro = sf_strerror(arquivo);
    else if (lidos == 0)
      leitura.erro = "não tem amostras";
    else
      leitura.duracao = static_cast<double>(lidos) / info.samplerate;
  }
  sf_close(arquivo);
  return leitura;
}

}  // namespace

std::shared_ptr<NSSound> NSSound::initWithContentsOfURL(const NSURL& url, bool) {
  const std::string nome = nomeDoArquivo(url);
  std::filesystem::path real;
  try {
    real = mac_simulado::caminhoReal(url.path());
  } catch (const std::exception& e) {
    mac_simulado::transcrever("som", nome + " não abre: " + e.what());
    return nullptr;
  }
  std::error_code erro;
  if (!std::filesystem::is_regular_file(real, erro)) {
    mac_simulado::transcrever("som", nome + " não abre: arquivo ausente em " + url.path());
    return nullptr;
  }
  const Leitura leitura = ler(real);
  if (!leitura.erro.empty()) {
    mac_simulado::transcrever("som", nome + " não abre: " + leitura.erro);
    return nullptr;
  }
  auto dados = std::make_shared<Dados>();
  dados->url = url;
  dados->duracao = leitura.duracao;
  return std::shared_ptr<NSSound>(new NSSound(std::move(dados)));
}

bool NSSound::isPlaying() const {
  return dados_->tocando && mac_simulado::agora() < dados_->comecou + dados_->duracao;
}

bool NSSound::play() {
  if (isPlaying()) return false;
  dados_->tocando = true;
  dados_->comecou = mac_simulado::agora();
  char duracao[32];
  std::snprintf(duracao, sizeof duracao, "%.3f", dados_->duracao);
  mac_simulado::transcrever("som", nomeDoArquivo(dados_->url) + " começa (" + duracao + " s)");
  return true;
}

bool NSSound::stop() {
  const bool estavaTocando = isPlaying();
  dados_->tocando = false;
  if (estavaTocando) mac_simulado::transcrever("som", nomeDoArquivo(dados_->url) + " para");
  return estavaTocando;
}
