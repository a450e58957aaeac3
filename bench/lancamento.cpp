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

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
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

// Launches once, its standard output and error into `saida`. Empty when it ended with status 0
// (having listened, when `escuta`); otherwise what went wrong.
std::string lancar(const bench_apoio::Lancamento& lancamento, const std::string& saida,
                   bool escuta) {
  std::vector<char*> argumentos;
  for (const auto& a : lancamento.argumentos) argumentos.push_back(const_cast<char*>(a.c_str()));
  argumentos.push_back(nullptr);
  // The launch's own variables first: they win over the benchmark's of the same name.
  std::vector<char*> ambiente;
  for (const auto& a : lancamento.ambiente) ambiente.push_back(const_cast<char*>(a.c_str()));
  for (char** v = environ; *v; ++v) ambiente.push_back(*v);
  ambiente.push_back(nullptr);

  posix_spawn_file_actions_t acoes;
  posix_spawn_file_actions_init(&acoes);
  posix_spawn_file_actions_addopen(&acoes, 1, saida.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&acoes, 1, 2);
  pid_t pid = 0;
  const int erro =
      posix_spawn(&pid, argumentos[0], &acoes, nullptr, argumentos.data(), ambiente.data());
  posix_spawn_file_actions_destroy(&acoes);
  if (erro != 0) return "não iniciou " + lancamento.argumentos[0] + ": " + std::strerror(erro);

  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return "não deu para esperar pelo processo";
  std::ifstream arquivo(saida);
  const std::string texto{std::istreambuf_iterator<char>(arquivo), {}};
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    return lancamento.argumentos[0] + " terminou com o estado " + std::to_string(status) +
           "; a saída:\n" + texto;
  }
  if (escuta && texto.find("recorte ligado") == std::string::npos) {
    return "não chegou a escutar: \"recorte ligado\" não está na saída:\n" + texto;
  }
  return {};
}

// Runs `lancamento` (of a folder of its own) once unmeasured when it needs to, and then once per
// iteration; the CPU time per launch and the largest peak of memory go into the counters.
void medir(benchmark::State& state, bench_apoio::Lancamento (*preparar)(const std::string& pasta),
           bool escuta) {
  std::string modelo = (fs::temp_directory_path() / "tondix-lancamento-XXXXXX").string();
  if (!mkdtemp(modelo.data())) {
    state.SkipWithError("não criou a pasta temporária");
    return;
  }
  const fs::path base = modelo;
  fs::create_directory(base / "casa");
  const std::string saida = (base / "saida.txt").string();
  const auto lancamento = preparar((base / "casa").string());

  std::string falha;
  if (lancamento.precisaDeUmaPrimeiraVez) falha = lancar(lancamento, saida, escuta);
  const rusage antes = dosFilhos();
  if (falha.empty()) {
    for (auto _ : state) {
      falha = lancar(lancamento, saida, escuta);
      if (!falha.empty()) break;
    }
  }
  const rusage depois = dosFilhos();
  fs::remove_all(base);
  if (!falha.empty()) {
    state.SkipWithError(falha.c_str());
    return;
  }
  const double cpu = segundos(depois.ru_utime) - segundos(antes.ru_utime) +
                     segundos(depois.ru_stime) - segundos(antes.ru_stime);
  state.counters["ms_de_CPU"] = cpu * 1000 / static_cast<double>(state.iterations());
  // In kB on Linux: the largest of the children's peaks (the floor's are smaller, and it runs
  // first).
  state.counters["MiB_no_maximo"] = static_cast<double>(depois.ru_maxrss) / 1024;
}

void BM_ProcessoVazio(benchmark::State& state) {
  medir(state, bench_apoio::processoVazio, false);
}
BENCHMARK(BM_ProcessoVazio)->Iterations(10)->Unit(benchmark::kMillisecond);

void BM_LancamentoAteEscutar(benchmark::State& state) {
  medir(state, bench_apoio::lancamento, true);
}
BENCHMARK(BM_LancamentoAteEscutar)->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace
