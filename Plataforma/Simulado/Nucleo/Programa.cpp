// The program under test's process on the simulated Mac: its end, and new processes of it.
#include "MacSimulado/Programa.h"

#include <filesystem>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

#include "MacSimulado/Mac.h"
#include "MacSimulado/Relogio.h"
#include "MacSimulado/Transcricao.h"
#include "Nucleo/Simulado.h"
#include "Plataforma/Foundation.h"

using namespace mac;

namespace mac_simulado {
namespace {

// A new instance of the program that waits for the current process to end.
struct InstanciaEmEspera {
  NovaInstancia instancia;
  std::filesystem::path real;
};

struct EstadoDoPrograma {
  bool rodando = true;
  bool hospedado = false;
  // New processes take identifiers from here up.
  int32_t proximoPid = 900;
  std::function<void()> lancador;
  // The Finder was launched first (0), the program's first process next.
  uint64_t ordem = 1;
  uint64_t proximaOrdem = 2;
  std::optional<InstanciaEmEspera> emEspera;
  // How long a process of the program takes to end once its code has stopped (terminate), and
  // the ended processes still ending.
  double demoraParaTerminar = 0;
  std::set<int32_t> terminando;
};

EstadoDoPrograma& programa() {
  static auto& estado = *new EstadoDoPrograma;
  return estado;
}

std::vector<std::function<void()>>& iniciais() {
  static auto& lista = *new std::vector<std::function<void()>>;
  return lista;
}

std::vector<std::function<void()>>& finais() {
  static auto& lista = *new std::vector<std::function<void()>>;
  return lista;
}

RegistroDeReinicio reinicio([] {
  auto lancador = std::move(programa().lancador);
  bool hospedado = programa().hospedado;
  programa() = EstadoDoPrograma{};
  // The host stays: it is the executable, not the Mac.
  programa().hospedado = hospedado;
  if (hospedado) programa().lancador = std::move(lancador);
});

}  // namespace

namespace {

// A new process of the program, with this identifier: its launching starts.
void iniciarProcesso(int32_t pid, uint64_t ordem) {
  auto& p = programa();
  estadoDoMac().pid = pid;
  p.ordem = ordem;
  // The new process reads its bundle afresh (an update may have replaced it).
  ++estadoDoMac().geracaoDoBundle;
  p.rodando = true;
  transcrever("processo", "o programa começa no processo " + std::to_string(pid));
  if (p.lancador) {
    // The host runs the program's code on a stack of its own, and reads for it there.
    p.lancador();
  } else {
    comecarCodigoDoPrograma();
    if (aplicacao().terminarLancamento) aplicacao().terminarLancamento();
  }
}

}  // namespace

GanchosDaAplicacao& aplicacao() {
  static auto& ganchos = *new GanchosDaAplicacao;
  return ganchos;
}

bool programaRodando() {
  return programa().rodando;
}

int32_t pidDoPrograma() {
  return estadoDoMac().pid;
}

bool processoExiste(int32_t pid) {
  if (programa().rodando && pid == estadoDoMac().pid) return true;
  if (programa().terminando.count(pid)) return true;
  return processoDoMacExiste(pid);
}

void definirDemoraParaTerminar(double segundos) {
  programa().demoraParaTerminar = segundos;
}

double demoraParaTerminar() {
  return programa().demoraParaTerminar;
}

void processoDoProgramaAcabou(int32_t pid) {
  programa().terminando.erase(pid);
}

void encerrarPrograma() {
  auto& p = programa();
  if (!p.rodando) return;
  p.rodando = false;
  if (p.demoraParaTerminar > 0) p.terminando.insert(estadoDoMac().pid);
  for (const auto& f : finais()) f();
  soltarIdiomasDoPrograma();
  transcrever("processo",
              "o processo " + std::to_string(estadoDoMac().pid) + " do programa terminou");
  if (p.emEspera) {
    // The new instance that waited starts now, on the next turn of the run loop.
    int32_t pid = p.emEspera->instancia.pid;
    agendar(agora(), [pid] {
      auto& q = programa();
      if (q.rodando || !q.emEspera || q.emEspera->instancia.pid != pid) return;
      auto espera = *std::exchange(q.emEspera, std::nullopt);
      auto& m = estadoDoMac();
      m.bundleReal = espera.real;
      m.bundleMac = espera.instancia.caminhoDoBundle;
      m.bundleEscolhido = true;
      iniciarProcesso(espera.instancia.pid, espera.instancia.ordemDeLancamento);
    });
  }
}

void abrirPrograma() {
  auto& p = programa();
  if (p.rodando) {
    if (aplicacao().reabrir) aplicacao().reabrir();
    return;
  }
  // Identifiers are not reused while the Mac runs.
  int32_t pid = novoPid();
  iniciarProcesso(pid, novaOrdemDeLancamento());
}

namespace {

struct BundleDoPrograma {
  std::filesystem::path real;
  std::string caminhoMac;
  bool mesmo = false;  // the main bundle itself
};

// The program's bundle, or a copy of it, at a Mac path: the simulated Mac opens no other
// application's bundle.
std::optional<BundleDoPrograma> acharBundleDoPrograma(const std::string& caminho,
                                                      std::string* erro) {
  auto falhar = [erro](std::string motivo) -> std::optional<BundleDoPrograma> {
    if (erro) *erro = std::move(motivo);
    return std::nullopt;
  };
  auto& m = estadoDoMac();
  std::string atual = NSBundle::mainBundle().bundlePath();
  std::string limpo = caminho;
  while (limpo.size() > 1 && limpo.back() == '/') limpo.pop_back();
  if (limpo == atual) return BundleDoPrograma{m.bundleReal.value_or(""), limpo, true};
  std::filesystem::path real;
  try {
    real = caminhoReal(limpo);
  } catch (const ErroDeDisco& e) {
    return falhar(e.what());
  }
  std::error_code ec;
  if (!std::filesystem::is_regular_file(real / "Contents" / "Info.plist", ec)) {
    return falhar("não há aplicativo em \"" + caminho + "\"");
  }
  auto identificador = NSBundle::mainBundle().bundleIdentifier();
  auto outro = NSBundle::bundleWithURL(NSURL::fileURLWithPath(limpo));
  if (!identificador || !outro || outro->bundleIdentifier() != identificador) {
    return falhar("o Mac simulado só abre o programa sob teste; \"" + caminho +
                  "\" é outro aplicativo");
  }
  return BundleDoPrograma{std::filesystem::weakly_canonical(real, ec), limpo, false};
}

}  // namespace

bool abrirBundle(const std::string& caminho, std::string* erro) {
  auto bundle = acharBundleDoPrograma(caminho, erro);
  if (!bundle) return false;
  if (!bundle->mesmo) {
    // A copy of the program's bundle elsewhere on the disk (moved, or installed by an update).
    if (programa().rodando) {
      if (erro) *erro = "outra cópia do programa já está aberta";
      return false;
    }
    auto& m = estadoDoMac();
    m.bundleReal = bundle->real;
    m.bundleMac = bundle->caminhoMac;
    m.bundleEscolhido = true;
  }
  abrirPrograma();
  return true;
}

std::optional<NovaInstancia> abrirNovaInstancia(const std::string& caminho, std::string* erro) {
  auto& p = programa();
  if (p.emEspera) {
    if (erro) *erro = "uma nova instância do programa já espera para começar";
    return std::nullopt;
  }
  auto bundle = acharBundleDoPrograma(caminho, erro);
  if (!bundle) return std::nullopt;
  if (!p.rodando) {
    auto& m = estadoDoMac();
    m.bundleReal = bundle->real;
    m.bundleMac = bundle->caminhoMac;
    m.bundleEscolhido = true;
    abrirPrograma();
    return NovaInstancia{estadoDoMac().pid, p.ordem, bundle->caminhoMac, false};
  }
  NovaInstancia nova{novoPid(), novaOrdemDeLancamento(), bundle->caminhoMac, true};
  p.emEspera = InstanciaEmEspera{nova, bundle->real};
  transcrever("processo", "uma nova instância do programa, de " + bundle->caminhoMac +
                              ", tem o processo " + std::to_string(nova.pid) +
                              " e espera o processo " + std::to_string(estadoDoMac().pid) +
                              " terminar (o Mac simulado roda um processo do programa por vez)");
  return nova;
}

std::optional<NovaInstancia> instanciaEmEspera() {
  const auto& e = programa().emEspera;
  return e ? std::optional<NovaInstancia>(e->instancia) : std::nullopt;
}

void cancelarInstanciaEmEspera() {
  auto& e = programa().emEspera;
  if (!e) return;
  transcrever("processo", "a instância em espera no processo " + std::to_string(e->instancia.pid) +
                              " termina antes de começar");
  e.reset();
}

uint64_t novaOrdemDeLancamento() {
  return programa().proximaOrdem++;
}

uint64_t ordemDeLancamentoDoPrograma() {
  return programa().ordem;
}

int32_t novoPid() {
  auto& p = programa();
  if (p.proximoPid <= estadoDoMac().pid) p.proximoPid = estadoDoMac().pid + 1;
  return p.proximoPid++;
}

void definirLancadorDoPrograma(std::function<void()> lancar) {
  programa().lancador = std::move(lancar);
}

void comecarCodigoDoPrograma() {
  for (const auto& f : iniciais()) f();
}

RegistroDeInicioDoPrograma::RegistroDeInicioDoPrograma(std::function<void()> aoIniciar) {
  iniciais().push_back(std::move(aoIniciar));
}

RegistroDeFimDoPrograma::RegistroDeFimDoPrograma(std::function<void()> aoTerminar) {
  finais().push_back(std::move(aoTerminar));
}

bool programaHospedado() {
  return programa().hospedado;
}

void definirProgramaHospedado(bool hospedado) {
  programa().hospedado = hospedado;
}

}  // namespace mac_simulado
