// Sounds: loading from the Mac's disk, playing and stopping on the Mac's clock, as the
// transcript shows them.
#include <gtest/gtest.h>
#include <sndfile.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "MacSimulado/Mac.h"
#include "MacSimulado/Relogio.h"
#include "MacSimulado/Transcricao.h"
#include "Plataforma/AppKit/NSSound.h"

using namespace mac;

namespace {

class Som : public testing::Test {
 protected:
  void SetUp() override {
    mac_simulado::reiniciarMac();
    mac_simulado::guardarTranscricaoEmMemoria();
    mac_simulado::limparTranscricaoEmMemoria();
  }

  // Writes `segundos` of a quiet tone as a 16-bit mono WAV at a Mac path.
  static void gravarWav(const std::string& caminhoMac, double segundos, int taxa = 44100) {
    // The tests name files by their path on the simulated Mac, while libsndfile opens files on the
    // real disk, so the path is translated first.
    const auto real = mac_simulado::caminhoReal(caminhoMac);
    std::filesystem::create_directories(real.parent_path());
    SF_INFO info{};
    info.samplerate = taxa;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* f = sf_open(real.c_str(), SFM_WRITE, &info);
    // A fatal assertion returns from this helper only, which is why the helper must return void;
    // the test that called it carries on.
    ASSERT_NE(f, nullptr) << sf_strerror(nullptr);
    // The cast drops any fraction of a sample: 0.18 s at 44100 Hz is about 7938 samples, and
    // losing one would shorten the sound by some 0.00002 s, well within the tolerance of the
    // duration check. Zero seconds gives a file with a header and no samples.
    std::vector<short> amostras(static_cast<std::size_t>(segundos * taxa), 1000);
    sf_writef_short(f, amostras.data(), static_cast<sf_count_t>(amostras.size()));
    sf_close(f);
  }

  static std::vector<std::string> linhasDeSom() {
    std::vector<std::string> linhas;
    std::istringstream texto(mac_simulado::transcricaoEmMemoria());
    for (std::string linha; std::getline(texto, linha);) {
      // Keeps what follows the five characters of "som: ", so that whatever the transcript puts
      // before them does not enter the comparisons. Lines of other kinds are skipped.
      const auto onde = linha.find("som: ");
      if (onde != std::string::npos) linhas.push_back(linha.substr(onde + 5));
    }
    return linhas;
  }
};

TEST_F(Som, TocarPararERecomecarAparecemNaTranscricao) {
  gravarWav("/Applications/Sons/corte.wav", 0.18);
  auto som =
      NSSound::initWithContentsOfURL(NSURL::fileURLWithPath("/Applications/Sons/corte.wav"), true);
  ASSERT_NE(som, nullptr);
  EXPECT_NEAR(som->duration(), 0.18, 1e-4);
  EXPECT_FALSE(som->isPlaying());

  EXPECT_FALSE(som->stop());  // nothing to stop yet: no line
  EXPECT_TRUE(som->play());
  EXPECT_TRUE(som->isPlaying());
  EXPECT_FALSE(som->play());  // already playing: not played twice over itself
  // 0.05 s is less than the sound's 0.18 s, so it is still playing when stopped. The later 0.2 s
  // is longer than the sound, so there it ends by itself.
  mac_simulado::gastar(0.05);
  // A new cut restarts it: stop, then play from the start.
  EXPECT_TRUE(som->stop());
  EXPECT_TRUE(som->play());
  mac_simulado::gastar(0.2);
  EXPECT_FALSE(som->isPlaying());  // it ran its length
  EXPECT_FALSE(som->stop());
  EXPECT_TRUE(som->play());

  // Only real changes made by calls are listed: the refused play, the two refused stops and the
  // natural end leave no line. That is why two starts follow each other at the end.
  EXPECT_EQ(linhasDeSom(), (std::vector<std::string>{
                               "corte.wav começa (0.180 s)",
                               "corte.wav para",
                               "corte.wav começa (0.180 s)",
                               "corte.wav começa (0.180 s)",
                           }));
}

TEST_F(Som, ArquivoAusenteOuIlegivelDaNuloComMotivo) {
  const auto real = mac_simulado::caminhoReal("/tmp/estragado.wav");
  std::filesystem::create_directories(real.parent_path());
  // The stream is a temporary that closes at the end of the statement, so the text is on disk
  // before the sound is loaded.
  std::ofstream(real) << "isto não é um som";
  gravarWav("/tmp/vazio.wav", 0);

  struct Caso {
    const char* caminho;
    const char* motivo;
  } casos[] = {
      {"/tmp/nao-existe.wav", "ausente"},
      {"/tmp/estragado.wav", "estragado.wav não abre: "},
      {"/tmp/vazio.wav", "não tem amostras"},
      {"relativo.wav", "relativo.wav não abre: "},
  };
  for (const auto& c : casos) {
    // Cleared for each case so that exactly one line, with this case's own reason, can be
    // expected.
    mac_simulado::limparTranscricaoEmMemoria();
    EXPECT_EQ(NSSound::initWithContentsOfURL(NSURL::fileURLWithPath(c.caminho), true), nullptr)
        << c.caminho;
    const auto linhas = linhasDeSom();
    ASSERT_EQ(linhas.size(), 1u) << c.caminho;
    EXPECT_NE(linhas[0].find(c.motivo), std::string::npos) << linhas[0];
  }
  // The damaged file is left as it was.
  std::ifstream lido(real);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(lido), {}), "isto não é um som");
}

