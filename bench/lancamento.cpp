// Launch to listening: Tondix started as a process of its own, on the backend of the build, for a
// returning user whose Mac has granted the permission, until it listens (and, there being nothing
// else to do, ends). The figures are the system's accounting of the benchmark's children: the CPU
// time each launch took (user and system) and the most memory a launch held. On the null backend
// they are the product's own and the system's cost of starting a process; on the simulated Mac
// they hold the simulated Mac's start as well. The floor under them, a process that does nothing
// of the application's, is measured first, beside them.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "Lancamento.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

double segundos(const timeval& t) {
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
}

rusage dosFilhos() {
  rusage r{};
  getrusage(RUSAGE_CHILDREN, &r);
  return r;
}

// Launches once, its standard output and error into a pipe that is read to its end. Empty when it
// ended with status 0 (having listened, when `escuta`); otherwise what went wrong. A pipe, not a
// file: what the file system takes to write a file is none of the launch's cost.
std::string lancar(const bench_apoio::Lancamento& lancamento, bool escuta) {
  std::vector<char*> argumentos;
  for (const auto& a : lancamento.argumentos) argumentos.push_back(const_cast<char*>(a.c_str()));
  argumentos.push_back(nullptr);
  // The launch's own variables first: they win over the benchmark's of the same name.
  std::vector<char*> ambiente;
  for (const auto& a : lancamento.ambiente) ambiente.push_back(const_cast<char*>(a.c_str()));
  if (!lancamento.soOAmbienteProprio) {
    for (char** v = environ; *v; ++v) ambiente.push_back(*v);
  }
  ambiente.push_back(nullptr);

  int cano[2];
  if (pipe2(cano, O_CLOEXEC) != 0) return std::string("não abriu o cano: ") + std::strerror(errno);
  posix_spawn_file_actions_t acoes;
  posix_spawn_file_actions_init(&acoes);
  posix_spawn_file_actions_adddup2(&acoes, cano[1], 1);
  posix_spawn_file_actions_adddup2(&acoes, cano[1], 2);
  pid_t pid = 0;
  const int erro =
      posix_spawn(&pid, argumentos[0], &acoes, nullptr, argumentos.data(), ambiente.data());
  posix_spawn_file_actions_destroy(&acoes);
  close(cano[1]);
  if (erro != 0) {
    close(cano[0]);
    return "não iniciou " + lancamento.argumentos[0] + ": " + std::strerror(erro);
  }
  std::string texto;
  char bloco[4096];
  for (;;) {
    const ssize_t lidos = read(cano[0], bloco, sizeof bloco);
    if (lidos < 0 && errno == EINTR) continue;
    if (lidos <= 0) break;
    texto.append(bloco, static_cast<std::size_t>(lidos));
  }
  close(cano[0]);

  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return "não deu para esperar pelo processo";
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    return lancamento.argumentos[0] + " terminou com o estado " + std::to_string(status) +
           "; a saída:\n" + texto;
  }
  if (escuta && texto.find("recorte ligado") == std::string::npos) {
    return "não chegou a escutar: \"recorte ligado\" não está na saída:\n" + texto;
  }
  return {};
}

double cpuEntre(const rusage& antes, const rusage& depois) {
  return segundos(depois.ru_utime) - segundos(antes.ru_utime) + segundos(depois.ru_stime) -
         segundos(antes.ru_stime);
}

// Runs `lancamento` (of a folder of its own) once unmeasured when it needs to, and then once per
// iteration; the CPU time per launch and the largest peak of memory go into the counters. With
// `piso`, each iteration also runs the floor just before the launch, and its CPU time per run and
// what the launch took above it (ms_de_CPU_do_piso, ms_de_CPU_proprio) go beside them: measured
// side by side, a machine's drift over the run falls on both alike.
void medir(benchmark::State& state, bench_apoio::Lancamento (*preparar)(const std::string& pasta),
           bool escuta, bench_apoio::Lancamento (*piso)(const std::string& pasta) = nullptr) {
  std::string modelo = (fs::temp_directory_path() / "tondix-lancamento-XXXXXX").string();
  if (!mkdtemp(modelo.data())) {
    state.SkipWithError("não criou a pasta temporária");
    return;
  }
  const fs::path base = modelo;
  fs::create_directory(base / "casa");
  const auto lancamento = preparar((base / "casa").string());
  const auto vazio = piso ? piso((base / "casa").string()) : bench_apoio::Lancamento{};

  std::string falha;
  if (lancamento.precisaDeUmaPrimeiraVez) falha = lancar(lancamento, escuta);
  double cpu = 0;
  double cpuDoPiso = 0;
  if (falha.empty()) {
    for (auto _ : state) {
      const rusage antes = dosFilhos();
      if (piso) {
        falha = lancar(vazio, false);
        if (!falha.empty()) break;
      }
      const rusage entre = dosFilhos();
      falha = lancar(lancamento, escuta);
      if (!falha.empty()) break;
      const rusage depois = dosFilhos();
      cpuDoPiso += cpuEntre(antes, entre);
      cpu += cpuEntre(entre, depois);
    }
  }
  const rusage fim = dosFilhos();
  fs::remove_all(base);
  if (!falha.empty()) {
    state.SkipWithError(falha.c_str());
    return;
  }
  const auto vezes = static_cast<double>(state.iterations());
  state.counters["ms_de_CPU"] = cpu * 1000 / vezes;
  if (piso) {
    state.counters["ms_de_CPU_do_piso"] = cpuDoPiso * 1000 / vezes;
    state.counters["ms_de_CPU_proprio"] = (cpu - cpuDoPiso) * 1000 / vezes;
  }
  // In kB on Linux: the largest of the children's peaks (the floor's are smaller, and it runs
  // first).
  state.counters["MiB_no_maximo"] = static_cast<double>(fim.ru_maxrss) / 1024;
}

void BM_ProcessoVazio(benchmark::State& state) {
  medir(state, bench_apoio::processoVazio, false);
}
BENCHMARK(BM_ProcessoVazio)->Iterations(100)->Unit(benchmark::kMillisecond);

void BM_LancamentoAteEscutar(benchmark::State& state) {
  medir(state, bench_apoio::lancamento, true, bench_apoio::processoVazio);
}
BENCHMARK(BM_LancamentoAteEscutar)->Iterations(100)->Unit(benchmark::kMillisecond);

}  // namespace
