// Writes the cut sound: a short, crisp "snip" of two filtered-noise clicks (the blades meeting,
// then closing), each with a faint metallic ring, decaying fast. 16-bit mono WAV at 44.1 kHz.
//
//   gerar_som_de_corte <saída.wav>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <numbers>
#include <vector>

namespace {

constexpr int kTaxa = 44100;
constexpr double kDuracao = 0.18;  // seconds
constexpr double kPico = 0.7;      // peak level after normalising, about -3 dBFS

// A second-order filter section with the usual audio coefficients.
class Biquad {
 public:
  static Biquad passaAltas(double corte, double q) { return criar(corte, q, true); }
  static Biquad passaBaixas(double corte, double q) { return criar(corte, q, false); }

  double operator()(double x) {
    const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return y;
  }

 private:
  static Biquad criar(double corte, double q, bool altas) {
    const double w = 2 * std::numbers::pi * corte / kTaxa;
    const double alfa = std::sin(w) / (2 * q), c = std::cos(w);
    const double a0 = 1 + alfa;
    Biquad f;
    f.b0_ = (altas ? (1 + c) / 2 : (1 - c) / 2) / a0;
    f.b1_ = (altas ? -(1 + c) : (1 - c)) / a0;
    f.b2_ = f.b0_;
    f.a1_ = -2 * c / a0;
    f.a2_ = (1 - alfa) / a0;
    return f;
  }
  double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// Deterministic white noise in [-1, 1], so that every build makes the same file.
class Ruido {
 public:
  double operator()() {
    estado_ = estado_ * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<double>(estado_ >> 11) / static_cast<double>(1ULL << 53) * 2 - 1;
  }

 private:
  uint64_t estado_ = 0x5eed;
};

struct Clique {
  double inicio;     // seconds
  double amplitude;  // of the noise burst
  double graves;     // high-pass corner, Hz
  double agudos;     // low-pass corner, Hz
  double queda;      // time constant of the decay, seconds
  double tom;        // frequency of the ring, Hz
  double anel;       // amplitude of the ring
};

void somar(std::vector<double>& amostras, const Clique& c, Ruido& ruido) {
  Biquad altas = Biquad::passaAltas(c.graves, 0.7), baixas = Biquad::passaBaixas(c.agudos, 0.7);
  const auto primeira = static_cast<std::size_t>(c.inicio * kTaxa);
  for (std::size_t i = primeira; i < amostras.size(); ++i) {
    const double t = static_cast<double>(i - primeira) / kTaxa;
    const double ataque = std::min(1.0, t / 0.0006);
    const double envelope = ataque * std::exp(-t / c.queda);
    const double chiado = baixas(altas(ruido())) * c.amplitude * envelope;
    const double toque = std::sin(2 * std::numbers::pi * c.tom * t) * c.anel * ataque *
                         std::exp(-t / (c.queda * 1.6));
    amostras[i] += chiado + toque;
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "uso: %s <saída.wav>\n", argc > 0 ? argv[0] : "gerar_som_de_corte");
    return 2;
  }
  std::vector<double> amostras(static_cast<std::size_t>(kDuracao * kTaxa), 0.0);
  Ruido ruido;
  somar(amostras, {0.004, 1.0, 2400, 9000, 0.007, 4200, 0.10}, ruido);
  somar(amostras, {0.072, 0.8, 3200, 11000, 0.009, 5300, 0.08}, ruido);

  double pico = 0;
  for (double a : amostras) pico = std::max(pico, std::abs(a));
  const double ganho = pico > 0 ? kPico / pico : 0;
  // The last 10 ms fade to silence, so the end never clicks.
  const std::size_t fade = kTaxa / 100;
  std::vector<short> pcm(amostras.size());
  for (std::size_t i = 0; i < amostras.size(); ++i) {
    const std::size_t restantes = amostras.size() - i;
    const double f = restantes < fade ? static_cast<double>(restantes) / fade : 1.0;
    pcm[i] =
        static_cast<short>(std::lround(std::clamp(amostras[i] * ganho * f, -1.0, 1.0) * 32767));
  }

  SF_INFO info{};
  info.samplerate = kTaxa;
  info.channels = 1;
  info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  SNDFILE* saida = sf_open(argv[1], SFM_WRITE, &info);
  if (!saida) {
    std::fprintf(stderr, "gerar_som_de_corte: não foi possível criar %s: %s\n", argv[1],
                 sf_strerror(nullptr));
    return 1;
  }
  const auto escritos = sf_writef_short(saida, pcm.data(), static_cast<sf_count_t>(pcm.size()));
  const bool ok = escritos == static_cast<sf_count_t>(pcm.size());
  if (!ok)
    std::fprintf(stderr, "gerar_som_de_corte: falha ao gravar %s: %s\n", argv[1],
                 sf_strerror(saida));
  if (sf_close(saida) != 0 || !ok) return 1;
  return 0;
}