#ifdef GERADOR_DE_SOM
TEST_F(Som, SomDeCorteGeradoPeloBuildECurtoEAbre) {
  const auto real = mac_simulado::caminhoReal("/Applications/Tondix.app/corte.wav");
  // The generator does not create folders, as the last check of this test shows, so the folder is
  // made beforehand.
  std::filesystem::create_directories(real.parent_path());
  // The quotes keep a real path with spaces as a single argument for the shell.
  const std::string comando = std::string(GERADOR_DE_SOM) + " '" + real.string() + "'";
  ASSERT_EQ(std::system(comando.c_str()), 0) << comando;

  SF_INFO info{};
  SNDFILE* f = sf_open(real.c_str(), SFM_READ, &info);
  ASSERT_NE(f, nullptr);
  std::vector<short> amostras(static_cast<std::size_t>(info.frames));
  sf_readf_short(f, amostras.data(), info.frames);
  sf_close(f);
  EXPECT_EQ(info.samplerate, 44100);
  EXPECT_EQ(info.channels, 1);
  EXPECT_EQ(info.format, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
  // Loud at the start, silent at the very end (no click when it stops).
  int pico = 0;
  // Widened to int before taking the absolute value, because the lowest 16-bit sample, -32768, has
  // no positive counterpart in a short.
  for (short a : amostras) pico = std::max(pico, std::abs(static_cast<int>(a)));
  EXPECT_GT(pico, 16000);
  EXPECT_LT(std::abs(static_cast<int>(amostras.back())), 100);

  auto som = NSSound::initWithContentsOfURL(
      NSURL::fileURLWithPath("/Applications/Tondix.app/corte.wav"), true);
  ASSERT_NE(som, nullptr);
  EXPECT_GE(som->duration(), 0.15);
  EXPECT_LE(som->duration(), 0.25);

  // Run without a path, and then with a folder that does not exist, the generator must report
  // failure through its exit status; its messages are discarded because these errors are expected.
  EXPECT_NE(std::system((std::string(GERADOR_DE_SOM) + " 2>/dev/null").c_str()), 0);
  EXPECT_NE(
      std::system(
          (std::string(GERADOR_DE_SOM) + " /pasta/inexistente/corte.wav 2>/dev/null").c_str()),
      0);
}
#endif

}  // namespace
